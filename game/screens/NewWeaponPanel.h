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

/// "New weapon!": the weapon whose fragments a settlement completed, turning in its preview
/// between two shines. Shown with the weapon's item id; "Get it" goes back to the settlement.
class NewWeaponPanel : public UIPanelBehaviour {
public:
    eng::Ref<eng::Transform> shineSmall;
    eng::Ref<eng::Transform> shineBig;
    eng::Ref<eng::Text> title;
    eng::Ref<eng::Text> getIt;
    eng::Ref<eng::Text> description;
    eng::Ref<ButtonEffect> getItButton;
    /// The model shown.
    eng::Ref<eng::GameObject> weapon;
    float time = 0;
    /// The weapon's item id.
    int weaponID = 0;
    /// Degrees a second the shines turn.
    float speed = 7;
    float radian = 0;

    void OnAwake() override;
    void OnShow(const PanelArgs& args) override;
    void OnUpdate() override;
    void OnBeginDisable() override;

    void OnGetItClick();

private:
    ModelPreview preview_;
};
