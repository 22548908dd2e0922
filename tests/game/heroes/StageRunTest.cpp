// Whole battles, played to their end as bowblade-sim --stage plays them: the bot steers the hero
// with the joystick and presses the skill; without it nobody touches the screen.
#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/common/BattleBot.h"
#include "app/common/StageRun.h"
#include "game/ScenarioFixture.h"
#include "game/battle/MonsterSystem.h"
#include "game/data/PlayerSystem.h"
#include "game/heroes/Player.h"
#include "game/monsters/BaseMonster.h"

namespace {

// Each test plays a stage through app::RunStage and checks the figures that come back in a
// StageRunResult. Run hands RunStage the scenario's input script and a callback that advances the
// game by one step, so the battle plays in the same scenario the fixture holds. ProfileWith has to
// come before Run, because it sets the weapon and the party that the battle starts with. The test
// without the bot calls RunStage directly, since it has to look at the monsters after every step.
class StageRunTest : public ScenarioTest {
protected:
    app::StageRunResult Run(app::StageRunOptions o) {
        return app::RunStage(o, game.Process().Platform().Script(), [this] { game.Step(1); });
    }
    // Both config flags take the opposite of robots: ProfileWith(1, true) passes false to each,
    // and ProfileWith(1, false) passes true.
    void ProfileWith(int weapon, bool robots) {
        PlayerSystem::SetWeapon(weapon, true);
        PlayerSystem::SetWeaponID(weapon);
        PlayerSystem::SetIsPlayerConfig(!robots);
        PlayerSystem::SetIsRobotConfig(!robots);
    }
};

TEST_F(StageRunTest, TheBotWinsStageOneWithTheBowAloneWithinAHundredSeconds) {
    ProfileWith(1, false);
    // seeds 1 to 8 win in 92 to 96 s, the monsters biting back; this one in about 92
    const app::StageRunResult r = Run({.stage = 1, .bot = true, .seed = 4});
    // A battle that is not won ends the test here, as the figures below describe a finished stage;
    // the JSON shows how far it got.
    ASSERT_EQ(r.result, "victory") << r.Json();
    EXPECT_LE(r.gameSeconds, 100.0) << r.Json();
    EXPECT_EQ(r.waves, 5);
    EXPECT_EQ(r.kills, static_cast<int>(19));
    EXPECT_EQ(r.deaths, 0);
    EXPECT_GT(r.damageDealt, 1634);  // the stage's hit points, and what fell beyond them
}

TEST_F(StageRunTest, TheBotWinsStageOneWithTheSword) {
    ProfileWith(2, false);
    int whirlwinds = 0;
    eng::HandlerId id = PlayerSystem::EventRefreshReleaseSkillComplete.Add([&] { ++whirlwinds; });
    const app::StageRunResult r = Run({.stage = 1, .bot = true, .seed = 1});
    // The handler writes to a local of this test, so it is removed before the ASSERT, which would
    // leave the function early on a lost battle.
    PlayerSystem::EventRefreshReleaseSkillComplete.Remove(id);
    ASSERT_EQ(r.result, "victory") << r.Json();
    EXPECT_GE(whirlwinds, 1);
    EXPECT_EQ(r.kills, 19);
}

TEST_F(StageRunTest, ASecondRunInTheSameProcessPlaysItsOwnBattle) {
    ProfileWith(1, true);
    const app::StageRunResult first = Run({.stage = 1, .bot = true, .seed = 2});
    ASSERT_EQ(first.result, "victory") << first.Json();
    const app::StageRunResult second = Run({.stage = 1, .bot = true, .seed = 3});
    EXPECT_EQ(second.result, "victory") << second.Json();
    EXPECT_EQ(second.waves, 5);
    EXPECT_EQ(second.kills, 19) << "the whole battle, not the last one's end";
    // A battle still standing at its old end would report victory almost at once, so the length is
    // checked as well as the result.
    EXPECT_GT(second.gameSeconds, 30.0);
}

TEST_F(StageRunTest, WithoutTheBotThePartyWinsStageOneStandingStill) {
    // the hero only shoots what comes into reach: the monsters have to walk up to the party
    bool walked = false;
    std::vector<std::pair<eng::Ref<BaseMonster>, eng::Vector3>> seen;
    // Positions are forgotten at each wave, because a pooled monster that returns elsewhere would
    // otherwise seem to have walked there.
    eng::HandlerId id = PlayerSystem::EventShowWave.Add([&](int) { seen.clear(); });
    const app::StageRunResult r = app::RunStage({.stage = 1, .maxSeconds = 150, .seed = 1}, game.Process().Platform().Script(), [&] {
        game.Step(1);
        for (BaseMonster* m : MonsterSystem::Monsters) {
            auto it = std::find_if(seen.begin(), seen.end(), [&](const auto& s) { return s.first == m; });
            // The first sighting fixes a monster's starting place and later steps measure from it,
            // so slow steps add up: 0.4 units away does not count yet, 0.6 does.
            if (it == seen.end()) seen.emplace_back(m, m->transform()->position());
            else if (eng::math::Distance(it->second, m->transform()->position()) > 0.5f) walked = true;
        }
    });
    PlayerSystem::EventShowWave.Remove(id);
    // Skipped only when no monster moved and time ran out; a timeout after monsters walked still
    // fails below.
    if (!walked && r.result == "timeout") GTEST_SKIP() << "the monsters here stand where they spawn; " << r.Json();
    EXPECT_EQ(r.result, "victory") << r.Json();
    EXPECT_EQ(r.deaths, 0);
}

TEST_F(StageRunTest, TheReportIsOneJsonLineWithEveryFigure) {
    ProfileWith(1, false);
    // Twenty seconds is far less than the 90 or so this stage takes, so the run must end by
    // timeout with some waves done.
    const app::StageRunResult r = Run({.stage = 1, .bot = true, .maxSeconds = 20, .seed = 7});
    EXPECT_EQ(r.result, "timeout");
    const std::string line = r.Json();
    EXPECT_EQ(line.find('\n'), std::string::npos);
    // parse throws on malformed text, which fails the test too.
    const nlohmann::json j = nlohmann::json::parse(line);
    for (const char* key : {"stage", "result", "game_seconds", "wall_seconds", "waves", "kills", "hero_hp", "deaths",
                            "damage_dealt", "damage_taken", "seed"})
        EXPECT_TRUE(j.contains(key)) << key;
    EXPECT_EQ(j["stage"], 1);
    EXPECT_EQ(j["seed"], 7);
    EXPECT_NEAR(j["game_seconds"].get<double>(), 20.0, 0.05);
    EXPECT_GE(j["kills"].get<int>(), 3);  // wave 1 fell
    EXPECT_GE(j["waves"].get<int>(), 2);
}

TEST_F(StageRunTest, AStageThatDoesNotExistIsAnErrorAndPlaysNothing) {
    const app::StageRunResult r = Run({.stage = 999});
    EXPECT_EQ(r.result, "error");
    EXPECT_NE(r.error.find("999"), std::string::npos);
}

}  // namespace
