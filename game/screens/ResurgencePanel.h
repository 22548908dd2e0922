#pragma once
#include "engine/core/Ref.h"
#include "game/screens/ScreenAdvert.h"
#include "game/ui/UIPanelBehaviour.h"

namespace eng {
class Text;
}
class ButtonEffect;

/// The revive screen the fallen hero opens: ten seconds to revive by a rewarded video before the
/// battle is lost and the lobby loads; after three seconds a give-up button.
class ResurgencePanel : public UIPanelBehaviour {
public:
    eng::Ref<eng::Text> countdown;
    eng::Ref<eng::Text> resurgence;
    eng::Ref<eng::Text> giveUp;
    eng::Ref<ButtonEffect> giveUpButton;
    /// Seconds left.
    float time = 0;
    /// Seconds since the screen was first made in this battle; a second death shows give-up at once.
    float giveUpShowTime = 0;

    void OnAwake() override;
    void OnShow(const PanelArgs& args) override;
    void OnUpdate() override;

    void OnResurgenceClick();
    void OnGiveUpClick();

    ScreenAdvert advert;

private:
    void OnRevived();
    bool leaving_ = false;
};
