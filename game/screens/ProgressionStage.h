#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace eng {
class GameObject;
}

/// Scenes that show the progression screens over a small stand-in for the lobby: its camera,
/// light, backdrop and hero figure, and a canvas ("Prefabs/Progression/LobbyCanvas") whose
/// "MainPanel" holds the weapons tab ("WeaponPanel"), the three tab buttons and the entries to
/// the skins, daily-mission and sign-in screens. Screen tests and screenshots run in them:
///
///   "Progression"                the weapons tab
///   "Progression-Rich"           the weapons tab with a developer's resources
///   "Progression-Sword"          the same with the sword of grade 2
///   "Progression-Forge"          the forge dialog over it (resources)
///   "Progression-Skins"          the skins screen (resources; a skin owned, one to claim)
///   "Progression-DailyMissions"  the daily missions (hidden screens shown)
///   "Progression-Sign"           the sign-in (hidden screens shown), "Progression-SignDay4" on its fourth day
///   "Progression-Guide"          the lobby with the guide's lobby steps to do
///   "Progression-GuideUpgrade"   its upgrade step, "Progression-GuideSwitch" its switch step
///   "Progression-GuideBattle"    the guide's first battle step
void RegisterProgressionStage();
void RegisterProgressionStageTypes();

/// What the lobby does for the progression screens, in the stand-in scenes: the tabs show and hide
/// the weapons tab, the entries open their screens (the daily-mission and sign-in entries only
/// with the developer setting), the guide opens when its lobby steps are to do and again when its
/// weapons copy is pressed, a worn skin rebuilds the hero figure, and the skins screen brings the
/// camera close.
class LobbyStandIn : public eng::Component {
public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShowWeapons(bool shown);
    void PlayerSystem_EventNoviceGuideClickWeaponsButton();
    void PlayerSystem_EventRefreshSelectSkin(int skinID);
    void PlayerSystem_EventOpenSkinPanel(bool isOpen);

    /// Where the lobby's hero figure stands and how it is turned.
    static constexpr eng::Vector3 FigurePosition{0, 0.4f, 12.8f};
    static constexpr eng::Vector3 FigureEuler{0, -180, 0};

    /// Whether the weapons tab shows when the scene starts.
    bool startOnWeapons = true;

private:
    void BuildFigure();
    eng::Ref<eng::GameObject> figure_;
};
