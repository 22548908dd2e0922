// The toast, and the one thing the game tells with it: progress cannot be saved right now.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/util/Paths.h"
#include "game/data/GlobalConfig.h"
#include "game/screens/ScreensFixture.h"
#include "game/screens/TipPanel.h"
#include "game/ui/UIManager.h"

using namespace eng;

namespace {
const std::string kTip = "Canvas/TipPanel";

/// Another program holding the save file's write lock: the store's writes fail until it lets go.
class FileLock {
public:
    explicit FileLock(const std::string& path) {
        sqlite3_open(path.c_str(), &db_);
        held_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~FileLock() { Release(); }
    bool held() const { return held_; }
    void Release() {
        if (held_) sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        held_ = false;
        if (db_) sqlite3_close(db_);
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
    bool held_ = false;
};

std::string ProfilePath() { return Paths::DataDir() + "/profile.db"; }
}  // namespace

class TipTest : public ScreensTest {
protected:
    /// Frames (with a little real time each, for the store's own thread) until `done`, at most 5 s.
    bool WaitFor(const std::function<bool()>& done) {
        for (int i = 0; i < 500; ++i) {
            if (done()) return true;
            game.Step(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return done();
    }
    int toasts = 0;
    void CountToasts() {
        const bool shown = Shown(kTip);
        if (shown && !wasShown_) ++toasts;
        wasShown_ = shown;
    }

private:
    bool wasShown_ = false;
};

// The message in white over half-black, fading over 102 frames whatever the frame time, then gone;
// it never takes a tap from the joystick or the buttons under it.
TEST_F(TipTest, AToastFadesOutOverOneHundredAndTwoFrames) {
    ASSERT_TRUE(EnterBattle("1"));
    game.Step(1);
    UIManager::ShowPanel<TipPanel>("Hello");
    EXPECT_EQ(game.Text(kTip + "/Text"), "Hello");
    EXPECT_FLOAT_EQ(Part<eng::Text>(kTip + "/Text")->color.a, 1.0f);
    Vector2 at;
    ASSERT_TRUE(game.ScreenPointOf(kTip + "/Text", at));
    GameObject* hit = EventSystem::current().Raycast(at).gameObject.get();
    EXPECT_TRUE(!hit || !hit->transform()->IsChildOf(GameObject::Find(kTip)->transform()));
    game.Step(51);
    EXPECT_NEAR(Part<eng::Text>(kTip + "/Text")->color.a, 0.5f, 0.01f);
    Time::SetTimeScale(0.25f);  // slow motion fades no slower
    game.Step(50);
    EXPECT_TRUE(Shown(kTip));
    game.Step(1);
    EXPECT_FALSE(Shown(kTip));
    Time::SetTimeScale(1);
}

// A save file that refuses writes: the player hears it once, in the scene being played, and again
// only after saving has worked in between.
TEST_F(TipTest, ProgressThatCannotBeSavedIsToldOnce) {
    ASSERT_TRUE(EnterBattle("1"));
    game.Step(1);
    FileLock lock(ProfilePath());
    ASSERT_TRUE(lock.held());
    PlayerSystem::SetGold(PlayerSystem::Gold + 1);
    ASSERT_TRUE(WaitFor([&] {
        CountToasts();
        return Shown(kTip);
    })) << "the store never reported the trouble";
    EXPECT_EQ(game.Text(kTip + "/Text"), GlobalConfig::GetLanguageText(SaveNotice::TextID));
    EXPECT_EQ(game.Text(kTip + "/Text"), "Progress can't be saved right now; the game keeps trying");
    for (int i = 0; i < 200; ++i) {
        if (i % 20 == 0) PlayerSystem::SetGold(PlayerSystem::Gold + 1);
        game.Step(1);
        CountToasts();
    }
    EXPECT_EQ(toasts, 1) << "still failing: told once";
    EXPECT_EQ(Prefs::Status(), SaveStatus::Retrying);

    lock.Release();
    ASSERT_TRUE(WaitFor([] { return Prefs::Status() == SaveStatus::Saved; }));
    EXPECT_EQ(PlayerSystem::GetGold(), PlayerSystem::Gold) << "nothing was lost";
    FileLock again(ProfilePath());
    ASSERT_TRUE(again.held());
    PlayerSystem::SetGold(PlayerSystem::Gold + 1);
    ASSERT_TRUE(WaitFor([&] {
        CountToasts();
        return toasts == 2;
    })) << "a new failure is news again";
}

// Trouble found where no screen can show it waits for the next scene that can.
TEST_F(TipTest, TroubleFoundBetweenScreensIsToldInTheNextScene) {
    // a scene without a panel registry, as a loading scene would be
    if (!SceneManager::HasScene("Between")) SceneManager::RegisterBuilder("Between", [] {});
    SceneManager::LoadScene("Between");
    game.Step(1);
    FileLock lock(ProfilePath());
    ASSERT_TRUE(lock.held());
    PlayerSystem::SetGold(PlayerSystem::Gold + 1);
    ASSERT_TRUE(WaitFor([] { return Prefs::Status() == SaveStatus::Retrying; }));
    game.Step(10);
    ASSERT_TRUE(game.LoadScene("1"));
    game.Step(2);
    EXPECT_TRUE(Shown(kTip));
}

// A save file that cannot be opened at all: the run keeps its progress in memory only, and the
// player hears so in the first scene that can show it.
TEST_F(TipTest, AStoreThatCouldNotBeOpenedIsToldInTheFirstScene) {
    const std::string blocker = Paths::DataDir() + "/not-a-folder";
    std::ofstream(blocker) << "x";
    Prefs::Open(blocker + "/profile.db");  // the game's start, with no place to save in
    ASSERT_EQ(Prefs::Status(), SaveStatus::NotKept);
    ASSERT_TRUE(EnterBattle("1"));
    game.Step(2);
    EXPECT_TRUE(Shown(kTip));
    EXPECT_EQ(game.Text(kTip + "/Text"), GlobalConfig::GetLanguageText(SaveNotice::TextID));
}
