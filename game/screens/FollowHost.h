#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Layout.h"

class ScreenMarker;

/// Stands its screen marker where the main camera sees the marker's host. It does so in the UI's
/// late layout pass, after every LateUpdate has run (the camera follows the hero in one), so a plate
/// never trails its fighter by a frame, whichever fighter was made first. Name and Arrow add it.
class FollowHost : public eng::LayoutController {
public:
    Pass layoutPass() const override { return Pass::Place; }
    void ApplyLayout() override;
    void Awake() override;

private:
    eng::Ref<ScreenMarker> marker_;
};
