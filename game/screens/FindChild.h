#pragma once
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

class ButtonEffect;

namespace screens_detail {
void ReportMissingChild(const eng::Transform* root, std::string_view path, const std::type_info& type);
}

/// The component T of the child at `path` under `root` (a panel finds its parts so when it is
/// made). A layout without it is logged, and the panel then leaves that part alone.
template <class T>
T* FindChild(const eng::Transform* root, std::string_view path) {
    eng::Transform* child = root ? root->Find(path) : nullptr;
    T* found = nullptr;
    if (child) {
        if constexpr (std::is_same_v<T, eng::Transform>) found = child;
        else if constexpr (std::is_same_v<T, eng::GameObject>) found = child->gameObject();
        else found = child->gameObject()->GetComponent<T>();
    }
    if (!found) screens_detail::ReportMissingChild(root, path, typeid(T));
    return found;
}

/// The button at `path` under `root`: the layout gives it its picture (the pointer target), the
/// panel gives it the game's button behaviour, added here when the layout has none. None (logged)
/// without such a child.
ButtonEffect* FindButton(const eng::Transform* root, std::string_view path);
