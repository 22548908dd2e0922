/*
 * Loads the JSON configuration tables into typed records. A read strips the text, parses it,
 * matches the members of each object against RecordInfo<T>::Fields() and builds the whole list of
 * records before the table is touched. The first fault ends the read through Fail, which logs it
 * and keeps it for LastError; members without a matching field are gathered for UnknownMembers
 * instead. One macro list of table names drives loading, lookup by name and reset, so a table
 * added there joins them together.
 */
#include "game/data/Conf.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <optional>

#include "engine/core/Statics.h"
#include "engine/resources/JsonText.h"
#include "engine/resources/TextAssets.h"
#include "engine/util/Log.h"

// Each table has the same name as its record type, so the leading :: is what selects the type.
ConfigTable<::BuffReference> Conf::BuffReference;
ConfigTable<::DailyMissionReference> Conf::DailyMissionReference;
ConfigTable<::DialReference> Conf::DialReference;
ConfigTable<::GlobalReference> Conf::GlobalReference;
ConfigTable<::GrillLevelReference> Conf::GrillLevelReference;
ConfigTable<::GrillStageReference> Conf::GrillStageReference;
ConfigTable<::ItemReference> Conf::ItemReference;
ConfigTable<::LanguageReference> Conf::LanguageReference;
ConfigTable<::LevelReference> Conf::LevelReference;
ConfigTable<::MonsterReference> Conf::MonsterReference;
ConfigTable<::NickNameReference> Conf::NickNameReference;
ConfigTable<::PlayerReference> Conf::PlayerReference;
ConfigTable<::RewardReference> Conf::RewardReference;
ConfigTable<::SignReference> Conf::SignReference;
ConfigTable<::SkillReference> Conf::SkillReference;
ConfigTable<::SkinPriceReference> Conf::SkinPriceReference;
ConfigTable<::StageReference> Conf::StageReference;
ConfigTable<::WeaponGradeReference> Conf::WeaponGradeReference;
ConfigTable<::WeaponLevelReference> Conf::WeaponLevelReference;
ConfigTable<::WeaponReference> Conf::WeaponReference;

namespace {

using nlohmann::json;

// Set by Fail and emptied by Reset; a later successful read leaves the old fault in place.
std::optional<TableLoadError> g_lastError;
std::vector<UnknownMember> g_unknown;

// The article is part of the answer, so it fits straight after "is" or "found" in a message.
const char* KindOf(const json& v) {
    switch (v.type()) {
        case json::value_t::null: return "null";
        case json::value_t::object: return "an object";
        case json::value_t::array: return "an array";
        case json::value_t::string: return "a text";
        case json::value_t::boolean: return "a boolean";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned: return "an integer";
        case json::value_t::number_float: return "a fractional number";
        default: return "something else";
    }
}

// Gives the value only when it is a whole number within int. The JSON library keeps signed and
// unsigned integers apart, so each gets its own range check: 3000000000 is above 2147483647 and is
// refused. 5.0 is refused too, because it is parsed as a fractional number.
std::optional<int> AsInt32(const json& v) {
    if (v.is_number_integer()) {
        if (v.is_number_unsigned()) {
            auto u = v.get<uint64_t>();
            if (u > static_cast<uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
            return static_cast<int>(u);
        }
        auto i = v.get<int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(i);
    }
    return std::nullopt;
}

// Keeps messages short: over 40 bytes, the first 37 plus three dots remain, 40 again.
std::string Shown(const json& v) {
    std::string s = v.dump();
    if (s.size() > 40) s = s.substr(0, 37) + "...";
    return s;
}

/// "an integer 5", "a text \"x\"", "null"
std::string Found(const json& v) { return v.is_null() ? "null" : std::string(KindOf(v)) + " " + Shown(v); }

/// The text with every CR, TAB and LF taken out, and where each kept character stood.
struct Stripped {
    std::string text;
    // Runs parallel to text: origin[i] is the offset in the file of text[i].
    std::vector<size_t> origin;
};

// "a", LF, TAB, "b" becomes "ab" with origins 0 and 3. Raw breaks inside quoted texts go as well,
// while the two-character escape \n stays and is decoded by the parser.
Stripped Strip(const std::string& in) {
    Stripped s;
    s.text.reserve(in.size());
    s.origin.reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        char c = in[i];
        if (c == '\r' || c == '\t' || c == '\n') continue;
        s.text.push_back(c);
        s.origin.push_back(i);
    }
    return s;
}

/// Where a byte of the stripped text stood in the file.
size_t OriginOf(const Stripped& s, size_t at) {
    if (s.origin.empty()) return 0;
    // An offset past the end, as when the text stops too early, maps to just after the last kept
    // character.
    return at < s.origin.size() ? s.origin[at] : s.origin.back() + 1;
}

/// "line L, column C" of a byte of the original file.
std::string Where(const std::string& original, size_t offset) {
    // Both numbers start at 1. Columns count bytes, so a tab or a carriage return is one column
    // and a multi-byte character is several.
    int line = 1, col = 1;
    for (size_t i = 0; i < offset && i < original.size(); ++i) {
        if (original[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

// Writes one JSON value into the field that f points to. The variant holds the pointer to member,
// and visiting it picks the branch for int, double or text at compile time. On a mismatch the
// field is left alone and why receives the reason, without table or row, which the caller adds.
template <class T>
bool Fill(T& rec, const std::string& member, const json& value, const FieldDef<T>& f, std::string& why) {
    return std::visit(
        [&](auto ptr) -> bool {
            using M = std::remove_reference_t<decltype(rec.*ptr)>;
            if constexpr (std::is_same_v<M, int>) {
                auto i = AsInt32(value);
                if (!i) {
                    why = value.is_number_integer() ? Shown(value) + " does not fit a 32-bit integer"
                                                    : "expected an integer, found " + Found(value);
                    return false;
                }
                rec.*ptr = *i;
            } else if constexpr (std::is_same_v<M, double>) {
                // Whole numbers pass as well, so 2 is stored as 2.0.
                if (!value.is_number()) {
                    why = "expected a number, found " + Found(value);
                    return false;
                }
                rec.*ptr = value.get<double>();
            } else {
                if (!value.is_string()) {
                    why = "expected a text, found " + Found(value);
                    return false;
                }
                rec.*ptr = value.get<std::string>();
            }
            return true;
        },
        f.member);
}

// The message is moved into g_lastError last, after the log has used it.
void Fail(const std::string& name, std::string message) {
    message = "Json/" + name + ": " + message;
    BB_LOG_ERROR("{}", message);
    g_lastError = TableLoadError{name, std::move(message)};
}

}  // namespace

template <class T>
bool Conf::ReadConfig(const std::string& name, ConfigTable<T>& table) {
    const std::string path = "Json/" + name;
    std::optional<std::string> raw = eng::TextAssets::Load(path);
    if (!raw) {
        Fail(name, "the table is missing (no " + path + ".json under the asset folder)");
        return false;
    }
    Stripped s = Strip(*raw);

    json doc;
    // A result here means a fault; without one, doc holds the parsed text.
    if (auto e = eng::ParseJson(s.text, doc)) {
        // The parser counts in the stripped text; point at the file as the designer sees it.
        Fail(name, "not valid JSON at " + Where(*raw, OriginOf(s, e->offset)) + ": " + e->message);
        return false;
    }
    // Only a fault needs to know where a value stands in the file: found then, in one pass.
    auto at = [&](const json& node) {
        size_t found = std::string::npos;
        // Nodes are compared by address, so the caller must pass a reference into doc itself; a
        // copy would not be found and the position would be left out.
        eng::ForEachValueStart(doc, s.text, [&](const json& n, size_t offset) {
            if (&n == &node) found = offset;
        });
        return found == std::string::npos ? std::string() : " (at " + Where(*raw, OriginOf(s, found)) + ")";
    };
    if (!doc.is_array()) {
        Fail(name, std::string("the text is not a JSON array of objects (it is ") + KindOf(doc) + ")");
        return false;
    }

    // Build every record first, so a broken file adds nothing.
    std::vector<T> records;
    // Kept local until the file has passed, so a failed read adds nothing to g_unknown either.
    std::vector<UnknownMember> unknown;
    records.reserve(doc.size());
    int row = 0;
    for (const json& element : doc) {
        ++row;
        const std::string rowName = "row " + std::to_string(row);
        if (!element.is_object()) {
            Fail(name, rowName + " is " + KindOf(element) + ", not an object" + at(element));
            return false;
        }
        // ID is read ahead of the other members because later messages name the row by it. The
        // loop below still stores it in the record as an ordinary field.
        auto idIt = element.find("ID");
        if (idIt == element.end()) {
            Fail(name, rowName + ": ID: the member is missing (every row needs an integer ID)" + at(element));
            return false;
        }
        auto id = AsInt32(*idIt);
        if (!id) {
            Fail(name, rowName + ": ID: expected an integer, found " + Found(*idIt) + at(*idIt));
            return false;
        }
        T rec{};
        // The JSON library keeps object members sorted by name, so with two bad members the one
        // reported is first by name, not first in the file.
        for (auto it = element.begin(); it != element.end(); ++it) {
            const FieldDef<T>* field = nullptr;
            for (const auto& f : RecordInfo<T>::Fields())
                if (it.key() == f.name) {
                    field = &f;
                    break;
                }
            if (!field) {
                // An unmatched member is noted and skipped; it does not fail the row.
                unknown.push_back({name, row, *id, it.key()});
                continue;
            }
            std::string why;
            if (!Fill(rec, it.key(), it.value(), *field, why)) {
                Fail(name, rowName + " (ID " + std::to_string(*id) + "): " + it.key() + ": " + why + at(it.value()));
                return false;
            }
        }
        records.push_back(std::move(rec));
    }

    // Nothing below can reject the file any more, so the table is changed only from here on.
    for (auto& r : records) table.Add(std::move(r));  // a repeated key keeps the first
    for (auto& u : unknown) {
        // Told once per file and member, not once per row.
        bool seen = false;
        // The check comes before the push, so the first row with the member warns and later ones
        // are only recorded.
        for (const auto& g : g_unknown) seen = seen || (g.table == u.table && g.member == u.member);
        if (!seen) BB_LOG_WARN("Json/{}: row {} (ID {}): {}: no field of this name, ignored", u.table, u.row, u.id, u.member);
        g_unknown.push_back(std::move(u));
    }
    return true;
}

// The order here is the load order, and InitConfSettings stops at the first failure, so moving a
// name changes which tables stay filled.
#define BB_TABLES(X)                                                                                          \
    X(BuffReference) X(DailyMissionReference) X(DialReference) X(GlobalReference) X(GrillLevelReference)      \
    X(GrillStageReference) X(ItemReference) X(LanguageReference) X(LevelReference) X(MonsterReference)        \
    X(NickNameReference) X(PlayerReference) X(RewardReference) X(SignReference) X(SkillReference)             \
    X(SkinPriceReference) X(StageReference) X(WeaponGradeReference) X(WeaponLevelReference) X(WeaponReference)

// The template's body is in this source file only; these instantiations let other source files
// link against it.
#define BB_INSTANTIATE(T) template bool Conf::ReadConfig<::T>(const std::string&, ConfigTable<::T>&);
BB_TABLES(BB_INSTANTIATE)
#undef BB_INSTANTIATE

const std::vector<std::string>& Conf::TableNames() {
#define BB_NAME(T) #T,
    static const std::vector<std::string> names{BB_TABLES(BB_NAME)};
#undef BB_NAME
    return names;
}

// Compares the name with each entry in turn and reads into the member of that name; an unknown
// name is recorded as a fault too.
bool Conf::ReadConfigByName(const std::string& name) {
#define BB_READ(T) \
    if (name == #T) return ReadConfig(#T, T);
    BB_TABLES(BB_READ)
#undef BB_READ
    Fail(name, "no table of this name");
    return false;
}

// Calling it again parses the files again, but rows whose key is already present are kept as they
// are.
bool Conf::InitConfSettings() {
#define BB_LOAD(T) \
    if (!ReadConfig(#T, T)) return false;
    BB_TABLES(BB_LOAD)
#undef BB_LOAD
    return true;
}

// The pointer leads into g_lastError: a later failure overwrites what it shows, and Reset ends its
// validity.
const TableLoadError* Conf::LastError() { return g_lastError ? &*g_lastError : nullptr; }
const std::vector<UnknownMember>& Conf::UnknownMembers() { return g_unknown; }

// Clearing the tables destroys their records, so pointers obtained from Get must not be used
// afterwards.
void Conf::Reset() {
#define BB_CLEAR(T) T.Clear();
    BB_TABLES(BB_CLEAR)
#undef BB_CLEAR
    g_lastError.reset();
    g_unknown.clear();
}

namespace {
// The initialiser matters for its side effect, which registers Reset before main code asks for it.
const bool registered = eng::Statics::AddReset(&Conf::Reset);
}  // namespace
