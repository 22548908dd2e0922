// What the battle controller builds on a battle scene's first frame, what the developer overrides
// change, and what is left once the scene is gone.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/util/Log.h"
#include "app/common/AppMain.h"
#include "app/common/Wiring.h"
#include "game/battle/GameManager.h"
#include "game/battle/MonsterSystem.h"
#include "game/battle/TimeScaler.h"
#include "game/data/PlayerSystem.h"
#include "game/heroes/Bleed.h"
#include "game/heroes/Blood.h"
#include "game/heroes/BowArrow.h"
#include "game/heroes/Buff.h"
#include "game/heroes/ControllCamera.h"
#include "game/heroes/Player.h"
#include "game/heroes/Robot.h"
#include "game/monsters/Dinosaur.h"
#include "game/monsters/Dragon.h"
#include "game/monsters/FireExplosion.h"
#include "game/monsters/Fireball.h"
#include "game/monsters/FireballRedCircle.h"
#include "game/monsters/Golem.h"
#include "game/monsters/Meteorite.h"
#include "game/monsters/MeteoriteRedCircle.h"
#include "game/monsters/Rectangle.h"
#include "game/monsters/RefreshMonster.h"
#include "game/monsters/Snowball.h"
#include "game/monsters/Snowman.h"
#include "game/monsters/Stomp.h"
#include "game/monsters/StompRedCircle.h"
#include "game/monsters/Stone.h"
#include "game/monsters/StoneRedCircle.h"
#include "game/monsters/Strike.h"
#include "game/monsters/TurtleShell.h"
#include "game/monsters/TurtleShellStrike.h"
#include "game/monsters/WhiteCircle.h"
#include "game/ui/UIManager.h"
#include "game/battle/BattleFixture.h"
#include "game/battle/TestFighters.h"

using namespace eng;

namespace {

/// Every factory a battle may make, by its pool's name, and whether it lives now.
std::vector<std::pair<std::string, bool>> Factories() {
    // The order matters: TheFirstFrameBuildsTheBattle treats the first nineteen entries, BowArrow
    // to Rectangle, as the pools of every battle and the ten after them as monster pools that
    // depend on the stage. A pool added to the first group has to go before SmallDinosaur, and the
    // 19 in that test has to grow with it. The flags are a snapshot, so call this again after a
    // scene change.
    return {
        {"BowArrowObjectPool", BowArrowFactroy::Instance != nullptr},
        {"BloodObjectPool", BloodFactory::Instance != nullptr},
        {"BuffObjectPool", BuffFactory::Instance != nullptr},
        {"MeteoriteRedCircleObjectPool", MeteoriteRedCircleFactory::Instance != nullptr},
        {"FireballRedCircleObjectPool", FireballRedCircleFactory::Instance != nullptr},
        {"StoneRedCircleObjectPool", StoneRedCircleFactory::Instance != nullptr},
        {"StompRedCircleObjectPool", StompRedCircleFactory::Instance != nullptr},
        {"StompObjectPool", StompFactory::Instance != nullptr},
        {"FireExplosionObjectPool", FireExplosionFactory::Instance != nullptr},
        {"RefreshMonsterObjectPool", RefreshMonsterFactory::Instance != nullptr},
        {"WhiteCircleObjectPool", WhiteCircleFactory::Instance != nullptr},
        {"MeteoriteObjectPool", MeteoriteFactory::Instance != nullptr},
        {"FireballObjectPool", FireballFactory::Instance != nullptr},
        {"StoneObjectPool", StoneFactory::Instance != nullptr},
        {"SnowballObjectPool", SnowballFactory::Instance != nullptr},
        {"BleedObjectPool", BleedFactory::Instance != nullptr},
        {"StrikeObjectPool", StrikeFactory::Instance != nullptr},
        {"TurtleShellStrikeObjectPool", TurtleShellStrikeFactory::Instance != nullptr},
        {"RectangleObjectPool", RectangleFactory::Instance != nullptr},
        {"SmallDinosaurObjectPool", SmallDinosaurFactory::Instance != nullptr},
        {"DinosaurObjectPool", DinosaurFactory::Instance != nullptr},
        {"SmallDragonObjectPool", SmallDragonFactory::Instance != nullptr},
        {"DragonObjectPool", DragonFactory::Instance != nullptr},
        {"SmallGolemObjectPool", SmallGolemFactory::Instance != nullptr},
        {"GolemObjectPool", GolemFactory::Instance != nullptr},
        {"SmallTurtleShellObjectPool", SmallTurtleShellFactory::Instance != nullptr},
        {"TurtleShellObjectPool", TurtleShellFactory::Instance != nullptr},
        {"SmallSnowmanObjectPool", SmallSnowmanFactory::Instance != nullptr},
        {"SnowmanObjectPool", SnowmanFactory::Instance != nullptr},
    };
}

/// Listeners on the hubs' events, as many as the scene left behind.
size_t Handlers() {
    // One sum over both hubs, so a mismatch tells that a listener stayed or went missing but not
    // on which event. An event takes part in the leak check only once its Count() is added here.
    return MonsterSystem::EventRefreshBossHp.Count() + MonsterSystem::EventAttacked.Count() +
           MonsterSystem::EventSkillAttacked.Count() + MonsterSystem::EventAttackPlayer.Count() +
           MonsterSystem::EventMeteoriteRedCircleExpand.Count() + MonsterSystem::EventSpitSnowball.Count() +
           PlayerSystem::EventShakeCamera.Count() + PlayerSystem::EventPullCamera.Count() +
           PlayerSystem::EventRefreshNoviceGuideMonsters.Count() + PlayerSystem::EventChangePlayerState.Count() +
           PlayerSystem::EventPlayerAttacked.Count();
}

using BattleSetUp = BattleTest;

// EnterBattle has already stepped one frame, so everything checked here must exist by the end of
// that frame, before a wave has started.
TEST_F(BattleSetUp, TheFirstFrameBuildsTheBattle) {
    ASSERT_TRUE(EnterBattle("1"));
    // An ASSERT because the wave checks further down dereference Instance.
    ASSERT_NE(GameManager::Instance, nullptr);
    EXPECT_NEAR(GameObject::Find("Camera")->transform()->localEulerAngles().x, 17, 1e-3);

    // robots first, then the hero, each at its row's place
    ASSERT_EQ(PlayerSystem::Players.Count(), 3);
    // The fighters are expected in the order of this list: Players[0] and Players[1] belong to its
    // first two rows, and Players[2] is the hero.
    const auto robots = GlobalConfig::GetRobotList();
    for (int i = 0; i < 2; ++i) {
        // The cast gives null if the hero or another kind of fighter stands at this index, so a
        // changed build order stops the test here instead of failing on the fields below.
        auto* robot = dynamic_cast<Robot*>(PlayerSystem::Players[i]);
        ASSERT_NE(robot, nullptr);
        EXPECT_EQ(robot->gameObject()->name(), "Robot");
        // Compares identity, not contents: the robot has to refer to the very row that the list
        // holds.
        EXPECT_EQ(robot->playerReference, robots[static_cast<size_t>(i)]);
        EXPECT_NEAR(robot->transform()->position().x, robots[static_cast<size_t>(i)]->X, 1e-4);
    }
    BasePlayer* hero = PlayerSystem::Players[2];
    EXPECT_EQ(PlayerSystem::GetPlayer(), hero);
    EXPECT_EQ(hero, Player::Instance);
    // Unlike the robots, which share one fixed name, the hero's object is named after the model of
    // the selected skin.
    EXPECT_EQ(hero->gameObject()->name(), GlobalConfig::GetItemReference(PlayerSystem::SelectSkin)->Model);
    EXPECT_EQ(hero->playerReference, GlobalConfig::GetPlayerReference());
    EXPECT_NEAR(hero->transform()->position().z, GlobalConfig::GetPlayerReference()->Z, 1e-4);

    // the nineteen pools of every battle, and of the monster pools those of stage 1's two forms
    const auto factories = Factories();
    for (size_t i = 0; i < factories.size(); ++i) {
        const auto& [pool, alive] = factories[i];
        const bool expected = i < 19 || pool == "SmallDinosaurObjectPool" || pool == "DinosaurObjectPool";
        EXPECT_EQ(alive, expected) << pool;
        // These two pools hang under the canvas, so they are looked up by path, as in
        // "Canvas/BloodObjectPool"; the others are found by their bare name.
        const bool onCanvas = pool == "BloodObjectPool" || pool == "BuffObjectPool";
        // For a pool that should not exist only the factory's Instance is checked, in the line
        // above, not whether an object of that name is in the scene.
        if (expected) EXPECT_NE(GameObject::Find(onCanvas ? "Canvas/" + pool : pool), nullptr) << pool;
    }
    EXPECT_NE(GameObject::Find("Canvas")->GetComponent<UIManager>(), nullptr);
    EXPECT_NE(Camera::main()->gameObject()->GetComponent<ControllCamera>(), nullptr);
    EXPECT_NE(TimeScaler::Instance, nullptr);
    EXPECT_FALSE(Input::multiTouchEnabled()) << "one finger steers the battle";
    EXPECT_EQ(GameManager::Instance->wave, 0);
    EXPECT_EQ(GameManager::Instance->maxWave, 5);
    EXPECT_EQ(PlayerSystem::ResurgenceTime, 0);
    EXPECT_TRUE(PlayerSystem::GetIsEnterGameLand());
}

TEST_F(BattleSetUp, PausesNestAndOnlyTheLastResumeRunsTheClockAgain) {
    TimeScaler::Pause();  // no pause counter in this scene yet: nothing happens
    EXPECT_EQ(Time::timeScale(), 1);
    ASSERT_TRUE(EnterBattle("1"));
    // Two pauses and one resume leave one pause open, so the clock still stands; the second resume
    // closes it and time runs at 1 again.
    TimeScaler::Pause();
    TimeScaler::Pause();
    TimeScaler::Resume();
    EXPECT_EQ(Time::timeScale(), 0);
    TimeScaler::Resume();
    EXPECT_EQ(Time::timeScale(), 1);
    // A resume too many: the count stays at 0 rather than going to -1, so the single Pause that
    // follows is enough to stop the clock.
    TimeScaler::Resume();
    EXPECT_EQ(TimeScaler::Count(), 0);
    TimeScaler::Pause();
    EXPECT_EQ(Time::timeScale(), 0);
    TimeScaler::Resume();
}

// One run of stage 1 under some overrides. `robots` leaves out the hero, and `firstWave` is the
// wave number at the first spawn, so `counts` has one entry for each wave from there to wave 5.
struct OverrideCase {
    const char* name;
    std::function<void()> set;
    int robots;
    int firstWave;
    std::vector<int> counts;  // monsters of the waves spawned, in order
};

TEST_F(BattleSetUp, DeveloperOverridesApplyOnlyUnderTheMasterSwitch) {
    const std::vector<OverrideCase> cases = {
        {"none", [] {}, 2, 1, {3, 4, 4, 5, 3}},
        {"wave 3 without the master switch", [] { PlayerSystem::SetIsWaveConfig(true), PlayerSystem::SetWaveConfig(3); }, 2, 1,
         {3, 4, 4, 5, 3}},
        {"wave 3", [] { PlayerSystem::SetIsPlayerConfig(true), PlayerSystem::SetIsWaveConfig(true), PlayerSystem::SetWaveConfig(3); },
         2, 4, {5, 3}},
        {"one monster a wave", [] { PlayerSystem::SetIsPlayerConfig(true), PlayerSystem::SetIsOneMonsterConfig(true); }, 2, 1,
         {1, 1, 1, 1, 2}},  // the boss of wave 5 comes before its first small monster
        {"no robots", [] { PlayerSystem::SetIsPlayerConfig(true), PlayerSystem::SetIsRobotConfig(true); }, 0, 1, {3, 4, 4, 5, 3}},
        {"steep camera", [] { PlayerSystem::IsAngleA = true; }, 2, 1, {3, 4, 4, 5, 3}},
    };
    for (const OverrideCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case runs in its own scenario, because its numbers hold only if the overrides of
        // the case before are gone: "one monster a wave" expects to start at wave 1 right after a
        // case that started at 4. EnterBattle steps the fixture's `game`, so loading and stepping
        // are written out for `fresh`.
        app::Scenario fresh;
        c.set();
        ASSERT_TRUE(fresh.LoadScene("1"));
        fresh.Step(1);
        EXPECT_EQ(PlayerSystem::Players.Count(), c.robots + 1);
        EXPECT_NEAR(GameObject::Find("Camera")->transform()->localEulerAngles().x, PlayerSystem::IsAngleA ? 45 : 17, 1e-3);
        TestStriker::Make(20, 100000);
        std::vector<int> counts;
        int firstWave = 0;
        // The limit of 3600 frames only keeps a stuck battle from running on; the check after the
        // loop tells the two endings apart.
        for (int i = 0; i < 60 * 60 && !PlayerSystem::IsGameOver; ++i) {
            const int before = MonsterSystem::Monsters.Count();
            fresh.Step(1);
            // A wave is recognised by the field going from empty to occupied within one step. That
            // relies on the field being empty at the end of some frame between two waves, and on a
            // wave's monsters appearing together, since later arrivals would not be counted.
            if (before == 0 && MonsterSystem::Monsters.Count() > 0) {
                counts.push_back(MonsterSystem::Monsters.Count());
                // Zero means not recorded yet, which works because waves are numbered from 1.
                if (!firstWave) firstWave = GameManager::Instance->wave;
            }
        }
        EXPECT_TRUE(PlayerSystem::IsGameOver);
        EXPECT_EQ(firstWave, c.firstWave);
        EXPECT_EQ(counts, c.counts);
    }
}

TEST_F(BattleSetUp, ABattleSceneEnteredBeforeTheLobbyGoesToTheLobbyFirst) {
    PlayerSystem::IsBackToMainScene = false;  // a run that starts in the battle scene, not in the lobby
    ASSERT_TRUE(game.LoadScene("1"));
    // The first entry only turns the flag on and builds nothing; the second one, with the flag
    // set, builds the usual three fighters.
    game.Step(1);
    EXPECT_TRUE(PlayerSystem::IsBackToMainScene);
    EXPECT_EQ(PlayerSystem::Players.Count(), 0) << "nothing of the battle is built on the way to the lobby";
    EXPECT_EQ(BleedFactory::Instance, nullptr);
    ASSERT_TRUE(game.LoadScene("1"));
    game.Step(1);
    EXPECT_EQ(PlayerSystem::Players.Count(), 3);
}

// A plain TEST without the scenario fixture, whose start-up would go through the lobby first. The
// process and the registration are therefore set up by hand, before the scene is opened.
TEST(FirstScene, ABattleNamedOnTheCommandLinePlaysAtOnce) {
    TestProcess proc;
    app::RegisterAll();
    app::OpenFirstScene("1");  // as `bowblade-sim --scene 1` opens it
    proc.StepFrames(2);
    EXPECT_TRUE(PlayerSystem::IsInitGameData);
    EXPECT_EQ(PlayerSystem::Players.Count(), 3);
    proc.StepSeconds(4.1f);
    EXPECT_EQ(MonsterSystem::Monsters.Count(), 3);
}

// The baseline is taken before the first battle and need not be zero; what counts is that each
// exit returns to it. Going 1, 2, 1 covers both a change of stage and a return to one already
// played.
TEST_F(BattleSetUp, LeavingABattleLeavesNoFighterMonsterFactoryOrHandlerBehind) {
    const size_t handlersBefore = Handlers();
    size_t handlersInBattle = 0;
    for (const char* scene : {"1", "2", "1"}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(EnterBattle(scene));
        TestStriker::Make(30, 10);  // small hits: numbers and bursts on the field when the scene goes
        ASSERT_TRUE(StepUntil([] { return MonsterSystem::Monsters.Count() > 0; }, 300));
        game.Step(60);
        // Makes sure that monsters are still on the field when the scene goes, otherwise the zero
        // expected afterwards would prove nothing.
        ASSERT_GT(MonsterSystem::Monsters.Count(), 0);
        // The first round sets the number, so the comparison below starts to tell something from
        // the second round on.
        if (handlersInBattle == 0) handlersInBattle = Handlers();
        EXPECT_EQ(Handlers(), handlersInBattle) << "a second battle listens no more than the first";

        SceneManager::LoadScene("Barbecue");
        game.Step(1);
        EXPECT_EQ(PlayerSystem::Players.Count(), 0);
        // The hub outlives the scene, so it must also drop its hero and not keep pointing at a
        // destroyed one.
        EXPECT_EQ(PlayerSystem::GetPlayer(), nullptr);
        EXPECT_EQ(MonsterSystem::Monsters.Count(), 0);
        EXPECT_EQ(GameManager::Instance, nullptr);
        EXPECT_EQ(Player::Instance, nullptr);
        for (const auto& [pool, alive] : Factories()) EXPECT_FALSE(alive) << pool;
        EXPECT_EQ(Handlers(), handlersBefore);
    }
}

}  // namespace
