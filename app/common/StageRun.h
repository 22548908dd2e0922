#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace eng {
class InputScript;
}

namespace app {

/// One stage's battle, played on the profile of the running process (robots, waves, the settlement
/// and everything else as in the game).
struct StageRunOptions {
    int stage = 1;
    /// The bot plays the hero (BattleBot); without it nobody touches the screen: the hero stands
    /// where it spawned and attacks what comes into range. Either way a buff screen (the
    /// developer's switch) is played: the first window's card, then skip.
    bool bot = false;
    /// Game seconds after which the run stops undecided.
    double maxSeconds = 600;
    /// The generator is seeded with it as the battle begins, and it is reported with the result.
    uint32_t seed = 0;
};

struct StageRunResult {
    int stage = 0;
    /// "victory", "defeat" or "timeout"; "error" when the battle could not start (see `error`).
    std::string result;
    /// Game seconds from the battle's first frame to the moment the result was known: the victory,
    /// the hero's last fall, or the time limit.
    double gameSeconds = 0;
    double wallSeconds = 0;
    /// Waves sent.
    int waves = 0;
    /// Monsters that died, whoever struck them down.
    int kills = 0;
    float heroHp = 0;
    int deaths = 0;
    /// Damage the hero's hits carried (weapons and skill).
    long long damageDealt = 0;
    /// Health the hero lost.
    long long damageTaken = 0;
    uint32_t seed = 0;
    /// The fingerprint of the game's events over the run (app::EventLog), when one was kept.
    std::string eventsSha256;
    std::string error;

    /// One JSON line: {"stage":N,"result":...,"game_seconds":..,"wall_seconds":..,"waves":..,"kills":..,
    /// "hero_hp":..,"deaths":..,"damage_dealt":..,"damage_taken":..,"seed":S[,"events_sha256":"..."]}
    std::string Json() const;
};

/// Plays the battle until it is over: after a victory once the settlement has stored its rewards
/// (or 6.5 s after it, when no settlement comes), after a death once the hero is down for good
/// (the revive screen's countdown has sent the game back to the lobby, or 11 s without a revive),
/// or at the time limit. `stepFrame` runs one 1/60 s frame; `script` is the input the bot uses.
StageRunResult RunStage(const StageRunOptions& options, eng::InputScript& script, const std::function<void()>& stepFrame);

}  // namespace app
