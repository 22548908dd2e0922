// The sword's special: the hunter spins, the whirlwind strikes everything within its radius at
// every interval, and after the grade's Special seconds the skill ends and the hunter fights on.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "game/heroes/HeroFixture.h"
#include "game/heroes/PlayerSkill.h"

using namespace eng;
using State = Define::PlayerState;

namespace {

// The fixture starts a battle with the sword and records every skill hit as a Pass, stamped with
// the frame it landed on. The tests place monsters at chosen distances, press the skill, step the
// game and then read the passes to see who was struck, when and how hard. Time is counted in
// frames at 60 a second, while the spin advances on physics steps of 0.02 s, so some frames turn
// the hero and others don't. The handler captures the fixture and is therefore removed in
// TearDown.
class WhirlwindTest : public HeroTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(EnterHeroBattle({.weapon = 2}));
        id_ = MonsterSystem::EventSkillAttacked.Add([this](BaseMonster* m, BasePlayer* by, int d, Define::BloodType t) {
            passes.push_back({m, by, d, t, Time::frameCount()});
        });
    }
    void TearDown() override { MonsterSystem::EventSkillAttacked.Remove(id_); }
    struct Pass {
        BaseMonster* monster;
        BasePlayer* by;
        int damage;
        Define::BloodType type;
        int64_t frame;
    };
    // Gives one frame number per blow on m, in the order they landed, and an empty list when it
    // was never struck.
    std::vector<int64_t> FramesOn(BaseMonster* m) const {
        std::vector<int64_t> out;
        for (const Pass& p : passes)
            if (p.monster == m) out.push_back(p.frame);
        return out;
    }
    std::vector<Pass> passes;

private:
    HandlerId id_;
};

TEST_F(WhirlwindTest, ItStrikesEveryIntervalWithinItsRadiusAndEndsAfterTheGradesSpecialSeconds) {
    const SkillReference* skill = Hero().skillReference;
    ASSERT_EQ(skill->SkillType, Define::SkillType::Whirlwind);
    const float radius = static_cast<float>(skill->Radius);
    // The two monsters stand 0.3 either side of the radius and on opposite sides of the hero, so a
    // slightly wrong radius shows up as a missing or an extra hit.
    BaseMonster* inside = PlaceMonsterAround(radius - 0.3f, 90);
    BaseMonster* outside = PlaceMonsterAround(radius + 0.3f, -90);
    int completes = 0, judges = 0;
    HandlerId c = PlayerSystem::EventRefreshReleaseSkillComplete.Add([&] { ++completes; });
    HandlerId j = PlayerSystem::EventRefreshJudgePlayerState.Add([&] {
        EXPECT_EQ(completes, 1) << "the end comes before the judge";
        ++judges;
    });
    // The mission count and the release frame are both read before the press, since later checks
    // measure from them.
    const int missions = PlayerSystem::GetDailyMission(Define::DailyMissionType::UseTheSwordSpecialBility5Times);
    const int64_t released = Time::frameCount();
    PressSkill();
    EXPECT_TRUE(PlayerSystem::IsRotate);
    EXPECT_FALSE(Hero().isReleaseSkillComplete);
    EXPECT_EQ(Hero().playerState, State::SwordSkill);
    EXPECT_EQ(PlayerSystem::GetDailyMission(Define::DailyMissionType::UseTheSwordSpecialBility5Times), missions + 1);
    GameObject* effect = GameObject::Find(skill->Effect);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->transform()->parent(), Hero().transform()) << "IsFollow: it moves with the hero";

    const float special = static_cast<float>(Hero().weaponGradeReference->Special);
    // Adding 0.5 before the cast rounds to the nearest frame instead of cutting down. A Special of
    // 5 would give 300 frames, and the end would fall on frame 301.
    const int endFrame = static_cast<int>(special * 60.0f + 0.5f) + 1;  // the first frame past Special
    // The five spare frames let a slightly late end still be reached, so the next check reports
    // the frame it came on.
    ASSERT_TRUE(StepUntil([&] { return completes > 0; }, endFrame + 5));
    EXPECT_EQ(Time::frameCount() - released, endFrame);
    EXPECT_EQ(judges, 1);
    EXPECT_FALSE(PlayerSystem::IsRotate);
    EXPECT_TRUE(Hero().isReleaseSkillComplete);

    // a pass every IntervalTime, the first one IntervalTime after the release
    const std::vector<int64_t> hits = FramesOn(inside);
    const int every = static_cast<int>(skill->IntervalTime * 60.0f + 0.5f);
    // The small addition keeps a quotient such as 9.9999 from being cut to 9 when ten passes are
    // due.
    ASSERT_EQ(static_cast<int>(hits.size()), static_cast<int>(special / skill->IntervalTime + 1e-3f));
    // With an interval of 0.5 s, every is 30 and the hits are due 30, 60 and 90 frames after the
    // release, with none on the release itself.
    for (size_t i = 0; i < hits.size(); ++i) EXPECT_EQ(hits[i] - released, every * static_cast<int>(i + 1)) << i;
    EXPECT_TRUE(FramesOn(outside).empty());
    for (const Pass& p : passes) {
        EXPECT_EQ(p.by, &Hero());
        EXPECT_EQ(p.type, Define::BloodType::Normal);
        const int base = Hero().weaponLevelReference->Attack + Hero().weaponGradeReference->Attack;
        // AttackPercent counts in thousandths, and nearbyint by default sends halves to the even
        // number: 1500 on a base of 23 is 34.5 and gives 34, on 25 it is 37.5 and gives 38.
        EXPECT_EQ(p.damage, static_cast<int>(std::nearbyint(skill->AttackPercent / 1000.0 * base)));
    }
    game.Step(2);
    EXPECT_EQ(GameObject::Find(skill->Effect), nullptr);
    EXPECT_NE(Hero().playerState, State::SwordSkill);  // the judge or the step picked the next state
    PlayerSystem::EventRefreshReleaseSkillComplete.Remove(c);
    PlayerSystem::EventRefreshJudgePlayerState.Remove(j);
}

TEST_F(WhirlwindTest, TheHeroSpinsFiftyDegreesAStepCanBeSteeredAndTakesNoOrdinaryHits) {
    PressSkill();
    game.Step(2);
    const float hp = Hero().currentHp;
    float heading = Hero().Heading();
    int steps = 0;
    // a step every 0.02 s: count them by the heading's turns over half a second
    for (int f = 0; f < 30; ++f) {
        game.Step(1);
        const float now = Hero().Heading();
        // The remainder brings the turn into -180 to 180, so passing through north does not spoil
        // it: from 340 to 30 is -310, which becomes 50.
        const float turned = std::remainder(now - heading, 360.0f);
        // A frame without a physics step leaves the heading as it was and is not counted.
        if (std::fabs(turned) > 1e-3f) {
            EXPECT_NEAR(std::fabs(turned), 50.0f, 1e-2f) << f;
            ++steps;
        }
        heading = now;
    }
    // One step fewer than 25 is accepted, as the half second need not start in line with the
    // physics steps.
    EXPECT_GE(steps, 24);  // 25 steps in half a second, at most one a frame

    const Vector3 before = HeroAt();
    game.HoldKey(KeyCode::D, 30);
    EXPECT_GT(HeroAt().x - before.x, 2.0f) << "steered while spinning";
    EXPECT_TRUE(PlayerSystem::IsRotate);

    HitHero(Bite(), 50);
    EXPECT_EQ(Hero().currentHp, hp) << "an ordinary blow does nothing while it spins";
    EXPECT_EQ(Hero().material->color().r, 1.0f);  // but the body flashes
}

TEST_F(WhirlwindTest, TheBigDinosaurIsReachedFromItsOwnBodyAndAttackBuffsAddRoundedPoints) {
    // one Attack buff of 1500 adds 2 points (1.5 goes to the even 2)
    BuffReference strong = *GlobalConfig::GetBuffReference(1);
    strong.BuffValue = 1500;
    PlayerSystem::SelectBuffItems.push_back(&strong);

    const float radius = static_cast<float>(Hero().skillReference->Radius);
    // The boss's centre lies 0.2 beyond the plain radius, so a check by radius alone would miss
    // it.
    BaseMonster* boss = PlaceMonster(HeroAt().x + radius + 0.2f, HeroAt().z, 100000, true);
    const auto* body = boss->gameObject()->GetComponent<SphereCollider>();
    ASSERT_NE(body, nullptr);
    // The scaled body radius is cut to a whole number before the weapon's range is added: a body
    // of 2.25 and a range of 2.4 reach 4.4, not 4.65.
    const float reach = static_cast<float>(static_cast<int>(body->radius * boss->transform()->localScale().x)) +
                        static_cast<float>(Hero().weaponGradeReference->Range);
    // Without this the single hit below would prove nothing about the longer reach.
    ASSERT_GT(reach, radius + 0.2f);  // the boss's reach is beyond the plain radius
    PressSkill();
    // Forty frames leave room for the first pass but not for a second.
    game.Step(40);
    const std::vector<int64_t> hits = FramesOn(boss);
    ASSERT_EQ(hits.size(), 1u);
    // The buff's 2 points join the base before the percentage: at 1500, a base of 20 gives 22 *
    // 1.5 = 33, where adding them afterwards would give 32.
    const int f = Hero().weaponLevelReference->Attack + Hero().weaponGradeReference->Attack + 2;
    EXPECT_EQ(passes.back().damage, static_cast<int>(std::nearbyint(Hero().skillReference->AttackPercent / 1000.0 * f)));
}

}  // namespace
