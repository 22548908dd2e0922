#pragma once
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "game/ui/UIPanelBehaviour.h"

namespace eng {
class Transform;
}

/// A screen-canvas element that stands over a world object: name plates and markers over the
/// fighters, damage numbers and buff labels over whoever was hit. The screens give the kinds their
/// looks; the fighters, below the screens, make them by template and type name and hand them their
/// host.
///
///   ScreenMarker* plate = ScreenMarker::Create("Prefabs/UI/Name", "Name", "Name", nameCanvas);
///   plate->Init(nameTrans, PlayerSystem::PlayerName);
class ScreenMarker : public UIPanelBehaviour {
public:
    /// The transform it stands over.
    eng::Ref<eng::Transform> hostTrans;

    /// Gives the marker its host and its text (a marker without text ignores it).
    virtual void Init(eng::Transform* host, const std::string& text);

    /// Places `marker` (on a screen canvas) where the main camera sees `world`.
    static void PlaceAt(eng::Transform* marker, const eng::Vector3& world);

    /// One frame of a label rising from its host at 2 world units a second: false (and nothing
    /// moved) once `time` has passed `showTime`, otherwise `time` grows by the frame and the label
    /// stands where the host is seen, raised by the distance risen.
    bool RiseFromHost(float& time, float showTime);

    /// A copy of `templatePath` named `name` under `parent`, carrying the marker type registered as
    /// `typeName` (added when the template lacks it). None (logged) without template or type.
    static ScreenMarker* Create(const std::string& templatePath, const std::string& name, std::string_view typeName,
                                eng::Transform* parent);
};
