#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "game/data/Define.h"
#include "game/screens/TabBar.h"
#include "game/ui/UIPanelBehaviour.h"

namespace eng {
class GameObject;
class Image;
class InputField;
class Material;
class Text;
class Transform;
}  // namespace eng
class ButtonEffect;
class DeveloperPanel;
struct LevelReference;
struct StageReference;

/// The lobby of the scene "Main": gold and name, the stage strip over its backdrop, the hero
/// figure in its skin (turned by a drag), three tabs (weapons, hunt, barbecue), the three upgrade
/// cards, the lucky wheel, the start button, the settings drawer, the rename field and the
/// developer panel. It sits in the lobby layout and lays itself out on its first frame and again
/// whenever the hub asks (EventRefreshMainPanel); it also keeps the grill burning while shown.
class MainPanel : public UIPanelBehaviour {
public:
    // ---- settings the layout supplies
    /// Shows the developer panel (the `--dev` switch of the apps turns it on as well).
    bool isOpenGmTools = false;
    /// Copied to the profile's IsAngleA: the battle camera's steep angle.
    bool isAngleA = false;

    float taptoStartScaleSpeed = 2.0f;
    float taptoStartScale = 0.2f;
    float newSkinScaleSpeed = 3.0f;
    float newSkinScale = 0.3f;

    /// One upgrade card ("EnergyButton", "DamageButton", "OfflineButton") and its parts.
    struct UpgradeCard {
        Define::ButtonType type = Define::ButtonType::Energy;
        eng::Ref<ButtonEffect> button;
        eng::Ref<eng::Image> image;
        eng::Ref<eng::Image> add;
        eng::Ref<eng::Image> goldIcon;
        /// The card's picture (a heart, a sword, coins), grayed with the card.
        eng::Ref<eng::Image> icon;
        eng::Ref<eng::Text> title;
        eng::Ref<eng::Text> level;
        eng::Ref<eng::Text> gold;
        eng::Ref<eng::GameObject> video;
        eng::Ref<eng::GameObject> levelUp;
    };
    UpgradeCard energy, damage, offline;

    /// The bottom bar: weapons, hunt, barbecue, with their red points.
    TabBar tabBar;

    eng::Ref<eng::Text> taptoStart;
    eng::Ref<eng::Image> goldImage;
    eng::Ref<eng::Text> gold;
    eng::Vector3 goldImagePosition{0};
    eng::Ref<eng::Transform> rename;
    eng::Ref<eng::Text> playerName;
    eng::Vector3 renamePosition{0};
    eng::Ref<eng::InputField> playerNameInputField;
    /// The hint shown over the plate while a new name is typed and nothing is typed yet.
    eng::Ref<eng::Text> renameHint;
    eng::Vector3 playerNameInputFieldPosition{0};
    eng::Ref<eng::Transform> scene;
    eng::Vector3 scenePosition{0};
    eng::Ref<eng::Text> themeName;
    eng::Ref<eng::Image> currentScene;
    eng::Ref<eng::Image> nextScene;
    std::array<eng::Ref<eng::Image>, 5> stages;
    std::array<eng::Ref<eng::GameObject>, 5> scenes;
    eng::Ref<eng::Text> dailyMission;
    eng::Ref<eng::Text> skin;
    eng::Ref<eng::GameObject> newSkin;
    eng::Ref<eng::GameObject> logo;
    eng::Ref<eng::Transform> setup;
    eng::Vector3 setupPosition{0};
    eng::Ref<eng::Transform> move;
    eng::Ref<eng::Image> audio;
    eng::Ref<eng::Image> vibrate;
    eng::Ref<eng::Transform> dial;
    std::array<eng::Ref<eng::Image>, 6> images;
    eng::Ref<eng::Image> selectWeapon;
    eng::Ref<eng::GameObject> weaponPanel;
    eng::Ref<eng::GameObject> gmConfig;
    eng::Ref<DeveloperPanel> developerPanel;

    /// The hero figure ("Player"), its coin burst and the cards' level-up burst.
    eng::Ref<eng::GameObject> player;
    eng::Ref<eng::GameObject> playerCollectCoin;
    eng::Ref<eng::GameObject> levelUpEffect;

    bool isOpenSetup = false;
    float radian = 0;
    /// A batch burns on the grill (credited from here while the lobby is shown).
    bool isGrillRunning = false;

    void OnAwake() override;
    eng::Routine OnStart() override;
    void OnUpdate() override;
    void OnRegEvent() override;
    void OnUnregEvent() override;

    /// Lays the whole lobby out from the profile.
    void SetContent();
    void SetButtons(Define::ButtonType buttonType);
    void SetNoviceGuide();
    void SetPlayer();
    void SetGrill();

    // listeners (the tabs' are bound by the layout, by name)
    void OnTaptoStartClick();
    void OnDailyMissionClick();
    void OnSkinClick();
    void OnSignClick();
    void OnEnergyClick();
    void OnDamageClick();
    void OnOfflineClick();
    void OnSetupClick();
    void OnAudioClick();
    void OnVibrateClick();
    void OnPrivacyURLClick();
    void OnDialVideoClick();
    void OnGMConfigClick();
    void OnWeaponsClick();
    void OnGameLandClick();
    void OnHookClick();
    void OnPlayerNameInput(const std::string& text);

    BB_MESSAGES(MainPanel, UIPanelBehaviour, BB_MSG(MainPanel, OnWeaponsClick), BB_MSG(MainPanel, OnGameLandClick),
                BB_MSG(MainPanel, OnHookClick))

    // ---- rules the lobby applies, open for tests and the other screens
    /// The longest name a player may give the hunter, in characters.
    static constexpr int MaxPlayerNameLength = 12;
    /// A typed name as the hunter may carry it: control characters dropped, spaces trimmed, at
    /// most MaxPlayerNameLength characters; none when nothing is left.
    static std::optional<std::string> CleanPlayerName(std::string_view text);
    /// The stage row to show and start for stage `stage`: stage 1 below 1, the last row above
    /// the table (said once in the log per stage asked for); none only without stage rows.
    static const StageReference* StageRow(int stage);

private:
    void PlayerSystem_EventRefreshGold();
    void PlayerSystem_EventRefreshWeaponsRedPoint();
    void PlayerSystem_EventRefreshSelectSkin(int skinID);
    void PlayerSystem_EventOpenSkinPanel(bool isOpen);
    void PlayerSystem_EventRefreshMainPanel();
    void PlayerSystem_EventNoviceGuideClickWeaponsButton();
    void PlayerSystem_EventShowMainDail(bool isShow);

    void SetStage(const StageReference& stage);
    /// The hunt tab's wheel and cards as the profile holds them now.
    void SetGameLand();
    void SetUpgradeCards();
    void SetUpgradeCard(UpgradeCard& card);
    void OnUpgradeClick(UpgradeCard& card);
    void OnUpgradeVideo(Define::ButtonType type);
    void PlayPlayerCollectCoinEffect();
    void PlayLevelUpEffect(UpgradeCard& card);
    void SetWeaponsRedPoint();
    void ShowWheel();
    void SetWheel();
    void OpenDial();
    UpgradeCard* CardOf(Define::ButtonType type);

    std::shared_ptr<eng::Material> grayMaterial_;
    /// When the burning batch is done, in seconds of the clock (read once per lay-out, so a
    /// shown lobby compares two numbers a frame).
    long long grillDoneAt_ = 0;
};
