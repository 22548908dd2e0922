#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "game/ui/UIPanelBehaviour.h"

namespace eng {
class GameObject;
class Text;
class Transform;
}  // namespace eng
class ButtonEffect;
class SkinItem;

/// The skins screen: every skin on a sheet, wearing an owned one, and unlocking a random locked
/// one for diamonds (the price of the next purchase) or for a rewarded video. It slides in over
/// the lobby, which moves its camera to the hero figure meanwhile.
class SkinPanel : public UIPanelBehaviour {
public:
    eng::Transform* background = nullptr;
    eng::Transform* scrollView = nullptr;
    eng::Transform* content = nullptr;
    eng::Transform* diamond = nullptr;
    eng::Text* diamondText = nullptr;
    eng::Text* needDiamondText = nullptr;
    eng::Text* unlockText = nullptr;
    eng::Text* videoUnlockText = nullptr;
    std::vector<eng::Ref<SkinItem>> skinItems;
    ButtonEffect* unlockButton = nullptr;
    ButtonEffect* videoUnlockButton = nullptr;
    ButtonEffect* closeButton = nullptr;
    float backgroundPositionY = 0, scrollViewPositionY = 0, diamondPositionY = 0;
    float unlockButtonPositionY = 0, videoUnlockButtonPositionY = 0, closeButtonPositionY = 0;
    /// Diamonds the next purchase costs (0 when every price is used).
    int price = 0;
    float radian = 0;
    float newSkinScaleSpeed = 3;
    float newSkinScale = 0.1f;

    void OnAwake() override;
    void OnShow(const PanelArgs& args) override;
    void OnUpdate() override;
    void OnRegEvent() override;
    void OnUnregEvent() override;

    void SetContent();
    void OnUnlockClick();
    void OnVideoUnlockClick();
    void OnCloseClick();
    void PlayerSystem_EventRefreshSkin();

    /// How far the parts slide: the sheet and its buttons from below, the counter and close button from above.
    static constexpr float SlideBelow = 1000, SlideAbove = 500, SlideTime = 0.5f;
    static constexpr const char* AdsKey = "Videoskin";

    /// Makes one of the locked skins owned and worn (drawn uniformly); its id, or 0 when none is locked.
    static int UnlockRandomSkin();

private:
    void Slide(bool in);
};
