#pragma once

/// One switch back to a fresh process for the game's static state: events without listeners,
/// empty tables, the profile's working copy and run flags at their first-use values.
/// Static classes of later layers add their own reset with AddReset.
class GameStatics {
public:
    static void ResetAll();
    /// Adds a reset that ResetAll runs after the data layer's own (each function once).
    static void AddReset(void (*reset)());
};
