#pragma once
#include "engine/core/Component.h"

/// On the skin model a preview shows: its idle clip calls OnIdle, which has nothing to do there.
class SkinPlayer : public eng::Component {
public:
    void OnIdle() {}
    BB_MESSAGES(SkinPlayer, eng::Component, BB_MSG(SkinPlayer, OnIdle))
};
