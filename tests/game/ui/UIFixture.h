/*
 * Sets up the smallest scene in which panels can be shown: a canvas with a scaler and the panel
 * manager on it, after a reset of the statics. Tests register templates by path and let the
 * manager create panels from them.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Vibrator.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Log.h"
#include "engine/core/Statics.h"
#include "game/data/PlayerSystem.h"
#include "game/ui/UIManager.h"
#include "platform/headless/TestProcess.h"

/// A scene with a UI root "Canvas" (1080 x 1920, the reference size, so canvas units are pixels)
/// carrying the panel registry.
class UITest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Statics::ResetAll();
        PlayerSystem::IsAudio = true;
        PlayerSystem::IsVibrate = true;
        eng::SilentVibrator::Instance().Clear();
        eng::Screen::SetSize(1080, 1920);
        canvas = eng::GameObject::Create("Canvas");
        eng::RectTransform::Require(canvas);
        canvas->AddComponent<eng::Canvas>();
        canvas->AddComponent<eng::CanvasScaler>();
        manager = canvas->AddComponent<UIManager>();
        // Cleared last, so that messages from building the scene do not count in a test.
        eng::Log::ClearRecent();
    }
    void TearDown() override { eng::Statics::ResetAll(); }

    static void Template(const std::string& path, const std::string& json) {
        std::string err;
        auto p = eng::ParsePrefab(json, path, "<" + path + ">", &err);
        // A failed assertion leaves just this helper; the calling test runs on without the
        // template.
        ASSERT_TRUE(p) << err;
        eng::Resources::Register<eng::Prefab>(path, p);
    }

    eng::TestProcess proc;
    // Both belong to the scene, so a test that destroys them must not use these pointers
    // afterwards.
    eng::GameObject* canvas = nullptr;
    UIManager* manager = nullptr;
};
