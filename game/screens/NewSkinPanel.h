#pragma once
#include "engine/core/Ref.h"
#include "game/screens/AnnouncementPanel.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng
class ButtonEffect;

/// "New skin!": the skin whose fragments a settlement completed, in its preview. "Get it" gives the
/// skin and wears it; after 3 s "No, thanks" goes back with the fragments kept. Either way the
/// settlement comes back. Shown with the skin's item id.
class NewSkinPanel : public AnnouncementPanel {
public:
    eng::Ref<eng::Text> giveUp;
    eng::Ref<ButtonEffect> giveUpButton;
    /// The preview model.
    eng::Ref<eng::GameObject> player;
    /// The skin's item id.
    int skinID = 0;

    void OnAwake() override;
    void OnShow(const PanelArgs& args) override;
    void OnUpdate() override;

    void OnGetItClick() override;
    void OnGiveUpClick();
};
