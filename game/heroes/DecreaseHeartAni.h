#pragma once
#include "engine/core/Ref.h"

namespace eng {
class GameObject;
}

/// Shows or removes the one overlay of "Nubrix/DecreaseHeartAni" (nothing in the game calls it).
class DecreaseHeartAni {
public:
    static void Show();
    static void Hide();

    /// The overlay shown, or none.
    static inline eng::Ref<eng::GameObject> s_decreaseHeartAni;
};
