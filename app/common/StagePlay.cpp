/*
 * Plays one stage battle, live or from a replay, and holds a replay against its recording.
 * PlayStageRun first settles what the game will start from: for a replay the recorded language,
 * clock, screen and profile, for a recording a header that notes them. Only then are the game data
 * loaded, the options checked against the tables and RunStage given a callback that moves the game
 * on by one frame. After the run the event log's fingerprint goes into the result, and the
 * recording is closed with it or the replay compared by it.
 */
#include "app/common/StagePlay.h"

#include <nlohmann/json.hpp>

#include "app/common/Events.h"
#include "app/common/Replay.h"
#include "engine/core/Runtime.h"
#include "engine/render/Screen.h"
#include "engine/store/KeyValueStore.h"
#include "engine/util/Locale.h"
#include "game/data/GlobalConfig.h"
#include "game/data/PlayerSystem.h"
#include "platform/headless/InputScript.h"

namespace app {

// Parsing is told not to throw, so text that is no JSON object comes back as it was and is
// compared letter by letter. The rest is written out anew with sorted keys:
// {"waves":5,"wall_seconds":2.1,"kills":9} becomes {"kills":9,"waves":5}.
std::string ComparableSummary(const std::string& summaryJson) {
    nlohmann::json j = nlohmann::json::parse(summaryJson, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return summaryJson;
    j.erase("wall_seconds");
    return j.dump();
}

StagePlayResult PlayStageRun(const Options& given, const StagePlay& how, const Replay* replay) {
    StagePlayResult out;
    Options o = given;
    ReplayRecorder recorder;
    if (replay) {
        const ReplayHeader& h = replay->header;
        o.stage = h.stage;
        o.bot = false;
        o.maxSeconds = h.maxSeconds;
        o.weapon = h.weapon;
        o.noRobots = h.noRobots;
        o.seed = h.seed;
        PlayerSystem::IsOpenGmTools = h.dev;
        eng::Locale::SetOverride(h.lang.empty() ? "C" : h.lang);
        eng::Clock::SetFake(h.clock);
        eng::Screen::SetSize(h.width, h.height);
        eng::Screen::SetDpi(h.dpi);
        // Has to come before InitGameData below, which would otherwise start from the store as it
        // is and not from the recorded profile.
        RestoreProfile(h.profile);
    } else if (!o.record.empty()) {
        ReplayHeader h;
        h.seed = o.seed.value_or(0);
        h.stage = o.stage;
        h.bot = o.bot;
        // The same fallback as for the run below, so the header holds the limit that was really in
        // force and a replay stops at the same one.
        h.maxSeconds = o.maxSeconds > 0 ? o.maxSeconds : 600;
        h.weapon = o.weapon;
        h.noRobots = o.noRobots;
        h.dev = o.dev;
        h.lang = eng::Locale::Name();  // what this machine said, so another one replays in it too
        h.clock = ReplayRecorder::ReadWallClock();
        h.width = eng::Screen::width();
        h.height = eng::Screen::height();
        h.dpi = eng::Screen::dpi();
        h.profile = eng::Prefs::Get().Entries();  // before the game reads or writes it
        std::string error;
        if (!recorder.Open(o.record, h, error)) {
            out.error = error;
            out.errorCode = kExitFailure;
            return out;
        }
    }

    PlayerSystem::InitGameData();
    // A stage or weapon the tables lack is the caller's mistake, hence kExitUsage; files that
    // cannot be written give kExitFailure.
    if (!GlobalConfig::GetStageReference(o.stage)) {
        out.error = "--stage " + std::to_string(o.stage) + ": the stage table has no such stage";
        out.errorCode = kExitUsage;
        return out;
    }
    if (o.weapon > 0) {
        if (!GlobalConfig::GetWeaponReference(o.weapon)) {
            out.error = "--weapon " + std::to_string(o.weapon) + ": the weapon table has no such weapon";
            out.errorCode = kExitUsage;
            return out;
        }
        // as the lobby leaves a profile that has the weapon and holds it
        PlayerSystem::SetWeapon(o.weapon, true);
        PlayerSystem::SetWeaponID(o.weapon);
    }
    if (o.noRobots) {
        PlayerSystem::SetIsPlayerConfig(true);
        PlayerSystem::SetIsRobotConfig(true);
    }

    // Made even when no events file is asked for, since the fingerprint is taken from it in either
    // case.
    EventLog log(o.events);
    if (!log.ok()) {
        out.error = log.error();
        out.errorCode = kExitFailure;
        return out;
    }
    std::optional<ReplayPlayer> player;
    if (replay) player.emplace(*replay);

    StageRunOptions run;
    run.stage = o.stage;
    run.bot = o.bot;
    run.maxSeconds = o.maxSeconds > 0 ? o.maxSeconds : 600;
    run.seed = o.seed.value_or(0);
    eng::InputScript spare;
    eng::InputScript& script = how.script ? *how.script : spare;
    // A replay takes its delta times from the player and never calls how.beginFrame; a live run
    // calls it unchecked, so it must be set. The recorder gets the frame before the runtime runs
    // it. endFrame may be left empty.
    out.run = RunStage(run, script, [&] {
        const float dt = player ? player->Next() : how.beginFrame();
        if (!replay && !o.record.empty()) recorder.Frame(dt);
        eng::Runtime::Get().Frame(dt);
        if (how.endFrame) how.endFrame();
    });
    // Flushed before ok() is asked, so a late write error still counts. The fingerprint must be in
    // out.run before Json() is called below, because the summary carries it.
    log.Flush();
    out.run.eventsSha256 = log.Sha256Hex();
    if (!log.ok()) {
        out.error = log.error();
        out.errorCode = kExitFailure;
    }
    if (out.run.result == "error") return out;

    if (!replay && !o.record.empty()) {
        std::string error;
        if (!recorder.Finish({recorder.frames(), out.run.Json(), out.run.eventsSha256}, error)) {
            out.error = error;
            out.errorCode = kExitFailure;
        }
    }
    // The first difference found is the one reported, from the coarsest to the finest: with 1200
    // frames recorded and 1180 played, the message names the frames and the events are not
    // compared.
    if (replay) {
        if (!replay->end) {
            out.mismatch = "the recording has no end line (it stopped early): nothing to compare with";
        } else if (player->overrun() > 0 || player->played() != replay->end->frames) {
            out.mismatch = "the replay took " + std::to_string(player->played()) + " frames, the recording " +
                           std::to_string(replay->end->frames);
        } else if (replay->end->eventsSha256 != out.run.eventsSha256) {
            out.mismatch = "the events differ: recorded " + replay->end->eventsSha256 + ", replayed " + out.run.eventsSha256;
        } else if (ComparableSummary(replay->end->summary) != ComparableSummary(out.run.Json())) {
            out.mismatch = "the summary differs: recorded " + replay->end->summary;
        }
    }
    return out;
}

}  // namespace app
