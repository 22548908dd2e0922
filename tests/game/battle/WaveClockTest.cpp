// The wave clock of a battle, driven from the battle scene with a stand-in striker: when waves
// come, what they hold, when the battle is won and what the victory does.
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/input/Vibrator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Reflection.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAssets.h"
#include "engine/util/Log.h"
#include "game/audio/AudioManager.h"
#include "game/battle/GameManager.h"
#include "game/battle/MonsterSystem.h"
#include "game/data/PlayerSystem.h"
#include "game/services/NubrixAnalyticsManager.h"
#include "game/ui/UIPanelBehaviour.h"
#include "game/battle/BattleFixture.h"
#include "game/battle/TestFighters.h"

using namespace eng;

namespace {

/// The settlement screen as the battle sees it: shown by name with one argument. The screens' own
/// one takes its place once it exists.
class SettlementProbe : public UIPanelBehaviour {
public:
    static inline int shows = 0;
    static inline bool drawRewards = false;
    void OnShow(const PanelArgs& args) override {
        ++shows;
        drawRewards = args.Get<bool>(0, false);
    }
};

void EnsureSettlementScreen() {
    if (!Resources::Has<Prefab>("Prefabs/UI/SettlementPanel"))
        TextAssets::Register("Prefabs/UI/SettlementPanel", R"({"name": "SettlementPanel", "transform": {"type": "RectTransform"}})");
    if (!ComponentRegistry::Find("SettlementPanel"))
        ComponentRegistry::Register<SettlementProbe>("SettlementPanel").Base<UIPanelBehaviour>();
    SettlementProbe::shows = 0;
    SettlementProbe::drawRewards = false;
}

/// What a battle did, frame by frame, as seen from outside.
struct Timeline {
    struct Wave {
        int spawnFrame = -1;
        int clearFrame = -1;  // the frame its last monster left the field
        std::vector<Vector3> positions;
        std::vector<std::string> names;
    };
    std::vector<Wave> waves;
    std::vector<int> bossAppearFrames;
    int victoryFrame = -1;
    int vibrationFrame = -1;
    int vibrationMs = 0;
    int soundFrame = -1;
    std::vector<int> coinBursts;
    int settlementFrame = -1;

    int lastCount = 0;
    float lastCoinTime = 1e9f;
    size_t vibrations = 0;
};

std::vector<std::string> DesignEvents() {
    std::vector<std::string> names;
    std::ifstream in(NubrixAnalyticsManager::FilePath());
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.value("kind", "") == "design") names.push_back(j.value("name", ""));
    }
    return names;
}

class WaveClockTest : public BattleTest {
protected:
    void SetUp() override { EnsureSettlementScreen(); }

    /// Plays the battle with a striker until the settlement shows (or `limit` frames pass).
    Timeline Play(int limit, int strikeInterval = 20) {
        Timeline t;
        TestStriker::Make(strikeInterval, 100000);
        HandlerId boss = MonsterSystem::EventRefreshBossHp.Add([&](const MonsterReference*, float current, int hp) {
            if (current == static_cast<float>(hp)) t.bossAppearFrames.push_back(Frame());
        });
        t.vibrations = SilentVibrator::Instance().requests().size();
        for (int i = 0; i < limit && t.settlementFrame < 0; ++i) {
            game.Step(1);
            Observe(t);
        }
        MonsterSystem::EventRefreshBossHp.Remove(boss);
        return t;
    }

    void Observe(Timeline& t) {
        const int count = MonsterSystem::Monsters.Count();
        if (t.lastCount == 0 && count > 0 && (t.waves.empty() || t.waves.back().clearFrame >= 0)) {
            Timeline::Wave w;
            w.spawnFrame = Frame();
            for (BaseMonster* m : MonsterSystem::Monsters) {
                w.positions.push_back(m->transform()->position());
                w.names.push_back(m->gameObject()->name());
            }
            t.waves.push_back(w);
        }
        if (t.lastCount > 0 && count == 0 && !t.waves.empty()) t.waves.back().clearFrame = Frame();
        t.lastCount = count;
        if (t.victoryFrame < 0 && PlayerSystem::IsGameOver) t.victoryFrame = Frame();
        const auto& requests = SilentVibrator::Instance().requests();
        if (t.vibrationFrame < 0 && requests.size() > t.vibrations) {
            t.vibrationFrame = Frame();
            t.vibrationMs = requests.back();
        }
        if (t.soundFrame < 0 && AudioManager::Instance && AudioManager::Instance->transform()->Find("CollectGold"))
            t.soundFrame = Frame();
        if (GameObject* coin = GameObject::Find("PlayerCollectCoin")) {
            const float now = coin->GetComponent<ParticleSystem>()->time();
            if (now < t.lastCoinTime) t.coinBursts.push_back(Frame());
            t.lastCoinTime = now;
        }
        if (t.settlementFrame < 0 && GameObject::Find("Canvas/SettlementPanel")) t.settlementFrame = Frame();
    }
};

TEST_F(WaveClockTest, StageOnePlaysItsFiveWavesFromTheTablesAndEndsInTheSettlement) {
    ASSERT_TRUE(EnterBattle("1"));
    const int missions = PlayerSystem::GetDailyMission(Define::DailyMissionType::Kill5WavesOfMonsters);
    Timeline t = Play(60 * 90);

    ASSERT_EQ(t.waves.size(), 5u);
    for (int w = 1; w <= 5; ++w) {
        SCOPED_TRACE("wave " + std::to_string(w));
        const Timeline::Wave& got = t.waves[static_cast<size_t>(w - 1)];
        const int start = w == 1 ? 0 : t.waves[static_cast<size_t>(w - 2)].clearFrame;
        EXPECT_NEAR(got.spawnFrame - start, 240, 1);  // four seconds of empty field
        const auto rows = GlobalConfig::GetMonsterListByWave(w);
        ASSERT_EQ(got.positions.size(), rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(got.names[i], rows[i]->Model + std::to_string(rows[i]->ID));
            EXPECT_NEAR(got.positions[i].x, rows[i]->X, 1e-4);
            EXPECT_NEAR(got.positions[i].z, rows[i]->Z, 1e-4);
            EXPECT_NEAR(got.positions[i].y, 0, 1e-4);
        }
    }
    ASSERT_EQ(t.bossAppearFrames.size(), 1u);
    EXPECT_EQ(t.bossAppearFrames[0], t.waves[4].spawnFrame);

    // no pause after the last wave: the battle is won on the frame its last monster goes
    EXPECT_EQ(t.victoryFrame, t.waves[4].clearFrame);
    EXPECT_EQ(t.vibrationFrame - t.victoryFrame, 120);
    EXPECT_EQ(t.vibrationMs, 20 * Define::VibrateOnceTime);
    EXPECT_EQ(t.soundFrame - t.victoryFrame, 120);
    ASSERT_EQ(t.coinBursts.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(t.coinBursts[static_cast<size_t>(i)] - t.victoryFrame, 150 + 12 * i, 1);
    EXPECT_EQ(t.settlementFrame - t.victoryFrame, 360);
    if (SettlementProbe::shows > 0) EXPECT_TRUE(SettlementProbe::drawRewards);

    EXPECT_EQ(DesignEvents(), (std::vector<std::string>{"Enter_Level1_1", "Enter_Level1_2", "Enter_Level1_3",
                                                        "Enter_Level1_4", "Enter_Level1_5", "Pass_Level1_5",
                                                        "Pass_Level1_Weapon_" + std::to_string(PlayerSystem::WeaponID)}));
    EXPECT_EQ(PlayerSystem::GetDailyMission(Define::DailyMissionType::Kill5WavesOfMonsters), missions + 5);
    EXPECT_EQ(PlayerSystem::Wave, 6);
}

TEST_F(WaveClockTest, TheWaveClockWaitsWhileMonstersLive) {
    // the hero fights on his own: the developer override gives the monsters more than he can take
    PlayerSystem::SetIsPlayerConfig(true);
    PlayerSystem::SetIsNormalMonsterHpConfig(true);
    PlayerSystem::SetNormalMonsterHpConfig(1000000);
    ASSERT_TRUE(EnterBattle("1"));
    ASSERT_TRUE(StepUntil([] { return MonsterSystem::Monsters.Count() > 0; }, 300));
    game.StepSeconds(20);  // nobody falls: wave 1 stays
    EXPECT_EQ(GameManager::Instance->wave, 1);
    EXPECT_EQ(MonsterSystem::Monsters.Count(), 3);
    EXPECT_FALSE(PlayerSystem::IsGameOver);
}

TEST_F(WaveClockTest, TheGuideStartsItsFirstWaveAndItsWinCompletesTheGuide) {
    PlayerSystem::SetStage(0);
    PlayerSystem::SetIsCompleteNoviceGuideStage(false);
    ASSERT_TRUE(EnterBattle("1"));
    EXPECT_EQ(PlayerSystem::Players.Count(), 1);  // no robots in the guide's battle
    game.StepSeconds(10);
    EXPECT_EQ(MonsterSystem::Monsters.Count(), 0) << "the clock never starts the guide's first wave";

    int steps = 0;
    HandlerId step = PlayerSystem::EventNoviceGuideCompleteStep.Add([&] { ++steps; });
    // the hero has been steered for 2 s: the guide moves to its second step, which asks for its
    // monsters, and they may act (the guide's screen lets the boss act once it has shown its steps)
    PlayerSystem::IsCompleteTouchScreenMovePlayer = PlayerSystem::IsCompleteReleaseScreenAttackMonsters = true;
    PlayerSystem::IsCanNoviceGuideBossAction = true;
    PlayerSystem::OnNoviceGuideCompleteStep();
    EXPECT_EQ(MonsterSystem::Monsters.Count(), 3);
    EXPECT_EQ(GameManager::Instance->wave, 1);

    TestStriker::Make(20, 100000);
    ASSERT_TRUE(StepUntil([] { return GameManager::Instance->wave == 2; }, 600));  // the boss of wave 2, 4 s after wave 1
    ASSERT_EQ(MonsterSystem::Monsters.Count(), 1);
    BaseMonster* boss = MonsterSystem::Monsters.First();
    EXPECT_EQ(boss->monsterReference->MonsterType, Define::MonsterType::Dinosaur);
    EXPECT_NEAR(std::abs(boss->transform()->eulerAngles().y), 180, 1e-3);  // the guide's boss faces the hero
    EXPECT_EQ(steps, 2) << "the hero's step, then the boss wave's";
    ASSERT_TRUE(StepUntil([] { return PlayerSystem::IsGameOver; }, 600));
    EXPECT_TRUE(PlayerSystem::GetIsCompleteNoviceGuideStage());
    EXPECT_FALSE(PlayerSystem::GetIsEnterGameLand());
    PlayerSystem::EventNoviceGuideCompleteStep.Remove(step);
}

TEST_F(WaveClockTest, StageFourWaitsForTheWholeTurtleFamily) {
    PlayerSystem::SetStage(4);
    ASSERT_TRUE(EnterBattle("1"));
    std::vector<float> bar;
    HandlerId barId = MonsterSystem::EventRefreshBossHp.Add([&](const MonsterReference*, float current, int) { bar.push_back(current); });
    TestStriker* striker = TestStriker::Make(20, 100000);
    ASSERT_TRUE(StepUntil([] { return GameManager::Instance->wave == 5; }, 60 * 60));
    EXPECT_EQ(MonsterSystem::TurtleShellTotalHp, 1562);  // 482 + 2 x 248 + 4 x 146
    ASSERT_EQ(MonsterSystem::TurtleShellHp.size(), 1u);

    // the root dies first: its halves bring their own entries and the battle goes on
    ASSERT_TRUE(StepUntil([] { return MonsterSystem::TurtleShellHp.size() == 3; }, 600));
    EXPECT_FALSE(PlayerSystem::IsGameOver);
    EXPECT_EQ(bar.back(), 1562.0f - 482.0f);
    int lastRemoval = -1;
    ASSERT_TRUE(StepUntil([&] {
        if (MonsterSystem::Monsters.Count() == 0 && lastRemoval < 0) lastRemoval = Frame();
        return PlayerSystem::IsGameOver;
    }, 60 * 30));
    EXPECT_EQ(Frame(), lastRemoval);
    EXPECT_EQ(striker->hits, 16 + 7 + 2);  // waves 1 to 4, the seven shells, the two small ones
    MonsterSystem::EventRefreshBossHp.Remove(barId);
}

}  // namespace
