/*
 * Turns each analytics call into one JSON line appended to a local file. The Log methods build an
 * object that begins with the time and a kind, add their own fields and hand it to Write, which
 * opens, appends and closes the file every time. Nothing is buffered between calls, so events stay
 * in call order. Logging does not depend on Init, which only adds the session line.
 */
#include "game/services/NubrixAnalyticsManager.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/core/Statics.h"
#include "engine/util/Clock.h"
#include "engine/util/Log.h"
#include "engine/util/Paths.h"
#include "game/services/ServiceConfig.h"

namespace {
// A function-local static is built on first use, so it is ready whenever other static initialisers
// or Instance reach it.
std::unique_ptr<NubrixAnalyticsManager>& Slot() {
    static std::unique_ptr<NubrixAnalyticsManager> p;
    return p;
}
using Json = nlohmann::ordered_json;

// The ordered JSON type keeps insertion order, so time and kind lead every line and the caller's
// fields follow as they were added.
Json Line(const char* kind) {
    Json j = Json::object();
    j["time"] = eng::Clock::Now().ToString();
    j["kind"] = kind;
    return j;
}
}  // namespace

NubrixAnalyticsManager* NubrixAnalyticsManager::Instance() {
    auto& p = Slot();
    if (!p) p = std::make_unique<NubrixAnalyticsManager>();
    return p.get();
}

// Destroys the instance, so pointers kept from Instance dangle afterwards. The next Instance call
// builds a new one whose Init writes a session line again.
void NubrixAnalyticsManager::Reset() { Slot().reset(); }

namespace {
const bool registered = eng::Statics::AddReset(&NubrixAnalyticsManager::Reset);
}  // namespace

std::string NubrixAnalyticsManager::FilePath() {
    return (std::filesystem::path(eng::Paths::DataDir()) / FileName).string();
}

void NubrixAnalyticsManager::Init() {
    if (inited_) return;
    // Set before writing, so a session line that could not be written is not tried again.
    inited_ = true;
    Json j = Line("session");
    j["appKey"] = ServiceConfig::Get().analyticsAppKey;
    Write(std::move(j));
}

template <class J>
void NubrixAnalyticsManager::Write(J&& line) {
    // Worked out on every write, so events follow the data directory if it changes.
    std::string path = FilePath();
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::app);
    // texts from outside (names, labels) are escaped by the JSON writer; bad UTF-8 is replaced
    if (out) out << line.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
    if (!out) {
        // Logged once per run of failures: the flag stays set until a write succeeds, so a full
        // disk does not flood the log.
        if (!writeFailed_) BB_LOG_ERROR("{}: cannot append analytics events; they are dropped", path);
        writeFailed_ = true;
        return;
    }
    writeFailed_ = false;
}

void NubrixAnalyticsManager::LogEventByNubrix(const std::string& sort, const std::string& type,
                                              const std::string& position, const std::string& extra) {
    Json j = Line("publisher");
    j["sort"] = sort;
    j["type"] = type;
    j["position"] = position;
    j["extra"] = extra;
    Write(std::move(j));
}

void NubrixAnalyticsManager::LogEventToken(const std::string& token) {
    Json j = Line("token");
    j["token"] = token;
    Write(std::move(j));
}

void NubrixAnalyticsManager::LogEvent(const std::string& logType, const std::string& eventName,
                                      const std::string& label) {
    Json j = Line("event");
    j["logType"] = logType;
    j["eventName"] = eventName;
    j["label"] = label;
    Write(std::move(j));
}

void NubrixAnalyticsManager::LogDesignEvent(const std::string& eventName, double value) {
    Json j = Line("design");
    j["name"] = eventName;
    j["value"] = value;
    Write(std::move(j));
}

void NubrixAnalyticsManager::LogAdStatus(const std::string& format, const std::string& placement,
                                         const std::string& place, const std::string& status) {
    Json j = Line("ad");
    j["format"] = format;
    j["placement"] = placement;
    j["place"] = place;
    j["status"] = status;
    Write(std::move(j));
}
