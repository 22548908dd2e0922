#pragma once
#include "engine/core/Ref.h"
#include "game/screens/ScreenAdvert.h"
#include "game/ui/UIPanelBehaviour.h"

namespace eng {
class Text;
}

/// "Leave the hunt?": the HUD's back button asks it. Yes leaves for the lobby (after an
/// interstitial when one may show), no closes the dialog and the battle goes on; it does not pause.
class LeaveHuntPanel : public UIPanelBehaviour {
public:
    eng::Ref<eng::Text> content;
    eng::Ref<eng::Text> yes;
    eng::Ref<eng::Text> no;

    void OnAwake() override;
    void OnShow(const PanelArgs& args) override;

    void OnYesClick();
    void OnNoClick();

    /// How every way of giving a battle up ends: the whirlwind's sound stops, the spin flag goes,
    /// the design event, and the lobby.
    static void LeaveHunt();

    ScreenAdvert advert;

private:
    bool leaving_ = false;
};
