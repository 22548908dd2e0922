/*
 * Pins the constants in Define that other code relies on as plain numbers or strings, so a changed
 * value fails here. Both tests stand alone: they load no tables and open no profile.
 */
#include "game/data/Define.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Monster pools and factories are found by these names, so each type must map to its own.
TEST(Define, ModelOfEachMonsterTypeIsItsName) {
    // Index 0 holds the name of type 1, which is why the loop reads expected[type - 1].
    const char* expected[] = {"SmallDinosaur", "Dinosaur",    "SmallDragon",      "Dragon",      "SmallGolem",
                              "Golem",         "SmallTurtleShell", "TurtleShell", "SmallSnowman", "Snowman"};
    for (int type = 1; type <= 10; ++type)
        EXPECT_EQ(std::string(Define::Model::Of(type)), expected[type - 1]) << type;
    // Just outside the range 1 to 10 the answer is null, not an empty string, so a caller must
    // check it before building a std::string.
    EXPECT_EQ(Define::Model::Of(0), nullptr);
    EXPECT_EQ(Define::Model::Of(11), nullptr);
    EXPECT_EQ(Define::Model::Of(Define::MonsterType::TurtleShell), std::string(Define::Model::TurtleShell));
}

TEST(Define, ValuesTheOtherPartsCompareWith) {
    EXPECT_EQ(20 * Define::VibrateOnceTime, 2000);  // the victory's long vibration
    EXPECT_EQ(Define::Layer::Boss, 12);
    EXPECT_EQ(Define::Layer::Robot, 14);
    EXPECT_EQ(Define::SkillType::FlySnowballs, 212);
    EXPECT_EQ(static_cast<int>(Define::PlayerState::Sad3), 35);
    EXPECT_EQ(static_cast<int>(Define::MonsterState::FlySnowball), 13);
    EXPECT_STREQ(Define::Audio::TrutleShellDeath, "TrutleShellDeath");
}

}  // namespace
