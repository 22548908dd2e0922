#pragma once
#include "engine/core/Ref.h"
#include "game/screens/ModelPreview.h"
#include "game/ui/UIPanelBehaviour.h"

namespace eng {
class GameObject;
class Text;
class Transform;
}  // namespace eng
class ButtonEffect;

/// "New skin!": the skin whose fragments a settlement completed, in its preview. "Get it" gives the
/// skin and wears it; after 3 s "No, thanks" goes back with the fragments kept. Either way the
/// settlement comes back. Shown with the skin's item id.
class NewSkinPanel : public UIPanelBehaviour {
public:
    eng::Ref<eng::Transform> shineSmall;
    eng::Ref<eng::Transform> shineBig;
    eng::Ref<eng::Text> title;
    eng::Ref<eng::Text> getIt;
    eng::Ref<eng::Text> giveUp;
    eng::Ref<ButtonEffect> getItButton;
    eng::Ref<ButtonEffect> giveUpButton;
    /// The preview model.
    eng::Ref<eng::GameObject> player;
    /// Seconds on screen this showing: give-up shows after 3.
    float time = 0;
    /// The skin's item id.
    int skinID = 0;
    float speed = 7;
    float radian = 0;

    void OnAwake() override;
    void OnShow(const PanelArgs& args) override;
    void OnUpdate() override;
    void OnBeginDisable() override;

    void OnGetItClick();
    void OnGiveUpClick();

private:
    /// The skin is the player's and worn.
    void Complete();
    ModelPreview preview_;
};
