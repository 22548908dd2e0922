#pragma once
#include <functional>
#include <string>

#include "app/common/Options.h"
#include "app/common/StageRun.h"

namespace eng {
class InputScript;
}

namespace app {

struct Replay;

/// One stage's battle as both programs play it from the command line (--stage, --record,
/// --events; the simulator's --replay): the profile made ready, the events logged, the run
/// recorded or played back from a replay, and its summary line (with the events' fingerprint).
struct StagePlay {
    /// Gathers one frame's input (from the platform, or from the replay) and gives its delta time.
    std::function<float()> beginFrame;
    /// What follows the frame (the window draws it).
    std::function<void()> endFrame;
    /// The bot's fingers, when a bot plays.
    eng::InputScript* script = nullptr;
};

/// The result of Play: the run and, for a replay, whether it came out as recorded.
struct StagePlayResult {
    StageRunResult run;
    /// "" or why the process cannot play (bad stage, unwritable file): exit kExitUsage/kExitFailure.
    std::string error;
    int errorCode = 0;
    /// A replay that went another way than its recording says how.
    std::string mismatch;
};

/// Plays the stage run `options` asks for, in a process StartProcess has set up (RegisterAll
/// done, the scene not loaded yet). With `replay` the run is the one the replay holds: its profile
/// goes into the (empty) store, its clock, screen, frame times and input are played back, and the
/// bot stays off, since its fingers are in the input.
StagePlayResult PlayStageRun(const Options& options, const StagePlay& how, const Replay* replay = nullptr);

/// The summary line without what differs between two plays of the same run (its wall time).
std::string ComparableSummary(const std::string& summaryJson);

}  // namespace app
