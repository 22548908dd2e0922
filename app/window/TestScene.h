#pragma once
// Scenes the window brings along until the game's own exist: "Test" (one of everything the
// renderer draws, used by the smoke test) and "Bench" (the load of a battle frame).

namespace testscene {

/// A region of the picture, as fractions of its width and height from the top-left corner.
struct Region {
    const char* what;
    float x0, y0, x1, y1;
};

// Where the "Test" scene puts each thing on a portrait screen (any size of that shape).
inline constexpr Region kEnglish{"English text", 0.05f, 0.035f, 0.95f, 0.095f};
inline constexpr Region kChinese{"Chinese text", 0.05f, 0.105f, 0.95f, 0.165f};
inline constexpr Region kMesh{"lit mesh", 0.08f, 0.45f, 0.40f, 0.62f};
inline constexpr Region kParticles{"particle burst", 0.56f, 0.24f, 0.94f, 0.44f};
inline constexpr Region kImage{"image", 0.30f, 0.82f, 0.70f, 0.93f};

inline constexpr const char* kEnglishLine = "Bowblade: hunters, robots and monsters";
inline constexpr const char* kChineseLine = "猎人、机器人和怪物";

/// Registers the builders "Test" and "Bench".
void Register();

}  // namespace testscene
