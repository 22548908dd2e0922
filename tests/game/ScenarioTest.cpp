// The scenario fixture itself: what a fresh game holds, and input that reaches the game only the
// way a player's would.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/util/Random.h"
#include "game/data/GlobalConfig.h"
#include "game/data/PlayerSystem.h"
#include "game/ScenarioFixture.h"

using namespace eng;

namespace {
// Creates a UI object of a fixed size with an Image, which gives taps something to hit.
GameObject* Box(const char* name, Transform* parent, Vector2 size) {
    GameObject* g = GameObject::Create(name, parent);
    RectTransform::Require(g)->SetSizeDelta(size);
    g->AddComponent<Image>();
    return g;
}

/// What the player's input looks like from inside the game, frame by frame.
struct InputWatcher : Component {
    std::vector<TouchPhase> phases;
    std::vector<float> forward;
    // Adds a phase only in frames with a touch but a forward value in every frame, so indexes in
    // forward count frames and those in phases don't.
    void Update() override {
        if (Input::touchCount() > 0) phases.push_back(Input::GetTouch(0).phase);
        forward.push_back(Input::GetMoveAxis().y);
    }
};
}  // namespace

TEST_F(ScenarioTest, AFreshGameHasANewProfileFromTheShippedTables) {
    EXPECT_TRUE(PlayerSystem::IsInitGameData);
    EXPECT_EQ(PlayerSystem::Stage, 1);
    EXPECT_EQ(PlayerSystem::EnergyLevel, 1);
    EXPECT_EQ(PlayerSystem::Gold, 0);
    EXPECT_NE(GlobalConfig::GetStageReference(1), nullptr);
    // Has to be the first draw of this test: the second scenario seeds the shared generator anew,
    // and its first draw is compared with this one.
    const int first = Random::Range(0, 1000000);
    app::Scenario again;  // the same seed draws the same numbers
    EXPECT_EQ(Random::Range(0, 1000000), first);
}

TEST_F(ScenarioTest, LoadsAScenesAndStepsSixtiethsOfASecond) {
    ASSERT_TRUE(game.LoadScene("1"));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "1");
    const int64_t frame = Time::frameCount();
    const double t = Time::time();
    // Sixty steps of 1/60 s make one second; the tolerance below allows for rounding in the sum.
    game.Step(60);
    EXPECT_EQ(Time::frameCount(), frame + 60);
    EXPECT_NEAR(Time::time() - t, 1.0, 1e-4);
    // A failed load reports false and leaves the current scene active.
    EXPECT_FALSE(game.LoadScene("Nowhere"));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "1");
}

TEST_F(ScenarioTest, ATapReachesTheObjectWhereItShowsOrSaysWhatCoversIt) {
    // Fixes the screen size so that the tap coordinates below can be worked out.
    Screen::SetSize(1080, 1920);
    GameObject* canvas = GameObject::Create("Canvas");
    RectTransform::Require(canvas);
    canvas->AddComponent<Canvas>();
    GameObject* play = Box("Play", canvas->transform(), {300, 120});
    RectTransform::Of(play)->SetAnchoredPosition({0, -400});
    int clicks = 0;
    play->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    GameObject* label = GameObject::Create("Label", play->transform());
    RectTransform::Require(label);
    label->AddComponent<eng::Text>()->SetText("PLAY");
    // The label takes no hits itself, so a tap aimed at it ends at the button.
    label->GetComponent<eng::Text>()->raycastTarget = false;
    // Added after Play under the same parent, so it lies above it.
    GameObject* cover = Box("Cover", canvas->transform(), {1080, 1920});  // a full-screen panel on top
    game.Step(1);

    EXPECT_EQ(game.Text("Canvas/Play"), "PLAY");
    Vector2 at;
    ASSERT_TRUE(game.ScreenPointOf("Canvas/Play", at));
    // The button sits 400 below the middle of a 1080 x 1920 screen: x = 1080 / 2 = 540, y = 1920 /
    // 2 - 400 = 560.
    EXPECT_NEAR(at.x, 540, 0.5f);
    EXPECT_NEAR(at.y, 560, 0.5f);

    // Calls game.Tap and not the fixture's Tap, because the refusal is expected here and its
    // reason is compared word for word.
    app::Scenario::TapResult r = game.Tap("Canvas/Play");
    EXPECT_FALSE(r);
    EXPECT_EQ(r.why, "a tap on \"Canvas/Play\" at (540, 560) reaches \"Canvas/Cover\", which covers it");
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(game.Tap("Canvas/Missing"));

    cover->SetActive(false);
    EXPECT_TRUE(Tap("Canvas/Play"));
    EXPECT_EQ(clicks, 1) << "through the real event system";
    EXPECT_TRUE(Tap("Canvas/Play/Label")) << "a label inside the button still reaches it";
    EXPECT_EQ(clicks, 2);
}

TEST_F(ScenarioTest, TheJoystickAndKeysGoThroughTheInputFeed) {
    auto* watch = GameObject::Create("Watcher")->AddComponent<InputWatcher>();
    game.Step(1);
    game.Drag({270, 300}, {270, 420}, 10);
    // Guards the index below and makes sure that the first, second and last phases are different
    // entries.
    ASSERT_GE(watch->phases.size(), 3u);
    EXPECT_EQ(watch->phases.front(), TouchPhase::Began);
    EXPECT_EQ(watch->phases[1], TouchPhase::Moved);
    EXPECT_EQ(watch->phases.back(), TouchPhase::Ended);
    // The drag filled this list too; emptied, its indexes count from the key press.
    watch->forward.clear();
    game.HoldKey(KeyCode::W, 5);
    // One frame past the five held ones, so that the last entry shows the key released.
    game.Step(1);
    ASSERT_GE(watch->forward.size(), 6u);
    EXPECT_FLOAT_EQ(watch->forward[2], 1.0f) << "held: forward";
    EXPECT_FLOAT_EQ(watch->forward.back(), 0.0f) << "released";
}
