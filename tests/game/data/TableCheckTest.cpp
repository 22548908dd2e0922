/*
 * Checks the rule checker for the game's JSON tables: a test alters rows of the fixture tables,
 * loads them all and compares the reported lines with what the change should cause. The order
 * matters, since a change has to be made before LoadEveryTable reads the tables, and
 * TableCheck::Run then judges what was loaded. Load errors and rule violations are separate
 * results, so a test makes sure of the first before it looks at the second. The untouched fixture
 * must give no lines at all, which is what lets a reported line be put down to the change.
 */
#include "game/data/TableCheck.h"

#include <gtest/gtest.h>

#include "DataFixture.h"

namespace {

using nlohmann::json;

// Finds a row by its ID, not its place, and returns a reference into the array, so assigning
// through it changes the table itself. Assigning to a member the row lacks adds that member, which
// is how the unknown-field cases are made. Do not keep the reference across a push_back or erase,
// since either can move the rows.
json& Row(json& rows, int id) {
    // The rows are not const, so looking up "ID" in a row without one adds a null member; null
    // does not equal the number, and the row is passed over.
    for (auto& r : rows)
        if (r["ID"] == id) return r;
    // Throwing matters most for tests that expect no lines: if row 103 did not exist,
    // CostsOfTheTopLevelAndLastGradeAreNeverPaid would pass without having changed anything.
    throw std::runtime_error("no fixture row " + std::to_string(id));
}
// Removes the first row with this ID and leaves the others in their order, so a rule about row
// order is not broken by accident.
void Drop(json& rows, int id) {
    for (auto it = rows.begin(); it != rows.end(); ++it)
        if ((*it)["ID"] == id) {
            // The erase invalidates the iterator, so the function must leave here and not go on
            // with the loop.
            rows.erase(it);
            return;
        }
    throw std::runtime_error("no fixture row " + std::to_string(id));
}

// Applies the rules to the tables as last loaded; it loads nothing, so LoadEveryTable has to come
// first. A line reads as table, row ID, field and message, as in "StageReference 1: Scene: ...",
// with "-" in place of the ID when the fault belongs to no single row.
std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    for (const auto& v : TableCheck::Run()) lines.push_back(v.Line());
    return lines;
}

// Ends every line with a newline, so no violations give an empty text and a single one ends in
// "\n". Comparing this text instead of a count makes a failed test print the lines themselves.
std::string Joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
}

using TableCheckTest = DataTest;

TEST_F(TableCheckTest, FixtureTablesKeepEveryRule) {
    // Asserted first because rules applied to partly loaded tables would report faults that come
    // from the loading. The other tests build on this one: a fixture that broke a rule would upset
    // every exact comparison below.
    ASSERT_TRUE(TableCheck::LoadEveryTable().empty());
    EXPECT_EQ(Joined(Lines()), "");
}

TEST_F(TableCheckTest, LoadFaultsAreCollectedForEveryTable) {
    // Two different faults: this text breaks off and is not valid JSON, while the next is valid
    // JSON but an object where an array of rows is needed.
    SetTable("DialReference", "[{\"ID\": 1");
    SetTable("WeaponReference", "{}");
    auto errors = TableCheck::LoadEveryTable();
    // Stops the test on a wrong count, since the next lines index the list. The errors carry the
    // bare table name, and DialReference is expected before WeaponReference.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].table, "DialReference");
    EXPECT_EQ(errors[1].table, "WeaponReference");
    EXPECT_FALSE(Conf::StageReference.Empty()) << "unlike the game, the check reads past a broken table";
}

TEST_F(TableCheckTest, CostsOfTheTopLevelAndLastGradeAreNeverPaid) {
    // A level row prices the step up from its level, and the top level has no such step. Row 103
    // is weapon 1 at level 3, the highest, so item 6 is accepted here, while the same item in row
    // 101 is reported by the UnpayableUpgrade case.
    ChangeTable("WeaponLevelReference", [](json& r) { Row(r, 103)["Item2"] = 6; });
    // Row 11 is grade 1, the last grade of weapon 1, so its cost is not checked either. Item 0 as
    // a cost that does get paid is reported, as UpgradeCostWithoutItem shows for row 201.
    ChangeTable("WeaponGradeReference", [](json& r) { Row(r, 11)["Item1"] = 0; });
    ASSERT_TRUE(TableCheck::LoadEveryTable().empty());
    EXPECT_EQ(Joined(Lines()), "");
}

TEST_F(TableCheckTest, SplitShellsWithWaveZeroAreNotSpawnedRows) {
    // The fixture's turtle family: boss 25 (wave 5), children 26 and 27 with Wave 0.
    ASSERT_TRUE(TableCheck::LoadEveryTable().empty());
    // Matches table and ID only, so a complaint about any field of row 26 fails. Wave 0 keeps the
    // row out of the waves, as it appears when the boss splits; with Wave 5 the same row is
    // reported, see TurtleSplitAlsoSpawned.
    for (const auto& l : Lines()) EXPECT_EQ(l.find("MonsterReference 26"), std::string::npos) << l;
}

// A single way to break the fixture, together with the text that must show up in the report.
struct RuleCase {
    // Becomes part of the test's name, so it has to be unique in the list and may hold only
    // letters, digits and underscores.
    const char* name;
    const char* table;
    // A plain function pointer, so the lambdas in the list cannot capture anything and must carry
    // their row ids and values themselves.
    void (*change)(json& rows);
    const char* expected;  // part of one reported line
};

// No case undoes its change, so the cases depend on DataTest providing the original fixture tables
// for each test.
class BrokenRuleTest : public DataTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(BrokenRuleTest, IsReportedAsOneLine) {
    ChangeTable(GetParam().table, GetParam().change);
    // The altered table must still load. A change that broke the loading would be a different kind
    // of fault and would say nothing about the rule.
    ASSERT_TRUE(TableCheck::LoadEveryTable().empty());
    const auto lines = Lines();
    bool found = false;
    // Accepts the text in any line because one change can break several rules. Moving grill stage
    // row 3 from level 2 to 3 leaves level 2 without a row and also makes a step too large;
    // GrillStageUnreachable and GrillStepNeverSucceeds look for one of these each.
    for (const auto& l : lines) found = found || l.find(GetParam().expected) != std::string::npos;
    EXPECT_TRUE(found) << "expected a line with: " << GetParam().expected << "\ngot:\n" << Joined(lines);
}

// Three cases worth tracing. Skills entries are lower bound, upper bound and skill, parted by "/":
// "0,30,2031/40,100,2041" covers 0 to 30 and 40 to 100, so 30 to 40 is reported.
// UpgradeCostsOfOneKind turns the 1 diamond of row 101 into gold, which with the 50 gold already
// asked makes 51; ForgeCostsOfOneKind gets 100 + 10 = 110 in the same way. PriceMissing moves the
// price for unlock 3 to unlock 5, so a player with 2 skins finds no price for the third.
INSTANTIATE_TEST_SUITE_P(
    Rules, BrokenRuleTest,
    ::testing::Values(
        // heroes and robots
        RuleCase{"TwoHeroes", "PlayerReference", [](json& r) { Row(r, 2)["PlayerType"] = 1; },
                 "PlayerReference -: PlayerType: exactly one hero row (PlayerType 1) is needed (found 2)"},
        RuleCase{"NoHero", "PlayerReference", [](json& r) { Drop(r, 1); }, "(found 0)"},
        RuleCase{"OddPlayerType", "PlayerReference", [](json& r) { Row(r, 3)["PlayerType"] = 3; },
                 "PlayerReference 3: PlayerType: 3 is neither"},
        RuleCase{"BadColour", "PlayerReference", [](json& r) { Row(r, 1)["Color"] = "FFCC99"; },
                 "PlayerReference 1: Color: \"FFCC99\" is not an HTML colour"},
        RuleCase{"NoSuchDefaultWeapon", "PlayerReference", [](json& r) { Row(r, 2)["DefaultWeaponID"] = 9; },
                 "PlayerReference 2: DefaultWeaponID: no weapon 9"},
        RuleCase{"TooFewNickNames", "NickNameReference", [](json& r) { r.erase(r.begin() + 1, r.end()); },
                 "NickNameReference -: ID: every robot gets a different nickname: 2 robots"},
        RuleCase{"UnknownMember", "PlayerReference", [](json& r) { Row(r, 1)["Colour"] = "#FFFFFF"; },
                 "PlayerReference 1: Colour: no field of this name; the game ignores it"},
        // missions, dial, sign-in
        RuleCase{"ThreeMissions", "DailyMissionReference", [](json& r) { r.erase(r.begin() + 3, r.end()); },
                 "DailyMissionReference -: ID: three missions are drawn a day"},
        RuleCase{"MissionIdNotAType", "DailyMissionReference",
                 [](json& r) { r.push_back({{"ID", 11}, {"DailyMissionType", 11}}); },
                 "DailyMissionReference 11: ID: progress is counted by mission type"},
        RuleCase{"MissionTypeDiffersFromId", "DailyMissionReference", [](json& r) { Row(r, 1)["DailyMissionType"] = 2; },
                 "DailyMissionReference 1: DailyMissionType: 2 differs from the ID"},
        RuleCase{"FiveDialSlots", "DialReference", [](json& r) { Drop(r, 6); },
                 "DialReference -: ID: the dial has six slots, so exactly 6 rows are needed (found 5)"},
        RuleCase{"DialWeaponMissing", "DialReference", [](json& r) { Row(r, 1)["WeaponID"] = 3; },
                 "DialReference 1: WeaponID: no weapon 3"},
        RuleCase{"EightSignDays", "SignReference", [](json& r) { r.push_back({{"ID", 8}, {"ItemType", 2}}); },
                 "SignReference -: ID: the sign-in calendar has seven days"},
        RuleCase{"SignPaysNothing", "SignReference", [](json& r) { Row(r, 1)["ItemType"] = 7; },
                 "SignReference 1: ItemType: 7 pays nothing"},
        // stages and rewards
        RuleCase{"StageGap", "StageReference",
                 [](json& r) { r.push_back({{"ID", 4}, {"Stage", 4}, {"Theme", 2}, {"Scene", "1"}}); },
                 "StageReference -: Stage: no row for stage 3"},
        RuleCase{"StageTwice", "StageReference", [](json& r) { Row(r, 2)["Stage"] = 1; },
                 "StageReference 2: Stage: stage 1 appears again"},
        RuleCase{"SceneOutOfRange", "StageReference", [](json& r) { Row(r, 1)["Scene"] = "6"; },
                 "StageReference 1: Scene: \"6\" is not a battle scene"},
        RuleCase{"SixStagesInATheme", "StageReference",
                 [](json& r) {
                     // The fixture's stages 1 and 2 belong to theme 1, so adding 3 to 6 makes six
                     // and the sixth row is the one reported. The numbers go on without a gap to
                     // keep the missing-stage rule out of it; the added stages may still draw
                     // lines from other tables, which the case allows.
                     for (int s = 3; s <= 6; ++s) r.push_back({{"ID", s}, {"Stage", s}, {"Theme", 1}, {"Scene", "1"}});
                 },
                 "StageReference 6: Theme: theme 1 has more than five stages"},
        RuleCase{"NoRewardRow", "RewardReference", [](json& r) { Drop(r, 2); },
                 "RewardReference -: Stage: no reward row for stage 2"},
        RuleCase{"RewardFragmentsTowardZero", "ItemReference", [](json& r) { Row(r, 201)["ComposeCount"] = 0; },
                 "RewardReference 1: Item3: item 201 collects fragments toward a goal of 0"},
        // monsters
        RuleCase{"WaveMissing", "MonsterReference", [](json& r) { Drop(r, 13); },
                 "MonsterReference -: Wave: stage 1 has no monsters in wave 3"},
        RuleCase{"StageEndsEarly", "MonsterReference", [](json& r) { Drop(r, 15); },
                 "MonsterReference -: Wave: stage 1 ends with wave 4; the battle screen counts 5 waves there"},
        RuleCase{"NoBoss", "MonsterReference", [](json& r) { Row(r, 15)["MonsterType"] = 1; Row(r, 15)["Model"] = "SmallDinosaur"; },
                 "MonsterReference -: MonsterType: stage 1 has no boss"},
        RuleCase{"StageWithoutMonsters", "MonsterReference",
                 [](json& r) { for (int id : {21, 22, 23, 24, 25}) Row(r, id)["Stage"] = 3; },
                 "MonsterReference -: Stage: stage 2 has no monsters"},
        RuleCase{"SkillsStopAtHalf", "MonsterReference", [](json& r) { Row(r, 11)["Skills"] = "0,50,2031"; },
                 "MonsterReference 11: Skills: no skill for health above 50 % up to 100 %"},
        RuleCase{"SkillsGapInTheMiddle", "MonsterReference", [](json& r) { Row(r, 11)["Skills"] = "0,30,2031/40,100,2041"; },
                 "MonsterReference 11: Skills: no skill for health above 30 % up to 40 %"},
        RuleCase{"SkillsStartAboveZero", "MonsterReference", [](json& r) { Row(r, 11)["Skills"] = "1,100,2031"; },
                 "no skill for health above 0 % up to 1 %"},
        RuleCase{"SkillsMalformed", "MonsterReference", [](json& r) { Row(r, 12)["Skills"] = "0,100,2031/0,100"; },
                 "MonsterReference 12: Skills: entry \"0,100\" is not three integers"},
        RuleCase{"SkillsEmpty", "MonsterReference", [](json& r) { Row(r, 12)["Skills"] = ""; },
                 "MonsterReference 12: Skills: entry \"\""},
        RuleCase{"SkillDoesNotExist", "MonsterReference", [](json& r) { Row(r, 11)["Skills"] = "0,100,9999"; },
                 "MonsterReference 11: Skills: skill 9999 does not exist"},
        RuleCase{"SkillTypeTheKindCannotUse", "MonsterReference", [](json& r) { Row(r, 21)["Skills"] = "0,100,2041"; },
                 "MonsterReference 21: Skills: skill 2041 has SkillType 204, which a TurtleShell cannot use (it uses 203, 206, 207)"},
        RuleCase{"HeroSkillOnAMonster", "MonsterReference", [](json& r) { Row(r, 11)["Skills"] = "0,100,1011"; },
                 "which a Dinosaur cannot use"},
        RuleCase{"ModelOfAnotherKind", "MonsterReference", [](json& r) { Row(r, 11)["Model"] = "Dinosaur"; },
                 "MonsterReference 11: Model: \"Dinosaur\" is not the model of MonsterType 1 (\"SmallDinosaur\")"},
        RuleCase{"NotAMonsterKind", "MonsterReference", [](json& r) { Row(r, 12)["MonsterType"] = 11; },
                 "MonsterReference 12: MonsterType: 11 is not a monster kind"},
        RuleCase{"NoHitPoints", "MonsterReference", [](json& r) { Row(r, 12)["Hp"] = 0; },
                 "MonsterReference 12: Hp: 0: must be above 0"},
        RuleCase{"TurtleWithoutSecondSplit", "MonsterReference", [](json& r) { Drop(r, 27); },
                 "MonsterReference 25: MonsterID: the turtle-shell boss has no second split: no row has MonsterID 26"},
        RuleCase{"TurtleWithoutSplits", "MonsterReference", [](json& r) { Drop(r, 27); Drop(r, 26); },
                 "MonsterReference 25: MonsterID: the turtle-shell boss has no first split"},
        RuleCase{"TurtleSplitIsSmall", "MonsterReference",
                 [](json& r) { Row(r, 26)["MonsterType"] = 7; Row(r, 26)["Model"] = "SmallTurtleShell"; },
                 "MonsterReference 26: MonsterType: split shell of boss 25 must be a TurtleShell"},
        RuleCase{"TurtleSplitAlsoSpawned", "MonsterReference", [](json& r) { Row(r, 26)["Wave"] = 5; },
                 "MonsterReference 26: Wave: a split shell of boss 25 is also spawned by wave 5 of stage 2"},
        RuleCase{"GuideWithADragon", "MonsterReference",
                 [](json& r) { Row(r, 1)["MonsterType"] = 3; Row(r, 1)["Model"] = "SmallDragon"; },
                 "MonsterReference 1: MonsterType: the guide's battle (stage 0) has only dinosaurs"},
        RuleCase{"GuideModelNotPooled", "MonsterReference",
                 [](json& r) { Row(r, 1)["MonsterType"] = 3; Row(r, 1)["Model"] = "SmallDragon"; },
                 "MonsterReference 1: Model: \"SmallDragon\" has no pool in the guide's battle"},
        RuleCase{"GuideMissing", "MonsterReference", [](json& r) { Drop(r, 1); Drop(r, 2); },
                 "MonsterReference -: Stage: the guide's battle (stage 0) has no monsters"},
        RuleCase{"GuideThreeWaves", "MonsterReference", [](json& r) { Row(r, 2)["Wave"] = 3; },
                 "the guide's battle (stage 0) has no monsters in wave 2"},
        // levels and weapons
        RuleCase{"LevelOutOfRange", "LevelReference", [](json& r) { Row(r, 2)["Level"] = 5; },
                 "LevelReference 2: Level: 5 is outside 1 to 3"},
        RuleCase{"LevelHole", "LevelReference", [](json& r) { Row(r, 2)["Level"] = 3; }, "LevelReference -: Level: no row for level 2"},
        RuleCase{"SwordIsABow", "WeaponReference", [](json& r) { Row(r, 2)["WeaponType"] = 1; },
                 "WeaponReference 2: WeaponType: weapon 2 is the sword (WeaponType 2)"},
        RuleCase{"NoSword", "WeaponReference", [](json& r) { Drop(r, 2); }, "WeaponReference -: ID: no weapon 2 (the sword)"},
        RuleCase{"WeaponLevelMissing", "WeaponLevelReference", [](json& r) { Drop(r, 203); },
                 "WeaponLevelReference -: Level: weapon 2 has no row for level 3"},
        RuleCase{"WeaponLevelAboveTop", "WeaponLevelReference",
                 [](json& r) { r.push_back({{"ID", 104}, {"WeaponID", 1}, {"Level", 4}, {"Item1", 2}, {"Item2", 2}}); },
                 "WeaponLevelReference 104: Level: 4 is outside 1 to 3 (the top LevelReference level)"},
        RuleCase{"UnpayableUpgrade", "WeaponLevelReference", [](json& r) { Row(r, 101)["Item2"] = 6; },
                 "WeaponLevelReference 101: Item2: item 6 has ItemType 6, which is never affordable"},
        RuleCase{"UpgradeCostWithoutItem", "WeaponLevelReference", [](json& r) { Row(r, 201)["Item1"] = 0; },
                 "WeaponLevelReference 201: Item1: no item 0; a cost needs a payable item even when its count is 0"},
        RuleCase{"GradeHole", "WeaponGradeReference", [](json& r) { Row(r, 11)["Grade"] = 2; },
                 "WeaponGradeReference -: Grade: weapon 1 has no row for grade 1"},
        RuleCase{"NoGrades", "WeaponGradeReference", [](json& r) { Drop(r, 20); Drop(r, 21); },
                 "WeaponGradeReference -: WeaponID: weapon 2 has no grades"},
        RuleCase{"BowWithWhirlwind", "WeaponGradeReference", [](json& r) { Row(r, 10)["SkillID"] = 1021; },
                 "WeaponGradeReference 10: SkillID: skill 1021 has SkillType 102; the bow's special skill is ArrowRain (101)"},
        RuleCase{"GradeSkillMissing", "WeaponGradeReference", [](json& r) { Row(r, 21)["SkillID"] = 5555; },
                 "WeaponGradeReference 21: SkillID: skill 5555 does not exist"},
        RuleCase{"UnpayableForge", "WeaponGradeReference", [](json& r) { Row(r, 20)["Item1"] = 101; },
                 "WeaponGradeReference 20: Item1: item 101 has ItemType 7"},
        // two costs of one kind show as two slots but are paid as one sum
        RuleCase{"UpgradeCostsOfOneKind", "WeaponLevelReference", [](json& r) { Row(r, 101)["Item2"] = 2; },
                 "WeaponLevelReference 101: Item2: item 2 is of the same kind as Item1 (ItemType 2): both are paid together, 51 in all"},
        RuleCase{"ForgeCostsOfOneKind", "WeaponGradeReference", [](json& r) { Row(r, 10)["Item2"] = 2; },
                 "WeaponGradeReference 10: Item2: item 2 is of the same kind as Item1 (ItemType 2): both are paid together, 110 in all"},
        // skins and prices
        RuleCase{"NoDefaultSkin", "ItemReference", [](json& r) { Row(r, 101)["ComposeCount"] = 5; },
                 "ItemReference -: ComposeCount: no default skin"},
        RuleCase{"SkinWithoutModel", "ItemReference", [](json& r) { Row(r, 102)["Model"] = ""; },
                 "ItemReference 102: Model: a skin needs the name of its hero model"},
        RuleCase{"MorePricesThanSkins", "SkinPriceReference",
                 [](json& r) { r.push_back({{"ID", 4}, {"UnlockTime", 4}, {"Price", 400}}); },
                 "SkinPriceReference -: ID: 4 price rows for 3 skins"},
        RuleCase{"PriceMissing", "SkinPriceReference", [](json& r) { Row(r, 3)["UnlockTime"] = 5; },
                 "SkinPriceReference -: UnlockTime: no price for unlock 3 (with 2 skins owned)"},
        // buffs
        RuleCase{"TwoBuffs", "BuffReference", [](json& r) { r.erase(r.begin() + 2, r.end()); },
                 "BuffReference -: ID: the buff screen shows three different buffs"},
        RuleCase{"BuffIdsNotOneToN", "BuffReference", [](json& r) { Row(r, 5)["ID"] = 7; },
                 "BuffReference 7: ID: the buff screen draws ids 1 to the number of rows (5)"},
        RuleCase{"BuffTypeUnknown", "BuffReference", [](json& r) { Row(r, 1)["BuffType"] = 6; },
                 "BuffReference 1: BuffType: 6 is not a buff type"},
        // grill
        RuleCase{"GrillLevelsOutOfOrder", "GrillLevelReference", [](json& r) { std::swap(r[0], r[1]); },
                 "GrillLevelReference 2: Level: row 1 holds level 2"},
        RuleCase{"GrillNeedsNoExp", "GrillLevelReference", [](json& r) { Row(r, 3)["NeedExp"] = 0; },
                 "GrillLevelReference 3: NeedExp: 0: must be above 0"},
        RuleCase{"FiveGrills", "GrillStageReference",
                 [](json& r) { r.push_back({{"ID", 5}, {"Level", 4}, {"Meat", 25}, {"GoldMultiplier", 3.0}}); },
                 "GrillStageReference -: ID: 5 grill stages; the barbecue has four grills"},
        RuleCase{"GrillStageUnreachable", "GrillStageReference", [](json& r) { Row(r, 3)["Level"] = 3; },
                 "GrillStageReference -: Level: no row has Level 2"},
        RuleCase{"GrillStepNeverSucceeds", "GrillStageReference", [](json& r) { Row(r, 3)["Level"] = 3; },
                 "GrillStageReference 3: Level: 3 is above 2, so the step from grill stage 2 never succeeds"},
        RuleCase{"GrillButtonAtTheLastStage", "GrillStageReference", [](json& r) { Row(r, 1)["Level"] = 4; },
                 "GrillStageReference 1: Level: 4 is the last grill stage"},
        RuleCase{"GrillStageIds", "GrillStageReference", [](json& r) { Row(r, 4)["ID"] = 6; },
                 "GrillStageReference 6: ID: grill stage ids must be 1 to the number of rows (4)"},
        // texts
        RuleCase{"TextMissing", "LanguageReference", [](json& r) { Drop(r, 20); Drop(r, 62); },
                 "LanguageReference -: ID: no text for the ids the screens show: 20, 62"},
        RuleCase{"DailyMissionTextMissing", "LanguageReference", [](json& r) { Drop(r, 261); },
                 "LanguageReference -: ID: no text for the ids the screens show: 261"},
        RuleCase{"PlaceholdersDiffer", "LanguageReference", [](json& r) { Row(r, 5)["English"] = "Stage {0}"; },
                 "LanguageReference 5: English: the Chinese and English texts hold different {n} placeholders"},
        RuleCase{"WeaponDescriptionWithoutPlaceholder", "LanguageReference",
                 [](json& r) { Row(r, 61)["Chinese"] = "获得"; Row(r, 61)["English"] = "You got it"; },
                 "LanguageReference 61: English: the new-weapon description is formatted with one value"},
        RuleCase{"EmptyChineseText", "LanguageReference", [](json& r) { Row(r, 5)["Chinese"] = ""; },
                 "LanguageReference 5: Chinese: empty; every displayed text needs its Chinese and its English form"},
        RuleCase{"EmptyEnglishName", "MonsterReference", [](json& r) { Row(r, 1)["EnglishName"] = ""; },
                 "MonsterReference 1: EnglishName: empty"},
        // what the player gains
        RuleCase{"NegativeReward", "RewardReference", [](json& r) { Row(r, 1)["Item2Count"] = -50; },
                 "RewardReference 1: Item2Count: -50: a reward adds to the profile, so its count must not be negative"},
        RuleCase{"NegativeMissionReward", "DailyMissionReference", [](json& r) { Row(r, 2)["GoldReward"] = -1; },
                 "DailyMissionReference 2: GoldReward: -1: a mission reward must not be negative"},
        RuleCase{"SkillThatNeverAdvances", "SkillReference", [](json& r) { Row(r, 3)["SkillTimeCycle"] = 0; },
                 "SkillReference 3: SkillTimeCycle: 0: a monster skill repeats every SkillTimeCycle seconds"},
        RuleCase{"EnergyDrops", "LevelReference", [](json& r) { Row(r, 3)["Energy"] = 650; },
                 "LevelReference 3: Energy: 650 is below level 2's 700; a bought energy level never lowers the hero's hit points"},
        RuleCase{"AttackDrops", "WeaponLevelReference", [](json& r) { Row(r, 102)["Attack"] = 0; },
                 "WeaponLevelReference 102: Attack: 0 is below level 1's"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TableCheckTest, RewardOfWeaponFragmentsNeedsItsWeapon) {
    ChangeTable("ItemReference", [](json& r) {
        // The item is valid in itself: type 8 gives weapon fragments, and the goal of 5 avoids the
        // fault that RewardFragmentsTowardZero causes with 0. What remains wrong is that no weapon
        // names 203 as its ItemID.
        r.push_back({{"ID", 203}, {"ItemType", 8}, {"ComposeCount", 5}, {"Model", "Bow1"}});
    });
    // The item alone breaks no rule; the fault arises once a reward hands it out, and so the line
    // names the reward row.
    ChangeTable("RewardReference", [](json& r) { Row(r, 1)["Item5"] = 203; });
    ASSERT_TRUE(TableCheck::LoadEveryTable().empty());
    // Compares the whole report, so this also fails if the two changes set off any further rule.
    EXPECT_EQ(Joined(Lines()),
              "RewardReference 1: Item5: item 203 gives weapon fragments, but no weapon has ItemID 203\n");
}

TEST_F(TableCheckTest, ViolationsComeInTableOrder) {
    // "Jungle" is not one of the battle scenes, so this row breaks the same rule as "6" does in
    // SceneOutOfRange.
    ChangeTable("StageReference", [](json& r) { Row(r, 1)["Scene"] = "Jungle"; });
    // BuffReference has no Icon field, so the added member is reported as unknown. The two faults
    // come from unrelated rules, which makes their order in the report depend on the table and not
    // on the rule that found them.
    ChangeTable("BuffReference", [](json& r) { Row(r, 1)["Icon"] = "Attack"; });  // found last, listed first
    ASSERT_TRUE(TableCheck::LoadEveryTable().empty());
    const auto lines = Lines();
    // Exactly one line for each change; the assertion also protects the indexing below.
    ASSERT_EQ(lines.size(), 2u) << Joined(lines);
    EXPECT_EQ(lines[0], "BuffReference 1: Icon: no field of this name; the game ignores it");
    // Searching backwards from position 0 can match at the very start only, so this tests the
    // prefix and leaves the rest of the message free to change.
    EXPECT_EQ(lines[1].rfind("StageReference 1: Scene:", 0), 0u) << lines[1];
}

}  // namespace
