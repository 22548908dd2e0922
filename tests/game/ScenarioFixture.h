#pragma once
#include <gtest/gtest.h>

#include <string>

#include "app/common/Scenario.h"

/// A scenario test starts from a fresh game (app::Scenario: a new profile, content and game types
/// registered, a seeded generator, a fake clock) and acts through the real input:
///   TEST_F(ScenarioTest, ...) { ASSERT_TRUE(game.LoadScene("1")); ASSERT_TRUE(Tap("Canvas/GamePanel/Pause")); }
class ScenarioTest : public ::testing::Test {
protected:
    ScenarioTest() = default;
    /// A game started with other options (a language, a seed); a parameterised fixture passes
    /// them from its constructor, where GetParam() is already known.
    explicit ScenarioTest(const app::Scenario::Options& options) : game(options) {}

    /// game.Tap with what went wrong in the failure message.
    ::testing::AssertionResult Tap(const std::string& path) {
        app::Scenario::TapResult r = game.Tap(path);
        if (r) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << r.why;
    }

    app::Scenario game;
};
