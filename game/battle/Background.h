#pragma once
#include "engine/core/Component.h"

/// Turns multi-touch off for the whole game on its first frame: only the first finger counts.
class Background : public eng::Component {
public:
    void Start() override;
};
