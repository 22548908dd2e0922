/*
 * Runs the lobby: the hero figure, the stage strip, the upgrade cards, the weapon wheel, the grill
 * and the tabs. OnAwake collects layout nodes and binds the buttons, then OnStart loads the tables
 * and lays everything out with SetContent and SetNoviceGuide. Clicks change PlayerSystem, the
 * state shared with other screens, and the panel redraws from it directly or through the events
 * taken in OnRegEvent. The three upgrade cards share one code path, steered by a CardRule for
 * each, and rewards that wait for a video come back through a Ref to the panel.
 */
#include "game/screens/MainPanel.h"

#include <cmath>
#include <cstdlib>
#include <set>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "engine/util/Clock.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "game/audio/AudioManager.h"
#include "game/data/ConfigRecords.h"
#include "game/data/Global.h"
#include "game/data/GlobalConfig.h"
#include "game/data/Grill.h"
#include "game/data/PlayerSystem.h"
#include "game/heroes/MainPlayer.h"
#include "game/screens/DeveloperPanel.h"
#include "game/screens/DialPanel.h"
#include "game/screens/LobbyScreens.h"
#include "game/screens/OfflineManager.h"
#include "game/screens/ScreenParts.h"
#include "game/services/NubrixAnalyticsManager.h"
#include "game/services/NubrixManager.h"
#include "game/services/SDKManager.h"
#include "game/services/ServiceConfig.h"
#include "game/ui/ButtonEffect.h"
#include "game/ui/UIManager.h"

using eng::Color;
using eng::Vector3;

namespace {

// colours of the lobby
constexpr Color kEnergyColor = screens::Rgb(129, 220, 91);
constexpr Color kDamageColor = screens::Rgb(58, 192, 241);
constexpr Color kOfflineColor = screens::Rgb(255, 220, 96);
constexpr Color kGrayText = screens::Rgb(128, 128, 128);
constexpr Color kDotCleared = screens::Rgb(120, 255, 63);
constexpr Color kDotCurrent = screens::Rgb(255, 201, 14);
constexpr Color kAmbientSky = screens::Rgb(241, 198, 126);
constexpr Color kAmbientEquator = screens::Rgb(243, 210, 255);
constexpr Color kAmbientGround = screens::Rgb(53, 0, 154);

// language entries
constexpr int kTextStart = 1, kTextLevel = 9;
constexpr int kTextEnergy = 33, kTextDamage = 34, kTextOffline = 35, kTextMax = 36;
constexpr int kTextDailyMission = 47, kTextSkin = 48, kTextFree = 49, kTextSign = 31;
constexpr int kTextRenameHint = 230, kTextPrivacy = 231, kTextDeveloper = 232, kTextSpin = 234;

constexpr const char* kMainUpgrade = "Mainupgrade";
constexpr const char* kTurntable = "Turntable";

// Also the place of the coin effect when there is no figure to stand it on.
const Vector3 kPlayerPosition{0, 0.4f, 12.8f};
const Vector3 kPlayerRotation{0, -180, 0};
// Negative, so a drag of 100 pixels to the right turns the figure by -30 degrees about y.
constexpr float kDragDegreesPerPixel = -0.3f;
constexpr float kWheelRadius = 55.0f;
constexpr float kWheelIconScale = 0.35f;
constexpr float kSlideTime = 0.5f;
constexpr float kSkinViewLift = 500.0f;
constexpr float kSkinViewPitch = 7.0f;

/// What sets each card apart.
struct CardRule {
    const char* path;
    int titleId;
    Color color;
    // Points at the column of LevelReference that holds this card's price. It is read from the row
    // of the current level, so row 3 holds the cost of going from 3 to 4.
    int LevelReference::*price;
    int dailyMission;
    const char* goldEvent;
    const char* videoEvent;
    // The {0} is filled with the level held before the upgrade, so going from 3 to 4 reports 3.
    const char* position;
    // Reads the live value at each call. Writes go through setLevel instead of this reference, so
    // that the setter's own work is not skipped.
    int& (*level)();
    void (*setLevel)(int);
    /// the card's publisher event goes before the effects in its video reward (after them otherwise)
    bool publisherFirstAfterVideo;
};
// Wrappers, because the rule table stores a function pointer and the levels are plain static
// variables.
int& EnergyLevelRef() { return PlayerSystem::EnergyLevel; }
int& DamageLevelRef() { return PlayerSystem::Damage; }
int& OfflineLevelRef() { return PlayerSystem::OfflineLevel; }

// Types without a card fall back to the energy rule here, whereas CardOf answers null for them.
// Code that starts from an arbitrary type therefore has to ask CardOf first, as OnUpgradeVideo
// does.
const CardRule& RuleOf(Define::ButtonType type) {
    static const CardRule energy{"EnergyButton",   kTextEnergy,     kEnergyColor,     &LevelReference::EnergyNeedGold,
                                 8,                "ClickEnergy_",  "ClickEnergy_",   "Energy_{0}",
                                 &EnergyLevelRef,  &PlayerSystem::SetEnergyLevel, false};
    static const CardRule damage{"DamageButton",   kTextDamage,     kDamageColor,     &LevelReference::WeaponLevelNeedGold,
                                 9,                "ClickDamage_",  "click_Damage_",  "Damage_{0}",
                                 &DamageLevelRef,  &PlayerSystem::SetDamageLevel, true};
    static const CardRule offline{"OfflineButton",  kTextOffline,    kOfflineColor,    &LevelReference::OfflineNeedGold,
                                  10,               "ClickOffline_", "ClickOffline_",  "Offline_{0}",
                                  &OfflineLevelRef, &PlayerSystem::SetOfflineLevel, true};
    switch (type) {
        case Define::ButtonType::Damage: return damage;
        case Define::ButtonType::Offline: return offline;
        default: return energy;
    }
}

// The number of level rows is the top level. With 50 rows a card at level 50 is full, so the price
// in row 50 is not charged by this panel. The tables must be loaded before this is asked, or each
// card would look full.
int MaxLevel() { return static_cast<int>(GlobalConfig::GetLevelList().size()); }

void SetLocalY(eng::Transform* t, float y) {
    if (!t) return;
    Vector3 p = t->localPosition();
    p.y = y;
    t->SetLocalPosition(p);
}

void Publisher(const std::string& sort, const std::string& type, const std::string& position) {
    NubrixAnalyticsManager::Instance()->LogEventByNubrix(sort, type, position, "");
}

/// Stages already said in the log to have no row.
std::set<int>& ToldStages() {
    static std::set<int> told;
    return told;
}
// Cleared with the other statics, so a fresh run warns again about the same stage.
const bool registered = eng::Statics::AddReset([] { ToldStages().clear(); });

}  // namespace

// ------------------------------------------------------------------ rules

std::optional<std::string> MainPanel::CleanPlayerName(std::string_view text) {
    // From here the name is handled as code points, not bytes: the length limit then counts
    // characters, and a cut cannot split a UTF-8 sequence. The order is to drop control
    // characters, trim both ends, cut to the limit and trim the end again.
    const std::string clean = eng::utf8::Sanitize(text);
    std::u32string chars;
    for (size_t pos = 0; pos < clean.size();) {
        const char32_t c = eng::utf8::Next(clean, pos);
        // U+2028 and U+2029 are line and paragraph separators, which would break a name meant for
        // one line.
        if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029) continue;  // control characters
        chars.push_back(c);
    }
    // Covers the Unicode spaces besides the plain one, such as the no-break space, the ideographic
    // space and the zero-width ones. They are stripped at the ends only; blanks inside a name
    // stay.
    auto blank = [](char32_t c) {
        return c == U' ' || c == 0xA0 || c == 0x3000 || (c >= 0x2000 && c <= 0x200B) || c == 0x202F || c == 0x205F ||
               c == 0xFEFF;
    };
    size_t first = 0, last = chars.size();
    while (first < last && blank(chars[first])) ++first;
    while (last > first && blank(chars[last - 1])) --last;
    // The cut can leave a blank at the end, hence the second trim. With a limit of 5, "Anna Bell"
    // would become "Anna " and then "Anna".
    if (last - first > static_cast<size_t>(MaxPlayerNameLength)) {
        last = first + MaxPlayerNameLength;
        while (last > first && blank(chars[last - 1])) --last;
    }
    // No name at all is told apart from a name, so the caller can keep the old one instead of
    // storing an empty string.
    if (first == last) return std::nullopt;
    std::string out;
    for (size_t i = first; i < last; ++i) eng::utf8::Append(out, chars[i]);
    return out;
}

const StageReference* MainPanel::StageRow(int stage) {
    // Stage numbers start at 1, so zero and negative values are read as the first stage.
    if (stage < 1) stage = 1;
    if (const StageReference* row = GlobalConfig::GetStageReference(stage)) return row;
    const std::vector<const StageReference*> rows = GlobalConfig::GetStateList();
    if (rows.empty()) return nullptr;
    // Past the end of the table the row with the highest number is used. It is searched for
    // instead of taking the list's last entry, so the order of the rows does not matter: stages 1,
    // 3, 2 give 3.
    const StageReference* last = rows.front();
    for (const StageReference* r : rows)
        if (r->Stage > last->Stage) last = r;
    // The lobby is laid out again on events, and the set keeps the same stage from being logged
    // each time.
    if (ToldStages().insert(stage).second)
        BB_LOG_WARN("lobby: stage {} has no stage row; showing and starting stage {}, the last one", stage, last->Stage);
    return last;
}

// ------------------------------------------------------------------ creation

void MainPanel::OnAwake() {
    eng::Transform* root = t;
    taptoStart = screens::Part<eng::Text>(root, "TaptoStartButton/Text");
    goldImage = screens::Part<eng::Image>(root, "Gold");
    gold = screens::Part<eng::Text>(root, "Gold/Text");
    // The rest positions of this and the nodes below are stored before anything slides. The skin
    // view computes its targets from them, so taking them later could record a shifted place as
    // the resting one.
    if (goldImage) goldImagePosition = goldImage->transform()->localPosition();

    tabBar.Find(root);

    rename = screens::Node(root, "Rename");
    playerName = screens::Part<eng::Text>(root, "Rename/Text");
    if (eng::Text* name = playerName.get()) name->supportRichText = false;  // a name is shown as typed
    if (rename) renamePosition = rename->localPosition();
    playerNameInputField = screens::Part<eng::InputField>(root, "RenameInputField");
    if (eng::InputField* field = playerNameInputField.get()) {
        playerNameInputFieldPosition = field->transform()->localPosition();
        // The field stops typing at the same limit that CleanPlayerName enforces; the cleaning
        // still has to run, since it also handles blanks and control characters.
        field->SetCharacterLimit(MaxPlayerNameLength);
        renameHint = screens::Part<eng::Text>(field->transform(), "Placeholder");
        field->onEndEdit.AddListener([this](const std::string& text) { OnPlayerNameInput(text); });
    }

    scene = screens::Node(root, "Scene");
    if (scene) scenePosition = scene->localPosition();
    themeName = screens::Part<eng::Text>(root, "Scene/ThemeName");
    currentScene = screens::Part<eng::Image>(root, "Scene/CurrentScene");
    nextScene = screens::Part<eng::Image>(root, "Scene/NextScene");
    // The dots are named from 0, so node name and index agree, while the backdrops below are named
    // from 1: "Scene1" goes to index 0.
    for (size_t i = 0; i < stages.size(); ++i) stages[i] = screens::Part<eng::Image>(root, "Scene/Stages/" + std::to_string(i));
    // the backdrops are roots of the scene, shown or not
    for (eng::GameObject* r : eng::GameObject::Roots())
        for (size_t i = 0; i < scenes.size(); ++i)
            if (r->name() == "Scene" + std::to_string(i + 1) && !r->IsDestroyQueued()) scenes[i] = r;

    dailyMission = screens::Part<eng::Text>(root, "DailyMissionButton/Text");
    skin = screens::Part<eng::Text>(root, "SkinButton/Text");
    if (eng::Transform* n = screens::Node(root, "SkinButton/NewSkin")) newSkin = n->gameObject();
    if (eng::Transform* l = screens::Node(root, "Logo")) logo = l->gameObject();
    setup = screens::Node(root, "SetupButton");
    if (setup) setupPosition = setup->localPosition();
    move = screens::Node(root, "SetupButton/SetupMask/Move");
    audio = screens::Part<eng::Image>(move.get(), "AudioButton");
    vibrate = screens::Part<eng::Image>(move.get(), "VibrateButton");

    dial = screens::Node(root, "Dial");
    for (size_t j = 0; j < images.size(); ++j) {
        images[j] = screens::Part<eng::Image>(dial.get(), std::to_string(j));
        // The places on the wheel are set once here; SetWheel later changes pictures and sizes,
        // not positions.
        if (eng::Image* slot = images[j].get()) DialPanel::PlaceOnWheel(slot->transform(), static_cast<int>(j), kWheelRadius, 135.0f);
    }
    selectWeapon = screens::Part<eng::Image>(dial.get(), "Select/SelectWeapon");

    if (eng::Transform* wp = screens::Node(root, "WeaponPanel")) {
        weaponPanel = wp->gameObject();
        // The weapon list is reached by name through the registry, so this panel does not depend
        // on its class and still runs when no such behaviour was registered.
        LobbyScreens::Attach("WeaponPanel", wp->gameObject());
    }
    if (eng::Transform* gm = screens::Node(root, "GMConfig")) {
        gmConfig = gm->gameObject();
        developerPanel = gm->gameObject()->GetComponent<DeveloperPanel>();
        if (!developerPanel) developerPanel = gm->gameObject()->AddComponent<DeveloperPanel>();
    }

    auto card = [&](UpgradeCard& c, Define::ButtonType type) {
        // Set before the node is looked up, because SetContent goes through the three cards by
        // type even if the layout lacks one of them.
        c.type = type;
        eng::Transform* tr = screens::Node(root, RuleOf(type).path);
        if (!tr) return;
        c.image = tr->gameObject()->GetComponent<eng::Image>();
        c.add = screens::Part<eng::Image>(tr, "Add");
        c.icon = screens::Part<eng::Image>(tr, "Icon");
        c.goldIcon = screens::Part<eng::Image>(tr, "GoldIcon");
        c.title = screens::Part<eng::Text>(tr, "Title");
        c.level = screens::Part<eng::Text>(tr, "Level");
        c.gold = screens::Part<eng::Text>(tr, "Gold");
        if (eng::Transform* v = screens::Node(tr, "Video")) c.video = v->gameObject();
        if (eng::Transform* l = screens::Node(tr, "LevelUp")) c.levelUp = l->gameObject();
    };
    card(energy, Define::ButtonType::Energy);
    card(damage, Define::ButtonType::Damage);
    card(offline, Define::ButtonType::Offline);

    screens::Bind(root, "TaptoStartButton", [this] { OnTaptoStartClick(); }, false);
    screens::Bind(root, "DailyMissionButton", [this] { OnDailyMissionClick(); }, true);
    screens::Bind(root, "SkinButton", [this] { OnSkinClick(); }, true);
    screens::Bind(root, "SignButton", [this] { OnSignClick(); }, true);
    // The buttons of the three cards are kept, unlike the others, because SetButtons and
    // SetNoviceGuide switch the cards on and off through them.
    energy.button = screens::Bind(root, "EnergyButton", [this] { OnEnergyClick(); }, true);
    damage.button = screens::Bind(root, "DamageButton", [this] { OnDamageClick(); }, true);
    offline.button = screens::Bind(root, "OfflineButton", [this] { OnOfflineClick(); }, true);
    screens::Bind(root, "SetupButton", [this] { OnSetupClick(); }, false);
    screens::Bind(move.get(), "AudioButton", [this] { OnAudioClick(); }, false);
    screens::Bind(move.get(), "VibrateButton", [this] { OnVibrateClick(); }, false);
    screens::Bind(move.get(), "PrivacyURLButton", [this] { OnPrivacyURLClick(); }, false);
    screens::Bind(dial.get(), "VideoButton", [this] { OnDialVideoClick(); }, false);
    screens::Bind(root, "GMConfigButton", [this] { OnGMConfigClick(); }, false);
}

void MainPanel::OnRegEvent() {
    // Each subscription here has its counterpart in OnUnregEvent. A new event has to be added to
    // both, or it would go on calling a panel that is gone.
    PlayerSystem::EventRefreshGold.Add(this, &MainPanel::PlayerSystem_EventRefreshGold);
    PlayerSystem::EventRefreshWeaponsRedPoint.Add(this, &MainPanel::PlayerSystem_EventRefreshWeaponsRedPoint);
    PlayerSystem::EventRefreshSelectSkin.Add(this, &MainPanel::PlayerSystem_EventRefreshSelectSkin);
    PlayerSystem::EventOpenSkinPanel.Add(this, &MainPanel::PlayerSystem_EventOpenSkinPanel);
    PlayerSystem::EventRefreshMainPanel.Add(this, &MainPanel::PlayerSystem_EventRefreshMainPanel);
    PlayerSystem::EventNoviceGuideClickWeaponsButton.Add(this, &MainPanel::PlayerSystem_EventNoviceGuideClickWeaponsButton);
    PlayerSystem::EventShowMainDail.Add(this, &MainPanel::PlayerSystem_EventShowMainDail);
}

void MainPanel::OnUnregEvent() {
    PlayerSystem::EventRefreshGold.Remove(this, &MainPanel::PlayerSystem_EventRefreshGold);
    PlayerSystem::EventRefreshWeaponsRedPoint.Remove(this, &MainPanel::PlayerSystem_EventRefreshWeaponsRedPoint);
    PlayerSystem::EventRefreshSelectSkin.Remove(this, &MainPanel::PlayerSystem_EventRefreshSelectSkin);
    PlayerSystem::EventOpenSkinPanel.Remove(this, &MainPanel::PlayerSystem_EventOpenSkinPanel);
    PlayerSystem::EventRefreshMainPanel.Remove(this, &MainPanel::PlayerSystem_EventRefreshMainPanel);
    PlayerSystem::EventNoviceGuideClickWeaponsButton.Remove(this, &MainPanel::PlayerSystem_EventNoviceGuideClickWeaponsButton);
    PlayerSystem::EventShowMainDail.Remove(this, &MainPanel::PlayerSystem_EventShowMainDail);
}

eng::Routine MainPanel::OnStart() {
    PlayerSystem::InitGameData();  // the tables and the language, for the developer panel's labels too
    eng::Application::SetTargetFrameRate(60);
    PlayerSystem::IsAngleA = isAngleA;
    // Loaded before SetContent, since the upgrade cards take this material when they are drawn
    // gray.
    grayMaterial_ = eng::SharedFrom(eng::Resources::Load<eng::Material>("Materials/Gray"));
    // Either switch opens the developer tools. The sheet itself starts hidden in both cases and is
    // brought up by its button.
    if (isOpenGmTools || PlayerSystem::IsOpenGmTools) {
        if (DeveloperPanel* dev = developerPanel.get()) dev->Load();
        if (eng::GameObject* gm = gmConfig.get()) gm->SetActive(false);
    } else {
        // With the tools closed, IsPlayerConfig goes off too. The stage override in
        // OnTaptoStartClick and the hidden screens in SetContent both test it, so neither can take
        // effect.
        PlayerSystem::IsPlayerConfig = false;
        if (eng::GameObject* gm = gmConfig.get()) gm->SetActive(false);
        screens::SetShown(t, "GMConfigButton", false);
    }
    SetContent();
    // Has to follow SetContent, which shows the upgrade cards on the game tab. For a player who
    // has not finished the guide's stage this call hides them again.
    SetNoviceGuide();
    co_return;
}

// ------------------------------------------------------------------ laying out

void MainPanel::SetContent() {
    // SetContent runs from OnStart, on the refresh event and after the guide's weapons step, so a
    // step added here must bear being repeated.
    PlayerSystem::InitGameData();
    SetButtons(PlayerSystem::ButtonType);
    if (eng::GameObject* wp = weaponPanel.get()) wp->SetActive(PlayerSystem::ButtonType == Define::ButtonType::Weapons);

    if (eng::Text* g = gold.get()) g->SetText(std::to_string(PlayerSystem::Gold));
    if (eng::Text* name = playerName.get()) name->SetText(PlayerSystem::PlayerName);
    SetPlayer();

    // Null comes back only for an empty stage table; the strip and the backdrop then stay as the
    // layout has them.
    if (const StageReference* stage = StageRow(PlayerSystem::Stage)) SetStage(*stage);

    if (eng::Text* l = taptoStart.get()) l->SetText(GlobalConfig::GetLanguageText(kTextStart));
    tabBar.SetLabels();
    if (eng::Text* l = dailyMission.get()) l->SetText(GlobalConfig::GetLanguageText(kTextDailyMission));
    screens::SetLanguageText(screens::Part<eng::Text>(t, "SignButton/Text"), kTextSign);
    if (eng::Text* l = skin.get()) l->SetText(GlobalConfig::GetLanguageText(kTextSkin));
    for (UpgradeCard* c : {&energy, &damage, &offline})
        if (eng::Text* l = c->title.get()) l->SetText(GlobalConfig::GetLanguageText(RuleOf(c->type).titleId));
    if (eng::Text* l = renameHint.get()) l->SetText(GlobalConfig::GetLanguageText(kTextRenameHint));
    if (eng::Text* l = screens::Part<eng::Text>(move.get(), "PrivacyURLButton/Text")) l->SetText(GlobalConfig::GetLanguageText(kTextPrivacy));
    if (eng::Text* l = screens::Part<eng::Text>(t, "GMConfigButton/Text")) l->SetText(GlobalConfig::GetLanguageText(kTextDeveloper));
    if (eng::Text* l = screens::Part<eng::Text>(dial.get(), "VideoButton/Text")) l->SetText(GlobalConfig::GetLanguageText(kTextSpin));

    if (eng::Image* a = audio.get()) Global::SetSprite(a, "Main", PlayerSystem::IsAudio ? "Audio" : "AudioShut", true);
    if (eng::Image* v = vibrate.get()) Global::SetSprite(v, "Main", PlayerSystem::IsVibrate ? "Vibrate" : "VibrateShut", true);

    SetWeaponsRedPoint();
    SetGrill();

    // The wheel and the card contents belong to the game tab. When the lobby opens on another tab
    // they are filled later, by OnGameLandClick.
    if (PlayerSystem::ButtonType == Define::ButtonType::GameLand) SetGameLand();

    // the daily missions and the sign-in are played only with the developer field that shows them
    const bool hiddenScreens =
        PlayerSystem::IsCompleteNoviceGuideStage && PlayerSystem::IsPlayerConfig && PlayerSystem::IsHiddenScreensConfig;
    screens::SetShown(t, "DailyMissionButton", hiddenScreens);
    screens::SetShown(t, "SignButton", hiddenScreens);

    OfflineManager::GetInstance();

    // Switches off the glow that PlayLevelUpEffect leaves on the card last upgraded.
    for (UpgradeCard* c : {&energy, &damage, &offline})
        if (eng::GameObject* glow = c->levelUp.get()) glow->SetActive(false);

    if (eng::GameObject* badge = newSkin.get()) {
        // Prices go by how many skins are owned, not by which: with 3 unlocked, price row 4
        // decides, and the badge shows if the diamonds cover it. With as many skins as price rows
        // there is nothing left to buy, and the badge stays off.
        const int unlocked = PlayerSystem::GetSkinUnlockCount();
        const std::vector<const SkinPriceReference*> prices = GlobalConfig::GetSkinPriceList();
        bool show = false;
        if (unlocked < static_cast<int>(prices.size()))
            if (const SkinPriceReference* next = GlobalConfig::GetSkinPriceReference(unlocked + 1))
                show = PlayerSystem::Diamond >= next->Price;
        badge->SetActive(show);
        // OnUpdate pulses the badge only while it is active, so one hidden in mid-pulse would
        // otherwise keep that size.
        if (!show) badge->transform()->SetLocalScale({1, 1, 1});
    }
}

void MainPanel::SetStage(const StageReference& stage) {
    // Text that is not a number gives 0, which matches no backdrop: all of them are hidden, and
    // the light keeps its settings.
    const int backdrop = std::atoi(stage.Scene.c_str());  // "1" to "5"
    for (size_t i = 0; i < scenes.size(); ++i)
        if (eng::GameObject* s = scenes[i].get()) s->SetActive(static_cast<int>(i) + 1 == backdrop);

    if (eng::Text* caption = themeName.get())
        caption->SetText(std::to_string(stage.Theme) + "." + GlobalConfig::Text(stage.ChineseName, stage.EnglishName));
    if (eng::Image* cur = currentScene.get()) Global::SetSprite(cur, "Scene", stage.Icon, true);
    if (eng::Image* next = nextScene.get()) {
        // The preview shows the first stage of the next theme and is hidden when the current theme
        // is the last one.
        const std::vector<const StageReference*> following = GlobalConfig::GetStageListFromTheme(stage.Theme + 1);
        next->gameObject()->SetActive(!following.empty());
        if (!following.empty()) Global::SetSprite(next, "Scene", following.front()->Icon, true);
    }

    // one dot per stage of the theme: cleared, current, ahead
    const std::vector<const StageReference*> theme = GlobalConfig::GetStageListFromTheme(stage.Theme);
    // Dots beyond the theme's stages are hidden. In a theme of stages 6 to 10 with stage 8
    // current, the dots for 6 and 7 are cleared, the one for 8 is tall and raised, and those for 9
    // and 10 are white.
    for (size_t i = 0; i < stages.size(); ++i) {
        eng::Image* dot = stages[i].get();
        if (!dot) continue;
        dot->gameObject()->SetActive(i < theme.size());
        if (i >= theme.size()) continue;
        auto* rt = dot->rectTransform();
        const int s = theme[i]->Stage;
        if (s < stage.Stage) {
            dot->color = kDotCleared;
            // Size and height are set in each branch, because a dot that was the current one would
            // otherwise stay tall after the stage moves on.
            rt->SetSizeDelta({24, 50});
            SetLocalY(rt, 0);
        } else if (s == stage.Stage) {
            dot->color = kDotCurrent;
            rt->SetSizeDelta({24, 80});
            SetLocalY(rt, 14);
        } else {
            dot->color = Color::White();
            rt->SetSizeDelta({24, 50});
            SetLocalY(rt, 0);
        }
    }

    // the backdrop's light and place
    eng::GameObject* shown = backdrop >= 1 && backdrop <= 5 ? scenes[backdrop - 1].get() : nullptr;
    // The ambient settings are global and outlast the backdrop they were made for, so each known
    // backdrop sets the mode outright. A new backdrop needs its own case here, as the default
    // leaves light and position alone.
    switch (backdrop) {
        case 1:
        case 4:
            eng::RenderSettings::ambientMode = eng::AmbientMode::Trilight;
            eng::RenderSettings::ambientSkyColor = kAmbientSky;
            eng::RenderSettings::ambientEquatorColor = kAmbientEquator;
            eng::RenderSettings::ambientGroundColor = kAmbientGround;
            if (shown) shown->transform()->SetPosition({0, 0.34f, 0});
            break;
        case 2:
            eng::RenderSettings::ambientMode = eng::AmbientMode::Skybox;
            if (shown) shown->transform()->SetPosition({-20, 28.8f, 100});
            break;
        case 3:
            eng::RenderSettings::ambientMode = eng::AmbientMode::Skybox;
            if (shown) {
                shown->transform()->SetPosition({0, 0.5f, -5});
                shown->transform()->SetEulerAngles({0, 180, 0});
            }
            break;
        case 5:
            eng::RenderSettings::ambientMode = eng::AmbientMode::Skybox;
            if (shown) {
                shown->transform()->SetPosition({0, 0.44f, 0});
                shown->transform()->SetEulerAngles({0, 180, 0});
            }
            break;
        default: break;
    }
}

void MainPanel::SetGameLand() {
    // With a single weapon there is nothing to spin for, so the wheel appears from the second one
    // on.
    if (PlayerSystem::GetUnlockWeaponCount() > 1) ShowWheel();
    else if (eng::Transform* d = dial.get()) d->gameObject()->SetActive(false);
    // Comes after ShowWheel, which switches the wheel on. OpenDial asks for it to be put away
    // while the dial panel is up, and the reverse order would bring it back.
    if (PlayerSystem::IsHaveNewWeaponUnlock) OpenDial();  // the free spin after a new weapon
    SetUpgradeCards();
}

void MainPanel::SetButtons(Define::ButtonType buttonType) {
    tabBar.Select(buttonType);
    // Only the cards follow the tab here. The weapon panel is switched by the callers, so a new
    // way of changing tabs has to see to it as well.
    const bool cards = buttonType == Define::ButtonType::GameLand;
    for (UpgradeCard* c : {&energy, &damage, &offline})
        if (ButtonEffect* b = c->button.get()) b->gameObject()->SetActive(cards);
}

void MainPanel::SetPlayer() {
    const ItemReference* item = GlobalConfig::GetItemReference(PlayerSystem::SelectSkin);
    if (!item) {
        BB_LOG_ERROR("lobby: skin {} has no item row; the hero figure is left out", PlayerSystem::SelectSkin);
        return;
    }
    // An existing figure is kept, so laying the lobby out again does not create a second one. It
    // also keeps its old model, which is why a change of skin must clear `player` before calling
    // this.
    eng::GameObject* figure = player.get();
    if (!figure) {
        figure = eng::InstantiatePath("Prefabs/Models/" + item->Model);
        if (!figure) return;
        figure->SetName("Player");
        figure->transform()->SetPosition(kPlayerPosition);
        figure->transform()->SetEulerAngles(kPlayerRotation);
        player = figure;
    }
    // A skin with no compose count wears the hero's colour from the table; other skins keep the
    // material they came with. A missing body node, renderer or readable colour leaves the figure
    // untinted.
    if (item->ComposeCount <= 0)
        if (const PlayerReference* hero = GlobalConfig::GetPlayerReference())
            if (eng::Transform* body = figure->transform()->Find("HumanCharacterBase/Skin"))
                if (auto* r = body->gameObject()->GetComponent<eng::Renderer>())
                    if (std::optional<Color> tint = Color::FromHtml(hero->Color)) r->material()->SetColor(*tint);
    if (auto* animator = figure->GetComponent<eng::Animator>())
        animator->SetController("AnimatorControllers/PlayerIdleAnimatorController");
    // The figure may be one that was here before, and a second MainPlayer on it would do the work
    // twice.
    if (!figure->GetComponent<MainPlayer>()) figure->AddComponent<MainPlayer>();
}

void MainPanel::SetNoviceGuide() {
    const bool guided = PlayerSystem::IsCompleteNoviceGuideStage;
    // the first battle is started from an almost empty lobby
    if (eng::Image* g = goldImage.get()) g->gameObject()->SetActive(guided);
    if (eng::Transform* s = scene.get()) s->gameObject()->SetActive(guided);
    if (eng::Transform* r = rename.get()) r->gameObject()->SetActive(guided);
    if (eng::InputField* f = playerNameInputField.get()) f->gameObject()->SetActive(guided);
    screens::SetShown(t, "SkinButton", guided);
    // Two conditions must hold, the guide's stage and the game tab. Testing the guide alone would
    // show the cards over the weapons tab.
    const bool cards = guided && PlayerSystem::ButtonType == Define::ButtonType::GameLand;
    for (UpgradeCard* c : {&energy, &damage, &offline})
        if (ButtonEffect* b = c->button.get()) b->gameObject()->SetActive(cards);
    if (eng::Transform* s = setup.get()) s->gameObject()->SetActive(guided);
    if (eng::GameObject* l = logo.get()) l->SetActive(!guided);
    // Past the first stage the guide opens with the lobby until both its upgrade step and its
    // change-weapon step are done.
    if (guided && (!PlayerSystem::IsCompleteNoviceGuideUpgradeWeapon || !PlayerSystem::IsCompleteNoviceGuideChangeWeapon))
        LobbyScreens::Open("NoviceGuidePanel");
}

void MainPanel::SetGrill() {
    // One reading of the clock serves the whole method, so the checks and the end time below agree
    // with each other.
    const eng::DateTime now = eng::Clock::Now();
    // a batch that finished while the lobby was closed is collected now; only a burning one pays
    if (Grill::IsDone(now)) Grill::CreditBatch(false);
    // Follows the crediting, since a finished batch has to be settled before the next can burn.
    // Without a new batch IsBurning stays false, and OnUpdate stops watching the clock.
    if (!Grill::IsBurning()) Grill::TryStartBatch(now);
    isGrillRunning = Grill::IsBurning();
    // Stored as a point in time, not a countdown: at second 1000 with 45 left it is 1045, and
    // OnUpdate merely compares. It therefore stays right when frames are slow or the app was
    // paused.
    grillDoneAt_ = isGrillRunning ? now.ToSeconds() + Grill::RemainingSeconds(now) : 0;
}

// ------------------------------------------------------------------ upgrade cards

MainPanel::UpgradeCard* MainPanel::CardOf(Define::ButtonType type) {
    // Null for the tab types, which have no card. The match must agree with the types given out in
    // OnAwake.
    switch (type) {
        case Define::ButtonType::Energy: return &energy;
        case Define::ButtonType::Damage: return &damage;
        case Define::ButtonType::Offline: return &offline;
        default: return nullptr;
    }
}

void MainPanel::SetUpgradeCards() {
    // All three are redrawn together because they draw on the same gold: paying for one can put
    // another out of reach.
    SetUpgradeCard(damage);
    SetUpgradeCard(energy);
    SetUpgradeCard(offline);
}

void MainPanel::SetUpgradeCard(UpgradeCard& card) {
    // A card ends in one of four states, tested in this order: full, affordable, free for a video,
    // or gray. Each state sets the video mark, the coin, the material and the price colour anew,
    // since the card still carries what its last state left.
    const CardRule& rule = RuleOf(card.type);
    const int level = rule.level();
    eng::Text* price = card.gold.get();
    if (eng::Text* l = card.level.get()) l->SetText(GlobalConfig::GetLanguageText(kTextLevel) + std::to_string(level));
    // Passing no material takes the gray one off again, so the same helper both grays a card and
    // restores it.
    auto gray = [&](bool on) {
        const std::shared_ptr<eng::Material> m = on ? grayMaterial_ : nullptr;
        for (eng::Image* img : {card.image.get(), card.add.get(), card.goldIcon.get(), card.icon.get()})
            if (img) img->SetMaterial(m);
        const Color colour = on ? kGrayText : rule.color;
        if (eng::Text* l = card.title.get()) l->color = colour;
        if (eng::Text* l = card.level.get()) l->color = colour;
        if (price) price->color = on ? kGrayText : Color::White();
    };
    // Tested before the price, because a full card has no next level to pay for. With the coin
    // hidden, the price label moves to the middle and reads as the maximum.
    if (level >= MaxLevel()) {
        if (eng::GameObject* v = card.video.get()) v->SetActive(false);
        if (eng::Image* icon = card.goldIcon.get()) icon->gameObject()->SetActive(false);
        gray(false);
        if (price) {
            price->transform()->SetLocalPosition({0, -90, 0});
            price->SetText(GlobalConfig::GetLanguageText(kTextMax));
        }
        return;
    }
    const LevelReference* row = GlobalConfig::GetLevelReference(level);
    const int cost = row ? row->*rule.price : 0;
    if (price) {
        price->SetText(std::to_string(cost));
        // Shifted 15 to the right of the centre used for a full card, leaving room for the coin.
        price->transform()->SetLocalPosition({15, -90, 0});
    }
    if (PlayerSystem::Gold >= cost) {
        if (eng::GameObject* v = card.video.get()) v->SetActive(false);
        if (eng::Image* icon = card.goldIcon.get()) icon->gameObject()->SetActive(true);
        gray(false);
    } else if (PlayerSystem::IsEnterGameLand) {
        // The impression events go out for each card drawn in this state and on each redraw, so an
        // extra call of SetUpgradeCards raises the counts.
        NubrixAnalyticsManager::Instance()->LogEventToken(ServiceConfig::EventToken("UpgradeShown"));
        NubrixManager::Instance()->ImpressionLogEventByNubrix(kMainUpgrade);
        if (eng::GameObject* v = card.video.get()) v->SetActive(true);
        if (eng::Image* icon = card.goldIcon.get()) icon->gameObject()->SetActive(false);
        gray(false);
        // Replaces the cost written above. The card keeps its colours because it can still be
        // used, by watching a video.
        if (price) price->SetText(GlobalConfig::GetLanguageText(kTextFree));
    } else {
        if (eng::GameObject* v = card.video.get()) v->SetActive(false);
        if (eng::Image* icon = card.goldIcon.get()) icon->gameObject()->SetActive(true);
        // The button stays bound on a gray card; OnUpgradeClick does nothing in this state, as it
        // tests the same two conditions.
        gray(true);
    }
}

void MainPanel::OnEnergyClick() { OnUpgradeClick(energy); }
void MainPanel::OnDamageClick() { OnUpgradeClick(damage); }
void MainPanel::OnOfflineClick() { OnUpgradeClick(offline); }

void MainPanel::OnUpgradeClick(UpgradeCard& card) {
    const CardRule& rule = RuleOf(card.type);
    // Taken once as a copy, so the events below still name the old level. At level 3 with a price
    // of 200 and 250 gold, the gold drops to 50, the events carry 3 and the card goes to level 4.
    const int level = rule.level();
    if (level >= MaxLevel()) return;
    const LevelReference* row = GlobalConfig::GetLevelReference(level);
    if (!row) return;
    const int cost = row->*rule.price;
    if (PlayerSystem::Gold >= cost) {
        AudioManager::GetInstance()->SoundPlay(Define::Audio::Gold, false);
        PlayPlayerCollectCoinEffect();
        PlayLevelUpEffect(card);
        // Paid before the level is raised and before the cards are redrawn, so that
        // SetUpgradeCards compares the prices with the gold that is left.
        PlayerSystem::SetGold(PlayerSystem::Gold - cost);
        SDKManager::GetInstance()->SetAnalytics(rule.goldEvent + std::to_string(level));
        Publisher("Main", "click", eng::FormatText(rule.position, {std::to_string(level)}));
        rule.setLevel(level + 1);
        SetUpgradeCards();
        PlayerSystem::OnRefreshGold();
        PlayerSystem::SetDailyMission(rule.dailyMission);
    } else if (PlayerSystem::IsEnterGameLand) {
        // The callback takes a Ref and the card's type, not the card itself. The card is a member
        // of the panel, so a reference to it would dangle if the lobby were closed during the
        // video.
        eng::Ref<MainPanel> self(this);
        const Define::ButtonType type = card.type;
        NubrixManager::Instance()->PlayRewardAd(kMainUpgrade, [self, type] {
            if (MainPanel* p = self.get()) p->OnUpgradeVideo(type);  // the lobby may be gone by then
        });
    }
}

void MainPanel::OnUpgradeVideo(Define::ButtonType type) {
    UpgradeCard* card = CardOf(type);
    if (!card) return;
    const CardRule& rule = RuleOf(type);
    // Read again, because the level may have changed since the click that started the video. No
    // gold is taken on this path, so no price row is needed either.
    const int level = rule.level();
    if (level >= MaxLevel()) return;
    // Built while the level still has its old value, since it is sent before or after the effects
    // depending on the card.
    const std::string position = eng::FormatText(rule.position, {std::to_string(level)});
    NubrixAnalyticsManager::Instance()->LogEventToken(ServiceConfig::EventToken("UpgradeEarned"));
    // Exactly one of the two Publisher calls runs: this one for damage and offline, the later one
    // for energy.
    if (rule.publisherFirstAfterVideo) Publisher("Main", "click", position);
    AudioManager::GetInstance()->SoundPlay(Define::Audio::Gold, false);
    PlayPlayerCollectCoinEffect();
    PlayLevelUpEffect(*card);
    SDKManager::GetInstance()->SetAnalytics(rule.videoEvent + std::to_string(level));
    if (!rule.publisherFirstAfterVideo) Publisher("Main", "click", position);
    rule.setLevel(level + 1);
    SetUpgradeCards();
    PlayerSystem::SetDailyMission(rule.dailyMission);
}

void MainPanel::PlayPlayerCollectCoinEffect() {
    // The effect is created on first use and then played again. It takes the figure's position
    // only at creation, so whoever replaces the figure has to reset this Ref.
    eng::GameObject* fx = playerCollectCoin.get();
    if (!fx) {
        eng::GameObject* figure = player.get();
        fx = eng::InstantiatePath("Prefabs/Effects/PlayerCollectCoin");
        if (!fx) return;
        fx->transform()->SetPosition(figure ? figure->transform()->position() : kPlayerPosition);
        fx->transform()->SetEulerAngles({-90, 0, 0});
        playerCollectCoin = fx;
    }
    screens::PlayParticles(fx, {"Dust", "Glow", "Sparks"});
}

void MainPanel::PlayLevelUpEffect(UpgradeCard& card) {
    // Leaves the glow on the upgraded card alone, also when another card was glowing from the
    // upgrade before.
    for (UpgradeCard* c : {&energy, &damage, &offline})
        if (eng::GameObject* glow = c->levelUp.get()) glow->SetActive(c == &card);
    eng::GameObject* fx = levelUpEffect.get();
    if (!fx) {
        fx = eng::InstantiatePath("Prefabs/Effects/LevelUp");
        if (!fx) return;
        // Set at a fixed place far from the hero, not at the card, and kept there for later
        // upgrades.
        fx->transform()->SetPosition({0, 1500, 1500});
        levelUpEffect = fx;
    }
    // The particles sit on a child of the prefab, so a prefab without that child plays nothing.
    if (eng::Transform* c = fx->transform()->Find("LevelUp")) screens::PlayParticles(c->gameObject());
}

// ------------------------------------------------------------------ red points, wheel

void MainPanel::SetWeaponsRedPoint() { tabBar.ShowWeaponsRedPoint(); }

void MainPanel::ShowWheel() {
    if (eng::Transform* d = dial.get()) d->gameObject()->SetActive(true);
    // Every call reports the wheel as seen, three times over for three receivers. Code that just
    // needs fresh icons should call SetWheel.
    SDKManager::GetInstance()->SetAnalytics("impression_Turntable");
    NubrixManager::Instance()->ImpressionLogEventByNubrix(kTurntable);
    NubrixAnalyticsManager::Instance()->LogEventToken(ServiceConfig::EventToken("WheelShown"));
    SetWheel();
}

void MainPanel::SetWheel() {
    const std::vector<const DialReference*> dials = GlobalConfig::GetDialList();
    auto icon = [](eng::Image* img, int weaponID) {
        const WeaponReference* w = GlobalConfig::GetWeaponReference(weaponID);
        if (!img || !w) return;
        Global::SetSprite(img, "Item", w->Icon, true);
        // The factor multiplies the present size, so it relies on SetSprite having put the
        // picture's own size back just before: 200 becomes 70. Without that the icons would shrink
        // at each refresh.
        img->rectTransform()->SetSizeDelta(img->rectTransform()->sizeDelta() * kWheelIconScale);
    };
    // Bounded by both lists, so a dial table shorter or longer than the wheel is harmless; slots
    // without a row keep their picture.
    for (size_t i = 0; i < images.size() && i < dials.size(); ++i) icon(images[i].get(), dials[i]->WeaponID);
    icon(selectWeapon.get(), PlayerSystem::WeaponID);
}

void MainPanel::OpenDial() {
    // The free spin and the video reward both end up here, and SetContent can ask for the free one
    // again while the first still turns.
    if (DialPanel::IsBusy()) return;  // a spin already runs: a second lay-out does not start another
    PlayerSystem::OnShowMainDail(false);
    UIManager::ShowPanel<DialPanel>(dial.get());
}

// ------------------------------------------------------------------ every frame

void MainPanel::OnUpdate() {
    const float dt = eng::Time::deltaTime();
    radian += dt;
    // The absolute value keeps the pulse at or above normal size: with a scale of 0.1 the label
    // swings between 1 and 1.1. It also makes the label swell twice in one sine period.
    if (eng::Text* l = taptoStart.get())
        l->transform()->SetLocalScale(eng::Vector3(1 + std::fabs(std::sin(radian * taptoStartScaleSpeed) * taptoStartScale)));
    tabBar.Update(radian);

    // Needs exactly one finger, so a second touch stops the turning.
    if (eng::GameObject* figure = player.get(); figure && eng::Input::touchCount() == 1) {
        const eng::Touch touch = eng::Input::GetTouch(0);
        if (touch.phase == eng::TouchPhase::Moved && touch.deltaPosition.x != 0)
            figure->transform()->Rotate({0, kDragDegreesPerPixel * touch.deltaPosition.x, 0}, true);
    }

    // while a name is typed over the plate, the plate shows what is typed (or a hint)
    if (eng::InputField* field = playerNameInputField.get()) {
        const bool typing = field->isFocused();
        // The plate should be enabled exactly when nobody types. Equal values mean it is in the
        // wrong state, so SetEnabled is called on a change and not every frame.
        if (eng::Text* name = playerName.get(); name && name->enabled() == typing) name->SetEnabled(!typing);
        const bool hint = typing && field->text().empty();
        if (eng::Text* h = renameHint.get(); h && h->enabled() != hint) h->SetEnabled(hint);
    }

    // The stored end time keeps this check cheap; IsDone then has the last word. If it says no,
    // SetGrill still runs and works out a new end time.
    if (isGrillRunning && eng::Clock::Now().ToSeconds() >= grillDoneAt_) {
        const eng::DateTime now = eng::Clock::Now();
        if (Grill::IsDone(now)) {
            // Must come before SetGrill, which would otherwise find the batch done and credit it
            // itself, with the other flag and without counting the daily mission.
            Grill::CreditBatch(true);
            PlayerSystem::SetDailyMission(Define::DailyMissionType::Grill5Times);
        }
        SetGrill();  // the next batch, when there is meat
    }

    if (eng::GameObject* badge = newSkin.get(); badge && badge->activeSelf())
        badge->transform()->SetLocalScale(eng::Vector3(1 + std::fabs(std::sin(radian * newSkinScaleSpeed) * newSkinScale)));
}

// ------------------------------------------------------------------ listeners

void MainPanel::OnTaptoStartClick() {
    PlayerSystem::IsGameOver = false;
    // every robot a nickname of its own
    std::vector<int> ids;
    // Nicknames are drawn without putting them back. From the ids 4, 7 and 9, index 1 gives a
    // robot 7 and leaves 4 and 9 for the next, so two robots share a name only if the table
    // repeats an id or the names run out.
    for (const NickNameReference* n : GlobalConfig::GetNickNameList()) ids.push_back(n->ID);
    for (const PlayerReference* robot : GlobalConfig::GetRobotList()) {
        if (ids.empty()) {
            BB_LOG_WARN("lobby: fewer nicknames than robots; robot {} keeps its last nickname", robot->ID);
            continue;
        }
        // The upper bound has to be exclusive, as the result is used directly as an index; the
        // list is known not to be empty here.
        const int index = eng::Random::Range(0, static_cast<int>(ids.size()));
        PlayerSystem::SetNickName(robot->ID, ids[static_cast<size_t>(index)]);
        ids.erase(ids.begin() + index);
    }
    const StageReference* stage = nullptr;
    // The developer's stage counts only with both switches on and a number from 1 to 100;
    // otherwise the player's own stage is started.
    if (PlayerSystem::IsPlayerConfig && PlayerSystem::IsStageConfig && PlayerSystem::StageConfig >= 1 &&
        PlayerSystem::StageConfig <= 100) {
        stage = StageRow(PlayerSystem::StageConfig);
        // Takes the number of the row found, not the one typed: if the table ends at 60, a typed
        // 80 starts and stores 60. In the normal branch the player's stage keeps its value even
        // when the last row stands in for it.
        if (stage) PlayerSystem::Stage = stage->Stage;  // for this run only
    } else {
        stage = StageRow(PlayerSystem::Stage);
    }
    if (!stage) {
        BB_LOG_ERROR("lobby: no stage rows; nothing to start");
        return;
    }
    eng::SceneManager::LoadScene(stage->Scene);
    SDKManager::GetInstance()->SetAnalytics("enter_level");
    SDKManager::GetInstance()->VibrateOnce(Define::VibrateOnceTime);
    Publisher("Stage", "enter_level", std::to_string(stage->Stage));
    Publisher("Basic", "click", "Start");
}

void MainPanel::OnSkinClick() {
    LobbyScreens::Open("SkinPanel");
    SDKManager::GetInstance()->SetAnalytics("ClickSkin");
    Publisher("Main", "click", "Skin");
}

void MainPanel::OnDailyMissionClick() { LobbyScreens::Open("DailyMissionPanel"); }
void MainPanel::OnSignClick() { LobbyScreens::Open("SignPanel"); }

void MainPanel::OnDialVideoClick() {
    // Tested before the advert as well as in OpenDial, so that nobody watches a video for a spin
    // that would then be refused.
    if (DialPanel::IsBusy()) return;
    eng::Ref<MainPanel> self(this);
    // As with the upgrade cards, the callback holds a Ref, since the lobby may be closed while the
    // video plays.
    NubrixManager::Instance()->PlayRewardAd(kTurntable, [self] {
        MainPanel* p = self.get();
        if (!p) return;  // the lobby is gone
        SDKManager::GetInstance()->SetAnalytics("click_Turntable");
        NubrixAnalyticsManager::Instance()->LogEventToken(ServiceConfig::EventToken("WheelEarned"));
        p->OpenDial();
    });
}

void MainPanel::OnPlayerNameInput(const std::string& text) {
    // Emptied without notice, so this handler is not called again by its own change. The field
    // holds text only during typing, and the plate underneath shows the stored name.
    if (eng::InputField* field = playerNameInputField.get()) field->SetTextWithoutNotify("");
    const std::optional<std::string> name = CleanPlayerName(text);
    if (!name) return;  // nothing but spaces: the old name stays
    // The cleaned name is both stored and shown, so the plate cannot differ from the profile.
    PlayerSystem::SetPlayerName(*name);
    if (eng::Text* shown = playerName.get()) shown->SetText(*name);
}

void MainPanel::OnSetupClick() {
    isOpenSetup = !isOpenSetup;
    // The targets are fixed heights, 0 for open and 300 for closed, so quick taps cannot make the
    // drawer drift.
    if (eng::Transform* m = move.get()) eng::DOLocalMoveY(m, isOpenSetup ? 0.0f : 300.0f, kSlideTime);
}

void MainPanel::OnAudioClick() {
    PlayerSystem::IsAudio = !PlayerSystem::IsAudio;  // this run only, as the switch always was
    if (eng::Image* a = audio.get()) Global::SetSprite(a, "Main", PlayerSystem::IsAudio ? "Audio" : "AudioShut", true);
}

void MainPanel::OnVibrateClick() {
    PlayerSystem::IsVibrate = !PlayerSystem::IsVibrate;  // this run only
    if (eng::Image* v = vibrate.get()) Global::SetSprite(v, "Main", PlayerSystem::IsVibrate ? "Vibrate" : "VibrateShut", true);
}

void MainPanel::OnPrivacyURLClick() { eng::Application::OpenURL(ServiceConfig::Get().privacyUrl); }

void MainPanel::OnGMConfigClick() {
    if (eng::GameObject* gm = gmConfig.get()) {
        gm->SetActive(!gm->activeSelf());
        // Later siblings are drawn on top, which puts the sheet over the rest of the lobby.
        if (gm->activeSelf()) gm->transform()->SetAsLastSibling();
    }
}

void MainPanel::OnWeaponsClick() {
    SetButtons(Define::ButtonType::Weapons);
    if (eng::GameObject* wp = weaponPanel.get()) wp->SetActive(true);
}

void MainPanel::OnGameLandClick() {
    SetButtons(Define::ButtonType::GameLand);
    // the weapons tab may have raised the damage level or switched the weapon meanwhile
    SetGameLand();
    if (eng::GameObject* wp = weaponPanel.get()) wp->SetActive(false);
    // Undoes the turn the player gave the figure by dragging, so that it faces the front again on
    // this tab.
    if (eng::GameObject* figure = player.get()) figure->transform()->SetEulerAngles(kPlayerRotation);
}

void MainPanel::OnHookClick() {
    SetButtons(Define::ButtonType::Hook);
    eng::SceneManager::LoadScene(Define::Scene::Barbecue);
}

// ------------------------------------------------------------------ events

void MainPanel::PlayerSystem_EventRefreshGold() {
    // Only the number is refreshed here, not the upgrade cards. Code that changes the gold and
    // wants their states right has to call SetUpgradeCards too, as OnUpgradeClick does.
    if (eng::Text* g = gold.get()) g->SetText(std::to_string(PlayerSystem::Gold));
}

void MainPanel::PlayerSystem_EventRefreshWeaponsRedPoint() { SetWeaponsRedPoint(); }

void MainPanel::PlayerSystem_EventRefreshSelectSkin(int) {
    if (eng::GameObject* figure = player.get()) {
        // Destruction is queued, as the IsDestroyQueued test in OnAwake shows, so the old figure
        // is hidden first and does not stand inside the new one.
        figure->SetActive(false);
        eng::Destroy(figure);
    }
    // Without this SetPlayer could find the old figure, reuse it and leave the new skin unseen.
    player.Reset();
    playerCollectCoin.Reset();  // it stood where the old figure stood
    SetPlayer();
}

void MainPanel::PlayerSystem_EventOpenSkinPanel(bool isOpen) {
    if (eng::Camera* cam = eng::Camera::main()) {
        // pulled back and looking a little down, the whole hunter stands above the sheet (at 15
        // degrees down his head left the top of the screen)
        eng::DOLocalMove(cam->transform(), isOpen ? Vector3{0, 0.65f, 7} : Vector3{0, 1.14f, 8}, kSlideTime);
        eng::DOLocalRotate(cam->transform(), isOpen ? Vector3{kSkinViewPitch, 0, 0} : Vector3{0, 0, 0}, kSlideTime);
    }
    const float lift = isOpen ? kSkinViewLift : 0.0f;
    auto slide = [&](eng::Transform* tr, const Vector3& start) {
        // Moves to the stored rest height plus the lift, not from the present height. A node
        // resting at 400 goes to 900 on opening and to 400 on closing, even if the event comes
        // twice or in mid-slide.
        if (tr) eng::DOLocalMoveY(tr, start.y + lift, kSlideTime);
    };
    slide(goldImage ? goldImage->transform() : nullptr, goldImagePosition);
    slide(setup.get(), setupPosition);
    slide(playerNameInputField ? playerNameInputField->transform() : nullptr, playerNameInputFieldPosition);
    slide(scene.get(), scenePosition);
    slide(rename.get(), renamePosition);
}

void MainPanel::PlayerSystem_EventRefreshMainPanel() { SetContent(); }

void MainPanel::PlayerSystem_EventNoviceGuideClickWeaponsButton() {
    LobbyScreens::Open("NoviceGuidePanel");
    OnWeaponsClick();
    SetContent();
}

void MainPanel::PlayerSystem_EventShowMainDail(bool isShow) {
    if (isShow) {
        // Goes through ShowWheel, so bringing the wheel back counts as an impression again and
        // picks up a weapon changed meanwhile.
        ShowWheel();
    } else if (eng::Transform* d = dial.get()) {
        d->gameObject()->SetActive(false);
    }
}
