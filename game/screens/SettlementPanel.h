#pragma once
#include <deque>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/data/ConfigRecords.h"
#include "game/screens/ScreenAdvert.h"
#include "game/ui/UIPanelBehaviour.h"

namespace eng {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace eng
class ButtonEffect;

/// The settlement of a won battle. Opened with true it rolls the stage's reward row into the
/// profile, stores everything and advances the stage before any button can be pressed; a finished
/// weapon or skin collection hands over to its announcement, which reopens this screen with false.
/// The pulsing double-reward button doubles the plain rewards once for a rewarded video; claim
/// shows after 2 s on screen. Both lead back to the lobby.
class SettlementPanel : public UIPanelBehaviour {
public:
    eng::Ref<eng::Transform> scrollView;
    eng::Ref<eng::Transform> content;
    eng::Ref<eng::Text> title;
    eng::Ref<eng::Text> subTitle;
    eng::Ref<eng::Text> doubleRewardText;
    eng::Ref<eng::Text> claim;
    eng::Ref<eng::Image> sliderBackground;
    eng::Ref<eng::Image> sliderForeground;
    eng::Ref<eng::Text> percent;
    eng::Ref<eng::GameObject> item;
    eng::Ref<eng::Image> icon;
    eng::Ref<ButtonEffect> doubleRewardButton;
    eng::Ref<ButtonEffect> claimButton;
    /// The skin and the weapon (item ids) whose fragments were won.
    int skinID = 0;
    int weaponItemID = 0;
    /// The plain rewards shown as tiles, for doubling.
    std::vector<Reward> rewards;
    bool isHaveSkinFragment = false;
    bool isHaveWeaponFragment = false;
    /// Running time of the double-reward button's pulse.
    float radian = 0;
    static constexpr float doubleRewardScaleSpeed = 2;
    static constexpr float doubleRewardScale = 0.2f;
    /// Seconds on screen in all (never reset): claim shows once it passes 2 s.
    float time = 0;

    /// Seconds between a finished collection and its announcement.
    static constexpr float HandOverTime = 1.0f;
    /// Seconds between the doubled rewards and the lobby.
    static constexpr float BackToLobbyTime = 1.0f;
    /// A collection's bar runs this long.
    static constexpr float CollectTime = 0.5f;

    void OnAwake() override;
    void OnShow(const PanelArgs& args) override;
    void OnUpdate() override;

    void OnDoubleRewardClick();
    void OnClaimClick();

    /// The hand-over to a finished collection's announcement, by a delayed call.
    void ShowNewWeaponPanel(int itemID);
    void ShowNewSkinPanel(int itemID);

    ScreenAdvert advert;

private:
    void Roll(const RewardReference& row);
    void RollEntry(int itemID, int rate, int itemCount);
    void CollectWeaponFragment(const ItemReference& reference, int itemCount);
    void CollectSkinFragment(const ItemReference& reference, int itemCount);
    void RunCollection(const ItemReference& reference, int from, int to);
    void ShowCollection(float value, int composeCount);
    void Layout();
    void SetTexts();
    void OnDoubled();
    void HandOver();
    void BackToLobby();
    /// A button may act: no advert of ours on screen, no announcement due, not on the way out.
    bool MayAct() const;

    struct Announcement {
        bool weapon = false;
        int itemID = 0;
    };
    /// Finished collections waiting for their screens, one after another.
    std::deque<Announcement> announcements_;
    /// Seconds until the next announcement (counting while on screen and no advert shows).
    float handOverIn_ = 0;
    bool rolled_ = false;
    bool doubled_ = false;
    bool leaving_ = false;
    eng::Tween collecting_;
};
