/*
 * Plays the demo scene from start to finish without any touch input: the panel presses its own
 * button, a video overlay opens and closes, one reward arrives and sparks fly and vanish. The
 * checks follow each other on one simulated time line, so changing one step moves all the later
 * ones.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Screen.h"
#include "engine/core/Statics.h"
#include "game/RegisterGame.h"
#include "game/services/NubrixAdManager.h"
#include "game/services/NubrixAdOverlay.h"
#include "game/services/ServiceConfig.h"
#include "game/ui/ButtonEffect.h"
#include "game/ui/FrameworkDemo.h"
#include "game/ui/UIManager.h"
#include "platform/headless/TestProcess.h"

namespace {

TEST(UIFrameworkDemo, PressAnimatesAsksForAVideoAndTheRewardArrives) {
    eng::TestProcess proc;
    eng::Statics::ResetAll();
    eng::Screen::SetSize(1080, 1920);
    game::RegisterGame();
    // Set before the scene loads, so that the 1.2 s stepped further down outlast the video.
    ServiceConfig::Get().videoSeconds = 1.0f;
    eng::SceneManager::LoadScene("FrameworkDemo");
    proc.StepFrames(1);
    ASSERT_NE(UIManager::Current, nullptr);
    eng::GameObject* panel = eng::GameObject::Find("Canvas/FrameworkDemoPanel");
    ASSERT_NE(panel, nullptr);
    auto* demo = panel->GetComponent<FrameworkDemoPanel>();
    ASSERT_NE(demo, nullptr);
    auto* button = panel->transform()->Find("VideoButton")->gameObject()->GetComponent<ButtonEffect>();
    ASSERT_NE(button, nullptr);

    proc.StepSeconds(1.05f);  // the demo presses its button
    EXPECT_NE(button->transform()->localScale().x, 1.0f);
    proc.StepSeconds(0.2f);
    ASSERT_NE(NubrixAdManager::Instance()->overlay(), nullptr);
    // While the overlay is open the reward must not have been given yet.
    EXPECT_EQ(demo->rewards, 0);
    proc.StepSeconds(1.2f);
    EXPECT_EQ(NubrixAdManager::Instance()->overlay(), nullptr);
    EXPECT_EQ(demo->rewards, 1);
    int sparks = 0;
    // Counts active children, so sparks switched off for reuse do not show up.
    for (eng::Transform* s : panel->transform()->Find("Sparks")->children()) sparks += s->gameObject()->activeSelf();
    EXPECT_EQ(sparks, 14);
    proc.StepSeconds(1.0f);  // back in their pool
    sparks = 0;
    for (eng::Transform* s : panel->transform()->Find("Sparks")->children()) sparks += s->gameObject()->activeSelf();
    EXPECT_EQ(sparks, 0);
    eng::Statics::ResetAll();
}

}  // namespace
