// The damage rules the hero's weapons share: the critical roll and what the chosen attack buffs add.
#include <deque>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/ScenarioFixture.h"
#include "game/data/GlobalConfig.h"
#include "game/data/PlayerSystem.h"
#include "game/heroes/HitRules.h"

namespace {

class HitRulesTest : public ScenarioTest {
protected:
    /// Chosen buffs of the Attack kind with these values (the table's own rows give the kind).
    void ChooseAttackBuffs(std::vector<int> values) {
        for (int v : values) {
            BuffReference& r = buffs_.emplace_back(*GlobalConfig::GetBuffReference(1));
            r.BuffValue = v;
            PlayerSystem::SelectBuffItems.push_back(&r);
        }
    }
    std::deque<BuffReference> buffs_;
};

TEST_F(HitRulesTest, ACriticalNeedsTheSummedRatesOverTenToExceedTheRoll) {
    struct Case {
        float buff;
        int level, grade;
        int lastCriticalRoll;  // -1: never critical
    } cases[] = {
        {0, 0, 0, -1},      // nothing: never
        {0, 150, 50, 19},   // 200: rolls 0 to 19, 20 chances in 101
        {5, 150, 50, 20},   // 205: rolls 0 to 20
        {0, 900, 100, 99},  // 1000: all but 100
        {100, 50, 0, 14},   // a Critical buff adds its tenths of a percent
    };
    for (const Case& c : cases)
        for (int roll = 0; roll <= 100; ++roll)
            EXPECT_EQ(HitRules::IsCritical(c.buff, c.level, c.grade, roll), roll <= c.lastCriticalRoll)
                << c.buff + c.level + c.grade << " at roll " << roll;
}

TEST_F(HitRulesTest, TheRollTakesEveryValueFromZeroToAHundred) {
    std::vector<int> seen(101, 0);
    for (int i = 0; i < 20000; ++i) {
        const int r = HitRules::DrawRoll();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 100);
        ++seen[static_cast<size_t>(r)];
    }
    for (int r = 0; r <= 100; ++r) EXPECT_GT(seen[static_cast<size_t>(r)], 0) << r;
}

TEST_F(HitRulesTest, WeaponHitsAddTheRoundedSumOfTheBuffShares) {
    ChooseAttackBuffs({100, 150});
    EXPECT_EQ(HitRules::AttackBuffShare(100), 25);  // 100 + 25 = 125, 250 when critical
    EXPECT_EQ(HitRules::AttackBuffShare(50), 12);   // 5 + 7.5 = 12.5 goes to the even 12
    EXPECT_EQ(HitRules::AttackBuffShare(70), 18);   // 7 + 10.5 = 17.5 goes to the even 18
}

TEST_F(HitRulesTest, TheWhirlwindAddsEachBuffRoundedOnItsOwn) {
    struct Case {
        std::vector<int> values;
        int points;
    } cases[] = {{{200}, 0}, {{1500}, 2}, {{2500}, 2}, {{500, 500}, 0}, {{600, 1500}, 3}};
    for (const Case& c : cases) {
        PlayerSystem::SelectBuffItems.clear();
        ChooseAttackBuffs(c.values);
        EXPECT_EQ(HitRules::AttackBuffPoints(), c.points) << c.values.size() << " buffs, first " << c.values[0];
    }
}

TEST_F(HitRulesTest, OnlyAttackBuffsCount) {
    for (int id : {4, 5, 8, 10})  // attack speed, critical, motility, recover
        PlayerSystem::SelectBuffItems.push_back(GlobalConfig::GetBuffReference(id));
    EXPECT_EQ(HitRules::AttackBuffShare(1000), 0);
    EXPECT_EQ(HitRules::AttackBuffPoints(), 0);
}

}  // namespace
