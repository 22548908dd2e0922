/*
 * Follows a batch on the grill from start to payout: meat pays for the start, time burns it, a
 * speed-up may shorten the wait, and the credit pays gold and experience and ends it. Grill is
 * handed the current time as an argument, so the tests jump along a timeline instead of waiting.
 * The results are read back from the profile in PlayerSystem.
 */
#include <gtest/gtest.h>

#include "DataFixture.h"
#include "game/data/Grill.h"
#include "game/data/PlayerSystem.h"

namespace {

// Level 2 burns longer than level 1, so a level-up is what used to let a finished grill look busy.
class GrillTest : public DataTest {
protected:
    // The order matters: the base SetUp clears registered texts and would drop these tables if it
    // ran later, and InitGameData comes last so that it finds them.
    void SetUp() override {
        DataTest::SetUp();
        SetTable("GrillLevelReference", R"([
            {"ID": 1, "Level": 1, "NeedExp": 10, "Exp": 10, "Gold": 25, "Time": 600},
            {"ID": 2, "Level": 2, "NeedExp": 20, "Exp": 5, "Gold": 15, "Time": 3600},
            {"ID": 3, "Level": 3, "NeedExp": 30, "Exp": 5, "Gold": 40, "Time": 3600}])");
        SetTable("GrillStageReference", R"([
            {"ID": 1, "Meat": 5, "Level": 0, "GoldMultiplier": 1.5},
            {"ID": 2, "Meat": 10, "Level": 1, "GoldMultiplier": 1.5}])");
        PlayerSystem::InitGameData();
    }
    static eng::DateTime At(long long seconds) { return kStart.AddSeconds(seconds); }
};

// A start costs 5 meat here, so 7 leaves 2. The batch of 600 s has 1 s left at 599 and is done at
// exactly 600.
TEST_F(GrillTest, ABatchBurnsItsTimeAndIsCreditedOnce) {
    PlayerSystem::SetMeat(7);
    ASSERT_TRUE(Grill::TryStartBatch(At(0)));
    EXPECT_EQ(PlayerSystem::GetMeat(), 2);
    EXPECT_FALSE(Grill::TryStartBatch(At(1))) << "one batch at a time";
    EXPECT_EQ(Grill::RemainingSeconds(At(599)), 1);
    EXPECT_FALSE(Grill::IsDone(At(599)));
    ASSERT_TRUE(Grill::IsDone(At(600)));
    EXPECT_EQ(Grill::CreditBatch(), 38) << "1.5 x 25 = 37.5, halves to even";
    EXPECT_EQ(PlayerSystem::GetBarbecueGold(), 38);
    EXPECT_EQ(PlayerSystem::GetGrillExp(), 10);
    EXPECT_FALSE(PlayerSystem::GetIsHaveBarbecue());
    EXPECT_EQ(Grill::CreditBatch(), 0) << "nothing burns any more";
    EXPECT_EQ(PlayerSystem::GetBarbecueGold(), 38);
}

// The credit brings 10 experience, just the NeedExp of level 1. The times tried lie around both
// batch lengths, 600 and 3600, so a check that still counted from the old start would report a
// finished batch at one of them.
TEST_F(GrillTest, ALevelUpWithTheMeatGoneNeverPaysForABatchThatDidNotBurn) {
    PlayerSystem::SetMeat(5);
    ASSERT_TRUE(Grill::TryStartBatch(At(0)));
    ASSERT_TRUE(Grill::IsDone(At(600)));
    Grill::CreditBatch();
    ASSERT_EQ(PlayerSystem::GetGrillLevel(), 2) << "the batch's experience reached level 2, whose batch takes an hour";
    EXPECT_FALSE(Grill::TryStartBatch(At(600))) << "no meat left";
    for (long long t : {601LL, 3599LL, 3600LL, 4200LL, 86400LL}) {
        EXPECT_FALSE(Grill::IsDone(At(t))) << t;
        EXPECT_EQ(Grill::RemainingSeconds(At(t)), 0) << t;
    }
    EXPECT_EQ(Grill::CreditBatch(), 0);
    EXPECT_EQ(PlayerSystem::GetBarbecueGold(), 38);
    EXPECT_EQ(PlayerSystem::GetGrillExp(), 10);
}

// At 100 s there are 500 s left; four fifths of that, 400, are taken off, so the batch ends at 200
// instead of 600.
TEST_F(GrillTest, SpeedUpTakesFourFifthsOfTheTimeLeftOncePerBatchAndOnlyWhileItBurns) {
    EXPECT_FALSE(Grill::SpeedUp(At(0))) << "nothing burns";
    PlayerSystem::SetMeat(5);
    ASSERT_TRUE(Grill::TryStartBatch(At(0)));
    ASSERT_EQ(Grill::RemainingSeconds(At(0)), 600);
    ASSERT_TRUE(Grill::SpeedUp(At(100)));  // 500 s left
    EXPECT_EQ(Grill::RemainingSeconds(At(100)), 100);
    EXPECT_TRUE(PlayerSystem::GetIsSpeedUp());
    EXPECT_FALSE(Grill::SpeedUp(At(101))) << "once per batch";
    ASSERT_TRUE(Grill::IsDone(At(200)));
    Grill::CreditBatch();
    EXPECT_FALSE(PlayerSystem::GetIsSpeedUp());
    // The refused call must leave the mark unset, or the next batch would begin with its speed-up
    // already used.
    EXPECT_FALSE(Grill::SpeedUp(At(201))) << "a reward arriving after the batch ended does nothing";
    EXPECT_FALSE(PlayerSystem::GetIsSpeedUp());
}

// Passing false leaves the mark in the profile; without the argument the credit clears it, as the
// test above shows.
TEST_F(GrillTest, CreditKeepsTheSpeedUpMarkWhenAsked) {
    PlayerSystem::SetMeat(5);
    ASSERT_TRUE(Grill::TryStartBatch(At(0)));
    ASSERT_TRUE(Grill::SpeedUp(At(0)));
    Grill::CreditBatch(false);  // the lobby collects a batch that finished while it was closed
    EXPECT_TRUE(PlayerSystem::GetIsSpeedUp());
}

}  // namespace
