/*
 * Checks the two things PlayerSystem shares between screens and fighters: its events and its list
 * of fighters. An event is raised through its On method, which runs the subscribed handlers in
 * order before it returns. Events, Players and Player are static, so the fixture's reset is what
 * keeps one test's listeners out of the next. The later tests fill Players with components on real
 * game objects and search it by distance or at random.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/data/PlayerSystem.h"
#include "game/heroes/BasePlayer.h"

namespace {

using PlayerSystemEventsTest = DataTest;

// A listener as the screens and fighters write them: member handlers named source_event.
struct Listener {
    std::string name;
    // Not owned. Listeners in one test share a log, which is what makes the order between them
    // visible.
    std::vector<std::string>* log;
    // The cast drops the fraction, so 50.5 is logged as 50.
    void PlayerSystem_EventRefreshHp(float currentHp, int hp) {
        log->push_back(name + ":" + std::to_string(static_cast<int>(currentHp)) + "/" + std::to_string(hp));
    }
    void PlayerSystem_EventShowWave(int wave) {
        log->push_back(name + ":wave" + std::to_string(wave));
        // A handler that raises another event runs that event's handlers before returning.
        if (wave == 1) PlayerSystem::OnRefreshHp(1.0f, 2);
    }
    // Unsubscribes while its own event is still being raised, so the raise has to cope with its
    // list changing underway.
    void PlayerSystem_EventRefreshGold() {
        log->push_back(name + ":gold");
        PlayerSystem::EventRefreshGold.Remove(this, &Listener::PlayerSystem_EventRefreshGold);
    }
};

// Adding the same handler twice is allowed and gives two calls, so each Add needs a Remove of its
// own.
TEST_F(PlayerSystemEventsTest, HandlersRunInSubscriptionOrderAndDuplicatesTwice) {
    std::vector<std::string> log;
    Listener a{"a", &log}, b{"b", &log};
    PlayerSystem::EventRefreshHp.Add(&a, &Listener::PlayerSystem_EventRefreshHp);
    PlayerSystem::EventRefreshHp.Add(&b, &Listener::PlayerSystem_EventRefreshHp);
    PlayerSystem::EventRefreshHp.Add(&a, &Listener::PlayerSystem_EventRefreshHp);
    PlayerSystem::OnRefreshHp(50.5f, 100);
    EXPECT_EQ(log, (std::vector<std::string>{"a:50/100", "b:50/100", "a:50/100"}));

    // Removing takes out the most recent one: a, b remain.
    log.clear();
    // Taking out the earlier a instead would leave b before a, and the log below would show it.
    PlayerSystem::EventRefreshHp.Remove(&a, &Listener::PlayerSystem_EventRefreshHp);
    PlayerSystem::OnRefreshHp(1.0f, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1/2", "b:1/2"}));
}

// Only wave 1 raises the second event, with the values 1 and 2; its entry is already in the log
// when OnShowWave returns.
TEST_F(PlayerSystemEventsTest, NestedRaiseRunsInsideTheHandler) {
    std::vector<std::string> log;
    Listener a{"a", &log};
    PlayerSystem::EventShowWave.Add(&a, &Listener::PlayerSystem_EventShowWave);
    PlayerSystem::EventRefreshHp.Add(&a, &Listener::PlayerSystem_EventRefreshHp);
    PlayerSystem::OnShowWave(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:wave1", "a:1/2"}));
}

// Each handler leaves on its first call. The first raise must still reach b after a has gone, and
// the second finds nobody, so the log has two entries, not four.
TEST_F(PlayerSystemEventsTest, HandlerRemovingItselfDuringARaiseStillLetsTheOthersRun) {
    std::vector<std::string> log;
    Listener a{"a", &log}, b{"b", &log};
    PlayerSystem::EventRefreshGold.Add(&a, &Listener::PlayerSystem_EventRefreshGold);
    PlayerSystem::EventRefreshGold.Add(&b, &Listener::PlayerSystem_EventRefreshGold);
    PlayerSystem::OnRefreshGold();
    PlayerSystem::OnRefreshGold();
    EXPECT_EQ(log, (std::vector<std::string>{"a:gold", "b:gold"}));
}

// The null arguments do no harm because no handler is there to read them. Reaching the end without
// a crash is the whole check.
TEST_F(PlayerSystemEventsTest, RaisingWithoutListenersDoesNothing) {
    PlayerSystem::OnPlayBuffEffects({});
    PlayerSystem::OnNoviceGuideClickWeaponsButton();
    PlayerSystem::OnPlayerAttacked(nullptr, nullptr, 5);
    PlayerSystem::OnShowMainDail(true);
    SUCCEED();
}

TEST_F(PlayerSystemEventsTest, BarbecueStateIsRaisedByItsOwnName) {
    Define::PlayerState seen = Define::PlayerState::None;
    // The unary plus turns the lambda into a plain function pointer, which works only without
    // captures, so the handler reaches the local variable through a static pointer.
    static Define::PlayerState* target;
    target = &seen;
    PlayerSystem::EventRefreshBarbecuePlayerState.Add(+[](Define::PlayerState s) { *target = s; });
    PlayerSystem::OnRefreshBarbecuePlayersState(Define::PlayerState::Dance);
    EXPECT_EQ(seen, Define::PlayerState::Dance);
}

// The listener outlives the reset, so a subscription left behind would show up as a log entry.
TEST_F(PlayerSystemEventsTest, ResetAllLeavesEveryEventWithoutListeners) {
    std::vector<std::string> log;
    Listener a{"a", &log};
    PlayerSystem::EventRefreshHp.Add(&a, &Listener::PlayerSystem_EventRefreshHp);
    PlayerSystem::EventShowWave.Add(&a, &Listener::PlayerSystem_EventShowWave);
    eng::Statics::ResetAll();
    PlayerSystem::OnRefreshHp(1, 1);
    PlayerSystem::OnShowWave(2);
    EXPECT_TRUE(log.empty());
}

// ---- the fighter registry ----

class FighterRegistryTest : public DataTest {
protected:
    // The registry holds plain pointers to components, so it is emptied before the runtime that
    // hosts them shuts down. The base TearDown, which resets the statics, runs last.
    void TearDown() override {
        PlayerSystem::Players.Clear();
        PlayerSystem::Player = nullptr;
        eng::Runtime::Shutdown();
        DataTest::TearDown();
    }
    /// A fighter at a point, appended to Players.
    BasePlayer* Fighter(const char* name, eng::Vector3 position) {
        eng::GameObject* go = eng::GameObject::Create(name);
        go->transform()->SetPosition(position);
        BasePlayer* p = go->AddComponent<BasePlayer>();
        PlayerSystem::Players.Add(p);
        return p;
    }
};

// Robot and hero both stand 3 units from the origin. The robot wins because it was added first;
// being PlayerSystem::Player gives the hero no advantage. Moving the point 0.01 towards the hero
// breaks the tie.
TEST_F(FighterRegistryTest, NearestFighterKeepsTheEarlierOnATieAndMeasuresIn3D) {
    EXPECT_EQ(PlayerSystem::GetMinRangePlayer({0, 0, 0}), nullptr);
    BasePlayer* robot = Fighter("Robot", {3, 0, 0});
    BasePlayer* hero = Fighter("Hero", {-3, 0, 0});
    PlayerSystem::Player = hero;
    EXPECT_EQ(PlayerSystem::GetMinRangePlayer({0, 0, 0}), robot);
    EXPECT_EQ(PlayerSystem::GetMinRangePlayer({-0.01f, 0, 0}), hero);
    // height counts: the robot is 5 units away, the hero about 5.8
    BasePlayer* flying = Fighter("Flying", {0, 4, 0});
    // Flying is 4 above the origin and loses to the robot at 3; with height ignored it would be at
    // distance 0 and win. From 3 units up it is 1 away and the others about 4.2.
    EXPECT_EQ(PlayerSystem::GetMinRangePlayer({0, 0, 0}), robot);
    EXPECT_EQ(PlayerSystem::GetMinRangePlayer({0, 3, 0}), flying);
    EXPECT_EQ(PlayerSystem::GetPlayer(), hero);
}

// The pick is random, so it is repeated 50 times to show that the fighter at 10 units does not
// come up. That fighter is also made Player: with the guide complete, the hero must be in range
// like the rest.
TEST_F(FighterRegistryTest, WithinRangeIncludesTheExactRangeAndSkipsFartherOnes) {
    PlayerSystem::IsCompleteNoviceGuideStage = true;
    BasePlayer* near = Fighter("Robot", {0, 0, 4});
    Fighter("Far", {0, 0, 10});
    PlayerSystem::Player = PlayerSystem::Players.Last();
    for (int i = 0; i < 50; ++i) EXPECT_EQ(PlayerSystem::GetWithinRangeRandomPlayer({0, 0, 0}, 4.0f), near);
    EXPECT_EQ(PlayerSystem::GetWithinRangeRandomPlayer({0, 0, 0}, 3.99f), nullptr);
}

// While the guide is not complete the range is not applied: the hero is returned from 500 units
// away, although the robot at 1 is within the range of 2.
TEST_F(FighterRegistryTest, GuideBattleChargesTheHeroWhereverHeIs) {
    PlayerSystem::IsCompleteNoviceGuideStage = false;
    Fighter("Robot", {0, 0, 1});
    BasePlayer* hero = Fighter("Hero", {0, 0, 500});
    PlayerSystem::Player = hero;
    EXPECT_EQ(PlayerSystem::GetWithinRangeRandomPlayer({0, 0, 0}, 2.0f), hero);
}

TEST_F(FighterRegistryTest, RandomFighterReachesEveryoneAndNoneWhenEmpty) {
    EXPECT_EQ(PlayerSystem::GetRandomPlayer(), nullptr);
    // Set so that the range search looks through the empty list instead of taking the guide's path
    // to the hero.
    PlayerSystem::IsCompleteNoviceGuideStage = true;
    EXPECT_EQ(PlayerSystem::GetWithinRangeRandomPlayer({0, 0, 0}, 100.0f), nullptr);
    // The registry does not know who is dead: a fallen robot stays a candidate.
    BasePlayer* deadRobot = Fighter("Robot", {0, 0, 0});
    BasePlayer* hero = Fighter("Hero", {1, 0, 0});
    int robotHits = 0, heroHits = 0;
    // Even chances give about 200 picks each with a standard deviation of 10, so the limit of 120
    // leaves ample room for chance. The sum of 400 shows that no pick was null or a stranger.
    for (int i = 0; i < 400; ++i) {
        BasePlayer* p = PlayerSystem::GetRandomPlayer();
        robotHits += p == deadRobot;
        heroHits += p == hero;
    }
    EXPECT_EQ(robotHits + heroHits, 400);
    EXPECT_GT(robotHits, 120);
    EXPECT_GT(heroHits, 120);
}

TEST_F(FighterRegistryTest, FighterEventsCarryTheFighterSoEachActsOnlyForItself) {
    BasePlayer* a = Fighter("A", {0, 0, 0});
    BasePlayer* b = Fighter("B", {1, 0, 0});
    // Static because the handler is a plain function and cannot capture a local. It is cleared at
    // once, since it keeps its contents if the test is repeated in the same process.
    static std::vector<std::pair<BasePlayer*, int>> hits;
    hits.clear();
    // Attack and skill percent are added so that one number shows both arrived: 25 + 1000 = 1025.
    // A null skill counts as 0.
    PlayerSystem::EventPlayerAttacked.Add(+[](BasePlayer* p, const SkillReference* s, int attack) {
        hits.emplace_back(p, attack + (s ? s->AttackPercent : 0));
    });
    SkillReference stomp;
    stomp.AttackPercent = 1000;
    PlayerSystem::OnPlayerAttacked(b, &stomp, 25);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].first, b);
    EXPECT_NE(hits[0].first, a);
    EXPECT_EQ(hits[0].second, 1025);
}

}  // namespace
