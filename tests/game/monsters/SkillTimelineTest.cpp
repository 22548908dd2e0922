// When each skill's warning shows, how long it fills, when the damage lands and that the warning
// goes with it: one monster with one skill, the hero standing where the blow falls.
#include <glm/glm.hpp>

#include <algorithm>
#include <cctype>

#include "engine/render/Material.h"
#include "game/monsters/GuidedProjectile.h"
#include "game/monsters/MonsterFixture.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Timeline {
    const char* name;
    int monsterType;
    int skillType;
    double radius, range;
    int count;
    double interval;
    int speedPercent;
    eng::Vector3 hero;  // the monster stands at the origin facing +z
    double lead;        // seconds from the warning showing to the blow, before any flight
    double fillFor;     // seconds the warning takes to fill, 0 when it does not fill
    int blows;          // hits the hero takes in all (a charge: strikes, at least one)
};

// lead times: the clips' callbacks at their share of the clip (Stomp 1 s at 0.6; the dinosaur's
// SummonMeteorites 1.2 s at 0.8, the dragon's at 0.5; ShootFireballs 1 s at 0.5; ThrowStone 1 s at
// 0.6), then a meteorite's 0.2 s fall; fireballs and stones then fly from the muzzle at
// SpeedPercent / 1000 units a second. The circles fill over IntervalTime and the clip's lead. A
// charge's warning fills one step a frame (Range 5: 99 steps, Range 7: 139), then the run
// (4000 / 1000 x Speed 3 = 12 units a second) reaches the hero standing 3 away once he is within Radius.
const Timeline kTimelines[] = {
    {"dinosaur stomp", 2, 204, 3.0, 0, 0, 0, 1000, {0, 0, 2}, 0.6, 0, 1},
    {"golem stomp", 6, 204, 3.5, 0, 0, 0, 1000, {0, 0, 2}, 0.6, 0, 1},
    {"dinosaur meteorites", 2, 205, 1.5, 6.0, 1, 0.6, 1000, {0, 0, 4}, 0.96 + 0.2, 0.6 + 0.96, 1},
    {"dragon meteorites", 4, 205, 1.5, 7.0, 1, 0.6, 1000, {0, 0, 4}, 0.6 + 0.2, 0.6 + 0.6, 1},
    {"dragon fireballs", 4, 209, 1.5, 14.0, 3, 0.6, 10000, {0, 0, 6}, 0.5, 0.6 + 0.5, 3},
    {"golem stones", 6, 208, 2.0, 14.0, 3, 0.8, 9000, {0, 0, 6}, 0.6, 0.8 + 0.6, 3},
    {"dinosaur charge", 2, 206, 2.0, 5.0, 0, 0, 4000, {0, 0, 3}, 99 * kFrame + 1.0 / 12, 99 * kFrame, 1},
    {"turtle charge", 8, 206, 2.5, 7.0, 0, 0, 4000, {0, 0, 3}, 139 * kFrame + 0.5 / 12, 0, 1},
};

/// The eased share of a fill `t` of the way through (the tweens' default ease).
double OutQuad(double t) { return 1 - (1 - t) * (1 - t); }

/// How far the warning on the field has filled now: the largest inner disc of a circle, or the
/// charge strip's fill; -1 when nothing that fills is out.
float Filled() {
    float best = -1;
    for (RedCircle* c : Live<RedCircle>())
        if (c->changeRedCircle) best = std::max(best, c->changeRedCircle->localScale().x);
    for (Strike* s : Live<Strike>())
        if (s->material) best = std::max(best, s->material->GetFloat("_Fill"));
    return best;
}

}  // namespace

class SkillTimelineTest : public MonsterTest, public ::testing::WithParamInterface<Timeline> {};

TEST_P(SkillTimelineTest, WarningShowsBeforeTheBlowAndGoesWhenItLands) {
    const Timeline& t = GetParam();
    TestFighter* hero = AddFighter(t.hero);
    AddSkill(990001, t.skillType, 1000, t.radius, t.range, 30.0, t.count, t.interval, t.speedPercent);
    BaseMonster* m = Spawn(AddMonster(990101, t.monsterType, "0,100,990001", 100000));
    ASSERT_NE(m, nullptr);

    double shown = -1, landed = -1, goneAt = -1, full = -1, flight = 1e9;
    bool seenFlight = false;
    float filledAtBlow = -1, lastFilled = -1;
    double lastBlow = -1;
    for (int frame = 0; frame < 5 * 60 && goneAt < 0; ++frame) {
        game.Step(1);
        const int out = Markers();
        if (shown < 0 && out > 0) shown = Now();
        for (GuidedProjectile* p : Live<GuidedProjectile>())  // the volley's shortest flight, seen as it leaves
            if (!seenFlight) flight = std::min(flight, (glm::distance(p->transform()->position(), p->EndPosition()) -
                                                        GuidedProjectile::ArriveDistance) * 1000.0 / t.speedPercent);
        if (flight < 1e9) seenFlight = true;
        if (full < 0 && Filled() >= 0.999f) full = Now();
        if (landed < 0 && !hero->blows.empty()) {
            landed = hero->blows.front().at;
            filledAtBlow = lastFilled;
            EXPECT_GT(shown, 0) << "the warning shows before the blow";
        }
        lastFilled = Filled();
        if (landed >= 0 && out == 0) {
            goneAt = Now();
            lastBlow = hero->blows.back().at;
        }
    }
    ASSERT_GT(shown, 0) << t.name;
    ASSERT_GT(landed, 0) << t.name << ": no blow";
    EXPECT_NEAR(landed - shown, t.lead + (seenFlight ? flight : 0), 4 * kFrame) << t.name;
    if (t.fillFor > 0 && t.skillType == 206) {
        EXPECT_NEAR(full - shown, t.fillFor, 2 * kFrame) << t.name << ": the strip fills one step a frame";
    } else if (t.fillFor > 0) {
        // the disc grows, eased, over IntervalTime and the lead; the blow may come before it is full
        EXPECT_NEAR(filledAtBlow, OutQuad(std::min(1.0, (landed - shown) / t.fillFor)), 0.05) << t.name;
    }
    // each circle goes with its own blow, the last with the last; a pool takes it back at its next check
    EXPECT_NEAR(goneAt, lastBlow, 2 * kFrame) << t.name << ": the warning outlived the blow";

    game.StepSeconds(1.5f);
    const int blows = t.skillType == 206 ? std::min(hero->Strikes(), 1) : hero->Hits();
    EXPECT_EQ(blows, t.blows) << t.name;
}

INSTANTIATE_TEST_SUITE_P(EverySkillWithAWarning, SkillTimelineTest, ::testing::ValuesIn(kTimelines),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& c : n) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return n;
                         });
