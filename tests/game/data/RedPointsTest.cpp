// The red points of the tab bar: whether a weapon could be upgraded, whether grill gold waits.
#include <gtest/gtest.h>

#include "DataFixture.h"
#include "game/data/PlayerSystem.h"
#include "game/data/RedPoints.h"

namespace {

// In the fixture tables a weapon's level 1 costs 50 gold and 1 diamond, level 2 costs 100 gold and
// 1 diamond; grade 0 costs 100 gold and 10 fragments of its kind (bow for weapon 1, sword for 2).
struct Holding {
    int gold, bow, sword, diamond, damage;
    bool shown;
};
class WeaponsRedPoint : public DataTest, public ::testing::WithParamInterface<Holding> {};

TEST_P(WeaponsRedPoint, ShowsWhenAWeaponCouldTakeItsNextLevelOrGrade) {
    PlayerSystem::InitGameData();
    const Holding& h = GetParam();
    PlayerSystem::SetGold(h.gold);
    PlayerSystem::SetBowFragment(h.bow);
    PlayerSystem::SetSwordFragment(h.sword);
    PlayerSystem::SetDiamond(h.diamond);
    PlayerSystem::SetDamageLevel(h.damage);
    EXPECT_EQ(RedPoints::Weapons(), h.shown);
}

INSTANTIATE_TEST_SUITE_P(Holdings, WeaponsRedPoint,
                         ::testing::Values(Holding{0, 0, 0, 0, 1, false},
                                           Holding{50, 0, 0, 1, 1, true},    // the level, with exactly enough
                                           Holding{49, 0, 0, 1, 1, false},
                                           Holding{50, 0, 0, 1, 2, false},   // level 2 costs more
                                           Holding{100, 10, 0, 0, 2, true},  // the bow's grade
                                           Holding{100, 0, 10, 0, 2, true},  // the sword's grade
                                           Holding{100, 9, 9, 0, 2, false}));

TEST_F(DataTest, APriceInAnItemNobodyPaysWithIsNeverMet) {
    ChangeTable("WeaponLevelReference", [](nlohmann::json& rows) {
        for (auto& r : rows) r["Item2"] = 6, r["Item2Count"] = 0;  // meat, none of it
    });
    PlayerSystem::InitGameData();
    PlayerSystem::SetGold(1000000);
    PlayerSystem::SetDiamond(1000000);
    EXPECT_FALSE(RedPoints::Weapons());
    PlayerSystem::SetBowFragment(10);
    EXPECT_TRUE(RedPoints::Weapons()) << "the grade is still priced in gold and fragments";
}

// The red point asks what the weapon screen's buttons ask: a level row naming gold twice needs the
// sum, and an item counts by its type whatever its id (item 20 is gold by another number).
struct LevelCost {
    const char* what;
    int item1, count1, item2, count2;
    int gold;
    bool shown;
};
class WeaponsRedPointCosts : public DataTest, public ::testing::WithParamInterface<LevelCost> {};

TEST_P(WeaponsRedPointCosts, PaysAsTheWeaponScreenPays) {
    const LevelCost& c = GetParam();
    ChangeTable("ItemReference", [](nlohmann::json& rows) {
        rows.push_back({{"ID", 20}, {"Name", "GoldCoin"}, {"ItemType", 2}, {"Model", ""}, {"Icon", "Gold"},
                        {"Shadow", ""}, {"ComposeCount", 0}});
    });
    ChangeTable("WeaponLevelReference", [&](nlohmann::json& rows) {
        for (auto& r : rows) r["Item1"] = c.item1, r["Item1Count"] = c.count1, r["Item2"] = c.item2, r["Item2Count"] = c.count2;
    });
    PlayerSystem::InitGameData();
    PlayerSystem::SetGold(c.gold);
    EXPECT_EQ(RedPoints::Weapons(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Rows, WeaponsRedPointCosts,
                         ::testing::Values(LevelCost{"twoGoldCostsShort", 2, 60, 2, 50, 100, false},
                                           LevelCost{"twoGoldCostsSummed", 2, 60, 2, 50, 110, true},
                                           LevelCost{"goldByAnotherId", 20, 50, 2, 0, 50, true}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(DataTest, TheHookRedPointShowsWhileGrillGoldWaits) {
    PlayerSystem::InitGameData();
    EXPECT_FALSE(RedPoints::Hook());
    PlayerSystem::SetBarbecueGold(1);
    EXPECT_TRUE(RedPoints::Hook());
}

}  // namespace
