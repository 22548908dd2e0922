/*
 * Checks the GlobalConfig queries against small tables: a test keeps the fixture JSON or registers
 * its own, loads it, then asks for rows, lists or texts. Tests that replace a table do so before
 * the load. Two values in PlayerSystem steer some answers: Stage selects the waves, and the
 * profile language selects between Chinese and English text. The expectations also fix what a
 * failed search gives: null for a row, an empty list, 0 for a maximum and "" for a text.
 */
#include "game/data/GlobalConfig.h"

#include <gtest/gtest.h>

#include "DataFixture.h"
#include "game/data/PlayerSystem.h"

namespace {

using GlobalConfigTest = DataTest;

// Keeps the order in which the rows were returned, so the comparisons below check the sorting as
// well as the selection.
std::vector<int> SkillIds(const std::vector<MonsterSkillReference>& list) {
    std::vector<int> ids;
    for (const auto& e : list) ids.push_back(e.SkillID);
    return ids;
}

// Replaces the monster table by a single row with ID 1, so call it before loading. Entries are
// separated by slashes and read as UseMin,UseMax,SkillID: "50,100,7/0,50,3" offers skill 7 from 50
// to 100 and skill 3 from 0 to 50.
void MonsterWithSkills(const std::string& skills) {
    eng::TextAssets::Register("Json/MonsterReference",
                              nlohmann::json::array({{{"ID", 1}, {"Stage", 1}, {"Wave", 1}, {"Skills", skills}}}).dump());
}

struct SkillCase {
    const char* skills;
    float percent;
    std::vector<int> expected;
};

// DataTest is already a ::testing::Test, so only the parameter interface is mixed in;
// TestWithParam would bring in a second Test base.
class SkillListTest : public DataTest, public ::testing::WithParamInterface<SkillCase> {};

// Leaving out one end of the range lets neighbouring entries share a bound without both matching:
// at 50 only skill 3 is listed, at 50.01 only skill 7.
TEST_P(SkillListTest, KeepsEntriesWithUseMinBelowAndUseMaxAtOrAbovePercent) {
    MonsterWithSkills(GetParam().skills);
    ASSERT_TRUE(Conf::InitConfSettings());
    EXPECT_EQ(SkillIds(GlobalConfig::GetMonsterSkillListByID(1, GetParam().percent)), GetParam().expected)
        << GetParam().skills << " at " << GetParam().percent;
}

// For "0,100,9" the list is empty at 0, which is not above UseMin, and at 100.5, which is above
// UseMax. The last case reads as UseMin -10, UseMax 100 and SkillID 4, and the 99 is ignored.
INSTANTIATE_TEST_SUITE_P(
    Bounds, SkillListTest,
    ::testing::Values(
        // percent equal to UseMin is out, equal to UseMax is in
        SkillCase{"50,100,7/0,50,3", 50.0f, {3}}, SkillCase{"50,100,7/0,50,3", 50.01f, {7}},
        SkillCase{"0,100,9", 100.0f, {9}}, SkillCase{"0,100,9", 0.0f, {}}, SkillCase{"0,100,9", 100.5f, {}},
        // several entries come back sorted by SkillID
        SkillCase{"0,100,30/0,100,10/0,100,20", 40.0f, {10, 20, 30}},
        SkillCase{"0,100,30/20,60,5", 40.0f, {5, 30}},
        // blanks and signs as an integer parser takes them; extra parts are not read
        SkillCase{" -10 , 100 ,4,99", 1.0f, {4}}));

// Two of the four entries are dropped: "0,100" has no SkillID and "x,100,6" has no number for
// UseMin. The good ones around them survive and come back sorted as 4, 5.
TEST_F(GlobalConfigTest, MalformedSkillEntryIsLeftOutAndLoggedOnce) {
    MonsterWithSkills("0,100,5/0,100/x,100,6/0,100,4");
    ASSERT_TRUE(Conf::InitConfSettings());
    EXPECT_EQ(SkillIds(GlobalConfig::GetMonsterSkillListByID(1, 50.0f)), (std::vector<int>{4, 5}));
    EXPECT_TRUE(eng::Log::Contains("MonsterReference ID 1: Skills: entry \"0,100\""));
    // Without this the message from the first query would still be found, and the check below
    // could not tell whether the second query logged again.
    eng::Log::ClearRecent();
    GlobalConfig::GetMonsterSkillListByID(1, 50.0f);
    EXPECT_FALSE(eng::Log::Contains("Skills")) << "told once, not at every skill pick";
    EXPECT_TRUE(GlobalConfig::GetMonsterSkillListByID(42, 50.0f).empty());  // no such monster
}

// Rows 7 and 6 both name monster 5 in MonsterID. Row 6 stands later in the file and wins, although
// its ID is lower. No row names monster 8, so that search gives null.
TEST_F(GlobalConfigTest, ChildOfSplittingMonsterIsTheLastMatchInFileOrder) {
    SetTable("MonsterReference", R"([
        {"ID": 5, "MonsterType": 8},
        {"ID": 7, "MonsterID": 5},
        {"ID": 6, "MonsterID": 5},
        {"ID": 8, "MonsterID": 6}])");
    ASSERT_TRUE(Conf::InitConfSettings());
    ASSERT_NE(GlobalConfig::GetMonsterReferenceByMonsterID(5), nullptr);
    EXPECT_EQ(GlobalConfig::GetMonsterReferenceByMonsterID(5)->ID, 6);
    EXPECT_EQ(GlobalConfig::GetMonsterReferenceByMonsterID(6)->ID, 8);
    EXPECT_EQ(GlobalConfig::GetMonsterReferenceByMonsterID(8), nullptr);
    // This finder goes by the row's own ID, so row 7 is still reachable although the search by
    // MonsterID passes it over.
    EXPECT_EQ(GlobalConfig::GetMonsterReference(7)->MonsterID, 5);
}

// The stage is read at each query, so assigning PlayerSystem::Stage changes the answers without
// loading the tables again. A stage with no waves, 9 here, gives a maximum of 0 and an empty list.
TEST_F(GlobalConfigTest, WaveQueriesFollowTheProfileStage) {
    ASSERT_TRUE(Conf::InitConfSettings());
    PlayerSystem::Stage = 0;
    EXPECT_EQ(GlobalConfig::GetMonstersMaxWave(), 2);
    // This is an ASSERT because the next line indexes the list; a failed EXPECT would carry on and
    // read past its end.
    ASSERT_EQ(GlobalConfig::GetMonsterListByWave(2).size(), 1u);
    EXPECT_EQ(GlobalConfig::GetMonsterListByWave(2)[0]->ID, 2);
    PlayerSystem::Stage = 2;
    EXPECT_EQ(GlobalConfig::GetMonstersMaxWave(), 5);
    ASSERT_EQ(GlobalConfig::GetMonsterListByWave(5).size(), 1u);
    EXPECT_EQ(GlobalConfig::GetMonsterListByWave(5)[0]->ID, 25);
    PlayerSystem::Stage = 9;
    EXPECT_EQ(GlobalConfig::GetMonstersMaxWave(), 0);
    EXPECT_TRUE(GlobalConfig::GetMonsterListByWave(1).empty());
}

// Duplicates are removed without sorting: "SmallDinosaur" stays ahead of "Dinosaur", where
// alphabetical order would swap them.
TEST_F(GlobalConfigTest, ModelsAreListedOnceInOrderOfFirstAppearance) {
    ASSERT_TRUE(Conf::InitConfSettings());
    EXPECT_EQ(GlobalConfig::GetModels(1), (std::vector<std::string>{"SmallDinosaur", "Dinosaur"}));
    EXPECT_EQ(GlobalConfig::GetModels(2), (std::vector<std::string>{"SmallTurtleShell", "TurtleShell"}));
    EXPECT_TRUE(GlobalConfig::GetModels(3).empty());
}

// The rows cross on purpose: 2031 is the SkillID of the first and the ID of the second, so a
// search by ID would return "b". The number 1 exists only as an ID and must find nothing.
TEST_F(GlobalConfigTest, SkillsAreFoundBySkillIdNotById) {
    SetTable("SkillReference", R"([{"ID": 1, "SkillID": 2031, "Name": "a"}, {"ID": 2031, "SkillID": 5, "Name": "b"}])");
    ASSERT_TRUE(Conf::InitConfSettings());
    ASSERT_NE(GlobalConfig::GetSkillReference(2031), nullptr);
    EXPECT_EQ(GlobalConfig::GetSkillReference(2031)->Name, "a");
    EXPECT_EQ(GlobalConfig::GetSkillReference(1), nullptr);
}

// In both tables the searched value appears twice with the higher ID first. A scan in ID order
// would return 20 and 7 instead of 10 and 5.
TEST_F(GlobalConfigTest, FindersReturnTheFirstMatchOfTheScan) {
    SetTable("LevelReference", R"([{"ID": 3, "Level": 1, "Energy": 10}, {"ID": 1, "Level": 1, "Energy": 20}])");
    SetTable("SkinPriceReference", R"([{"ID": 9, "UnlockTime": 2, "Price": 5}, {"ID": 1, "UnlockTime": 2, "Price": 7}])");
    ASSERT_TRUE(Conf::InitConfSettings());
    EXPECT_EQ(GlobalConfig::GetLevelReference(1)->Energy, 10);
    EXPECT_EQ(GlobalConfig::GetSkinPriceReference(2)->Price, 5);
    EXPECT_EQ(GlobalConfig::GetLevelReference(2), nullptr);
    EXPECT_EQ(GlobalConfig::GetLevelList().size(), 2u);
}

// Level decides before Attack: the row with attack 99 loses because it is only level 4. Two rows
// tie at level 5, and the later one supplies 55.
TEST_F(GlobalConfigTest, TopAttackIsTheHighestLevelAndLaterRowsWinTies) {
    SetTable("WeaponLevelReference", R"([
        {"ID": 1, "WeaponID": 1, "Level": 3, "Attack": 30},
        {"ID": 2, "WeaponID": 2, "Level": 5, "Attack": 50},
        {"ID": 3, "WeaponID": 1, "Level": 5, "Attack": 55},
        {"ID": 4, "WeaponID": 2, "Level": 4, "Attack": 99}])");
    SetTable("WeaponGradeReference", "[]");
    ASSERT_TRUE(Conf::InitConfSettings());
    EXPECT_EQ(GlobalConfig::GetWeaponLevelAttack(), 55);
    EXPECT_EQ(GlobalConfig::GetWeaponGradeAttack(), 0);  // empty table
}

// The expected numbers come from the fixture files, so a change to those tables has to be matched
// here. Comparing the ID shows which row a search by another key reached: item 202 leads to weapon
// row 2, and grill level 2 to stage row 3.
TEST_F(GlobalConfigTest, ListsAndFindersOverTheFixtureTables) {
    ASSERT_TRUE(Conf::InitConfSettings());
    EXPECT_EQ(GlobalConfig::GetPlayerReference()->ID, 1);
    ASSERT_EQ(GlobalConfig::GetRobotList().size(), 2u);
    EXPECT_EQ(GlobalConfig::GetRobotList()[1]->ID, 3);
    EXPECT_EQ(GlobalConfig::GetWeaponReferenceByItemID(202)->ID, 2);
    EXPECT_EQ(GlobalConfig::GetWeaponLevelList(2).size(), 3u);
    EXPECT_EQ(GlobalConfig::GetWeaponLevelReference(2, 3)->ID, 203);
    EXPECT_EQ(GlobalConfig::GetWeaponGradeReference(1, 1)->ID, 11);
    EXPECT_EQ(GlobalConfig::GetWeaponGradeReference(1, 2), nullptr);
    EXPECT_EQ(GlobalConfig::GetDefaultSkinReference()->ID, 101);
    EXPECT_EQ(GlobalConfig::GetSkinList().size(), 3u);
    EXPECT_EQ(GlobalConfig::GetGrillMaxLevel(), 3);
    EXPECT_EQ(GlobalConfig::GetGrillStageReferenceByGrillLevel(2)->ID, 3);
    EXPECT_EQ(GlobalConfig::GetGrillStageReference(4)->Meat, 20);
    EXPECT_EQ(GlobalConfig::GetRewardReference(2)->ID, 2);
    EXPECT_EQ(GlobalConfig::GetStageListFromTheme(1).size(), 2u);
    EXPECT_EQ(GlobalConfig::GetStageListFromTheme(2).size(), 0u);
    EXPECT_EQ(GlobalConfig::GetDialList().size(), 6u);
    EXPECT_EQ(GlobalConfig::GetSignList().size(), 7u);
}

struct LanguageCase {
    const char* locale;
    bool chinese;
};

class LanguageRuleTest : public DataTest, public ::testing::WithParamInterface<LanguageCase> {};

// The override has to come before InitGameData, since the profile language is taken from the
// device locale there. No separate Conf::InitConfSettings call is made; the text and stage lookups
// work after InitGameData alone.
TEST_P(LanguageRuleTest, ChineseForSimplifiedAndTraditionalEnglishOtherwise) {
    eng::Locale::SetOverride(GetParam().locale);
    PlayerSystem::InitGameData();  // sets the profile language
    EXPECT_EQ(GlobalConfig::IsChinese(), GetParam().chinese);
    EXPECT_EQ(GlobalConfig::GetLanguageText(61), GetParam().chinese ? "获得{0}" : "You got {0}");
    const StageReference* s = GlobalConfig::GetStageReference(1);
    EXPECT_EQ(GlobalConfig::Text(s->ChineseName, s->EnglishName), GetParam().chinese ? "丛林" : "Jungle");
}

INSTANTIATE_TEST_SUITE_P(Locales, LanguageRuleTest,
                         ::testing::Values(LanguageCase{"zh_CN.UTF-8", true}, LanguageCase{"zh_TW", true},
                                           LanguageCase{"zh_HK", true}, LanguageCase{"ja_JP", false},
                                           LanguageCase{"en_GB", false}, LanguageCase{"fr_FR", false}));

// The screens' rules are written as "the profile's Language is 40 or 41"; the language numbers
// used to be the enum's positions (1 and 2), so a rule written that way chose English for Chinese.
TEST(LanguageNumbers, TheRuleAsWrittenMatchesTheOneHelperForEveryLanguage) {
    // The list is written out by hand, so a language added to the enum is checked only once it is
    // added here too.
    const eng::SystemLanguage all[] = {
        eng::SystemLanguage::English,    eng::SystemLanguage::French,  eng::SystemLanguage::German,
        eng::SystemLanguage::Italian,    eng::SystemLanguage::Japanese, eng::SystemLanguage::Korean,
        eng::SystemLanguage::Portuguese, eng::SystemLanguage::Russian, eng::SystemLanguage::Spanish,
        eng::SystemLanguage::ChineseSimplified, eng::SystemLanguage::ChineseTraditional, eng::SystemLanguage::Other};
    for (eng::SystemLanguage l : all) {
        const int n = static_cast<int>(l);
        SCOPED_TRACE(n);
        EXPECT_EQ(GlobalConfig::IsChinese(l), n == 40 || n == 41);
    }
    // The loop covers only the enum's numbers; these two lines tie the locale names to them as
    // well.
    EXPECT_EQ(static_cast<int>(eng::Locale::FromName("zh_CN")), 40);
    EXPECT_EQ(static_cast<int>(eng::Locale::FromName("zh_TW")), 41);
}

// A missing text does not stop the caller: it gets an empty string to show, and the log names the
// ID that was asked for.
TEST_F(GlobalConfigTest, MissingTextIdReadsEmptyAndIsLogged) {
    ASSERT_TRUE(Conf::InitConfSettings());
    EXPECT_EQ(GlobalConfig::GetLanguageText(6), "");
    EXPECT_TRUE(eng::Log::Contains("LanguageReference: no text with ID 6"));
}

}  // namespace
