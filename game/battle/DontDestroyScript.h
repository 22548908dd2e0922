#pragma once
#include "engine/core/Component.h"

/// Keeps its object across scene changes, from its first frame on.
class DontDestroyScript : public eng::Component {
public:
    void Start() override;
};
