/*
 * Turns command-line arguments into an Options value, or into one line saying what is wrong with
 * them. A single table drives the work: ParseOptions looks names up in it and learns there whether
 * a value follows, Apply checks and stores that value, and Usage prints the same rows. The `known`
 * mask narrows the table to the options one program accepts. Rules between options are checked
 * only after the whole line is read, so the order of the arguments does not matter to them.
 */
#include "app/common/Options.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace app {
namespace {

// One row per option. `kind` is tested against the `known` mask, so each kind needs a bit of its
// own. `value` does two jobs: its text is the placeholder in messages and help, and its being null
// is what makes the option a switch.
struct OptionDef {
    const char* name;
    OptionKind kind;
    const char* value;  // null: a switch without a value
    const char* help;
};

// Usage prints the rows in this order. A new row also needs a case in Apply, or using the option
// ends in the "not handled" error.
constexpr OptionDef kOptionDefs[] = {
    {"--size", kOptSize, "WxH", "window size in pixels (default 540x960, portrait)"},
    {"--fullscreen", kOptFullscreen, nullptr, "start in fullscreen (F11 toggles)"},
    {"--scene", kOptScene, "NAME", "first scene to load (default: Main when it exists, else the most complete demo scene)"},
    {"--screenshot", kOptScreenshot, "PATH", "after the last frame write a PNG to PATH and exit (with --frames, default 1)"},
    {"--frames", kOptFrames, "N", "run N frames, then exit"},
    {"--data-dir", kOptDataDir, "DIR", "user data folder (save store, log, screenshots)"},
    {"--lang", kOptLang, "LOCALE", "system language to report, e.g. en_US or zh_CN"},
    {"--seed", kOptSeed, "N", "seed of the game's random generator (0..4294967295)"},
    {"--font", kOptFont, "PATH", "font file to draw all text with (default: DejaVu Sans + WenQuanYi Micro Hei)"},
    {"--bench", kOptBench, "SECONDS", "measure frames per second and draw calls for SECONDS, print them, exit"},
    {"--dev", kOptDev, nullptr, "developer tools: the lobby shows its developer panel (button \"Dev\")"},
    {"--buffs", kOptBuffs, nullptr,
     "developer tools with the switch on that opens the buff screen before waves 1 and 5 (kept in the profile)"},
    {"--stage", kOptStage, "N", "play the battle of stage N on the profile and print its result as one JSON line"},
    {"--bot", kOptBot, nullptr, "with --stage: a bot steers the hero and uses its skill (else nobody touches the screen)"},
    {"--max-seconds", kOptMaxSeconds, "T", "with --stage: stop after T seconds of game time (default 600)"},
    {"--no-robots", kOptNoRobots, nullptr, "with --stage: the profile's developer override turns the robots off"},
    {"--weapon", kOptWeapon, "ID", "with --stage: the profile owns and holds weapon ID (1 the bow, 2 the sword)"},
    {"--record", kOptRecord, "FILE", "with --stage: write a replay of the run (seed, profile, frame times, clock, input) to FILE"},
    {"--replay", kOptReplay, "FILE", "play the replay FILE back and check it comes to the same summary and events"},
    {"--events", kOptEvents, "FILE", "with --stage or --replay: write the game's events to FILE, one JSON line each"},
    {"--stages", kOptStages, "A-B", "the campaign's stages (default 1-25)"},
    {"--runs", kOptRuns, "K", "the campaign plays each stage K times (default 5)"},
    {"--out", kOptOut, "DIR", "the campaign's folder for campaign.csv and the charts (default campaign)"},
};

// Succeeds only when the whole text is one number that fits T: an empty text, "+5", " 5", "12x"
// and an overflow all fail. On "12x" `out` has already become 12 when false is returned, so
// callers must go by the result and not by `out`.
template <class T>
bool ParseNumber(std::string_view s, T& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Splits at the first x: "540x960" gives 540 and 960, while "540x960x2" fails because "960x2" is
// not a whole number. Limits on the sides are left to the caller.
bool ParseSize(std::string_view s, int& w, int& h) {
    size_t x = s.find_first_of("xX");
    if (x == std::string_view::npos) return false;
    return ParseNumber(s.substr(0, x), w) && ParseNumber(s.substr(x + 1), h);
}

/// Locale names as the environment spells them: letters, digits, '_', '-', '.', '@'.
bool PlausibleLocale(std::string_view s) {
    if (s.empty() || s.size() > 64) return false;
    for (char c : s) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '-' || c == '.' || c == '@';
        if (!ok) return false;
    }
    return true;
}

// Letters and digits are compared as ASCII ranges, so the outcome does not hang on the process
// locale and any byte of a non-ASCII character is refused.
bool PlainName(std::string_view s) {
    if (s.empty() || s.size() > 64) return false;
    for (char c : s) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

// Checks `v` and stores it in the field that belongs to the option; returns an empty string, or
// the message to show. Switches ignore `v`, since ParseOptions has already turned away a value
// given to one.
std::string Apply(const OptionDef& def, std::string_view v, Options& o) {
    std::string opt = def.name;
    switch (def.kind) {
        case kOptSize: {
            int w = 0, h = 0;
            // Malformed text and a bad range get separate messages: "32x960" parses but is refused
            // because 32 is below 64. The fields are set only once both checks have passed.
            if (!ParseSize(v, w, h)) return opt + " wants WxH, e.g. 540x960, not \"" + std::string(v) + "\"";
            if (w < 64 || h < 64 || w > 16384 || h > 16384)
                return opt + " " + std::string(v) + ": each side must be between 64 and 16384 pixels";
            o.width = w;
            o.height = h;
            return {};
        }
        case kOptFullscreen: o.fullscreen = true; return {};
        case kOptDev: o.dev = true; return {};
        case kOptBuffs: o.buffs = true; return {};
        case kOptScene:
            // a scene name becomes a resource path, so no folders or dots in it
            if (!PlainName(v)) return opt + " wants a scene name of letters, digits, '_' or '-', not \"" + std::string(v) + "\"";
            o.scene = v;
            return {};
        case kOptScreenshot:
            if (v.empty()) return opt + " wants a file name";
            o.screenshot = v;
            return {};
        case kOptFrames: {
            long n = 0;
            // ParseOptions reads a negative `frames` as no count given, so nothing below 1 may be
            // stored here.
            if (!ParseNumber(v, n) || n < 1) return opt + " wants a whole number of frames >= 1, not \"" + std::string(v) + "\"";
            o.frames = n;
            return {};
        }
        case kOptDataDir:
            if (v.empty()) return opt + " wants a folder";
            o.dataDir = v;
            return {};
        case kOptLang:
            if (!PlausibleLocale(v)) return opt + " wants a locale name such as en_US or zh_CN, not \"" + std::string(v) + "\"";
            o.lang = v;
            return {};
        case kOptSeed: {
            // The type does the range check: parsing into uint32_t fails for -1 and for
            // 4294967296.
            uint32_t s = 0;
            if (!ParseNumber(v, s)) return opt + " wants a whole number from 0 to 4294967295, not \"" + std::string(v) + "\"";
            o.seed = s;
            return {};
        }
        case kOptFont:
            if (v.empty()) return opt + " wants a font file";
            o.font = v;
            return {};
        case kOptBench: {
            float s = 0;
            // The parser accepts "inf" and "nan" as numbers. NaN would slip past both comparisons,
            // as each is false for it, so isfinite has to catch it.
            if (!ParseNumber(v, s) || !std::isfinite(s) || s <= 0 || s > 3600)
                return opt + " wants a number of seconds (0 < s <= 3600), not \"" + std::string(v) + "\"";
            o.benchSeconds = s;
            return {};
        }
        case kOptStage:
            // The number goes straight into the options. Zero is refused because the checks in
            // ParseOptions take a stage of 0 to mean that --stage was not given.
            if (!ParseNumber(v, o.stage) || o.stage < 1)
                return opt + " wants a stage number >= 1, not \"" + std::string(v) + "\"";
            return {};
        case kOptBot: o.bot = true; return {};
        case kOptMaxSeconds: {
            double s = 0;
            // Zero is refused here too: the check after parsing sees --max-seconds only through a
            // value above 0.
            if (!ParseNumber(v, s) || !std::isfinite(s) || s <= 0 || s > 86400)
                return opt + " wants a number of seconds (0 < T <= 86400), not \"" + std::string(v) + "\"";
            o.maxSeconds = s;
            return {};
        }
        case kOptNoRobots: o.noRobots = true; return {};
        case kOptWeapon:
            // Ids start at 1 for the same reason; a weapon of 0 counts as not given.
            if (!ParseNumber(v, o.weapon) || o.weapon < 1)
                return opt + " wants a weapon id >= 1, not \"" + std::string(v) + "\"";
            return {};
        case kOptRecord:
        case kOptReplay:
        case kOptEvents:
            // The three file options share this check, and the conditional below then selects the
            // field to assign. Another kind added to this group needs its own arm there, or its
            // value would land in `events`.
            if (v.empty()) return opt + " wants a file name";
            (def.kind == kOptRecord ? o.record : def.kind == kOptReplay ? o.replay : o.events) = v;
            return {};
        case kOptStages: {
            // A lone number means a range of one stage: "7" gives 7 to 7, with the comma
            // expression copying `a` into `b`. "3-5" gives 3 to 5; "5-3" fails on order, and "-5"
            // fails because nothing stands before the dash.
            const size_t dash = v.find('-');
            int a = 0, b = 0;
            const bool ok = dash == std::string_view::npos ? ParseNumber(v, a) && (b = a, true)
                                                           : ParseNumber(v.substr(0, dash), a) && ParseNumber(v.substr(dash + 1), b);
            if (!ok || a < 1 || b < a) return opt + " wants stages A-B with 1 <= A <= B, e.g. 1-25, not \"" + std::string(v) + "\"";
            o.firstStage = a;
            o.lastStage = b;
            return {};
        }
        case kOptRuns:
            if (!ParseNumber(v, o.runs) || o.runs < 1 || o.runs > 1000)
                return opt + " wants a number of runs from 1 to 1000, not \"" + std::string(v) + "\"";
            return {};
        case kOptOut:
            if (v.empty()) return opt + " wants a folder";
            o.out = v;
            return {};
        // Reached by a kind that has a table row but no case above; the text comes back as an
        // error, so parsing stops.
        default: return opt + ": not handled";
    }
}

}  // namespace

// Reads the arguments in order and returns at the first bad one, with `error` set and the options
// only partly filled, so callers must look at `error` first. When an option is repeated, the last
// value wins.
ParseResult ParseOptions(std::span<const std::string> args, uint32_t known) {
    ParseResult r;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view a = args[i];
        if (a == "--help" || a == "-h") {
            // Help does not end the parse: the arguments after it are still read, and a bad one
            // still sets `error`.
            r.options.help = true;
            continue;
        }
        std::string_view name = a, inlineValue;
        bool hasInline = false;
        // Only arguments that begin with "--" are split, and at the first '=', so "--out=a=b"
        // gives the value "a=b". `hasInline` tells "--out=" with its empty value apart from
        // "--out", which takes the next argument.
        if (size_t eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string_view::npos) {
            name = a.substr(0, eq);
            inlineValue = a.substr(eq + 1);
            hasInline = true;
        }
        // An option outside `known` is not matched, so it gets the same "unknown option" message
        // as a misspelt one.
        const OptionDef* def = nullptr;
        for (const OptionDef& s : kOptionDefs)
            if (name == s.name && (known & s.kind)) def = &s;
        if (!def) {
            r.error = a.rfind("-", 0) == 0 ? "unknown option " + std::string(a) : "unexpected argument \"" + std::string(a) + "\"";
            return r;
        }
        std::string_view value;
        if (def->value) {
            if (hasInline) {
                value = inlineValue;
            } else if (i + 1 < args.size()) {
                // The next argument is taken as it is, even if it begins with a dash; advancing
                // `i` keeps the loop from reading it again as an option.
                value = args[++i];
            } else {
                r.error = std::string(def->name) + " needs a value (" + def->value + ")";
                return r;
            }
        } else if (hasInline) {
            r.error = std::string(def->name) + " takes no value";
            return r;
        }
        if (std::string e = Apply(*def, value, r.options); !e.empty()) {
            r.error = e;
            return r;
        }
    }
    // A screenshot is taken after the last frame; one frame when no count was given.
    if (!r.options.screenshot.empty() && r.options.frames < 0) r.options.frames = 1;
    // From here on a failed rule sets `error` without returning, so when several fail the last
    // message is the one reported.
    if (r.options.benchSeconds > 0 && !r.options.screenshot.empty())
        r.error = "--bench and --screenshot do not go together";
    const Options& o = r.options;
    if (o.stage == 0 && (o.bot || o.noRobots || o.weapon > 0 || o.maxSeconds > 0))
        r.error = "--bot, --max-seconds, --no-robots and --weapon go with --stage";
    // The screenshot default above has already set `frames` to 1, so --screenshot without a count
    // is refused here as well, and likewise with --replay below.
    if (o.stage > 0 && (!o.scene.empty() || o.frames >= 0))
        r.error = "--stage plays its own scene until the battle is over: it does not go with --scene or --frames";
    if (o.stage == 0 && !o.record.empty()) r.error = "--record goes with --stage";
    if (o.stage == 0 && o.replay.empty() && !o.events.empty()) r.error = "--events goes with --stage or --replay";
    // With --replay and --record but no --stage, the message set for --record a few lines up is
    // replaced by this one.
    if (!o.replay.empty() && (o.stage > 0 || !o.scene.empty() || o.frames >= 0 || o.seed || !o.record.empty()))
        r.error = "--replay plays what the file holds: it does not go with --stage, --scene, --frames, --seed or --record";
    return r;
}

// Skips argv[0], the program's own name. The vector has to live through the call because the
// parser works on views into its strings.
ParseResult ParseOptions(int argc, char** argv, uint32_t known) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return ParseOptions(std::span<const std::string>(args), known);
}

std::string Usage(std::string_view program, uint32_t known) {
    std::string out = "usage: " + std::string(program) + " [options]\n";
    for (const OptionDef& s : kOptionDefs) {
        if (!(known & s.kind)) continue;
        std::string left = std::string("  ") + s.name + (s.value ? std::string(" ") + s.value : "");
        // Help texts start at column 24: "  --size WxH" is 12 characters and gets 12 spaces. A
        // left part of 24 or more gets two spaces instead, so its help text starts further right.
        if (left.size() < 24) left.resize(24, ' ');
        else left += "  ";
        out += left + s.help + "\n";
    }
    // --help has no table row because ParseOptions accepts it whatever `known` holds. Its spacing
    // is written by hand to match the width of 24 above, so the two must change together.
    out += "  --help                show this text\n";
    return out;
}

}  // namespace app
