#pragma once
#include <cstdint>
#include <string>

#include "engine/input/KeyCode.h"
#include "engine/math/Math.h"
#include "engine/util/Clock.h"
#include "platform/headless/TestProcess.h"

namespace eng {
class GameObject;
}

namespace app {

/// A game scenario for tests and the simulator: a fresh process (runtime, statics, a temporary
/// save store), the content and the game registered, a seeded generator, a fake clock, and a new
/// profile made by PlayerSystem::InitGameData from the shipped tables. Frames are 1/60 s; the
/// player acts only through the real input feed: taps where a UI object shows, the joystick as a
/// finger on the screen, keys.
///
///   app::Scenario game;
///   ASSERT_TRUE(game.LoadScene("1"));
///   game.Drag({270, 300}, {270, 420}, 30);                 // the joystick pushed up for half a second
///   ASSERT_TRUE(game.Tap("Canvas/GamePanel/PauseButton"));  // fails when something covers it
///   EXPECT_EQ(game.Text("Canvas/GamePanel/Wave"), "1/5");
/// Where the UI object at `path` shows its centre on the screen (pixels from the bottom-left):
/// false when there is no such UI object. What a player's finger aims at.
bool ScreenPointOfUi(const std::string& path, eng::Vector2& point);

class Scenario {
public:
    struct Options {
        uint32_t seed = 1;
        eng::DateTime now{2026, 6, 15, 12, 0, 0};
        std::string language = "en_US";
    };
    Scenario();
    explicit Scenario(const Options& options);
    ~Scenario();
    Scenario(const Scenario&) = delete;
    Scenario& operator=(const Scenario&) = delete;

    /// Loads the scene and steps the frame that builds it; false (and no frame) when none has that name.
    bool LoadScene(const std::string& name);
    /// Steps whole frames of 1/60 s.
    void Step(int frames = 1);
    /// Steps the frames that make up `seconds`.
    void StepSeconds(float seconds);

    struct TapResult {
        bool ok = false;
        std::string why;  // what went wrong when not ok
        explicit operator bool() const { return ok; }
    };
    /// Taps the active UI object at `path` (as GameObject::Find reads it) where it shows: the real
    /// event system is asked what lies at its centre on the screen, and the tap is refused when
    /// that is not the object or one of its children (something covers it), or, for an object
    /// that takes no pointer itself (a label on a button), the object's parent that takes it;
    /// otherwise a finger goes down there and up a frame later (two frames are stepped).
    TapResult Tap(const std::string& path);
    /// The screen point (pixels from the bottom-left) where the UI object at `path` shows its
    /// centre; false when there is no such UI object.
    bool ScreenPointOf(const std::string& path, eng::Vector2& point) const;
    /// The text of the label at `path`, or of the first label under it; "" when there is none.
    std::string Text(const std::string& path) const;

    /// A finger down at `from`, moved evenly to `to` over `frames` frames, lifted a frame later
    /// (the joystick, a swipe). Steps those frames.
    void Drag(eng::Vector2 from, eng::Vector2 to, int frames);
    /// A finger down at `at`, held for `frames` frames, lifted. Steps those frames.
    void Hold(eng::Vector2 at, int frames);
    /// A key held for `frames` frames, then released (WASD and the arrows steer). Steps those frames.
    void HoldKey(eng::KeyCode key, int frames);
    /// A key pressed and released (two frames).
    void Press(eng::KeyCode key);

    eng::TestProcess& Process() { return process_; }

private:
    static eng::TestProcess::Options ProcessOptions(const Options& o);
    eng::TestProcess process_;
};

}  // namespace app
