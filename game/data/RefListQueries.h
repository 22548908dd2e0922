#pragma once
// Target queries over a registry of scene objects: the fighters and the monsters ask the same
// two questions of each other's lists.
#include <glm/glm.hpp>

#include "engine/core/RefList.h"
#include "engine/core/Transform.h"
#include "engine/util/Random.h"

/// The object nearest to `position` by straight-line distance; the earlier one in the list wins a
/// tie; none for an empty list.
template <class T>
T* NearestTo(const eng::RefList<T>& list, const eng::Vector3& position) {
    T* best = nullptr;
    float bestDistance = 0;
    for (T* t : list) {
        const float d = glm::distance(t->transform()->position(), position);
        if (!best || d < bestDistance) {  // strictly: the earlier one keeps a tie
            best = t;
            bestDistance = d;
        }
    }
    return best;
}

/// Any one of the list, drawn uniformly from the game's generator; none for an empty list.
template <class T>
T* RandomOf(const eng::RefList<T>& list) {
    const int count = list.Count();
    if (count == 0) return nullptr;
    return list[eng::Random::Range(0, count)];
}
