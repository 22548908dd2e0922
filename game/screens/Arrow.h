#pragma once
#include <string>

#include "game/ui/ScreenMarker.h"

/// The screen marker over the hero, on the scene's "NameCanvas": it stands over its host every frame.
class Arrow : public ScreenMarker {
public:
    /// Sets the host and resets the marker's scale.
    void Init(eng::Transform* hostTrans);
    /// The marker shows no text.
    void Init(eng::Transform* hostTrans, const std::string&) override { Init(hostTrans); }

    void OnAwake() override;
};
