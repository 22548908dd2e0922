#pragma once
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/store/KeyValueStore.h"
#include "engine/util/Clock.h"

namespace app {

/// What a replay starts from: how the battle was asked for, the profile as it was before the game
/// touched it, the wall clock then and the screen.
struct ReplayHeader {
    static constexpr int kVersion = 1;
    int version = kVersion;
    uint32_t seed = 0;
    int stage = 0;
    /// Whether the bot played: its fingers are in the input like a player's, so a replay never runs it.
    bool bot = false;
    double maxSeconds = 600;
    int weapon = 0;
    bool noRobots = false;
    bool dev = false;
    std::string lang;
    eng::DateTime clock;
    int width = 1080, height = 1920;
    float dpi = 160;
    std::vector<eng::StoredEntry> profile;
};

/// One frame as it was stepped: its delta time, the input fed before it, and the clock and the
/// screen when they changed.
struct ReplayFrame {
    float dt = 0;
    std::optional<eng::DateTime> clock;
    std::optional<std::pair<int, int>> screen;
    std::vector<eng::InputEvent> input;
};

/// How the recorded run ended, written last.
struct ReplayEnd {
    long frames = 0;
    std::string summary;  // the stage-run summary line
    std::string eventsSha256;
};

/// Writes a replay: a header line, one line per frame, an end line (JSON lines).
/// While it is open every input event fed is kept for the next frame, and the wall clock is read
/// once a frame and held (the fake clock) so the whole frame sees the one reading the file keeps.
class ReplayRecorder {
public:
    ~ReplayRecorder();
    /// Opens `path`, writes the header, pins the clock at header.clock and starts listening to input.
    bool Open(const std::string& path, const ReplayHeader& header, std::string& error);
    /// Call right before a frame is stepped with `dt`, once its input has been fed.
    void Frame(float dt);
    /// Writes the end line and closes; false when the file could not be written completely.
    bool Finish(const ReplayEnd& end, std::string& error);
    long frames() const { return frames_; }

    /// The real wall clock now (the fake one is set aside for the reading).
    static eng::DateTime ReadWallClock();

private:
    void Line(const std::string& text);
    std::FILE* file_ = nullptr;
    bool failed_ = false;
    std::vector<eng::InputEvent> pending_;
    eng::DateTime clock_;
    int width_ = 0, height_ = 0;
    long frames_ = 0;
};

/// A replay read back whole.
struct Replay {
    ReplayHeader header;
    std::vector<ReplayFrame> frames;
    std::optional<ReplayEnd> end;  // none when the recording stopped before its end (a crash)
};

/// Reads a replay; false with one line in `error` for a file that is not one (or of another version).
bool ReadReplay(const std::string& path, Replay& out, std::string& error);

/// Plays a replay's frames back: each Next() feeds the frame's input, sets the clock and the screen,
/// and gives its delta time. Past the last frame it gives 1/60 s with no input and counts the overrun.
class ReplayPlayer {
public:
    explicit ReplayPlayer(const Replay& replay) : replay_(replay) {}
    float Next();
    long played() const { return played_; }
    /// Frames asked for beyond the recording: the replay went another way than the run.
    long overrun() const { return overrun_; }

private:
    const Replay& replay_;
    long played_ = 0;
    long overrun_ = 0;
};

/// The profile a replay starts from, written into the process's store (which should be empty).
void RestoreProfile(const std::vector<eng::StoredEntry>& profile);

}  // namespace app
