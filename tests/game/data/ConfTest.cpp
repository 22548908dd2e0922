/*
 * Feeds JSON tables to the Conf loader and checks what ends up in its tables, its last error and
 * its list of unknown members. A test usually replaces one table's text with SetTable, then loads
 * either the whole set with InitConfSettings or a single table with ReadConfig, so the text must
 * be in place before the load. The tables are static and a reload keeps the keys they already
 * hold, so the tests rely on starting with empty ones. Some results are read back through
 * GlobalConfig as well, to show that its queries see the same records in the same order.
 */
#include "game/data/Conf.h"

#include <gtest/gtest.h>

#include "DataFixture.h"
#include "game/data/GlobalConfig.h"

namespace {

using ConfTest = DataTest;

// The counts belong to the fixture's own tables, so adding or removing a row there means changing
// them here. The hero's fields cover a plain text, a non-ASCII text and a fraction.
TEST_F(ConfTest, FixtureTablesLoadInFull) {
    ASSERT_TRUE(Conf::InitConfSettings());
    EXPECT_EQ(Conf::BuffReference.Count(), 5u);
    EXPECT_EQ(Conf::LanguageReference.Count(), 63u);
    EXPECT_EQ(Conf::WeaponReference.Count(), 2u);
    EXPECT_EQ(Conf::LastError(), nullptr);
    const PlayerReference* hero = Conf::PlayerReference.Get(1);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->EnglishName, "Hunter");
    EXPECT_EQ(hero->ChineseName, "猎人");
    EXPECT_DOUBLE_EQ(hero->HpReplySpeed, 1.5);
    EXPECT_EQ(hero->Color, "#FFCC99");
}

// The ID is the key. Of three rows two survive, and the second row is dropped whole instead of
// overwriting or merging into the first.
TEST_F(ConfTest, DuplicateKeyKeepsTheFirstObject) {
    SetTable("StageReference", R"([
        {"ID": 1, "EnglishName": "First", "Stage": 1, "Scene": "1"},
        {"ID": 1, "EnglishName": "Second", "Stage": 2, "Scene": "2"},
        {"ID": 2, "EnglishName": "Other", "Stage": 2, "Scene": "3"}])");
    ASSERT_TRUE(Conf::InitConfSettings());
    ASSERT_EQ(Conf::StageReference.Count(), 2u);
    EXPECT_EQ(Conf::StageReference.Get(1)->EnglishName, "First");
    // Queries see only the first one's values.
    EXPECT_EQ(GlobalConfig::GetStageReference(1)->EnglishName, "First");
    // The dropped row also has Stage 2 and stands earlier in the file, so a lookup by stage would
    // find "Second" here if that row had been kept.
    EXPECT_EQ(GlobalConfig::GetStageReference(2)->EnglishName, "Other");
}

TEST_F(ConfTest, TablesRememberFileOrderNotKeyOrder) {
    // The IDs run neither up nor down, so a container sorted by key could not pass by luck.
    SetTable("NickNameReference", R"([{"ID": 30}, {"ID": 10}, {"ID": 20}])");
    ASSERT_TRUE(Conf::InitConfSettings());
    std::vector<int> ids;
    for (const auto& r : Conf::NickNameReference) ids.push_back(r.ID);
    EXPECT_EQ(ids, (std::vector<int>{30, 10, 20}));
    std::vector<int> listed;
    for (const auto* r : GlobalConfig::GetNickNameList()) listed.push_back(r->ID);
    EXPECT_EQ(listed, ids);
}

// The characters are deleted, not replaced by a space, which is why "Tap to" and "start" end up
// joined. A text that needs a gap at a line break must carry its own space.
TEST_F(ConfTest, LineBreaksAndTabsVanishEvenInsideTexts) {
    // Raw line breaks inside a JSON string are not JSON; the loader takes them out first, so this loads.
    SetTable("LanguageReference", "[\r\n\t{\"ID\": 1,\n \"English\": \"Tap to\r\n\tstart\", \"Chinese\": \"点击\t开始\"}\n]");
    ASSERT_TRUE(Conf::InitConfSettings());
    const LanguageReference* row = Conf::LanguageReference.Get(1);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->English, "Tap tostart");
    EXPECT_EQ(row->Chinese, "点击开始");
}

// Only the ID is required. A member that is absent gets a default, unlike one that is present but
// null, which the NullInInt case below expects to be refused.
TEST_F(ConfTest, MissingMembersLoadAsZeroOrEmpty) {
    SetTable("SkillReference", R"([{"ID": 7}])");
    ASSERT_TRUE(Conf::InitConfSettings());
    const SkillReference* s = Conf::SkillReference.Get(7);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->SkillID, 0);
    EXPECT_EQ(s->Name, "");
    EXPECT_EQ(s->Radius, 0.0);
    EXPECT_EQ(s->Effect, "");
}

// The widening goes one way: 2 is accepted for a double field, while a fraction in an integer
// field is a fault, as the 12.5 in the broken table test shows.
TEST_F(ConfTest, NumbersGoIntoDoubleFieldsAndIntegersIntoDoublesToo) {
    SetTable("GrillStageReference", R"([{"ID": 1, "GoldMultiplier": 2}, {"ID": 2, "GoldMultiplier": 1.25}])");
    ASSERT_TRUE(Conf::InitConfSettings());
    EXPECT_DOUBLE_EQ(Conf::GrillStageReference.Get(1)->GoldMultiplier, 2.0);
    EXPECT_DOUBLE_EQ(Conf::GrillStageReference.Get(2)->GoldMultiplier, 1.25);
}

// The whole name has to match: "Weapon" is not taken for "WeaponID" and does not disturb its
// value.
TEST_F(ConfTest, UnknownMembersAreIgnoredAndRemembered) {
    SetTable("DialReference", R"([{"ID": 1, "WeaponID": 2, "Weapon": 9}])");
    ASSERT_TRUE(Conf::InitConfSettings());
    EXPECT_EQ(Conf::DialReference.Get(1)->WeaponID, 2);
    // The whole set was loaded, so a count of one also says that the fixture's other tables hold
    // no unknown members.
    ASSERT_EQ(Conf::UnknownMembers().size(), 1u);
    EXPECT_EQ(Conf::UnknownMembers()[0].table, "DialReference");
    EXPECT_EQ(Conf::UnknownMembers()[0].member, "Weapon");
    EXPECT_EQ(Conf::UnknownMembers()[0].id, 1);
}

// A second read only adds: ID 1 is present and is skipped, ID 99 is new, and the fixture's two
// stages become three. The read still counts as a success.
TEST_F(ConfTest, LoadingTwiceNeitherDuplicatesNorReplaces) {
    ASSERT_TRUE(Conf::InitConfSettings());
    const StageReference* first = Conf::StageReference.Get(1);
    SetTable("StageReference", R"([{"ID": 1, "EnglishName": "Changed"}, {"ID": 99, "EnglishName": "New"}])");
    ASSERT_TRUE(Conf::ReadConfig("StageReference", Conf::StageReference));
    // Queries hand out pointers to records, so adding rows must not move the ones already stored.
    EXPECT_EQ(Conf::StageReference.Get(1), first);  // same record, still valid
    EXPECT_EQ(Conf::StageReference.Get(1)->EnglishName, "Jungle");
    EXPECT_EQ(Conf::StageReference.Count(), 3u);  // only the missing key was added
}

// The first broken table stops the load: the tables before it stay, it and the later ones are empty.
TEST_F(ConfTest, BrokenTableStopsTheLoadAndLeavesLaterTablesEmpty) {
    // Row 1 is sound and only row 2 is at fault, with a fraction in an integer field. The table
    // must still end up empty, so rows may be stored only after the whole table has been read.
    SetTable("MonsterReference", R"([{"ID": 1, "Hp": 100}, {"ID": 2, "Hp": 12.5}])");
    EXPECT_FALSE(Conf::InitConfSettings());
    // These four checks depend on the load order inside InitConfSettings; moving a table there can
    // turn a "before" into an "after".
    EXPECT_FALSE(Conf::LevelReference.Empty());     // before it
    EXPECT_TRUE(Conf::MonsterReference.Empty());    // the broken one adds nothing
    EXPECT_TRUE(Conf::NickNameReference.Empty());   // after it
    EXPECT_TRUE(Conf::WeaponReference.Empty());
    ASSERT_NE(Conf::LastError(), nullptr);
    EXPECT_EQ(Conf::LastError()->table, "MonsterReference");
    const std::string& m = Conf::LastError()->message;
    EXPECT_NE(m.find("Json/MonsterReference"), std::string::npos) << m;
    EXPECT_NE(m.find("row 2 (ID 2)"), std::string::npos) << m;
    EXPECT_NE(m.find("Hp"), std::string::npos) << m;
    EXPECT_TRUE(eng::Log::Contains("Json/MonsterReference: row 2 (ID 2): Hp")) << "the game's log names it too";
}

// 200,000 levels in one member used to overflow the stack while the message was built.
TEST_F(ConfTest, DeepNestingIsRefusedWithItsPlace) {
    // The text before the brackets is 19 characters long and already opens two levels, so the nth
    // bracket stands at column 19 + n and opens level 2 + n. Level 257 is the first one refused: n
    // = 255, column 274.
    SetTable("ItemReference", "[{\"ID\": 1, \"Icon\": " + std::string(200000, '[') + std::string(200000, ']') + "}]");
    EXPECT_FALSE(Conf::ReadConfig("ItemReference", Conf::ItemReference));
    ASSERT_NE(Conf::LastError(), nullptr);
    EXPECT_NE(Conf::LastError()->message.find("not valid JSON at line 1, column 274: nests deeper than 256 levels"),
              std::string::npos)
        << Conf::LastError()->message;
}

// The name becomes part of the test's name, so it must be unique and use only letters, digits and
// underscores.
struct BrokenCase {
    const char* name;
    const char* text;
    const char* expected;  // part of the message
};

// DataTest supplies the tables and WithParamInterface supplies GetParam, so each case runs as a
// test of its own with its own set-up.
class BrokenTableTest : public DataTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenTableTest, MessageNamesTableAndFault) {
    SetTable("ItemReference", GetParam().text);
    EXPECT_FALSE(Conf::ReadConfig("ItemReference", Conf::ItemReference));
    // Several cases have a sound first row, and even that one must not be kept.
    EXPECT_TRUE(Conf::ItemReference.Empty());
    ASSERT_NE(Conf::LastError(), nullptr);
    const std::string& m = Conf::LastError()->message;
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // prefix.
    EXPECT_EQ(m.rfind("Json/ItemReference: ", 0), 0u) << m;
    EXPECT_NE(m.find(GetParam().expected), std::string::npos) << m;
}

// Rows, lines and columns count from 1, and positions refer to the text as written, although line
// breaks are removed before parsing. A parse error points at the last character of the offending
// token: in NotJson, "Gold" ends at column 15. A field fault points at the start of the member, so
// "Icon" after two spaces is column 3. The row number comes first, and the ID follows in brackets
// once it has been read. In IntTooLarge, 3000000000 is above the 32-bit limit of 2147483647.
INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenTableTest,
    ::testing::Values(
        BrokenCase{"NotJson", "[{\"ID\": 1,\n  \"Name\" \"Gold\"}]", "not valid JSON at line 2, column 15"},
        BrokenCase{"Truncated", "[{\"ID\": 1}", "not valid JSON"},
        BrokenCase{"NotAnArray", "{\"ID\": 1}", "not a JSON array of objects (it is an object)"},
        BrokenCase{"RowNotObject", "[{\"ID\": 1}, 5]", "row 2 is an integer, not an object"},
        BrokenCase{"MissingId", "[{\"Name\": \"Gold\"}]", "row 1: ID: the member is missing"},
        BrokenCase{"TextId", "[{\"ID\": \"1\"}]", "row 1: ID: expected an integer, found a text \"1\""},
        BrokenCase{"FractionalId", "[{\"ID\": 1.5}]", "row 1: ID: expected an integer"},
        BrokenCase{"IntTooLarge", "[{\"ID\": 1, \"ComposeCount\": 3000000000}]",
                   "row 1 (ID 1): ComposeCount: 3000000000 does not fit a 32-bit integer"},
        BrokenCase{"NumberInText", "[{\"ID\": 1, \"Icon\": 5}]", "row 1 (ID 1): Icon: expected a text, found an integer 5"},
        BrokenCase{"TextInInt", "[{\"ID\": 1, \"ItemType\": \"2\"}]", "ItemType: expected an integer, found a text"},
        BrokenCase{"NullInInt", "[{\"ID\": 1, \"ItemType\": null}]", "ItemType: expected an integer, found null"},
        // a number beyond a double used to abort the game (and the table checker)
        BrokenCase{"NumberBeyondDouble", "[{\"ID\": 1,\n \"ComposeCount\": 1e999}]",
                   "not valid JSON at line 2, column 22: number overflow parsing '1e999'"},
        // field faults name the line too, as parse errors do
        BrokenCase{"FieldFaultLine", "[\n{\"ID\": 1},\n{\"ID\": 2,\n  \"Icon\": 5}]",
                   "row 2 (ID 2): Icon: expected a text, found an integer 5 (at line 4, column 3)"},
        BrokenCase{"RowFaultLine", "[{\"ID\": 1},\n\n  7]", "row 2 is an integer, not an object (at line 3, column 3)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConfTest, MissingFileIsReportedByName) {
    // The load stops at the first table it cannot find, so the error names BuffReference, the
    // first in the load order, and the later tables stay empty.
    eng::Paths::SetAssetDir(dir_.Path());  // no Json folder here
    EXPECT_FALSE(Conf::InitConfSettings());
    ASSERT_NE(Conf::LastError(), nullptr);
    EXPECT_EQ(Conf::LastError()->table, "BuffReference");
    EXPECT_NE(Conf::LastError()->message.find("the table is missing"), std::string::npos);
    EXPECT_TRUE(Conf::DailyMissionReference.Empty());
}

}  // namespace
