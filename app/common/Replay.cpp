/*
 * Turns a live run into JSON lines and back into a run. While recording, a listener gathers input
 * events in a pending list, and Frame drains it into one line, adding clock and screen only when
 * they differ from the last values kept. Open must succeed before Frame is called, and Finish
 * closes the file. ReadReplay checks the lines and fills a Replay, which ReplayPlayer feeds to the
 * same global clock, screen and input that the recorder watched. The JSON helpers come in writer
 * and reader pairs that must change together.
 */
#include "app/common/Replay.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/render/Screen.h"
#include "engine/store/KeyValueStore.h"

namespace app {
namespace {
using nlohmann::json;
using Kind = eng::InputEvent::Kind;
// Bounds the kind numbers accepted on reading: 0 up to ReleaseAll. A kind numbered after
// ReleaseAll would be refused until this constant names it instead. Files hold the plain number,
// so renumbering Kind changes what old recordings mean.
constexpr int kKinds = static_cast<int>(Kind::ReleaseAll) + 1;
constexpr float kFrame = 1.0f / 60.0f;

// an event as [kind, id, x, y, down, repeat, value, text]: short lines for a long session
json EventJson(const eng::InputEvent& e) {
    return json::array({static_cast<int>(e.kind), e.id, e.pos.x, e.pos.y, e.down, e.repeat, e.value, e.text});
}
// Returns false for a wrong shape or an unknown kind, while a field of the wrong JSON type makes
// get() throw. ReadReplay turns both into an error with the line number. The kind is range-checked
// before the cast, so no value outside the enum's known range gets into an event.
bool EventFrom(const json& j, eng::InputEvent& e) {
    if (!j.is_array() || j.size() != 8) return false;
    const int kind = j[0].get<int>();
    if (kind < 0 || kind >= kKinds) return false;
    e.kind = static_cast<Kind>(kind);
    e.id = j[1].get<int>();
    e.pos = {j[2].get<float>(), j[3].get<float>()};
    e.down = j[4].get<bool>();
    e.repeat = j[5].get<bool>();
    e.value = j[6].get<float>();
    e.text = j[7].get<std::string>();
    return true;
}

// Writes each entry as [key, letter, value]. The letter is needed because a JSON number alone does
// not say which type the store held. A new entry type needs a case here, a letter in ProfileFrom
// and a case in RestoreProfile, or it is silently left out of the recording.
json ProfileJson(const std::vector<eng::StoredEntry>& profile) {
    json out = json::array();
    for (const eng::StoredEntry& e : profile) {
        switch (e.type) {
            case eng::StoredEntry::Type::Int: out.push_back({e.key, "i", e.i}); break;
            case eng::StoredEntry::Type::Float: out.push_back({e.key, "f", e.f}); break;
            case eng::StoredEntry::Type::Text: out.push_back({e.key, "s", e.text}); break;
        }
    }
    return out;
}
// Appends to `profile` without clearing it, so the caller passes an empty one. at() throws on a
// row that is too short, and an unknown letter is an error rather than a skipped key, since a run
// from an incomplete profile could differ.
void ProfileFrom(const json& j, std::vector<eng::StoredEntry>& profile) {
    for (const json& row : j) {
        eng::StoredEntry e;
        e.key = row.at(0).get<std::string>();
        const std::string type = row.at(1).get<std::string>();
        if (type == "i") e.type = eng::StoredEntry::Type::Int, e.i = row.at(2).get<int>();
        else if (type == "f") e.type = eng::StoredEntry::Type::Float, e.f = row.at(2).get<float>();
        else if (type == "s") e.type = eng::StoredEntry::Type::Text, e.text = row.at(2).get<std::string>();
        else throw std::runtime_error("profile key " + e.key + " has an unknown type \"" + type + "\"");
        profile.push_back(std::move(e));
    }
}
eng::DateTime ClockFrom(const json& j) {
    auto t = eng::DateTime::Parse(j.get<std::string>());
    if (!t) throw std::runtime_error("a clock reading is not a date-time: " + j.dump());
    return *t;
}
}  // namespace

// ------------------------------------------------------------------ recording
ReplayRecorder::~ReplayRecorder() {
    // Only a recording that was opened and not finished gets here with a file. The listener holds
    // `this`, so it must go before the object does. The file is left without an end line, which
    // ReadReplay accepts and shows as an empty `end`.
    if (file_) {
        eng::InputFeed::SetListener({});
        std::fclose(file_);
    }
}

eng::DateTime ReplayRecorder::ReadWallClock() {
    // The fake clock stays cleared after this call, so a caller that needs a held time must pin it
    // again, as Frame does.
    eng::Clock::ClearFake();
    return eng::Clock::Now();
}

void ReplayRecorder::Line(const std::string& text) {
    // A failed write only sets a flag, so recording goes on and Finish reports it. dump() escapes
    // line breaks inside strings, which keeps one record on one line.
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fputc('\n', file_) == EOF) failed_ = true;
}

bool ReplayRecorder::Open(const std::string& path, const ReplayHeader& h, std::string& error) {
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        error = "cannot write the replay " + path + ": " + std::strerror(errno);
        return false;
    }
    json j = {{"replay", h.version}, {"seed", h.seed},       {"stage", h.stage},   {"bot", h.bot},
              {"max_seconds", h.maxSeconds}, {"weapon", h.weapon}, {"no_robots", h.noRobots}, {"dev", h.dev},
              {"lang", h.lang},      {"clock", h.clock.ToString()}, {"screen", {h.width, h.height}}, {"dpi", h.dpi},
              {"profile", ProfileJson(h.profile)}};
    Line(j.dump());
    // The header's clock and screen become the baseline for Frame, so a first frame that matches
    // them writes neither.
    clock_ = h.clock;
    width_ = h.width;
    height_ = h.height;
    eng::Clock::SetFake(clock_);
    // The listener captures `this`, so the recorder must stay at the same address until Finish or
    // the destructor removes it.
    eng::InputFeed::SetListener([this](const eng::InputEvent& e) { pending_.push_back(e); });
    return true;
}

void ReplayRecorder::Frame(float dt) {
    json j = {{"dt", dt}};
    const eng::DateTime now = ReadWallClock();
    if (now != clock_) {
        clock_ = now;
        j["clock"] = now.ToString();
    }
    // Needed even when the time has not changed, because ReadWallClock has just cleared the fake
    // clock.
    eng::Clock::SetFake(clock_);  // the whole frame reads this one
    if (eng::Screen::width() != width_ || eng::Screen::height() != height_) {
        width_ = eng::Screen::width();
        height_ = eng::Screen::height();
        j["screen"] = {width_, height_};
    }
    if (!pending_.empty()) {
        json in = json::array();
        for (const eng::InputEvent& e : pending_) in.push_back(EventJson(e));
        j["in"] = std::move(in);
        pending_.clear();
    }
    Line(j.dump());
    ++frames_;
}

bool ReplayRecorder::Finish(const ReplayEnd& end, std::string& error) {
    // Also covers a second call: the first one sets file_ to null, so this returns false and
    // leaves `error` as it was.
    if (!file_) return false;
    json j = {{"end", {{"frames", frames_}, {"events_sha256", end.eventsSha256}}}};
    // The summary is JSON text. Parsing it stores a nested object instead of a quoted string, and
    // ReadReplay dumps it back to text.
    if (!end.summary.empty()) j["end"]["summary"] = json::parse(end.summary, nullptr, false);
    Line(j.dump());
    eng::InputFeed::SetListener({});
    // Buffered data may reach the disk only at fclose, so its result counts as much as that of the
    // writes before it.
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (failed_ || !closed) {
        error = std::string("the replay was not written completely: ") + std::strerror(errno);
        return false;
    }
    return true;
}

// ------------------------------------------------------------------ reading
bool ReadReplay(const std::string& path, Replay& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the replay " + path + ": " + std::strerror(errno);
        return false;
    }
    // Clears what the caller had in `out`. After a failure it may still hold the lines read before
    // the bad one, so use it only on true.
    out = Replay{};
    std::string text;
    long lineNo = 0;
    try {
        while (std::getline(in, text)) {
            // Counted before blank lines are skipped, so the number in an error matches the line
            // in the file.
            ++lineNo;
            if (text.empty()) continue;
            const json j = json::parse(text);
            if (lineNo == 1) {
                if (!j.is_object() || !j.contains("replay")) throw std::runtime_error("this is not a replay (no header)");
                ReplayHeader& h = out.header;
                h.version = j.at("replay").get<int>();
                if (h.version != ReplayHeader::kVersion)
                    throw std::runtime_error("replay version " + std::to_string(h.version) + "; this game reads version " +
                                             std::to_string(ReplayHeader::kVersion));
                h.seed = j.at("seed").get<uint32_t>();
                h.stage = j.at("stage").get<int>();
                h.bot = j.at("bot").get<bool>();
                h.maxSeconds = j.at("max_seconds").get<double>();
                h.weapon = j.at("weapon").get<int>();
                h.noRobots = j.at("no_robots").get<bool>();
                h.dev = j.at("dev").get<bool>();
                h.lang = j.at("lang").get<std::string>();
                h.clock = ClockFrom(j.at("clock"));
                h.width = j.at("screen").at(0).get<int>();
                h.height = j.at("screen").at(1).get<int>();
                h.dpi = j.at("dpi").get<float>();
                ProfileFrom(j.at("profile"), h.profile);
                if (h.stage < 1) throw std::runtime_error("the header names no stage");
                continue;
            }
            // The end line closes the replay: a frame or a second end line after it is refused.
            if (out.end) throw std::runtime_error("lines after the end line");
            if (j.contains("end")) {
                ReplayEnd e;
                const json& end = j.at("end");
                e.frames = end.at("frames").get<long>();
                e.eventsSha256 = end.at("events_sha256").get<std::string>();
                if (end.contains("summary") && end["summary"].is_object()) e.summary = end["summary"].dump();
                out.end = e;
                continue;
            }
            ReplayFrame f;
            f.dt = j.at("dt").get<float>();
            // The negated test also catches NaN, which `f.dt < 0` would let through. 0 and 3600
            // pass; -0.1 and 3601 do not.
            if (!(f.dt >= 0) || f.dt > 3600) throw std::runtime_error("a frame time of " + j.at("dt").dump() + " s");
            // operator[] on a const json needs the key to exist, hence the contains() checks for
            // these optional fields.
            if (j.contains("clock")) f.clock = ClockFrom(j["clock"]);
            if (j.contains("screen")) f.screen = std::pair{j["screen"].at(0).get<int>(), j["screen"].at(1).get<int>()};
            if (j.contains("in"))
                for (const json& e : j["in"]) {
                    eng::InputEvent ev;
                    if (!EventFrom(e, ev)) throw std::runtime_error("an input event that is not [kind,id,x,y,down,repeat,value,text]");
                    f.input.push_back(std::move(ev));
                }
            out.frames.push_back(std::move(f));
        }
    } catch (const std::exception& e) {
        error = path + ":" + std::to_string(lineNo) + ": " + e.what();
        return false;
    }
    if (lineNo == 0) {
        error = path + ": empty file, not a replay";
        return false;
    }
    return true;
}

float ReplayPlayer::Next() {
    // Overrun frames count as played too: with 100 recorded frames and 103 calls, played_ is 103
    // and overrun_ is 3.
    if (played_ >= static_cast<long>(replay_.frames.size())) {
        ++overrun_;
        ++played_;
        return kFrame;
    }
    const ReplayFrame& f = replay_.frames[static_cast<size_t>(played_++)];
    // Clock and screen are set before the input, so whatever reacts to an event already sees this
    // frame's values. A frame without them keeps the earlier ones. The header is not applied here,
    // so its clock and screen must be in place before the first call.
    if (f.clock) eng::Clock::SetFake(*f.clock);
    if (f.screen) eng::Screen::SetSize(f.screen->first, f.screen->second);
    for (const eng::InputEvent& e : f.input) eng::InputFeed::Feed(e);
    return f.dt;
}

// Writes each entry through the setter of its own type. Keys that the store already has and the
// profile lacks are not removed.
void RestoreProfile(const std::vector<eng::StoredEntry>& profile) {
    for (const eng::StoredEntry& e : profile) {
        switch (e.type) {
            case eng::StoredEntry::Type::Int: eng::Prefs::SetInt(e.key, e.i); break;
            case eng::StoredEntry::Type::Float: eng::Prefs::SetFloat(e.key, e.f); break;
            case eng::StoredEntry::Type::Text: eng::Prefs::SetString(e.key, e.text); break;
        }
    }
}

}  // namespace app
