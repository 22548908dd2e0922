// bowblade-tables: the designers' tools for the game's tables.
//   bowblade-tables check [DIR]
//   bowblade-tables query [--data DIR] [--stage N] NAME [ARG...]
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/resources/TextAssets.h"
#include "engine/util/Log.h"
#include "engine/util/Paths.h"
#include "game/data/Conf.h"
#include "game/data/PlayerSystem.h"
#include "game/data/TableCheck.h"
#include "game/data/TableQuery.h"

namespace fs = std::filesystem;

namespace {

// kCannotLoad also stands for a bad command line, in every command. A script can therefore read 1
// as a verdict on the tables and 2 as no verdict at all.
constexpr int kOk = 0;
constexpr int kRulesBroken = 1;
constexpr int kCannotLoad = 2;

void Usage(std::ostream& out) {
    out << "usage:\n"
           "  bowblade-tables check [DIR]\n"
           "      checks the twenty tables in DIR (default assets/Json) against what the game expects;\n"
           "      prints one line per broken rule, \"Table ID: field: rule\".\n"
           "      exit 0: all hold, 1: some rule is broken, 2: a table cannot be loaded\n"
           "  bowblade-tables query [--data DIR] [--stage N] NAME [ARG...]\n"
           "      evaluates one table query with decimal arguments and prints its answer as JSON;\n"
           "      --stage sets the current stage for the queries that follow it (default 1).\n"
           "      exit 0 with the answer, 2 for an unknown query, wrong arguments or tables that cannot be loaded\n"
           "  bowblade-tables queries\n"
           "      lists the query names and their arguments\n";
}

std::string DefaultDir() {
    // From the source tree "assets/Json" is right there; from anywhere else use the game's own assets.
    std::error_code ec;
    // The error_code overload returns false instead of throwing, so a folder that is absent or
    // cannot be examined just leads to the fallback below.
    if (fs::is_directory("assets/Json", ec)) return "assets/Json";
    return (fs::path(eng::Paths::AssetDir()) / "Json").string();
}

/// Reads every table file of `dir` the way the game reads its own; false (with messages) when any fails.
bool LoadTables(const std::string& dir) {
    std::error_code ec;
    // Checked up front so that a mistyped folder gives one message instead of one for each table.
    if (!fs::is_directory(dir, ec)) {
        std::cerr << "bowblade-tables: " << dir << " is not a folder of tables\n";
        return false;
    }
    // A failure is noted here and the loop goes on, so a single run reports each table that fails
    // and not just the first.
    bool ok = true;
    std::vector<std::string> missing;
    for (const std::string& name : Conf::TableNames()) {
        fs::path file = fs::path(dir) / (name + ".json");
        // Binary mode hands over the bytes as they are in the file, without translating line ends.
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            std::cerr << "Json/" << name << ": the table is missing (cannot read " << file.string() << ")\n";
            ok = false;
            continue;
        }
        std::ostringstream text;
        text << in.rdbuf();
        // The text has to be registered before the read below, because ReadConfigByName is given
        // only the table's name. For a table X the key is "Json/X", without the ".json" of the
        // file.
        eng::TextAssets::Register("Json/" + name, text.str());
        if (!Conf::ReadConfigByName(name)) {
            // LastError may be null, so a failed read counts as a failure even when there is no
            // message to print.
            if (const TableLoadError* e = Conf::LastError()) std::cerr << e->message << "\n";
            ok = false;
        }
    }
    return ok;
}

int Check(const std::vector<std::string>& args) {
    if (args.size() > 1) {
        std::cerr << "bowblade-tables check: one folder at most\n";
        Usage(std::cerr);
        return kCannotLoad;
    }
    const std::string dir = args.empty() ? DefaultDir() : args[0];
    // The rules run only on a complete set. If one table fails to load, the command ends with 2
    // and prints no violations.
    if (!LoadTables(dir)) return kCannotLoad;
    const auto violations = TableCheck::Run();
    for (const auto& v : violations) std::cout << v.Line() << "\n";
    return violations.empty() ? kOk : kRulesBroken;
}

// Takes the options first, then the query name, and hands the remaining words to the query
// untouched. Only the answer goes to stdout and messages go to stderr, so the output can be piped
// as JSON.
int Query(const std::vector<std::string>& args) {
    std::string dir;
    int stage = 1;
    size_t i = 0;
    // Stops at the first word that does not begin with "--", which is the query name. Later words
    // are not examined as options, so an option must come before the name. When an option is
    // repeated, the last value wins.
    for (; i < args.size(); ++i) {
        if (args[i] == "--data" || args[i] == "--stage") {
            if (i + 1 >= args.size()) {
                std::cerr << "bowblade-tables query: " << args[i] << " needs a value\n";
                return kCannotLoad;
            }
            // This steps i onto the value, so the option itself is now args[i - 1]. With "--stage
            // 3" at 0 and 1, i becomes 1 and the loop's own increment moves on to 2.
            const std::string& value = args[++i];
            if (args[i - 1] == "--data") {
                dir = value;
            } else {
                auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), stage);
                // from_chars stops quietly at the first character it cannot use, so the end
                // pointer is compared as well: "3x" yields 3 but leaves p at the x and is refused.
                // A number too large for int sets ec. A minus sign is accepted, a plus sign or
                // leading space is not.
                if (ec != std::errc() || p != value.data() + value.size() || value.empty()) {
                    std::cerr << "bowblade-tables query: --stage must be a decimal integer, got \"" << value << "\"\n";
                    return kCannotLoad;
                }
            }
        } else if (args[i].rfind("--", 0) == 0) {
            std::cerr << "bowblade-tables query: unknown option " << args[i] << "\n";
            return kCannotLoad;
        } else {
            break;
        }
    }
    if (i >= args.size()) {
        std::cerr << "bowblade-tables query: which query? (bowblade-tables queries lists them)\n";
        return kCannotLoad;
    }
    const std::string name = args[i];
    const std::vector<std::string> queryArgs(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());

    std::vector<std::string> params;
    // The name is checked before any table is read, so a typo is answered at once, even where the
    // tables would not load.
    if (!TableQuery::Parameters(name, params)) {
        std::cerr << "bowblade-tables query: unknown query \"" << name << "\" (bowblade-tables queries lists them)\n";
        return kCannotLoad;
    }
    if (!LoadTables(dir.empty() ? DefaultDir() : dir)) return kCannotLoad;
    // Stage is shared state, not an argument of Evaluate, so it must be set before the call.
    PlayerSystem::Stage = stage;
    std::string json, error;
    // Evaluate judges the arguments itself and explains a refusal in error; json is printed only
    // when it succeeds.
    if (!TableQuery::Evaluate(name, queryArgs, json, error)) {
        std::cerr << "bowblade-tables query: " << error << "\n";
        return kCannotLoad;
    }
    std::cout << json << "\n";
    return kOk;
}

// Prints a line such as "NAME <a> <b>" for each query. It needs no tables, so it works without a
// data folder.
int ListQueries() {
    for (const std::string& name : TableQuery::Names()) {
        std::vector<std::string> params;
        TableQuery::Parameters(name, params);
        std::cout << name;
        for (const auto& p : params) std::cout << " <" << p << ">";
        std::cout << "\n";
    }
    return kOk;
}

}  // namespace

int main(int argc, char** argv) {
    // The tool prints its own messages; the game's log would only repeat them.
    eng::Log::Get()->set_level(spdlog::level::off);

    std::vector<std::string> args(argv + 1, argv + argc);
    // The test for empty comes first because it guards the args[0] after it.
    if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        // Help that was asked for is a normal answer, on stdout with 0. A missing command is an
        // error, so the same text goes to stderr with 2.
        Usage(args.empty() ? std::cerr : std::cout);
        return args.empty() ? kCannotLoad : kOk;
    }
    const std::string command = args[0];
    // Each command sees only its own arguments, so their indexes start at 0.
    args.erase(args.begin());
    if (command == "check") return Check(args);
    if (command == "query") return Query(args);
    if (command == "queries") return ListQueries();
    std::cerr << "bowblade-tables: unknown command \"" << command << "\"\n";
    Usage(std::cerr);
    return kCannotLoad;
}
