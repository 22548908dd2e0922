#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/data/Define.h"
#include "game/screens/TabBar.h"
#include "game/ui/UIPanelBehaviour.h"

namespace eng {
class Animator;
class GameObject;
class Graphic;
class Image;
class Slider;
class Text;
class Transform;
}  // namespace eng
class BarbecueManager;
class ButtonEffect;

/// The barbecue's screen: the grill's stage, level and experience, the meat, the countdown of the
/// burning batch, the speed-up and get-meat videos, the next grill stage, the gold counter, the
/// tabs back to the lobby, and the grills in the scene (fire, meat, animations).
///
/// Opened by BarbecueManager: UIManager::ShowPanel<BarbecuePanel>(manager).
/// The grill runs on the wall clock: a batch that burned out while the game was closed is
/// credited when the screen opens (one batch, however long the player was away), and the next
/// batch starts from then when there is meat for it.
class BarbecuePanel : public UIPanelBehaviour {
public:
    eng::Ref<BarbecueManager> barbecueManager;
    /// A batch burns (or has just been started).
    bool isGrill = false;
    /// The gold piles for the waiting gold lie on the ground.
    bool isHaveBarbecueGold = false;
    /// Seconds the screen has been updating (the red points breathe with it).
    float radian = 0;

    /// Credits a batch whose time is up, starts the next one, and lays out every text, bar,
    /// button, star and grill for what the profile holds now.
    void SetContent();
    /// The tab bar with `tab` chosen (remembered for the lobby).
    void SetButtons(Define::ButtonType tab);
    void SetLanguage();
    void SetWeaponsRedPoint();

    void OnWeaponsClick();
    void OnGameLandClick();
    void OnNextStageClick();
    void OnSpeedUpClick();
    void OnGetMeatClick();

    void OnAwake() override;
    void OnRegEvent() override;
    void OnUnregEvent() override;
    void OnShow(const PanelArgs& args) override;
    void OnUpdate() override;

    /// What a speed-up leaves of the batch's remaining time, and what the videos are called.
    static constexpr const char* SpeedupAd = "Speedup";
    static constexpr const char* GetmeatAd = "Getmeat";
    static constexpr const char* FireMusic = "BarbecueFire";
    /// Seconds after a collection: the coin sound, the count-up of the counter (lasting
    /// CountUpSeconds), and the counter showing the profile's gold again.
    static constexpr float CollectSoundDelay = 0.5f;
    static constexpr float CountUpDelay = 2.0f;
    static constexpr float CountUpSeconds = 1.0f;
    static constexpr float RefreshGoldDelay = 4.0f;

private:
    void PlayerSystem_EventRefreshGold();
    void PlayerSystem_EventRefreshBarbecueGolds();
    void PlayerSystem_EventCollectGold();

    void ShowPiles();
    void ShowGold(int gold);
    void ShowCountdown(long long remaining, int total);
    void SetNextStage(bool shown);
    void SetSpeedUpLook();
    void SetGrillVisuals(int stage, bool on);
    void LeaveFor(Define::ButtonType tab);
    /// The batch's time is up: credit it (counting the day's mission) and lay out again.
    void FinishBatch();

    // texts, bars and buttons of the screen
    eng::Ref<eng::Text> goldText, title, level, exp, remaining, meatCount, countdown;
    eng::Ref<eng::Text> nextStageText, speedUpText, getMeatText;
    eng::Ref<eng::Slider> expSlider, countdownSlider;
    eng::Ref<eng::Image> countdownSliderFill, speedUpButtonImage, getMeatButtonImage, nextStageButtonImage;
    eng::Ref<eng::GameObject> speedUpVideo, speedUpFiveTimes, getMeatVideo;
    eng::Ref<eng::GameObject> getMeatButton, nextStageButton, speedUpButton, speedUp2Button;
    eng::Ref<ButtonEffect> weaponsButton, gameLandButton, hookButton;
    eng::Ref<ButtonEffect> nextStageEffect, speedUpEffect, getMeatEffect;
    TabBar tabBar;

    // the stars of the stages and the four grills of the scene
    std::array<eng::Ref<eng::Image>, 4> stars;
    std::array<eng::Ref<eng::GameObject>, 4> barbecues, fires;
    eng::Ref<eng::Animator> barbecue0, barbecue1, barbecue3, airBlower1, airBlower3;
    eng::Ref<eng::GameObject> meat00, meats0, meats1, meats2;
    std::vector<eng::Ref<eng::GameObject>> grills0, meats10, meats20, meats30, meats31;

    eng::Tween speedUpSequence;
    eng::Tween countdownSliderFillSequence;
    // the next stage's call: the button and the level text go red, yellow and white
    eng::Tween nextStageSequence, levelSequence;
    eng::Color levelColor{1, 1, 1, 1};  // the level's own colour, for when the blinking stops
};
