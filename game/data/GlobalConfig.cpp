/*
 * Answers queries over the game's configuration tables with single rows, lists of rows, highest
 * values and parsed skill lists. Searches by field hand a predicate to First, Last or All, which
 * walk a table in file order and return pointers to its own rows; searches by key use the table's
 * Get. The profile steers some answers: its Stage picks the monsters of a wave, and its Language
 * picks the text. A monster's Skills text is parsed anew at each request, and faults met there,
 * like unknown text ids, go through TellOnce, whose set of told messages is the state that changes
 * here.
 */
#include "game/data/GlobalConfig.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <optional>
#include <set>
#include <string_view>

#include "engine/core/Statics.h"
#include "engine/util/Log.h"
#include "game/data/Define.h"
#include "game/data/PlayerSystem.h"

namespace {

// Stops at the first match, so when rows repeat a value the earlier one wins. The result is the
// address of the table's own row, not a copy, and is good only as long as that row stays in place.
template <class T, class Pred>
const T* First(const ConfigTable<T>& table, Pred pred) {
    for (const T& r : table)
        if (pred(r)) return &r;
    return nullptr;
}

// Runs through the whole table even after a match, so a later row overrides an earlier one with
// the same value.
template <class T, class Pred>
const T* Last(const ConfigTable<T>& table, Pred pred) {
    const T* found = nullptr;
    for (const T& r : table)
        if (pred(r)) found = &r;
    return found;
}

// Collects addresses of the table's rows, so the caller owns the vector but not what it points to.
// File order is kept; nothing is sorted by level, wave or id.
template <class T, class Pred>
std::vector<const T*> All(const ConfigTable<T>& table, Pred pred) {
    std::vector<const T*> out;
    for (const T& r : table)
        if (pred(r)) out.push_back(&r);
    return out;
}

template <class T>
std::vector<const T*> All(const ConfigTable<T>& table) {
    return All(table, [](const T&) { return true; });
}

// Faults of the data are told once per process, not once per frame.
std::set<std::string>& Told() {
    // A local static is built at the first call, so the set is ready even if another file's static
    // initialiser gets here first.
    static std::set<std::string> told;
    return told;
}
// The whole message is the key: insert reports true just for a text not yet in the set. The same
// fault under another ID is a different text and is logged too.
void TellOnce(const std::string& message) {
    if (Told().insert(message).second) BB_LOG_ERROR("{}", message);
}

/// A decimal integer as the table tools write it: optional blanks around, optional sign.
std::optional<int> ParseInt(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // Nothing left means the text was empty, blank or a lone sign, none of which counts as 0.
    if (s.empty()) return std::nullopt;
    long long v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
        // Testing after each digit keeps v far from overflowing, however long the text is. The
        // limit is one above INT_MAX so that the digits of -2147483648 get through; without the
        // minus sign the same digits are turned down by the range test below.
        if (v > static_cast<long long>(INT_MAX) + 1) return std::nullopt;
    }
    if (negative) v = -v;
    if (v < INT_MIN || v > INT_MAX) return std::nullopt;
    return static_cast<int>(v);
}

}  // namespace

const PlayerReference* GlobalConfig::GetPlayerReference() {
    return First(Conf::PlayerReference, [](const PlayerReference& r) { return r.PlayerType == Define::PlayerType::Player; });
}
std::vector<const PlayerReference*> GlobalConfig::GetRobotList() {
    return All(Conf::PlayerReference, [](const PlayerReference& r) { return r.PlayerType == Define::PlayerType::Robot; });
}

const WeaponReference* GlobalConfig::GetWeaponReference(int id) { return Conf::WeaponReference.Get(id); }
// A weapon has its own id and a separate ItemID for its entry as an item; this search goes by the
// latter, so the two kinds of id must not be mixed up.
const WeaponReference* GlobalConfig::GetWeaponReferenceByItemID(int itemID) {
    return First(Conf::WeaponReference, [&](const WeaponReference& r) { return r.ItemID == itemID; });
}
std::vector<const WeaponReference*> GlobalConfig::GetWeaponList() { return All(Conf::WeaponReference); }

std::vector<const WeaponLevelReference*> GlobalConfig::GetWeaponLevelList(int weaponID) {
    return All(Conf::WeaponLevelReference, [&](const WeaponLevelReference& r) { return r.WeaponID == weaponID; });
}
// Both columns must match exactly. A level beyond the weapon's last row gives nullptr, not the
// last row.
const WeaponLevelReference* GlobalConfig::GetWeaponLevelReference(int weaponID, int level) {
    return First(Conf::WeaponLevelReference,
                 [&](const WeaponLevelReference& r) { return r.WeaponID == weaponID && r.Level == level; });
}
// Looks across the rows of all weapons, not one, for the Attack at the highest Level. Rows (Level
// 1, Attack 10), (3, 30), (3, 35), (2, 20) give 35: the second level 3 row replaces the first, and
// level 2 comes too late to count. An empty table gives 0.
int GlobalConfig::GetWeaponLevelAttack() {
    int best = 0, attack = 0;
    for (const auto& r : Conf::WeaponLevelReference)
        if (r.Level >= best) {  // >=: a later row of the same level wins
            best = r.Level;
            attack = r.Attack;
        }
    return attack;
}

std::vector<const WeaponGradeReference*> GlobalConfig::GetWeaponGradeList(int weaponID) {
    return All(Conf::WeaponGradeReference, [&](const WeaponGradeReference& r) { return r.WeaponID == weaponID; });
}
const WeaponGradeReference* GlobalConfig::GetWeaponGradeReference(int weaponID, int grade) {
    return First(Conf::WeaponGradeReference,
                 [&](const WeaponGradeReference& r) { return r.WeaponID == weaponID && r.Grade == grade; });
}
// Works like GetWeaponLevelAttack but by Grade: the highest grade of any weapon decides, and among
// equal grades the last row does.
int GlobalConfig::GetWeaponGradeAttack() {
    int best = 0, attack = 0;
    for (const auto& r : Conf::WeaponGradeReference)
        if (r.Grade >= best) {
            best = r.Grade;
            attack = r.Attack;
        }
    return attack;
}

const SkillReference* GlobalConfig::GetSkillReference(int id) {
    return First(Conf::SkillReference, [&](const SkillReference& r) { return r.SkillID == id; });
}

// Uses Last, unlike the other finders by id, so if two rows share an ID the later one is the
// monster. GetMonsterSkillListByID takes its row from here and follows the same rule.
const MonsterReference* GlobalConfig::GetMonsterReference(int id) {
    return Last(Conf::MonsterReference, [&](const MonsterReference& r) { return r.ID == id; });
}
const MonsterReference* GlobalConfig::GetMonsterReferenceByMonsterID(int id) {
    return Last(Conf::MonsterReference, [&](const MonsterReference& r) { return r.MonsterID == id; });
}
std::vector<const MonsterReference*> GlobalConfig::GetMonsterListByWave(int wave) {
    // The stage is read once, before the scan. A list fetched earlier does not follow the profile
    // to another stage and has to be asked for again.
    const int stage = PlayerSystem::Stage;
    return All(Conf::MonsterReference, [&](const MonsterReference& r) { return r.Wave == wave && r.Stage == stage; });
}
int GlobalConfig::GetMonstersMaxWave() {
    const int stage = PlayerSystem::Stage;
    int maxWave = 0;
    for (const auto& r : Conf::MonsterReference)
        if (r.Stage == stage && r.Wave > maxWave) maxWave = r.Wave;
    return maxWave;
}
// Takes the stage as an argument instead of reading the profile, so it can be asked about a stage
// other than the current one. Models A, B, A give A, B: each name is looked up among those already
// gathered, which keeps the order a set would lose.
std::vector<std::string> GlobalConfig::GetModels(int stage) {
    std::vector<std::string> models;
    for (const auto& r : Conf::MonsterReference)
        if (r.Stage == stage && std::find(models.begin(), models.end(), r.Model) == models.end())
            models.push_back(r.Model);
    return models;
}

namespace {

/// Calls `fn` with each piece of `s` between the separators, in order, empty pieces included.
template <class Fn>
void ForEachPart(std::string_view s, char sep, Fn&& fn) {
    // The text "a//b" split at '/' gives "a", "" and "b". An empty text still gives one call, with
    // an empty piece, so callers must be ready for that.
    size_t start = 0;
    for (;;) {
        size_t p = s.find(sep, start);
        // Without a further separator the piece runs to the end of the text. Pieces are views into
        // the caller's text and must not outlive it.
        fn(s.substr(start, p == std::string_view::npos ? std::string_view::npos : p - start));
        if (p == std::string_view::npos) return;
        start = p + 1;
    }
}

/// One "UseMin,UseMax,SkillID" entry; parts after the third are not read.
std::optional<MonsterSkillReference> ParseSkillEntry(std::string_view entry) {
    // Each slot stays empty until its part parses, which tells a missing or bad number from a real
    // 0.
    std::optional<int> v[3];
    int parts = 0;
    ForEachPart(entry, ',', [&](std::string_view part) {
        if (parts < 3) v[parts] = ParseInt(part);
        ++parts;
    });
    // One bad number drops the whole entry: "0,50" has too few parts and "0,,7" leaves the middle
    // slot empty. "0,50,7,x" passes with 0, 50 and 7.
    if (parts < 3 || !v[0] || !v[1] || !v[2]) return std::nullopt;
    return MonsterSkillReference{*v[0], *v[1], *v[2]};
}

std::string BadSkillEntry(std::string_view entry) {
    return "entry \"" + std::string(entry) + "\" is not three integers UseMin,UseMax,SkillID";
}

}  // namespace

std::vector<MonsterSkillReference> GlobalConfig::ParseSkills(const std::string& skills, std::string* error) {
    std::vector<MonsterSkillReference> out;
    ForEachPart(skills, '/', [&](std::string_view entry) {
        // The error text is written only while it is still empty, which keeps the first fault. A
        // caller must therefore pass in an empty string to get a message. An empty Skills text
        // counts as one malformed entry.
        if (auto e = ParseSkillEntry(entry)) out.push_back(*e);
        else if (error && error->empty()) *error = BadSkillEntry(entry);
    });
    return out;
}

std::vector<MonsterSkillReference> GlobalConfig::GetMonsterSkillListByID(int monsterID, float percent) {
    std::vector<MonsterSkillReference> kept;
    GetMonsterSkillListByID(monsterID, percent, kept);
    return kept;
}

void GlobalConfig::GetMonsterSkillListByID(int monsterID, float percent, std::vector<MonsterSkillReference>& out) {
    // Emptied before the lookup, so an unknown monster leaves an empty list and not the previous
    // answer. clear keeps the vector's capacity for the next use.
    out.clear();
    const MonsterReference* monster = GetMonsterReference(monsterID);
    if (!monster) {
        TellOnce("MonsterReference: no row with ID " + std::to_string(monsterID) + " for its skill list");
        return;
    }
    // A double holds any int exactly, while a float would round large bounds, so the comparison
    // below is made in double.
    const double p = percent;
    // Just a view of the first bad entry is kept during the scan; the message string is built
    // afterwards, and only if there was a fault. The view points into the monster's row, which
    // outlives this call.
    std::string_view bad;
    bool malformed = false;
    ForEachPart(monster->Skills, '/', [&](std::string_view entry) {
        const auto e = ParseSkillEntry(entry);
        if (!e) {
            if (!malformed) bad = entry;
            malformed = true;
            return;
        }
        // The lower bound is open and the upper closed, so ranges that touch do not overlap. With
        // "0,50,7/50,100,3", a percent of 50 keeps skill 7 alone, 50.5 keeps skill 3 alone, and 0
        // keeps neither.
        if (static_cast<double>(e->UseMin) < p && p <= static_cast<double>(e->UseMax)) out.push_back(*e);
    });
    if (malformed) TellOnce("MonsterReference ID " + std::to_string(monsterID) + ": Skills: " + BadSkillEntry(bad));
    // a stable insertion sort by SkillID: the lists are a handful long, and it needs no buffer
    if (monster->Skills.find('/') != std::string::npos)
        for (size_t i = 1; i < out.size(); ++i)
            for (size_t j = i; j > 0 && MonsterSkillComparer{}(out[j], out[j - 1]); --j) std::swap(out[j], out[j - 1]);
}

std::vector<const StageReference*> GlobalConfig::GetStateList() { return All(Conf::StageReference); }
const StageReference* GlobalConfig::GetStageReference(int stage) {
    return First(Conf::StageReference, [&](const StageReference& r) { return r.Stage == stage; });
}
std::vector<const StageReference*> GlobalConfig::GetStageListFromTheme(int theme) {
    return All(Conf::StageReference, [&](const StageReference& r) { return r.Theme == theme; });
}

const LevelReference* GlobalConfig::GetLevelReference(int level) {
    return First(Conf::LevelReference, [&](const LevelReference& r) { return r.Level == level; });
}
std::vector<const LevelReference*> GlobalConfig::GetLevelList() { return All(Conf::LevelReference); }

const RewardReference* GlobalConfig::GetRewardReference(int stage) {
    return First(Conf::RewardReference, [&](const RewardReference& r) { return r.Stage == stage; });
}
const ItemReference* GlobalConfig::GetItemReference(int id) { return Conf::ItemReference.Get(id); }
// The default skin is known by its ComposeCount of 0, not by a fixed id. If several skins have 0,
// the first in the table is taken.
const ItemReference* GlobalConfig::GetDefaultSkinReference() {
    return First(Conf::ItemReference,
                 [](const ItemReference& r) { return r.ItemType == Define::ItemType::Skin && r.ComposeCount == 0; });
}
std::vector<const ItemReference*> GlobalConfig::GetSkinList() {
    return All(Conf::ItemReference, [](const ItemReference& r) { return r.ItemType == Define::ItemType::Skin; });
}

// Counts the rows without reading their Level. The count is the top level as long as the table has
// one row for each level from 1 up without gaps.
int GlobalConfig::GetGrillMaxLevel() { return static_cast<int>(Conf::GrillLevelReference.Count()); }
std::vector<const GrillLevelReference*> GlobalConfig::GetGrillLevelList() { return All(Conf::GrillLevelReference); }
const GrillLevelReference* GlobalConfig::GetGrillLevelReference(int grillLevel) {
    return First(Conf::GrillLevelReference, [&](const GrillLevelReference& r) { return r.Level == grillLevel; });
}
std::vector<const GrillStageReference*> GlobalConfig::GetGrillStageList() { return All(Conf::GrillStageReference); }
// Matches the row's Level, whereas GetGrillStageReference takes the table's key; the two numbers
// are not interchangeable.
const GrillStageReference* GlobalConfig::GetGrillStageReferenceByGrillLevel(int grillLevel) {
    return First(Conf::GrillStageReference, [&](const GrillStageReference& r) { return r.Level == grillLevel; });
}
const GrillStageReference* GlobalConfig::GetGrillStageReference(int grillID) {
    return Conf::GrillStageReference.Get(grillID);
}

const DailyMissionReference* GlobalConfig::GetDailyMissionReference(int id) {
    return Conf::DailyMissionReference.Get(id);
}
std::vector<const DailyMissionReference*> GlobalConfig::GetDailyMissionList() {
    return All(Conf::DailyMissionReference);
}
std::vector<const SignReference*> GlobalConfig::GetSignList() { return All(Conf::SignReference); }
std::vector<const BuffReference*> GlobalConfig::GetBuffList() { return All(Conf::BuffReference); }
const BuffReference* GlobalConfig::GetBuffReference(int id) { return Conf::BuffReference.Get(id); }
std::vector<const DialReference*> GlobalConfig::GetDialList() { return All(Conf::DialReference); }
// The time must equal a row's UnlockTime. There is no fallback to the nearest row, so a time past
// the last one gives nullptr.
const SkinPriceReference* GlobalConfig::GetSkinPriceReference(int time) {
    return First(Conf::SkinPriceReference, [&](const SkinPriceReference& r) { return r.UnlockTime == time; });
}
std::vector<const SkinPriceReference*> GlobalConfig::GetSkinPriceList() { return All(Conf::SkinPriceReference); }
std::vector<const NickNameReference*> GlobalConfig::GetNickNameList() { return All(Conf::NickNameReference); }
const NickNameReference* GlobalConfig::GetNickNameReference(int id) { return Conf::NickNameReference.Get(id); }

bool GlobalConfig::IsChinese(eng::SystemLanguage language) {
    // 40 and 41: simplified and traditional Chinese
    return language == eng::SystemLanguage::ChineseSimplified || language == eng::SystemLanguage::ChineseTraditional;
}
// The profile's language is read at each call, so a change shows the next time a text is fetched;
// texts already fetched stay as they are.
bool GlobalConfig::IsChinese() { return IsChinese(PlayerSystem::Language); }

// Returns a reference to one of its arguments, so the result must not outlive them. A string
// literal passed here becomes a temporary that is gone at the end of the full expression.
const std::string& GlobalConfig::Text(const std::string& chinese, const std::string& english) {
    return IsChinese() ? chinese : english;
}

const std::string& GlobalConfig::GetLanguageText(int id) {
    // Static because the function returns a reference: a plain local would be destroyed on return.
    static const std::string empty;
    const LanguageReference* row = Conf::LanguageReference.Get(id);
    if (!row) {
        TellOnce("LanguageReference: no text with ID " + std::to_string(id));
        return empty;
    }
    return Text(row->Chinese, row->English);
}

// After this a fault that was already logged is logged again when it is next met.
void GlobalConfig::ResetWarnings() { Told().clear(); }

namespace {
// The variable exists for its initialiser, which registers ResetWarnings during static
// initialisation, with no call needed from elsewhere.
const bool registered = eng::Statics::AddReset(&GlobalConfig::ResetWarnings);
}  // namespace
