#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "game/ui/ScreenMarker.h"

namespace eng {
class Text;
}

/// The name plate over a fighter, on the scene's "NameCanvas": it stands over its host every frame.
/// The label takes the name as it is written (no rich text: a player's name is never markup).
class Name : public ScreenMarker {
public:
    /// The label, its own text.
    eng::Ref<eng::Text> text;

    /// Sets the host, resets the plate's scale and shows `name`.
    void Init(eng::Transform* hostTrans, const std::string& name) override;

    void OnAwake() override;
};
