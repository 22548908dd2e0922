#pragma once
#include "engine/core/Ref.h"
#include "game/screens/ModelPreview.h"
#include "game/ui/UIPanelBehaviour.h"

namespace eng {
class Text;
class Transform;
}  // namespace eng
class ButtonEffect;

/// What the new-weapon and new-skin screens share: a title, the prize turning in its preview
/// between two shines that spin opposite ways, and "Get it", after which the settlement comes back.
class AnnouncementPanel : public UIPanelBehaviour {
public:
    eng::Ref<eng::Transform> shineSmall;
    eng::Ref<eng::Transform> shineBig;
    eng::Ref<eng::Text> title;
    eng::Ref<eng::Text> getIt;
    eng::Ref<ButtonEffect> getItButton;
    /// Seconds on screen this showing.
    float time = 0;
    /// Degrees a second the shines turn.
    float speed = 7;
    float radian = 0;

    void OnAwake() override;
    void OnUpdate() override;
    void OnBeginDisable() override;

    virtual void OnGetItClick() { BackToSettlement(); }

protected:
    /// Reopens the settlement (with its rewards already granted) and closes this screen.
    void BackToSettlement();
    ModelPreview preview_;
};
