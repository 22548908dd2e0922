/*
 * Answers a named table query by turning text arguments into numbers, calling the matching
 * GlobalConfig getter and writing the result as compact JSON text. One static table pairs each
 * query name with its parameter list and a callable, so the public functions all work from the
 * same entries. Evaluate looks the name up, checks the argument count, parses the arguments in
 * order and only then runs the callable. The ToJson overloads cover a single record, a list of
 * record pointers and a list of monster skills held by value. No state changes between calls once
 * the table is built.
 */
#include "game/data/TableQuery.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <functional>
#include <optional>

#include "game/data/GlobalConfig.h"

namespace {

using Json = nlohmann::ordered_json;

// Turns one record into an object by walking its RecordInfo field list, so a field added to that
// list appears in the output without a change here. A null pointer becomes JSON null, which keeps
// "no such row" distinct from an object without fields.
template <class T>
Json ToJson(const T* record) {
    if (!record) return nullptr;
    Json o = Json::object();
    // Each field holds a pointer to member whose type varies, so visit unpacks the variant and
    // reads that member from the record. Json is the ordered variant, which keeps the keys in the
    // order Fields() gives them.
    for (const auto& f : RecordInfo<T>::Fields())
        std::visit([&](auto ptr) { o[f.name] = record->*ptr; }, f.member);
    return o;
}

// Wraps the single-record overload. An empty list gives [], and a null element would become a null
// entry rather than being dropped, so positions in the array match positions in the list.
template <class T>
Json ToJson(const std::vector<const T*>& list) {
    Json a = Json::array();
    for (const T* r : list) a.push_back(ToJson(r));
    return a;
}

// Monster skills arrive as values instead of record pointers, so the template above can't match
// them and the keys are spelled out by hand. A field added to MonsterSkillReference has to be
// added here too if it is to be shown.
Json ToJson(const std::vector<MonsterSkillReference>& list) {
    Json a = Json::array();
    for (const auto& e : list) a.push_back(Json{{"UseMin", e.UseMin}, {"UseMax", e.UseMax}, {"SkillID", e.SkillID}});
    return a;
}

// Decides how ParseArg reads an argument and which word the usage and error texts show for it.
enum class Kind { Int, Float };

// One row of the query table. The order of params is the contract between the parts: it is the
// order in which arguments are typed, parsed and then indexed by run.
struct Query {
    const char* name;
    std::vector<std::pair<const char*, Kind>> params;
    // Expects exactly params.size() values. The callables index the vector without a bounds check,
    // so Evaluate compares the counts first.
    std::function<Json(const std::vector<double>&)> run;
};

// Narrows a parsed argument back to int. Nothing is lost for an Int parameter, because ParseArg
// accepted it as an int and a double holds each 32-bit integer exactly.
int I(const std::vector<double>& a, size_t i) { return static_cast<int>(a[i]); }

const std::vector<Query>& Queries() {
    using G = GlobalConfig;
    // Built on the first call and kept until the program ends, which is why Find may hand out
    // pointers into it. When adding a row, keep the index passed to I() in step with params: for
    // GetWeaponLevelReference, 0 is weaponID and 1 is level. Getters that return plain values go
    // through Json(...) directly, while records and lists go through ToJson.
    static const std::vector<Query> q = {
        {"GetPlayerReference", {}, [](auto&) { return ToJson(G::GetPlayerReference()); }},
        {"GetRobotList", {}, [](auto&) { return ToJson(G::GetRobotList()); }},
        {"GetWeaponReference", {{"id", Kind::Int}}, [](auto& a) { return ToJson(G::GetWeaponReference(I(a, 0))); }},
        {"GetWeaponReferenceByItemID", {{"itemID", Kind::Int}},
         [](auto& a) { return ToJson(G::GetWeaponReferenceByItemID(I(a, 0))); }},
        {"GetWeaponList", {}, [](auto&) { return ToJson(G::GetWeaponList()); }},
        {"GetWeaponLevelList", {{"weaponID", Kind::Int}}, [](auto& a) { return ToJson(G::GetWeaponLevelList(I(a, 0))); }},
        {"GetWeaponLevelReference", {{"weaponID", Kind::Int}, {"level", Kind::Int}},
         [](auto& a) { return ToJson(G::GetWeaponLevelReference(I(a, 0), I(a, 1))); }},
        {"GetWeaponLevelAttack", {}, [](auto&) { return Json(G::GetWeaponLevelAttack()); }},
        {"GetWeaponGradeList", {{"weaponID", Kind::Int}}, [](auto& a) { return ToJson(G::GetWeaponGradeList(I(a, 0))); }},
        {"GetWeaponGradeReference", {{"weaponID", Kind::Int}, {"grade", Kind::Int}},
         [](auto& a) { return ToJson(G::GetWeaponGradeReference(I(a, 0), I(a, 1))); }},
        {"GetWeaponGradeAttack", {}, [](auto&) { return Json(G::GetWeaponGradeAttack()); }},
        {"GetSkillReference", {{"id", Kind::Int}}, [](auto& a) { return ToJson(G::GetSkillReference(I(a, 0))); }},
        {"GetMonsterReference", {{"id", Kind::Int}}, [](auto& a) { return ToJson(G::GetMonsterReference(I(a, 0))); }},
        {"GetMonsterReferenceByMonsterID", {{"id", Kind::Int}},
         [](auto& a) { return ToJson(G::GetMonsterReferenceByMonsterID(I(a, 0))); }},
        {"GetMonsterListByWave", {{"wave", Kind::Int}}, [](auto& a) { return ToJson(G::GetMonsterListByWave(I(a, 0))); }},
        {"GetMonstersMaxWave", {}, [](auto&) { return Json(G::GetMonstersMaxWave()); }},
        {"GetModels", {{"stage", Kind::Int}}, [](auto& a) { return Json(G::GetModels(I(a, 0))); }},
        {"GetMonsterSkillListByID", {{"monsterID", Kind::Int}, {"percent", Kind::Float}},
         [](auto& a) { return ToJson(G::GetMonsterSkillListByID(I(a, 0), static_cast<float>(a[1]))); }},
        {"GetStateList", {}, [](auto&) { return ToJson(G::GetStateList()); }},
        {"GetStageReference", {{"stage", Kind::Int}}, [](auto& a) { return ToJson(G::GetStageReference(I(a, 0))); }},
        {"GetStageListFromTheme", {{"theme", Kind::Int}},
         [](auto& a) { return ToJson(G::GetStageListFromTheme(I(a, 0))); }},
        {"GetLevelReference", {{"level", Kind::Int}}, [](auto& a) { return ToJson(G::GetLevelReference(I(a, 0))); }},
        {"GetLevelList", {}, [](auto&) { return ToJson(G::GetLevelList()); }},
        {"GetRewardReference", {{"stage", Kind::Int}}, [](auto& a) { return ToJson(G::GetRewardReference(I(a, 0))); }},
        {"GetItemReference", {{"id", Kind::Int}}, [](auto& a) { return ToJson(G::GetItemReference(I(a, 0))); }},
        {"GetDefaultSkinReference", {}, [](auto&) { return ToJson(G::GetDefaultSkinReference()); }},
        {"GetSkinList", {}, [](auto&) { return ToJson(G::GetSkinList()); }},
        {"GetGrillMaxLevel", {}, [](auto&) { return Json(G::GetGrillMaxLevel()); }},
        {"GetGrillLevelList", {}, [](auto&) { return ToJson(G::GetGrillLevelList()); }},
        {"GetGrillLevelReference", {{"grillLevel", Kind::Int}},
         [](auto& a) { return ToJson(G::GetGrillLevelReference(I(a, 0))); }},
        {"GetGrillStageList", {}, [](auto&) { return ToJson(G::GetGrillStageList()); }},
        {"GetGrillStageReferenceByGrillLevel", {{"grillLevel", Kind::Int}},
         [](auto& a) { return ToJson(G::GetGrillStageReferenceByGrillLevel(I(a, 0))); }},
        {"GetGrillStageReference", {{"grillID", Kind::Int}},
         [](auto& a) { return ToJson(G::GetGrillStageReference(I(a, 0))); }},
        {"GetDailyMissionReference", {{"id", Kind::Int}},
         [](auto& a) { return ToJson(G::GetDailyMissionReference(I(a, 0))); }},
        {"GetDailyMissionList", {}, [](auto&) { return ToJson(G::GetDailyMissionList()); }},
        {"GetSignList", {}, [](auto&) { return ToJson(G::GetSignList()); }},
        {"GetBuffList", {}, [](auto&) { return ToJson(G::GetBuffList()); }},
        {"GetBuffReference", {{"id", Kind::Int}}, [](auto& a) { return ToJson(G::GetBuffReference(I(a, 0))); }},
        {"GetDialList", {}, [](auto&) { return ToJson(G::GetDialList()); }},
        {"GetSkinPriceReference", {{"time", Kind::Int}},
         [](auto& a) { return ToJson(G::GetSkinPriceReference(I(a, 0))); }},
        {"GetSkinPriceList", {}, [](auto&) { return ToJson(G::GetSkinPriceList()); }},
        {"GetNickNameList", {}, [](auto&) { return ToJson(G::GetNickNameList()); }},
        {"GetNickNameReference", {{"id", Kind::Int}},
         [](auto& a) { return ToJson(G::GetNickNameReference(I(a, 0))); }},
    };
    return q;
}

// Linear search with an exact, case-sensitive match; null means the name is unknown.
const Query* Find(const std::string& name) {
    for (const auto& q : Queries())
        if (name == q.name) return &q;
    return nullptr;
}

// Parses the whole text or returns nothing. Both kinds come back as double so that one vector can
// carry mixed arguments, such as the integer monsterID and the fractional percent of
// GetMonsterSkillListByID.
std::optional<double> ParseArg(const std::string& text, Kind kind) {
    const char* b = text.data();
    const char* e = b + text.size();
    if (b != e && *b == '+') ++b;  // from_chars takes no plus sign
    if (kind == Kind::Int) {
        int v = 0;
        auto [p, ec] = std::from_chars(b, e, v);
        // Requiring p == e refuses trailing characters: "12x" and "3.0" both stop early and fail.
        // A value beyond int, such as 2147483648, fails through ec, and so does empty text.
        if (ec != std::errc() || p != e || b == e) return std::nullopt;
        return v;
    }
    double v = 0;
    // The fixed format takes no exponent, so "1e3" stops at the e and is refused, while "0.25"
    // passes. from_chars does accept "inf" and "nan", hence the isfinite test below.
    auto [p, ec] = std::from_chars(b, e, v, std::chars_format::fixed);
    if (ec != std::errc() || p != e || b == e || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Builds the usage text, for example "GetWeaponLevelReference <weaponID: integer> <level:
// integer>". A query without parameters gives just its name.
std::string Signature(const Query& q) {
    std::string s = q.name;
    for (const auto& [n, k] : q.params) s += std::string(" <") + n + (k == Kind::Int ? ": integer>" : ": number>");
    return s;
}

}  // namespace

std::vector<std::string> TableQuery::Names() {
    std::vector<std::string> names;
    for (const auto& q : Queries()) names.emplace_back(q.name);
    return names;
}

// For an unknown name the caller's vector is left untouched; for a known one its old contents are
// replaced, possibly by an empty list.
bool TableQuery::Parameters(const std::string& name, std::vector<std::string>& parameters) {
    const Query* q = Find(name);
    if (!q) return false;
    parameters.clear();
    for (const auto& p : q->params) parameters.emplace_back(p.first);
    return true;
}

// Writes just one of the two outputs: json keeps its old text on failure, and error keeps its old
// text on success, so callers should go by the return value.
bool TableQuery::Evaluate(const std::string& name, const std::vector<std::string>& args, std::string& json,
                          std::string& error) {
    const Query* q = Find(name);
    if (!q) {
        error = "unknown query \"" + name + "\"";
        return false;
    }
    // This check also protects the loop below, which uses the same index for args and params.
    if (args.size() != q->params.size()) {
        error = name + " takes " + std::to_string(q->params.size()) + " argument" + (q->params.size() == 1 ? "" : "s") +
                ", got " + std::to_string(args.size()) + " (usage: " + Signature(*q) + ")";
        return false;
    }
    std::vector<double> values;
    for (size_t i = 0; i < args.size(); ++i) {
        // Stops at the first argument that fails, so a call with two bad arguments reports the
        // earlier one.
        auto v = ParseArg(args[i], q->params[i].second);
        if (!v) {
            error = name + ": " + q->params[i].first + " must be " +
                    (q->params[i].second == Kind::Int ? "a decimal integer" : "a decimal number") + ", got \"" + args[i] + "\"";
            return false;
        }
        values.push_back(*v);
    }
    // An indent of -1 puts the answer on one line, and false leaves non-ASCII characters
    // unescaped. The replace handler swaps invalid UTF-8 in table text for the replacement
    // character; the default handler would throw instead.
    json = q->run(values).dump(-1, ' ', false, Json::error_handler_t::replace);
    return true;
}
