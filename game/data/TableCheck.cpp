/*
 * Loads the config tables and checks their rows against the rules that the game's screens and
 * battles depend on. LoadEveryTable fills the shared Conf tables and Run reads them; Run asks for
 * no load itself, so the loading has to come first. Run passes one Checker through the rule
 * methods, which append breaches to its list and carry on, so a single run shows as many problems
 * as it can. The free helpers turn monster types, skill ranges and texts into values that the
 * rules can compare or print. At the end the list is sorted by table load order and returned.
 */
#include "game/data/TableCheck.h"

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "game/data/Define.h"
#include "game/data/GlobalConfig.h"

namespace {

// Collects the breaches of one run. The rule methods read Conf and append to out without reading
// each other's results, so after the final sort their calling order matters only among breaches of
// the same table.
class Checker {
public:
    std::vector<TableViolation> out;

    void Add(const std::string& table, const std::string& id, const std::string& field, const std::string& rule) {
        out.push_back({table, id, field, rule});
    }
    // Row ids arrive as numbers and become text here, because a breach keeps its id as text to
    // leave room for kWhole.
    void Add(const std::string& table, int id, const std::string& field, const std::string& rule) {
        Add(table, std::to_string(id), field, rule);
    }
    // Used as the id when a breach belongs to the table and not to one row, for example when a row
    // is missing.
    static constexpr const char* kWhole = "-";

    void Buffs();
    void DailyMissions();
    void Dials();
    void GrillLevels();
    void GrillStages();
    void Items();
    void Languages();
    void Levels();
    void Monsters();
    void NickNames();
    void Players();
    void Rewards();
    void Signs();
    void SkinPrices();
    void Stages();
    void Weapons();
    void Texts();
    void Upgrades();
    void UnknownMembers();

private:
    // Stage numbers below 1 are left out because Stages reports them itself. The set also merges
    // repeated stages, so Monsters and Rewards check each stage once.
    std::set<int> StageNumbers() const {
        std::set<int> s;
        for (const auto& r : Conf::StageReference)
            if (r.Stage >= 1) s.insert(r.Stage);
        return s;
    }
    /// Weapons the game can put in a fighter's hands: the bow, the sword, default and dial weapons.
    std::set<int> WeaponsInUse() const {
        std::set<int> w{1, 2};
        for (const auto& p : Conf::PlayerReference) w.insert(p.DefaultWeaponID);
        for (const auto& d : Conf::DialReference) w.insert(d.WeaponID);
        // Ids without a weapon row are dropped, which lets Weapons dereference the row of every id
        // returned here. The missing ones are not lost: Weapons reports ids 1 and 2, Players the
        // default weapons and Dials the dial weapons.
        std::set<int> existing;
        for (int id : w)
            if (Conf::WeaponReference.Get(id)) existing.insert(id);
        return existing;
    }
    void PayableCost(const std::string& table, int id, const char* field, int item);
    void OneCostPerKind(const std::string& table, int id, int item1, int count1, int item2, int count2);
    // Walks rows in level order: `field` may not drop from one level to the next.
    template <class R>
    void NeverWeaker(const char* table, const char* field, int R::*value, const char* why, const std::vector<const R*>& rows) {
        // The map puts the rows in level order whatever their order in the table, and emplace
        // keeps the first row of a repeated level.
        std::map<int, const R*> byLevel;
        for (const R* r : rows) byLevel.emplace(r->Level, r);
        const R* before = nullptr;
        for (const auto& [level, row] : byLevel) {
            // Compares with the nearest lower level present, so a gap in the levels does not hide
            // a drop. Equal values pass: 10, 12, 12, 11 gives one breach, at the 11.
            if (before && row->*value < before->*value)
                Add(table, row->ID, field, std::to_string(row->*value) + " is below level " + std::to_string(before->Level) + "'s " +
                                               std::to_string(before->*value) + "; " + why);
            // Moves on even after a drop, so one bad value is not held against all later rows:
            // with 10, 8, 9 only the 8 is reported, since 9 is compared with 8.
            before = row;
        }
    }
    void WaveRun(int stage, const std::string& what, int expectedWaves);
};

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

/// A table's fractional number as the designer wrote it ("0", "2.5").
std::string Num(double d) {
    // A stream drops trailing zeros, where std::to_string would print 2.5 as 2.500000.
    std::ostringstream os;
    os << d;
    return os.str();
}

// Types come in pairs of an odd and an even number, and an odd one is rounded up to its even
// partner: 3 and 4 both give the name of 4. The range test answers "?" for a type outside 1 to 10,
// so the name lookup sees only 2, 4, 6, 8 or 10.
const char* KindName(int monsterType) {
    return monsterType >= 1 && monsterType <= 10 ? Define::Model::Of(monsterType + (monsterType % 2)) : "?";
}

// The skill types that Monsters accepts for a monster type. Both types of a pair share a list,
// because whole-number division sends 1 and 2 to case 1, and 7 and 8 to case 4. A type outside 1
// to 10 gets an empty list. A skill type absent from a list is reported as unusable, so the lists
// have to change together with what the monsters can do.
std::vector<int> HandledSkillTypes(int monsterType) {
    using S = Define::SkillType;
    switch ((monsterType + 1) / 2) {
        case 1: return {S::PursueTarget, S::Stomp, S::SummonMeteorites, S::Strike, S::Attack};
        case 2: return {S::PursueTarget, S::SummonMeteorites, S::Attack, S::ShootFireballs};
        case 3: return {S::PursueTarget, S::Stomp, S::Attack, S::ThrowStone};
        case 4: return {S::PursueTarget, S::Strike, S::Attack};
        case 5: return {S::PursueTarget, S::SpitSnowball, S::FlySnowballs};
        default: return {};
    }
}

std::string JoinInts(const std::vector<int>& v) {
    std::string s;
    for (int x : v) s += (s.empty() ? "" : ", ") + std::to_string(x);
    return s;
}

/// The first part of (0, 100] that no entry (UseMin, UseMax] covers, as "above a % up to b %"; empty when covered.
std::string CoverageGap(const std::vector<MonsterSkillReference>& entries) {
    // Grows the covered stretch from 0: each pass takes, among the entries that start inside it or
    // at its end, the furthest end. Entries may therefore overlap and stand in any order. With
    // (40, 100] and (0, 50] the first pass reaches 50, the second 100, and the result is empty.
    long long covered = 0;  // (0, covered] is covered
    for (;;) {
        long long reach = covered;
        for (const auto& e : entries)
            if (e.UseMin <= covered && e.UseMax > reach) reach = e.UseMax;
        // No entry carries the stretch further, so the gap begins here. Every other pass raises
        // covered, which is why the loop comes to an end.
        if (reach == covered) break;
        covered = reach;
        if (covered >= 100) return {};
    }
    // The gap ends at the lowest start of a later entry that is not empty itself, or at 100 if
    // there is none. Entries (0, 30] and (60, 100] give "above 30 % up to 60 %"; no entries at all
    // give "above 0 % up to 100 %".
    long long next = 100;
    for (const auto& e : entries)
        if (e.UseMin > covered && e.UseMax > e.UseMin) next = std::min<long long>(next, e.UseMin);
    return "above " + std::to_string(covered) + " % up to " + std::to_string(next) + " %";
}

// Returns a set, so order and repetition do not count: "{0} of {1}" and "{1}: {0}, {0}" hold the
// same placeholders. Only digits between the braces match.
std::set<std::string> Placeholders(const std::string& s) {
    // Static, so the pattern is compiled once and not for each text checked.
    static const std::regex re(R"(\{\d+\})");
    std::set<std::string> found;
    for (auto it = std::sregex_iterator(s.begin(), s.end(), re); it != std::sregex_iterator(); ++it)
        found.insert(it->str());
    return found;
}

// ---------------------------------------------------------------------------------------------

void Checker::Buffs() {
    const char* T = "BuffReference";
    const int n = static_cast<int>(Conf::BuffReference.Count());
    if (n < 3) Add(T, kWhole, "ID", "the buff screen shows three different buffs, so at least 3 rows are needed (found " + std::to_string(n) + ")");
    for (const auto& b : Conf::BuffReference) {
        // As long as the ids are distinct, this range test also proves that none is missing,
        // because n different numbers from 1 to n must be all of them. Three rows with ids 1, 2
        // and 5 give one breach, at the 5.
        if (b.ID < 1 || b.ID > n)
            Add(T, b.ID, "ID", "the buff screen draws ids 1 to the number of rows (" + std::to_string(n) + "), so ids must be exactly 1 to " + std::to_string(n));
        if (b.BuffType < Define::BuffType::Attack || b.BuffType > Define::BuffType::Recover)
            Add(T, b.ID, "BuffType", std::to_string(b.BuffType) + " is not a buff type (1 to 5)");
    }
}

void Checker::DailyMissions() {
    const char* T = "DailyMissionReference";
    const int n = static_cast<int>(Conf::DailyMissionReference.Count());
    if (n < 4)
        Add(T, kWhole, "ID", "three missions are drawn a day and the first row never is, so at least 4 rows are needed (found " + std::to_string(n) + ")");
    for (const auto& m : Conf::DailyMissionReference) {
        // Tested apart from the type below, so the message names the real cause: ID 11 with type
        // 11 breaks only this rule, ID 3 with type 4 only the next one.
        if (m.ID < 1 || m.ID > 10)
            Add(T, m.ID, "ID", "progress is counted by mission type, so the ID must be a mission type (1 to 10)");
        if (m.DailyMissionType != m.ID)
            Add(T, m.ID, "DailyMissionType", std::to_string(m.DailyMissionType) + " differs from the ID; a mission's ID is its type");
    }
}

void Checker::Dials() {
    const char* T = "DialReference";
    const size_t n = Conf::DialReference.Count();
    if (n != 6) Add(T, kWhole, "ID", "the dial has six slots, so exactly 6 rows are needed (found " + std::to_string(n) + ")");
    for (const auto& d : Conf::DialReference)
        if (!Conf::WeaponReference.Get(d.WeaponID))
            Add(T, d.ID, "WeaponID", "no weapon " + std::to_string(d.WeaponID) + " in WeaponReference");
}

void Checker::GrillLevels() {
    const char* T = "GrillLevelReference";
    if (Conf::GrillLevelReference.Empty()) Add(T, kWhole, "Level", "no grill levels; the grill needs level 1 at least");
    // Counts rows in the table's own order, because the rule is about position and not just about
    // which levels exist. Levels 1, 3, 2 give two breaches, at rows 2 and 3, and a level left out
    // shifts every row after it.
    int row = 0;
    for (const auto& g : Conf::GrillLevelReference) {
        ++row;
        if (g.Level != row)
            Add(T, g.ID, "Level", "row " + std::to_string(row) + " holds level " + std::to_string(g.Level) +
                                      "; grill levels count up from 1 in file order (the level walk sums NeedExp in that order)");
        if (g.NeedExp <= 0)
            Add(T, g.ID, "NeedExp", std::to_string(g.NeedExp) + ": must be above 0 (the experience bar divides by it)");
    }
}

void Checker::GrillStages() {
    const char* T = "GrillStageReference";
    const int k = static_cast<int>(Conf::GrillStageReference.Count());
    if (k == 0) {
        Add(T, kWhole, "ID", "no grill stages; a new profile starts at grill stage 1");
        return;
    }
    if (k > 4) Add(T, kWhole, "ID", std::to_string(k) + " grill stages; the barbecue has four grills, so at most 4 rows");
    bool idsOk = true;
    for (const auto& g : Conf::GrillStageReference)
        if (g.ID < 1 || g.ID > k) {
            idsOk = false;
            Add(T, g.ID, "ID", "grill stage ids must be 1 to the number of rows (" + std::to_string(k) + ")");
        }
    // The rules below look rows up by id and take k as the last stage. With ids out of range they
    // would add breaches that only follow from the wrong ids, so the check stops here.
    if (!idsOk) return;
    // The next-stage button shows while some row's Level equals the current stage, and the step to
    // stage s + 1 needs the current stage to be at least row s + 1's Level.
    for (int s = 1; s < k; ++s) {
        // Any row with Level s makes the button show, not just row s + 1, so the whole table is
        // searched. Three rows with Levels 0, 1 and 2 pass: stages 1 and 2 each have a row with
        // their Level, rows 2 and 3 ask for no more than that, and no row has Level 3.
        bool shown = false;
        for (const auto& g : Conf::GrillStageReference) shown = shown || g.Level == s;
        if (!shown)
            Add(T, kWhole, "Level", "no row has Level " + std::to_string(s) + ", so at grill stage " + std::to_string(s) +
                                        " the next-stage button never shows and stage " + std::to_string(s + 1) + " is out of reach");
        const GrillStageReference* next = Conf::GrillStageReference.Get(s + 1);
        if (next && next->Level > s)
            Add(T, next->ID, "Level", std::to_string(next->Level) + " is above " + std::to_string(s) +
                                          ", so the step from grill stage " + std::to_string(s) + " never succeeds");
    }
    for (const auto& g : Conf::GrillStageReference)
        if (g.Level == k)
            Add(T, g.ID, "Level", std::to_string(k) + " is the last grill stage; a row with this Level shows the next-stage button there, with no stage to go to");
}

void Checker::Items() {
    const char* T = "ItemReference";
    if (!GlobalConfig::GetDefaultSkinReference())
        Add(T, kWhole, "ComposeCount", "no default skin: a row with ItemType 7 and ComposeCount 0 is needed (a new profile wears it)");
    for (const ItemReference* skin : GlobalConfig::GetSkinList())
        if (skin->Model.empty()) Add(T, skin->ID, "Model", "a skin needs the name of its hero model");
}

void Checker::Languages() {
    const char* T = "LanguageReference";
    // Gathered into a single breach, so a table with many texts missing gives one line that lists
    // the ids and not one line for each.
    std::vector<int> missing;
    for (int id = 1; id <= 62; ++id) {
        // These three ids are allowed to be absent, so a missing row for them is not reported.
        if (id == 6 || id == 14 || id == 37) continue;
        if (!Conf::LanguageReference.Get(id)) missing.push_back(id);
    }
    // the daily missions' own texts (the forge and the barbecue show 16 to 18)
    for (int id = 260; id <= 263; ++id)
        if (!Conf::LanguageReference.Get(id)) missing.push_back(id);
    if (!missing.empty()) Add(T, kWhole, "ID", "no text for the ids the screens show: " + JoinInts(missing));
    for (const auto& l : Conf::LanguageReference)
        if (Placeholders(l.Chinese) != Placeholders(l.English))
            Add(T, l.ID, "English", "the Chinese and English texts hold different {n} placeholders");
    // Stricter than the comparison above, which two texts that both lack {0} would pass because
    // they agree with each other. When row 61 itself is missing, the list of missing ids has
    // already named it.
    if (const LanguageReference* l = Conf::LanguageReference.Get(61)) {
        std::set<std::string> one{"{0}"};
        if (Placeholders(l->Chinese) != one) Add(T, 61, "Chinese", "the new-weapon description is formatted with one value: it needs {0} and no other placeholder");
        if (Placeholders(l->English) != one) Add(T, 61, "English", "the new-weapon description is formatted with one value: it needs {0} and no other placeholder");
    }
}

void Checker::Levels() {
    const char* T = "LevelReference";
    const int n = static_cast<int>(Conf::LevelReference.Count());
    if (n == 0) {
        Add(T, kWhole, "Level", "no levels; a new profile starts at level 1");
        return;
    }
    // Takes only levels inside 1 to n. A level out of range therefore shows twice, once for its
    // row and once for the place it left empty: levels 1, 2 and 4 in three rows give "4 is outside
    // 1 to 3" and "no row for level 3".
    std::set<int> seen;
    for (const auto& l : Conf::LevelReference) {
        if (l.Level < 1 || l.Level > n)
            Add(T, l.ID, "Level", std::to_string(l.Level) + " is outside 1 to " + std::to_string(n) + " (the number of rows is the top level of the three tracks)");
        else if (!seen.insert(l.Level).second)
            Add(T, l.ID, "Level", "level " + std::to_string(l.Level) + " appears again; the first row is used");
    }
    for (int level = 1; level <= n; ++level)
        if (!seen.count(level)) Add(T, kWhole, "Level", "no row for level " + std::to_string(level));
}

// Checks that the waves of one stage run from 1 without gaps and end at expectedWaves. The text in
// what names the battle in the messages. Rows with a Wave below 1 are ignored, which leaves out
// the split shells that no wave spawns.
void Checker::WaveRun(int stage, const std::string& what, int expectedWaves) {
    const char* T = "MonsterReference";
    std::set<int> waves;
    for (const auto& m : Conf::MonsterReference)
        if (m.Stage == stage && m.Wave >= 1) waves.insert(m.Wave);
    if (waves.empty()) {
        Add(T, kWhole, "Stage", what + " has no monsters (waves 1 to " + std::to_string(expectedWaves) + " are needed)");
        return;
    }
    // The set is sorted, so its last element is the highest wave; the return above guarantees that
    // there is one.
    const int maxWave = *waves.rbegin();
    // Names only the gaps below the highest wave; waves missing at the end are covered by the
    // comparison that follows. Waves 1, 2 and 4 with 5 expected give two breaches: none in wave 3,
    // and an end at wave 4.
    for (int w = 1; w < maxWave; ++w)
        if (!waves.count(w)) Add(T, kWhole, "Wave", what + " has no monsters in wave " + std::to_string(w));
    if (maxWave != expectedWaves)
        Add(T, kWhole, "Wave", what + " ends with wave " + std::to_string(maxWave) + "; the battle screen counts " +
                                   std::to_string(expectedWaves) + " waves there");
}

void Checker::Monsters() {
    const char* T = "MonsterReference";
    const std::set<int> stages = StageNumbers();
    // True for a row that some wave brings into a battle: its Wave is at least 1 and its stage is
    // the guide's stage 0 or one listed in StageReference. Rows of unlisted stages stay out of the
    // split rules below.
    auto spawned = [&](const MonsterReference& m) { return m.Wave >= 1 && (m.Stage == 0 || stages.count(m.Stage)); };

    for (const auto& m : Conf::MonsterReference) {
        // Null for a type that is no monster kind. The name rule here and the skill type rule
        // below are then skipped, because there is no kind to compare with and the type has its
        // own breach.
        const char* model = Define::Model::Of(m.MonsterType);
        if (!model)
            Add(T, m.ID, "MonsterType", std::to_string(m.MonsterType) + " is not a monster kind (1 to 10)");
        else if (m.Model != model)
            Add(T, m.ID, "Model", Quote(m.Model) + " is not the model of MonsterType " + std::to_string(m.MonsterType) +
                                      " (" + Quote(model) + "); the battle pools and creates monsters by that name");
        if (m.Hp <= 0) Add(T, m.ID, "Hp", std::to_string(m.Hp) + ": must be above 0 (skills are chosen by the share of Hp left)");

        std::string error;
        // The coverage rule runs on whatever entries come back even when error is set, so one
        // damaged Skills text may lead to two breaches.
        auto entries = GlobalConfig::ParseSkills(m.Skills, &error);
        if (!error.empty()) Add(T, m.ID, "Skills", error);
        if (std::string gap = CoverageGap(entries); !gap.empty())
            Add(T, m.ID, "Skills", "no skill for health " + gap + " (the entries must cover every percentage above 0 up to 100)");
        const std::vector<int> handled = HandledSkillTypes(m.MonsterType);
        // A skill may serve several health ranges of one monster; remembering its id keeps it from
        // being reported once per range.
        std::set<int> told;
        for (const auto& e : entries) {
            if (!told.insert(e.SkillID).second) continue;
            const SkillReference* skill = GlobalConfig::GetSkillReference(e.SkillID);
            // The two breaches exclude each other: a skill's type can be judged only once the
            // skill is found.
            if (!skill)
                Add(T, m.ID, "Skills", "skill " + std::to_string(e.SkillID) + " does not exist (no SkillReference with that SkillID)");
            else if (model && std::find(handled.begin(), handled.end(), skill->SkillType) == handled.end())
                Add(T, m.ID, "Skills", "skill " + std::to_string(e.SkillID) + " has SkillType " + std::to_string(skill->SkillType) +
                                           ", which a " + KindName(m.MonsterType) + " cannot use (it uses " + JoinInts(handled) + ")");
        }
    }

    for (int s : stages) {
        WaveRun(s, "stage " + std::to_string(s), 5);
        // A boss may stand in any wave of the stage. The range is tested along with evenness,
        // because numbers such as 0 and 12 are even too without being a monster kind.
        bool boss = false;
        for (const auto& m : Conf::MonsterReference)
            if (m.Stage == s && m.Wave >= 1 && m.MonsterType >= 2 && m.MonsterType <= 10 && m.MonsterType % 2 == 0)
                boss = true;
        if (!boss) Add(T, kWhole, "MonsterType", "stage " + std::to_string(s) + " has no boss (an even MonsterType)");
    }

    // The guide's first battle plays the rows of stage 0 in two waves, with dinosaurs that wait for
    // the guide, in a scene whose monster pools are those of stage 1.
    WaveRun(0, "the guide's battle (stage 0)", 2);
    // StageNumbers starts at 1, so the loop above never sees stage 0 and its rules are written out
    // here. The pool rule covers every stage 0 row, while the dinosaur rule covers only the rows
    // that a wave spawns.
    const auto stage1Models = GlobalConfig::GetModels(1);
    for (const auto& m : Conf::MonsterReference) {
        if (m.Stage != 0) continue;
        if (m.Wave >= 1 && m.MonsterType != Define::MonsterType::SmallDinosaur && m.MonsterType != Define::MonsterType::Dinosaur)
            Add(T, m.ID, "MonsterType", "the guide's battle (stage 0) has only dinosaurs (MonsterType 1 or 2)");
        if (std::find(stage1Models.begin(), stage1Models.end(), m.Model) == stage1Models.end())
            Add(T, m.ID, "Model", Quote(m.Model) + " has no pool in the guide's battle, which pools the models of stage 1");
    }

    // A turtle-shell boss splits twice, into the rows that name it (and then its children) as MonsterID.
    std::map<int, int> splitOf;  // split row -> boss row
    for (const auto& m : Conf::MonsterReference) {
        if (!spawned(m) || m.MonsterType != Define::MonsterType::TurtleShell) continue;
        // Moves down one generation per pass. For a boss with ID 80 the first pass needs a row
        // with MonsterID 80, say row 81, and the second pass a row with MonsterID 81.
        const MonsterReference* parent = &m;
        for (int generation = 1; generation <= 2; ++generation) {
            const MonsterReference* child = GlobalConfig::GetMonsterReferenceByMonsterID(parent->ID);
            const std::string which = generation == 1 ? "first" : "second";
            // Without this child there is no parent for the next generation, so the walk of this
            // boss stops after one breach.
            if (!child) {
                Add(T, m.ID, "MonsterID", "the turtle-shell boss has no " + which + " split: no row has MonsterID " + std::to_string(parent->ID));
                break;
            }
            if (child->MonsterType != Define::MonsterType::TurtleShell) {
                Add(T, child->ID, "MonsterType", "split shell of boss " + std::to_string(m.ID) + " must be a TurtleShell (MonsterType 8)");
                break;
            }
            // Recorded only after the type test, so just real split shells are held to the Wave
            // rule below. If two bosses lead to the same row, emplace keeps the first, and that
            // boss is the one named in the message.
            splitOf.emplace(child->ID, m.ID);
            parent = child;
        }
    }
    // A second pass, because a split row may stand before its boss in the table and splitOf is
    // complete only now. A split row with a Wave of its own has also been walked as a boss above,
    // so it may have breaches of missing splits as well; setting its Wave to 0 ends both.
    for (const auto& m : Conf::MonsterReference)
        if (spawned(m) && splitOf.count(m.ID))
            Add(T, m.ID, "Wave", "a split shell of boss " + std::to_string(splitOf[m.ID]) + " is also spawned by wave " +
                                     std::to_string(m.Wave) + " of stage " + std::to_string(m.Stage) + "; split rows need a Wave of 0");
}

void Checker::NickNames() {
    const size_t robots = GlobalConfig::GetRobotList().size();
    const size_t names = Conf::NickNameReference.Count();
    // Equal counts pass, since each robot then still gets a name of its own.
    if (names < robots)
        Add("NickNameReference", kWhole, "ID", "every robot gets a different nickname: " + std::to_string(robots) + " robots need at least " +
                                                   std::to_string(robots) + " rows (found " + std::to_string(names) + ")");
}

void Checker::Players() {
    const char* T = "PlayerReference";
    int heroes = 0;
    static const std::regex html("^#[0-9A-Fa-f]{6}$");
    for (const auto& p : Conf::PlayerReference) {
        // Counts the hero rows; the total is judged after the loop, because both none and more
        // than one are breaches of the whole table.
        if (p.PlayerType == Define::PlayerType::Player) ++heroes;
        else if (p.PlayerType != Define::PlayerType::Robot)
            Add(T, p.ID, "PlayerType", std::to_string(p.PlayerType) + " is neither the hero (1) nor a robot (2)");
        if (!Conf::WeaponReference.Get(p.DefaultWeaponID))
            Add(T, p.ID, "DefaultWeaponID", "no weapon " + std::to_string(p.DefaultWeaponID) + " in WeaponReference");
        // The whole text has to match, with digits in either case: #FFaa00 passes, while the short
        // form #FFF and an eight-digit form with alpha do not.
        if (!std::regex_match(p.Color, html))
            Add(T, p.ID, "Color", Quote(p.Color) + " is not an HTML colour (# and six hexadecimal digits)");
    }
    if (heroes != 1) Add(T, kWhole, "PlayerType", "exactly one hero row (PlayerType 1) is needed (found " + std::to_string(heroes) + ")");
}

void Checker::Rewards() {
    const char* T = "RewardReference";
    for (int s : StageNumbers())
        if (!GlobalConfig::GetRewardReference(s)) Add(T, kWhole, "Stage", "no reward row for stage " + std::to_string(s));
    for (const auto& r : Conf::RewardReference)
        for (int i = 0; i < RewardReference::EntryCount; ++i) {
            const ItemReference* item = Conf::ItemReference.Get(r.ItemAt(i));
            if (!item) continue;  // the settlement skips an entry without an item
            // Entries count from 0 but the table's fields from 1, so i = 0 is reported as Item1.
            const std::string field = "Item" + std::to_string(i + 1);
            if (item->ItemType == Define::ItemType::Weapon && !GlobalConfig::GetWeaponReferenceByItemID(item->ID))
                Add(T, r.ID, field, "item " + std::to_string(item->ID) + " gives weapon fragments, but no weapon has ItemID " + std::to_string(item->ID));
            // Separate from the weapon rule above and not an alternative to it, because one weapon
            // item can lack its weapon and have a bad ComposeCount at once.
            if ((item->ItemType == Define::ItemType::Weapon || item->ItemType == Define::ItemType::Skin) && item->ComposeCount <= 0)
                Add(T, r.ID, field, "item " + std::to_string(item->ID) + " collects fragments toward a goal of " +
                                        std::to_string(item->ComposeCount) + "; its ComposeCount must be above 0");
        }
}

void Checker::Signs() {
    const char* T = "SignReference";
    const size_t n = Conf::SignReference.Count();
    if (n != 7) Add(T, kWhole, "ID", "the sign-in calendar has seven days, so exactly 7 rows are needed (found " + std::to_string(n) + ")");
    // Relies on the item types being consecutive numbers from Gold (2) to Meat (6); a new type
    // numbered between them would pass without any change here.
    for (const auto& s : Conf::SignReference)
        if (s.ItemType < Define::ItemType::Gold || s.ItemType > Define::ItemType::Meat)
            Add(T, s.ID, "ItemType", std::to_string(s.ItemType) + " pays nothing: a sign-in day pays gold, fragments, diamonds or meat (2 to 6)");
}

void Checker::SkinPrices() {
    const char* T = "SkinPriceReference";
    const int k = static_cast<int>(Conf::SkinPriceReference.Count());
    const int skins = static_cast<int>(GlobalConfig::GetSkinList().size());
    // With n skins owned the next one costs the row with UnlockTime n + 1; at n = rows no more can be bought.
    if (k > skins)
        Add(T, kWhole, "ID", std::to_string(k) + " price rows for " + std::to_string(skins) +
                                 " skins: with every skin owned the unlock would still be offered, with none left to unlock");
    // With 3 price rows this asks for unlocks 2 and 3. Unlock 1 is not asked for, as it would be
    // the price with no skin owned and the count of owned skins starts at 1 here.
    for (int n = 1; n < k; ++n)
        if (!GlobalConfig::GetSkinPriceReference(n + 1))
            Add(T, kWhole, "UnlockTime", "no price for unlock " + std::to_string(n + 1) + " (with " + std::to_string(n) + " skins owned)");
}

void Checker::Stages() {
    const char* T = "StageReference";
    std::set<int> seen;
    std::map<int, int> perTheme;
    int top = 0;
    for (const auto& s : Conf::StageReference) {
        if (s.Stage < 1)
            Add(T, s.ID, "Stage", std::to_string(s.Stage) + ": stages are numbered from 1");
        else if (!seen.insert(s.Stage).second)
            Add(T, s.ID, "Stage", "stage " + std::to_string(s.Stage) + " appears again; the first row is used");
        // The highest stage of all rows, which bounds the search for gaps after the loop: stages
        // 1, 2 and 5 report 3 and 4 as missing.
        top = std::max(top, s.Stage);
        // Exactly one character from 1 to 5 is accepted, so "05", "10" and an empty text all fail
        // on their length.
        if (s.Scene.size() != 1 || s.Scene[0] < '1' || s.Scene[0] > '5')
            Add(T, s.ID, "Scene", Quote(s.Scene) + " is not a battle scene (\"1\" to \"5\")");
        // Compares with 6 exactly and not with "more than 5", so a theme with eight stages is
        // reported once, at its sixth row.
        if (++perTheme[s.Theme] == 6)
            Add(T, s.ID, "Theme", "theme " + std::to_string(s.Theme) + " has more than five stages (the lobby's strip shows five)");
    }
    if (Conf::StageReference.Empty()) Add(T, kWhole, "Stage", "no stages; a new profile starts at stage 1");
    for (int s = 1; s < top; ++s)
        if (!seen.count(s)) Add(T, kWhole, "Stage", "no row for stage " + std::to_string(s) + " (stages run from 1 without gaps)");
}

// Judges one cost slot by its item alone; the count is not looked at. Payable types are the
// consecutive numbers from Gold (2) to Diamond (5), so Meat (6) is refused as a cost although a
// sign-in day may pay it out.
void Checker::PayableCost(const std::string& table, int id, const char* field, int itemId) {
    const ItemReference* item = Conf::ItemReference.Get(itemId);
    if (!item)
        Add(table, id, field, "no item " + std::to_string(itemId) + "; a cost needs a payable item even when its count is 0");
    else if (item->ItemType < Define::ItemType::Gold || item->ItemType > Define::ItemType::Diamond)
        Add(table, id, field, "item " + std::to_string(itemId) + " has ItemType " + std::to_string(item->ItemType) +
                                  ", which is never affordable (costs are paid in gold, fragments or diamonds: 2 to 5)");
}

// The two slots of an upgrade show one kind each; two of one kind are paid as their sum.
void Checker::OneCostPerKind(const std::string& table, int id, int item1, int count1, int item2, int count2) {
    const ItemReference* a = Conf::ItemReference.Get(item1);
    const ItemReference* b = Conf::ItemReference.Get(item2);
    // A missing item is left to PayableCost, which the callers run on both slots first. Kinds are
    // compared by ItemType and not by item id, so two different items of one type still count as
    // the same kind.
    if (!a || !b || a->ItemType != b->ItemType) return;
    // The message gives the joined count, 150 for slots of 100 and 50. The sum is widened to long
    // long first, so two very large counts cannot overflow an int.
    Add(table, id, "Item2", "item " + std::to_string(item2) + " is of the same kind as Item1 (ItemType " + std::to_string(a->ItemType) +
                                "): both are paid together, " + std::to_string(static_cast<long long>(count1) + count2) +
                                " in all; name the kind once with that count");
}

void Checker::Weapons() {
    for (int id : {1, 2}) {
        const WeaponReference* w = Conf::WeaponReference.Get(id);
        const int type = id == 1 ? Define::WeaponType::Bow : Define::WeaponType::Sword;
        if (!w)
            Add("WeaponReference", kWhole, "ID", std::string("no weapon ") + std::to_string(id) + (id == 1 ? " (the bow)" : " (the sword)"));
        else if (w->WeaponType != type)
            Add("WeaponReference", id, "WeaponType", std::string("weapon ") + std::to_string(id) + " is the " +
                                                          (id == 1 ? "bow (WeaponType 1)" : "sword (WeaponType 2)"));
    }
    // Only weapons that have a row are in this set, which is why w can be dereferenced further
    // down without a null test.
    const std::set<int> inUse = WeaponsInUse();
    // Takes the number of level rows as the top level. That is right only while the levels run
    // from 1 without gaps or repeats, which Levels checks, so breaches there are best mended
    // before the level breaches reported here.
    const int top = static_cast<int>(Conf::LevelReference.Count());

    for (int weapon : inUse) {
        const char* T = "WeaponGradeReference";
        const auto grades = GlobalConfig::GetWeaponGradeList(weapon);
        const int g = static_cast<int>(grades.size());
        std::set<int> seen;
        for (const auto* r : grades) {
            // g is the weapon's own number of rows, so its grades must be exactly 0 to g - 1. Rows
            // with grades 0, 1 and 3 give two breaches: "3 is outside 0 to 2", and no row for
            // grade 2.
            if (r->Grade < 0 || r->Grade >= g)
                Add(T, r->ID, "Grade", std::to_string(r->Grade) + " is outside 0 to " + std::to_string(g - 1) + " (grades run from 0, one row each)");
            else if (!seen.insert(r->Grade).second)
                Add(T, r->ID, "Grade", "weapon " + std::to_string(weapon) + " has grade " + std::to_string(r->Grade) + " again; the first row is used");
        }
        if (g == 0) Add(T, kWhole, "WeaponID", "weapon " + std::to_string(weapon) + " has no grades (grade 0 is every weapon's start)");
        for (int grade = 0; grade < g; ++grade)
            if (!seen.count(grade)) Add(T, kWhole, "Grade", "weapon " + std::to_string(weapon) + " has no row for grade " + std::to_string(grade));
        const WeaponReference* w = Conf::WeaponReference.Get(weapon);
        // Stays 0 for a weapon that is neither bow nor sword, and 0 switches the skill type rule
        // off below; such a weapon's skill only has to exist.
        const int wanted = w->WeaponType == Define::WeaponType::Bow     ? Define::SkillType::ArrowRain
                           : w->WeaponType == Define::WeaponType::Sword ? Define::SkillType::Whirlwind
                                                                       : 0;
        for (const auto* r : grades) {
            const SkillReference* skill = GlobalConfig::GetSkillReference(r->SkillID);
            if (!skill)
                Add(T, r->ID, "SkillID", "skill " + std::to_string(r->SkillID) + " does not exist (no SkillReference with that SkillID)");
            else if (wanted && skill->SkillType != wanted)
                Add(T, r->ID, "SkillID", "skill " + std::to_string(r->SkillID) + " has SkillType " + std::to_string(skill->SkillType) + "; the " +
                                             (wanted == Define::SkillType::ArrowRain ? "bow's special skill is ArrowRain (101)"
                                                                                     : "sword's special skill is Whirlwind (102)"));
            // With three grades the costs of 0 and 1 are checked. A grade out of range already has
            // its breach, so its costs are not judged.
            if (r->Grade >= 0 && r->Grade < g - 1) {  // the last grade is never forged further
                PayableCost(T, r->ID, "Item1", r->Item1);
                PayableCost(T, r->ID, "Item2", r->Item2);
                OneCostPerKind(T, r->ID, r->Item1, r->Item1Count, r->Item2, r->Item2Count);
            }
        }
    }

    for (int weapon : inUse) {
        const char* T = "WeaponLevelReference";
        std::set<int> seen;
        for (const auto* r : GlobalConfig::GetWeaponLevelList(weapon)) {
            // Unlike grades, levels are measured against the shared level table and not against
            // the weapon's own row count. With 10 levels, a weapon that has rows 1 to 9 gets one
            // breach, for level 10, and a weapon without rows gets ten.
            if (r->Level < 1 || r->Level > top)
                Add(T, r->ID, "Level", std::to_string(r->Level) + " is outside 1 to " + std::to_string(top) + " (the top LevelReference level)");
            else if (!seen.insert(r->Level).second)
                Add(T, r->ID, "Level", "weapon " + std::to_string(weapon) + " has level " + std::to_string(r->Level) + " again; the first row is used");
            if (r->Level >= 1 && r->Level < top) {  // the top level is never upgraded
                PayableCost(T, r->ID, "Item1", r->Item1);
                PayableCost(T, r->ID, "Item2", r->Item2);
                OneCostPerKind(T, r->ID, r->Item1, r->Item1Count, r->Item2, r->Item2Count);
            }
        }
        for (int level = 1; level <= top; ++level)
            if (!seen.count(level)) Add(T, kWhole, "Level", "weapon " + std::to_string(weapon) + " has no row for level " + std::to_string(level));
    }
}

// Every displayed text is shown in Chinese or in English depending on the device; an empty one shows nothing.
void Checker::Texts() {
    // Reports the two languages apart, so a row with both texts empty gives two breaches. Only a
    // truly empty text counts; one made of spaces passes.
    auto pair = [&](const char* table, int id, const std::string& chinese, const char* chineseField,
                    const std::string& english, const char* englishField) {
        if (chinese.empty()) Add(table, id, chineseField, "empty; every displayed text needs its Chinese and its English form");
        if (english.empty()) Add(table, id, englishField, "empty; every displayed text needs its Chinese and its English form");
    };
    // The tables and their field names are written out by hand, so a table that gains a pair of
    // displayed texts has to be added to this list to be checked.
    for (const auto& r : Conf::BuffReference) pair("BuffReference", r.ID, r.ChineseName, "ChineseName", r.EnglishName, "EnglishName");
    for (const auto& r : Conf::DailyMissionReference)
        pair("DailyMissionReference", r.ID, r.DescriptionChinese, "DescriptionChinese", r.DescriptionEnglish, "DescriptionEnglish");
    for (const auto& r : Conf::LanguageReference) pair("LanguageReference", r.ID, r.Chinese, "Chinese", r.English, "English");
    for (const auto& r : Conf::MonsterReference) pair("MonsterReference", r.ID, r.ChineseName, "ChineseName", r.EnglishName, "EnglishName");
    for (const auto& r : Conf::NickNameReference)
        pair("NickNameReference", r.ID, r.ChineseNickName, "ChineseNickName", r.EnglishNickName, "EnglishNickName");
    for (const auto& r : Conf::PlayerReference) pair("PlayerReference", r.ID, r.ChineseName, "ChineseName", r.EnglishName, "EnglishName");
    for (const auto& r : Conf::SignReference) pair("SignReference", r.ID, r.DayChinese, "DayChinese", r.DayEnglish, "DayEnglish");
    for (const auto& r : Conf::StageReference) pair("StageReference", r.ID, r.ChineseName, "ChineseName", r.EnglishName, "EnglishName");
    for (const auto& r : Conf::WeaponReference) pair("WeaponReference", r.ID, r.ChineseName, "ChineseName", r.EnglishName, "EnglishName");
}

// What the player gains never takes anything away, a repeating skill moves on, and an upgrade bought with
// gold never leaves the hero weaker than the level before.
void Checker::Upgrades() {
    // Item 0 marks an unused slot, whose count is not judged, and a count of 0 passes. Any other
    // item number is judged even when no such item exists, unlike in Rewards, which skips those
    // entries.
    for (const auto& r : Conf::RewardReference)
        for (int i = 0; i < RewardReference::EntryCount; ++i)
            if (r.ItemAt(i) != 0 && r.CountAt(i) < 0)
                Add("RewardReference", r.ID, "Item" + std::to_string(i + 1) + "Count",
                    std::to_string(r.CountAt(i)) + ": a reward adds to the profile, so its count must not be negative");
    for (const auto& r : Conf::SignReference)
        if (r.Reward < 0) Add("SignReference", r.ID, "Reward", std::to_string(r.Reward) + ": a sign-in reward must not be negative");
    for (const auto& r : Conf::DailyMissionReference) {
        if (r.GoldReward < 0) Add("DailyMissionReference", r.ID, "GoldReward", std::to_string(r.GoldReward) + ": a mission reward must not be negative");
        if (r.DiamondReward < 0)
            Add("DailyMissionReference", r.ID, "DiamondReward", std::to_string(r.DiamondReward) + ": a mission reward must not be negative");
    }

    // Collected first so that the cycle rule below touches only skills some monster uses; a skill
    // that no monster uses may have a cycle of 0.
    std::set<int> monsterSkills;
    for (const auto& m : Conf::MonsterReference) {
        // Monsters already reports errors in the Skills text, so reporting them here would name
        // each one twice.
        std::string ignored;
        for (const auto& e : GlobalConfig::ParseSkills(m.Skills, &ignored)) monsterSkills.insert(e.SkillID);
    }
    // Written as "not above 0" and not as "0 or less", so that a NaN, which fails every
    // comparison, would be reported as well.
    for (const auto& k : Conf::SkillReference)
        if (monsterSkills.count(k.SkillID) && !(k.SkillTimeCycle > 0))
            Add("SkillReference", k.ID, "SkillTimeCycle",
                Num(k.SkillTimeCycle) + ": a monster skill repeats every SkillTimeCycle seconds, so it must be above 0");

    NeverWeaker<LevelReference>("LevelReference", "Energy", &LevelReference::Energy,
                                "a bought energy level never lowers the hero's hit points", GlobalConfig::GetLevelList());
    // Each weapon is walked on its own, because a level of one weapon says nothing about the
    // attack of another. Levels of weapons outside WeaponsInUse are not judged, as in Weapons.
    for (int weapon : WeaponsInUse())
        NeverWeaker<WeaponLevelReference>("WeaponLevelReference", "Attack", &WeaponLevelReference::Attack,
                                          "a bought damage level never lowers the weapon's attack",
                                          GlobalConfig::GetWeaponLevelList(weapon));
}

// Turns the list that Conf keeps into breaches. A misspelt field name in a table surfaces here,
// while the field it was meant for may break a rule of its own above.
void Checker::UnknownMembers() {
    for (const auto& u : Conf::UnknownMembers())
        Add(u.table, u.id, u.member, "no field of this name; the game ignores it");
}

}  // namespace

// Goes on after a table that fails to load, so one call returns the errors of all tables and not
// just the first.
std::vector<TableLoadError> TableCheck::LoadEveryTable() {
    std::vector<TableLoadError> errors;
    // The error is copied right after the failed read, before the loop asks Conf for the next
    // table and LastError can change.
    for (const std::string& name : Conf::TableNames())
        if (!Conf::ReadConfigByName(name))
            if (const TableLoadError* e = Conf::LastError()) errors.push_back(*e);
    return errors;
}

std::vector<TableViolation> TableCheck::Run() {
    // A new Checker for each call, so that running the check twice does not repeat the breaches of
    // the first run.
    Checker c;
    c.Buffs();
    c.DailyMissions();
    c.Dials();
    c.GrillLevels();
    c.GrillStages();
    c.Items();
    c.Languages();
    c.Levels();
    c.Monsters();
    c.NickNames();
    c.Players();
    c.Rewards();
    c.Signs();
    c.SkinPrices();
    c.Stages();
    c.Weapons();
    c.Texts();
    c.Upgrades();
    c.UnknownMembers();
    // Table load order first, then the order in which the rules found them.
    const auto& names = Conf::TableNames();
    // The table's position in load order. A name that is not in the list gets the position after
    // the last one and sorts to the end, so the table names written in the rules have to match
    // TableNames exactly.
    auto rank = [&](const std::string& t) { return std::find(names.begin(), names.end(), t) - names.begin(); };
    // The sort has to be stable: breaches of one table compare as equal, and a plain sort could
    // shuffle them. Weapons and Upgrades both report on WeaponLevelReference, for instance, and
    // those of Weapons stay first.
    std::stable_sort(c.out.begin(), c.out.end(),
                     [&](const TableViolation& a, const TableViolation& b) { return rank(a.table) < rank(b.table); });
    return c.out;
}
