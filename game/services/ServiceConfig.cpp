/*
 * Loads the service settings from a JSON file in the data directory and keeps them in one static
 * state. Get loads on first use or after the directory changes, and LoadFrom either parses the
 * file over a copy of the defaults or falls back to the defaults whole. ToJson and FromJson must
 * agree on key names, since the first writes the file that the second reads on the next run.
 * EventToken looks names up in the loaded settings and remembers which missing ones it has
 * reported.
 */
#include "game/services/ServiceConfig.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "engine/core/Statics.h"
#include "engine/resources/JsonText.h"
#include "engine/util/Log.h"
#include "engine/util/Paths.h"

namespace {
using Json = nlohmann::ordered_json;

struct State {
    bool loaded = false;
    std::string dir;  // data directory the settings were loaded for
    ServiceSettings settings;
    std::set<std::string> missingTokens;  // names already reported
};
// The same object lives for the whole run. Reload and Reset assign into it, so a reference from
// Get stays valid but its contents change underneath the holder.
State& S() {
    static State s;
    return s;
}

Json ToJson(const ServiceSettings& s) {
    Json j = Json::object();
    // Help text for whoever edits the file; FromJson does not read it.
    j["about"] = "Advertising and analytics settings of Bowblade. Edit the values; a missing key keeps its default. "
                 "local.videoOutcome: watch | cancel | fail; local.interstitialOutcome: close | fail.";
    j["ads"] = {{"appKey", s.adsAppKey},
                {"rewardedPlacementId", s.rewardedPlacementId},
                {"interstitialPlacementId", s.interstitialPlacementId}};
    j["analytics"] = {{"appKey", s.analyticsAppKey}};
    Json tokens = Json::object();
    for (const auto& [name, token] : s.eventTokens) tokens[name] = token;
    j["eventTokens"] = tokens;
    j["local"] = {{"videoReady", s.videoReady},
                  {"videoOutcome", s.videoOutcome},
                  {"videoSeconds", s.videoSeconds},
                  {"interstitialOutcome", s.interstitialOutcome},
                  {"interstitialSeconds", s.interstitialSeconds}};
    j["links"] = {{"privacyPolicy", s.privacyUrl}};
    return j;
}

/// Fills `out` from the file's values; the first fault names its key and stops.
bool FromJson(const Json& j, ServiceSettings& out, std::string& fault) {
    if (!j.is_object()) {
        fault = "the file must hold one JSON object";
        return false;
    }
    // A missing key succeeds and leaves the field at its default; only a present but wrong value
    // is a fault. The type is tested first because get throws on a mismatch.
    auto text = [&](const Json& obj, const char* section, const char* key, std::string& field) {
        auto it = obj.find(key);
        if (it == obj.end()) return true;
        if (!it->is_string() || it->get<std::string>().empty()) {
            fault = std::string(section) + "." + key + " must be a non-empty text";
            return false;
        }
        field = it->get<std::string>();
        return true;
    };
    // A missing section comes back as an empty object, so every lookup in it misses and the
    // defaults stay. An empty optional means the section has the wrong type and `fault` is already
    // set.
    auto section = [&](const char* name) -> std::optional<Json> {
        auto it = j.find(name);
        if (it == j.end()) return Json::object();
        if (!it->is_object()) {
            fault = std::string(name) + " must be an object";
            return std::nullopt;
        }
        return *it;
    };
    auto ads = section("ads");
    if (!ads) return false;
    if (!text(*ads, "ads", "appKey", out.adsAppKey) || !text(*ads, "ads", "rewardedPlacementId", out.rewardedPlacementId) ||
        !text(*ads, "ads", "interstitialPlacementId", out.interstitialPlacementId))
        return false;
    auto analytics = section("analytics");
    if (!analytics || !text(*analytics, "analytics", "appKey", out.analyticsAppKey)) return false;

    auto tokens = section("eventTokens");
    if (!tokens) return false;
    // Tokens merge by name into the defaults. A file that lists only ReviveShown changes that one
    // entry and keeps the others, while an unknown name is added at the end. The length is counted
    // in bytes.
    for (auto it = tokens->begin(); it != tokens->end(); ++it) {
        if (!it->is_string() || it->get<std::string>().size() != 6) {
            fault = "eventTokens." + it.key() + " must be a six-character text";
            return false;
        }
        bool replaced = false;
        for (auto& [name, token] : out.eventTokens)
            if (name == it.key()) {
                token = it->get<std::string>();
                replaced = true;
            }
        if (!replaced) out.eventTokens.emplace_back(it.key(), it->get<std::string>());
    }

    auto local = section("local");
    if (!local) return false;
    auto boolean = [&](const char* key, bool& field) {
        auto it = local->find(key);
        if (it == local->end()) return true;
        if (!it->is_boolean()) {
            fault = std::string("local.") + key + " must be true or false";
            return false;
        }
        field = it->get<bool>();
        return true;
    };
    auto seconds = [&](const char* key, float& field) {
        auto it = local->find(key);
        if (it == local->end()) return true;
        // The number test comes first because get<double> would throw on a text. Both ends are
        // allowed: 0 and 600 pass, 600.5 is refused.
        if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0 || it->get<double>() > 600) {
            fault = std::string("local.") + key + " must be a number of seconds from 0 to 600";
            return false;
        }
        field = it->get<float>();
        return true;
    };
    auto choice = [&](const char* key, std::string& field, std::initializer_list<const char*> allowed) {
        auto it = local->find(key);
        if (it == local->end()) return true;
        if (it->is_string())
            for (const char* a : allowed)
                if (it->get<std::string>() == a) {
                    field = a;
                    return true;
                }
        std::string list;
        // Joins the allowed words for the message, with a comma before each but the first: "close,
        // fail" for the interstitial outcome.
        for (const char* a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
        fault = std::string("local.") + key + " must be one of " + list;
        return false;
    };
    auto links = section("links");
    if (!links || !text(*links, "links", "privacyPolicy", out.privacyUrl)) return false;
    if (out.privacyUrl.rfind("https://", 0) != 0 && out.privacyUrl.rfind("http://", 0) != 0) {
        fault = "links.privacyPolicy must be an http or https address";
        return false;
    }
    // The chain stops at the first false, so `fault` keeps the message of the first bad key.
    return boolean("videoReady", out.videoReady) && choice("videoOutcome", out.videoOutcome, {"watch", "cancel", "fail"}) &&
           seconds("videoSeconds", out.videoSeconds) &&
           choice("interstitialOutcome", out.interstitialOutcome, {"close", "fail"}) &&
           seconds("interstitialSeconds", out.interstitialSeconds);
}

// Never fails outwardly: each problem is logged and answered with the complete defaults, so one
// bad value discards the file's good ones too.
ServiceSettings LoadFrom(const std::string& file) {
    namespace fs = std::filesystem;
    ServiceSettings defaults = ServiceSettings::Defaults();
    std::error_code ec;
    if (!fs::exists(file, ec)) {
        // first run: write the defaults so they can be read and changed
        fs::create_directories(fs::path(file).parent_path(), ec);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        if (out) out << ToJson(defaults).dump(2) << "\n";
        // The stream is tested again after writing, so a failed open and a failed write both end
        // here; the defaults are returned either way.
        if (!out) BB_LOG_WARN("{}: cannot be written; the default service settings are in force", file);
        else BB_LOG_INFO("{}: written with the default service settings", file);
        return defaults;
    }
    // Only a plain file is read: a FIFO would hold start-up for ever, and a folder is not a settings file.
    if (!fs::is_regular_file(file, ec)) {
        BB_LOG_ERROR("{}: is not a plain file; using the default service settings", file);
        return defaults;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    if (in) ss << in.rdbuf();
    if (!in) {
        BB_LOG_ERROR("{}: cannot be read; using the default service settings", file);
        return defaults;
    }
    const std::string text = ss.str();
    Json j;
    if (auto e = eng::ParseJson(text, j)) {
        // The parser reports a byte offset; the index turns it into the line and column that an
        // editor shows.
        const eng::LineIndex lines(text);
        BB_LOG_ERROR("{}: not valid JSON at line {}, column {}: {}; using the default service settings", file,
                     lines.LineOf(e->offset), lines.ColumnOf(e->offset), e->message);
        return defaults;
    }
    // Parsing works on a copy, so the half-filled result of a faulty file never reaches the
    // caller.
    ServiceSettings s = defaults;
    std::string fault;
    if (!FromJson(j, s, fault)) {
        BB_LOG_ERROR("{}: {}; using the default service settings", file, fault);
        return defaults;
    }
    return s;
}
}  // namespace

// The order matters: Defaults numbers its tokens by position, so a name inserted in the middle
// shifts the default tokens after it. Files already written keep theirs, being matched by name.
const std::vector<std::string>& ServiceConfig::EventNames() {
    static const std::vector<std::string> names = {
        "WheelShown",         "WheelEarned",         "UpgradeShown",      "UpgradeEarned",      "VideoSkinShown",
        "VideoSkinEarned",    "SkinClaimShown",      "SkinClaimEarned",   "NewSkinShown",       "NewSkinEarned",
        "OfflineTripleShown", "OfflineTripleEarned", "DoubleRewardShown", "DoubleRewardEarned", "ReviveShown",
        "ReviveEarned",       "Stage10Cleared",      "GamePlayed"};
    return names;
}

ServiceSettings ServiceSettings::Defaults() {
    ServiceSettings s;
    // placeholders for the local provider; a real service's tokens go in the file
    int n = 0;
    for (const std::string& name : ServiceConfig::EventNames()) {
        char token[16];
        // Four letters and two digits give the six characters FromJson demands. ReviveShown, the
        // fifteenth name, gets "bbev15". From the hundredth name on, tokens would be seven long
        // and the written file would be refused.
        std::snprintf(token, sizeof token, "bbev%02d", ++n);
        s.eventTokens.emplace_back(name, token);
    }
    return s;
}

std::string ServiceConfig::FilePath() { return (std::filesystem::path(eng::Paths::DataDir()) / FileName).string(); }

ServiceSettings& ServiceConfig::Get() {
    State& s = S();
    // Comparing the directory as well means a changed data directory is picked up on the next
    // call, without an explicit Reload.
    if (!s.loaded || s.dir != eng::Paths::DataDir()) return Reload();
    return s.settings;
}

// Replaces the settings in force, including changes made directly through Get. Names without a
// token are forgotten too, so each may be reported once more against the new file.
ServiceSettings& ServiceConfig::Reload() {
    State& s = S();
    s.dir = eng::Paths::DataDir();
    s.settings = LoadFrom(FilePath());
    s.loaded = true;
    s.missingTokens.clear();
    return s.settings;
}

std::string ServiceConfig::EventToken(const std::string& name) {
    // Get comes before the missing-name set is touched, because it may reload and clear that set.
    for (const auto& [n, token] : Get().eventTokens)
        if (n == name) return token;
    // insert reports true only for a new name, which limits the error to one line per name even if
    // the event is sent often.
    if (S().missingTokens.insert(name).second)
        BB_LOG_ERROR("{}: no event token for '{}' in eventTokens", FilePath(), name);
    return {};
}

// Leaves `loaded` false, so the next Get reads the file again.
void ServiceConfig::Reset() { S() = State{}; }

namespace {
const bool registered = eng::Statics::AddReset(&ServiceConfig::Reset);
}  // namespace
