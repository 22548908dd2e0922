#pragma once
#include "engine/core/Component.h"

/// The fighter base of the hero and the robots. Monsters find fighters through
/// PlayerSystem::Players by their position; the behaviour arrives with the heroes.
class BasePlayer : public eng::Component {
public:
    ~BasePlayer() override = default;
};
