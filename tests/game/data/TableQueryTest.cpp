/*
 * Drives TableQuery through its text interface: a query is named by a string, its arguments are
 * strings, and the answer is either JSON or an error message. Tests go through Ask when an answer
 * is expected and through Refused when the query must fail; both call Evaluate and hand back the
 * string that matters. Arguments are thus parsed on the way in, and several tests fix which
 * spellings count as numbers. Some queries also depend on PlayerSystem::Stage, which a test sets
 * before asking.
 */
#include "game/data/TableQuery.h"

#include <gtest/gtest.h>

#include "DataFixture.h"
#include "game/data/PlayerSystem.h"

namespace {

class TableQueryTest : public DataTest {
protected:
    // The tables must load before a query runs; a fatal failure here makes gtest skip the test
    // body.
    void SetUp() override {
        DataTest::SetUp();
        ASSERT_TRUE(Conf::InitConfSettings());
    }
    // EXPECT is used because gtest's ASSERT macros return without a value, which a function
    // returning a string can't do.
    std::string Ask(const std::string& name, const std::vector<std::string>& args = {}) {
        std::string json, error;
        EXPECT_TRUE(TableQuery::Evaluate(name, args, json, error)) << error;
        return json;
    }
    std::string Refused(const std::string& name, const std::vector<std::string>& args = {}) {
        std::string json, error;
        EXPECT_FALSE(TableQuery::Evaluate(name, args, json, error)) << json;
        return error;
    }
};

TEST_F(TableQueryTest, RecordIsAnObjectOfAllItsFieldsUnderTheirTableNames) {
    EXPECT_EQ(Ask("GetWeaponReference", {"2"}),
              R"({"ID":2,"ChineseName":"剑","EnglishName":"Sword","WeaponType":2,"Icon":"Sword","ItemID":202})");
    EXPECT_EQ(Ask("GetGrillStageReference", {"2"}), R"({"ID":2,"Meat":10,"Level":1,"GoldMultiplier":1.5})");
}

TEST_F(TableQueryTest, NoRecordIsNullListsAreArraysNumbersAreNumbers) {
    EXPECT_EQ(Ask("GetWeaponReference", {"7"}), "null");
    EXPECT_EQ(Ask("GetStageListFromTheme", {"9"}), "[]");
    // A leading plus is accepted, so "+1" asks for 1.
    EXPECT_EQ(Ask("GetModels", {"+1"}), R"(["SmallDinosaur","Dinosaur"])");
    EXPECT_EQ(Ask("GetGrillMaxLevel"), "3");
    EXPECT_EQ(Ask("GetMonsterSkillListByID", {"11", "50"}),
              R"([{"UseMin":0,"UseMax":100,"SkillID":2031},{"UseMin":0,"UseMax":50,"SkillID":2041}])");
    // UseMax is inclusive: 50 still matches the row that ends at 50, while 50.5 leaves only the 0
    // to 100 row.
    EXPECT_EQ(Ask("GetMonsterSkillListByID", {"11", "50.5"}), R"([{"UseMin":0,"UseMax":100,"SkillID":2031}])");
    // A negative number is well formed, so it finds no record instead of being refused.
    EXPECT_EQ(Ask("GetSkillReference", {"-3"}), "null");
}

TEST_F(TableQueryTest, StageQueriesFollowTheCurrentStage) {
    PlayerSystem::Stage = 0;
    EXPECT_EQ(Ask("GetMonstersMaxWave"), "2");
    PlayerSystem::Stage = 2;
    EXPECT_EQ(Ask("GetMonstersMaxWave"), "5");
    EXPECT_NE(Ask("GetMonsterListByWave", {"5"}).find(R"("ID":25)"), std::string::npos);
}

TEST_F(TableQueryTest, EveryQueryNameAnswers) {
    for (const std::string& name : TableQuery::Names()) {
        std::vector<std::string> params;
        ASSERT_TRUE(TableQuery::Parameters(name, params));
        std::string json, error;
        // "1" parses both as an integer and as a decimal, so one filler value suits each
        // parameter.
        EXPECT_TRUE(TableQuery::Evaluate(name, std::vector<std::string>(params.size(), "1"), json, error)) << name << error;
        EXPECT_FALSE(json.empty()) << name;
    }
    // Adding or removing a query means changing this count.
    EXPECT_EQ(TableQuery::Names().size(), 43u);
}

TEST_F(TableQueryTest, UnknownNamesAndWrongArgumentsAreRefusedWithAMessage) {
    EXPECT_EQ(Refused("GetEverything"), "unknown query \"GetEverything\"");
    EXPECT_NE(Refused("GetWeaponLevelReference", {"1"}).find("takes 2 arguments, got 1"), std::string::npos);
    EXPECT_NE(Refused("GetPlayerReference", {"1"}).find("takes 0 arguments, got 1"), std::string::npos);
    EXPECT_NE(Refused("GetWeaponReference", {"1.5"}).find("id must be a decimal integer, got \"1.5\""), std::string::npos);
    EXPECT_NE(Refused("GetWeaponReference", {"0x10"}).find("decimal integer"), std::string::npos);
    // All digits, but beyond the 32-bit maximum of 2147483647: it is refused with the same
    // message, not wrapped to another id.
    EXPECT_NE(Refused("GetWeaponReference", {"99999999999"}).find("decimal integer"), std::string::npos);
    EXPECT_NE(Refused("GetMonsterSkillListByID", {"1", "half"}).find("percent must be a decimal number"), std::string::npos);
    EXPECT_NE(Refused("GetMonsterSkillListByID", {"1", "1e3"}).find("decimal number"), std::string::npos);
}

}  // namespace
