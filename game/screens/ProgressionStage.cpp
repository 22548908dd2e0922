#include "game/screens/ProgressionStage.h"

#include <functional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/resources/Reflection.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Clock.h"
#include "game/data/Global.h"
#include "game/data/GlobalConfig.h"
#include "game/data/PlayerSystem.h"
#include "game/screens/DailyMissionPanel.h"
#include "game/screens/ForgePanel.h"
#include "game/screens/NoviceGuidePanel.h"
#include "game/screens/ScreenParts.h"
#include "game/screens/SignPanel.h"
#include "game/screens/SkinPanel.h"
#include "game/screens/WeaponPanel.h"
#include "game/ui/ButtonEffect.h"
#include "game/ui/UIManager.h"

namespace {

// Takes channels from 0 to 255 and gives an opaque colour, so 255 becomes 1.0.
eng::Color Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }

// The two poses the camera moves between when the skins screen opens and closes. The lobby pose
// has no turn, so only the skins pose needs angles.
constexpr eng::Vector3 kCameraPosition{0, 1.14f, 8}, kSkinCameraPosition{0, 0.65f, 7};
constexpr eng::Vector3 kSkinCameraEuler{15, 0, 0};

void BuildWorld() {
    // The name matters: PlayerSystem_EventOpenSkinPanel finds the camera by it.
    eng::GameObject* cam = eng::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition(kCameraPosition);
    auto* c = cam->AddComponent<eng::Camera>();
    c->clearFlags = eng::CameraClearFlags::SolidColor;
    c->backgroundColor = Rgb(190, 226, 246);

    eng::GameObject* sun = eng::GameObject::Create("Directional Light");
    sun->transform()->SetEulerAngles({50, -30, 0});
    sun->AddComponent<eng::Light>()->intensity = 1.0f;
    // the lobby's first backdrop and its three-colour light
    eng::RenderSettings::ambientMode = eng::AmbientMode::Trilight;
    eng::RenderSettings::ambientSkyColor = Rgb(241, 198, 126);
    eng::RenderSettings::ambientEquatorColor = Rgb(243, 210, 255);
    eng::RenderSettings::ambientGroundColor = Rgb(53, 0, 154);
    // Without the prefab the scene simply has no backdrop; the rest of the build goes on.
    if (eng::GameObject* backdrop = eng::InstantiatePath("Prefabs/Scenes/Scene1")) {
        backdrop->SetName("Scene1");
        backdrop->transform()->SetPosition({0, 0.34f, 0});
    }
}

/// A developer's resources, as the lobby's developer panel gives them.
void GiveResources() {
    PlayerSystem::SetGold(100000);
    PlayerSystem::SetDiamond(10000);
    PlayerSystem::SetBowFragment(10000);
    PlayerSystem::SetSwordFragment(10000);
}

// One row of the scene table. Either step may be null, and Build then skips it.
struct StageScene {
    const char* name;
    bool weaponsTab;
    std::function<void()> before;  // on the profile, before the lobby lays out
    std::function<void()> after;   // once the stand-in lobby exists
};

void Build(const StageScene& s) {
    PlayerSystem::InitGameData();  // as the lobby does each time it lays itself out
    if (s.before) s.before();
    BuildWorld();
    eng::GameObject* canvas = eng::InstantiatePath("Prefabs/Progression/LobbyCanvas");
    // Without a canvas there is nothing to show a screen on, so the row's after step is skipped
    // too.
    if (!canvas) return;
    canvas->SetName("Canvas");
    canvas->AddComponent<UIManager>();
    if (eng::Transform* lobby = canvas->transform()->Find("MainPanel")) {
        auto* standIn = lobby->gameObject()->AddComponent<LobbyStandIn>();
        standIn->startOnWeapons = s.weaponsTab;
        // Needed for false as well: that hides the weapons panel and marks the GameLand tab as
        // chosen.
        standIn->ShowWeapons(s.weaponsTab);
    }
    if (s.after) s.after();
}

// Sets both flags because LobbyStandIn::Awake shows the daily-mission and sign-in entries only
// when both are on. It has to run as a before step; after Awake it would come too late for those
// entries.
void ShowHiddenScreens() {
    PlayerSystem::SetIsPlayerConfig(true);
    PlayerSystem::SetIsHiddenScreensConfig(true);
}

}  // namespace

void RegisterProgressionStage() {
    // Static because the builders registered below keep references to these rows and use them
    // after this function has returned.
    static const StageScene scenes[] = {
        {"Progression", true, nullptr, nullptr},
        {"Progression-Rich", true, GiveResources, nullptr},
        {"Progression-Sword", true,
         [] {
             GiveResources();
             PlayerSystem::SetWeaponID(2);
             PlayerSystem::SetWeaponGrade(2, 2);
         },
         nullptr},
        {"Progression-Forge", true, GiveResources, [] { UIManager::ShowPanel<ForgePanel>(PlayerSystem::WeaponID); }},
        {"Progression-Skins", false,
         [] {
             // every look of the sheet: worn, owned, ready to claim, locked
             GiveResources();
             // Skin 104 is given outright, while 102 only gets 16 fragments, which makes it the
             // one to claim.
             PlayerSystem::SetSkin(104, true);
             PlayerSystem::SetSkinFragment(102, 16);
         },
         [] { UIManager::ShowPanel<SkinPanel>(); }},
        {"Progression-DailyMissions", false, ShowHiddenScreens, [] { UIManager::ShowPanel<DailyMissionPanel>(); }},
        {"Progression-Sign", false, ShowHiddenScreens, [] { UIManager::ShowPanel<SignPanel>(); }},
        {"Progression-SignDay4", false,
         [] {
             ShowHiddenScreens();
             // Three days are signed and the last one lies 24 * 3600 = 86400 seconds back, so the
             // next sign-in is the fourth.
             PlayerSystem::SetSignDays(3);
             PlayerSystem::SetLastSignTime(eng::Clock::Now().AddSeconds(-24 * 3600));
         },
         [] { UIManager::ShowPanel<SignPanel>(); }},
        {"Progression-Guide", false,
         [] {
             // No after step is needed: with either of these flags off, LobbyStandIn::Start opens
             // the guide itself, provided the guide's stage step is complete.
             PlayerSystem::SetIsCompleteNoviceGuideUpgradeWeapon(false);
             PlayerSystem::SetIsCompleteNoviceGuideChangeWeapon(false);
         },
         nullptr},
        {"Progression-GuideUpgrade", false,
         [] {
             // Both lobby steps are open here, and the after step presses the guide's weapons
             // button so the scene starts past that click. The GuideSwitch row does the same but
             // reopens only the change step.
             PlayerSystem::SetIsCompleteNoviceGuideUpgradeWeapon(false);
             PlayerSystem::SetIsCompleteNoviceGuideChangeWeapon(false);
         },
         [] { UIManager::ShowPanel<NoviceGuidePanel>()->OnWeaponsClick(); }},
        {"Progression-GuideSwitch", false, [] { PlayerSystem::SetIsCompleteNoviceGuideChangeWeapon(false); },
         [] { UIManager::ShowPanel<NoviceGuidePanel>()->OnWeaponsClick(); }},
        {"Progression-GuideBattle", false, [] { PlayerSystem::SetIsCompleteNoviceGuideStage(false); },
         [] { UIManager::ShowPanel<NoviceGuidePanel>(); }},
    };
    for (const StageScene& s : scenes) eng::SceneManager::RegisterBuilder(s.name, [&s] { Build(s); });
}

void RegisterProgressionStageTypes() { eng::ComponentRegistry::Register<LobbyStandIn>("LobbyStandIn"); }

// ------------------------------------------------------------------ the stand-in lobby

void LobbyStandIn::Awake() {
    const eng::Transform* t = transform();
    auto bind = [&](const char* path, std::function<void()> action) {
        // A path for which Attach gives null is left unwired, and the other buttons are still
        // bound.
        if (auto* b = screens::Attach<ButtonEffect>(t, path)) b->AddListener(std::move(action), true);
    };
    bind("WeaponsButton", [this] { ShowWeapons(true); });
    bind("GameLandButton", [this] { ShowWeapons(false); });
    bind("SkinButton", [] { UIManager::ShowPanel<SkinPanel>(); });
    bind("DailyMissionButton", [] { UIManager::ShowPanel<DailyMissionPanel>(); });
    bind("SignButton", [] { UIManager::ShowPanel<SignPanel>(); });
    // the lobby keeps these two hidden unless a developer asks for them
    const bool hiddenShown = PlayerSystem::GetIsPlayerConfig() && PlayerSystem::GetIsHiddenScreensConfig();
    screens::SetShown(t->Find("DailyMissionButton"), hiddenShown);
    screens::SetShown(t->Find("SignButton"), hiddenShown);
    // Added only when missing, so a prefab that already carries the behaviour does not end up with
    // two.
    if (eng::Transform* w = t->Find("WeaponPanel"))
        if (!w->gameObject()->GetComponent<WeaponPanel>()) w->gameObject()->AddComponent<WeaponPanel>();

    // These events belong to PlayerSystem and outlive the scene. Each Add therefore has a Remove
    // with the same object and method in OnDestroy; a new subscription needs its own pair, or the
    // event would go on calling a destroyed component.
    PlayerSystem::EventNoviceGuideClickWeaponsButton.Add(this, &LobbyStandIn::PlayerSystem_EventNoviceGuideClickWeaponsButton);
    PlayerSystem::EventRefreshSelectSkin.Add(this, &LobbyStandIn::PlayerSystem_EventRefreshSelectSkin);
    PlayerSystem::EventOpenSkinPanel.Add(this, &LobbyStandIn::PlayerSystem_EventOpenSkinPanel);
    BuildFigure();
}

void LobbyStandIn::OnDestroy() {
    PlayerSystem::EventNoviceGuideClickWeaponsButton.Remove(this, &LobbyStandIn::PlayerSystem_EventNoviceGuideClickWeaponsButton);
    PlayerSystem::EventRefreshSelectSkin.Remove(this, &LobbyStandIn::PlayerSystem_EventRefreshSelectSkin);
    PlayerSystem::EventOpenSkinPanel.Remove(this, &LobbyStandIn::PlayerSystem_EventOpenSkinPanel);
}

// Opens the guide only when its stage step is done and at least one of the two lobby steps is not.
// With the stage step open, as in the GuideBattle row, nothing opens here and the row shows the
// guide itself.
void LobbyStandIn::Start() {
    if (PlayerSystem::IsCompleteNoviceGuideStage &&
        (!PlayerSystem::IsCompleteNoviceGuideUpgradeWeapon || !PlayerSystem::IsCompleteNoviceGuideChangeWeapon))
        UIManager::ShowPanel<NoviceGuidePanel>();
}

// Switches the weapons panel and repaints all three tabs, so it can be called again with the same
// value. For true, WeaponsButton gets "Frame1", the picture "WeaponsDepot" and a white label,
// while GameLandButton gets "Frame2", "GameLandBlue" and a light blue label. HookButton is never
// the chosen tab.
void LobbyStandIn::ShowWeapons(bool shown) {
    const eng::Transform* t = transform();
    screens::SetShown(t->Find("WeaponPanel"), shown);
    const struct {
        const char* tab;
        const char* picture;
        bool chosen;
    } tabs[] = {{"WeaponsButton", "WeaponsDepot", shown}, {"GameLandButton", "GameLand", !shown}, {"HookButton", "Hook", false}};
    for (const auto& tab : tabs) {
        Global::SetSprite(screens::Part<eng::Image>(t, std::string(tab.tab)), "Main", tab.chosen ? "Frame1" : "Frame2", false);
        Global::SetSprite(screens::Part<eng::Image>(t, std::string(tab.tab) + "/Image"), "Main",
                           std::string(tab.picture) + (tab.chosen ? "" : "Blue"), false);
        if (auto* label = screens::Part<eng::Text>(t, std::string(tab.tab) + "/Text"))
            label->color = tab.chosen ? eng::Color::White() : Rgb(78, 195, 246);
    }
    screens::SetLanguageText(screens::Part<eng::Text>(t, "WeaponsButton/Text"), 2);
    screens::SetLanguageText(screens::Part<eng::Text>(t, "GameLandButton/Text"), 3);
    screens::SetLanguageText(screens::Part<eng::Text>(t, "HookButton/Text"), 4);
    screens::SetLanguageText(screens::Part<eng::Text>(t, "SkinButton/Text"), 48);
    screens::SetLanguageText(screens::Part<eng::Text>(t, "DailyMissionButton/Text"), 47);
}

void LobbyStandIn::PlayerSystem_EventNoviceGuideClickWeaponsButton() {
    UIManager::ShowPanel<NoviceGuidePanel>();
    ShowWeapons(true);
}

// The skin id passed in is ignored; BuildFigure reads PlayerSystem::SelectSkin, so that must
// already hold the new skin when the event is raised. The old figure is destroyed at once, so two
// objects named "Player" do not stand in the scene together.
void LobbyStandIn::PlayerSystem_EventRefreshSelectSkin(int) {
    if (eng::GameObject* f = figure_.get()) eng::DestroyImmediate(f);
    BuildFigure();
}

// An unknown skin or a missing model leaves the scene without a figure and is not treated as an
// error.
void LobbyStandIn::BuildFigure() {
    const ItemReference* skin = GlobalConfig::GetItemReference(PlayerSystem::SelectSkin);
    if (!skin) return;
    eng::GameObject* f = eng::InstantiatePath("Prefabs/Models/" + skin->Model);
    if (!f) return;
    f->SetName("Player");
    // At z 12.8 the figure stands 4.8 units in front of the lobby camera at z 8.
    f->transform()->SetPosition(FigurePosition);
    f->transform()->SetEulerAngles(FigureEuler);
    if (auto* a = f->GetComponent<eng::Animator>()) a->SetController("AnimatorControllers/PlayerIdleAnimatorController");
    figure_ = f;
}

void LobbyStandIn::PlayerSystem_EventOpenSkinPanel(bool isOpen) {
    eng::GameObject* cam = eng::GameObject::Find("Main Camera");
    if (!cam) return;
    // Position and angles run together over half a second. Closing returns to the pose BuildWorld
    // gave the camera: kCameraPosition with no turn. The camera has no parent, so its local values
    // equal its world values.
    eng::DOLocalMove(cam->transform(), isOpen ? kSkinCameraPosition : kCameraPosition, 0.5f);
    eng::DOLocalRotate(cam->transform(), isOpen ? kSkinCameraEuler : eng::Vector3{0, 0, 0}, 0.5f);
}
