#pragma once
#include "engine/core/Ref.h"
#include "game/screens/AnnouncementPanel.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng

/// "New weapon!": the weapon whose fragments a settlement completed (it is already the player's),
/// turning in its preview. Shown with the weapon's item id; "Get it" goes back to the settlement.
class NewWeaponPanel : public AnnouncementPanel {
public:
    eng::Ref<eng::Text> description;
    /// The model shown.
    eng::Ref<eng::GameObject> weapon;
    /// The weapon's item id.
    int weaponID = 0;

    void OnAwake() override;
    void OnShow(const PanelArgs& args) override;
};
