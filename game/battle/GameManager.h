#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Singleton.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

/// Runs one battle. On its first frame it builds the battle (camera tilt, robots, the hero, every
/// pool and factory the stage needs, the HUD); then every frame it runs the wave clock: it waits for
/// the field to be empty, starts the next wave and takes its monsters from the factories, and when
/// the last wave is gone it plays the victory and opens the settlement. It sits on the battle
/// scene's "GameManager" object.
class GameManager : public eng::SceneSingleton<GameManager> {
public:
    /// Seconds of empty field before a wave.
    static constexpr float RefreshMonsterTime = 4.0f;

    /// The follow rig, the scene object "Camera".
    eng::Ref<eng::Transform> camera;
    /// The current wave; 0 before the first.
    int wave = 0;
    /// The stage's last wave.
    int maxWave = 0;
    /// Seconds the field has been empty since the last wave started.
    float time = 0;
    /// The victory sequence has started.
    bool isPlayRewardEffect = false;
    /// Seconds of empty field before the next wave; 0 once the last wave is out.
    float refreshMonsterTime = RefreshMonsterTime;
    /// This battle's boss is a turtle shell: victory waits for its whole family.
    bool isTurtleShell = false;
    /// Waves the developer's buff screen comes before (the developer switch IsBuffPanelConfig).
    static constexpr int BuffPanelWaves[] = {1, 5};
    /// The buff screen is open: the wave clock waits for it.
    bool isBuffPanelShow = false;
    /// The coin burst of the victory, made on first use.
    eng::Ref<eng::GameObject> playerCollectCoin;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// The guide asks for its monsters: the next wave comes at once.
    void PlayerSystem_EventRefreshNoviceGuideMonsters();

    // the victory's timed steps, called by name
    void SetVibrate();
    void CollectGold();
    void ShowSettlementPanel();

    BB_MESSAGES(GameManager, eng::Component, BB_MSG(GameManager, SetVibrate), BB_MSG(GameManager, CollectGold),
                BB_MSG(GameManager, ShowSettlementPanel))

private:
    void SetUp();
    /// Opens the buff screen when the coming wave is one it comes before; true when it opened.
    bool ShowBuffPanel();
    void RefreshMonsters();
    void PlaySettlement();
    eng::Routine PlayCollectCoins();
    bool setUp_ = false;
    /// The last wave a buff screen was opened for.
    int buffPanelWave_ = 0;
};
