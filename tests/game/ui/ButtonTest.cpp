/*
 * Drives buttons, list-item click handlers and the held-tint listener with scripted touches and
 * checks what comes of each press. A test builds a button under the fixture's canvas, queues
 * touches in the platform script and then steps frames, since a queued touch does nothing until
 * frames run. A frame is 1/60 s of simulated time, so the number of frames stepped decides which
 * moment of an animation or cool-down a check sees.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/data/Define.h"
#include "game/ui/ButtonEffect.h"
#include "game/ui/EventTriggerListener.h"
#include "game/ui/UGUIClickHandler.h"
#include "game/ui/UIFixture.h"

namespace {

class Buttons : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // Registered after the base set-up, which resets the statics, so that the reset cannot
        // come between the clip and the test.
        eng::Resources::Register<eng::AudioClip>("Audios/Button", eng::AudioClip::Silence("Button", 0.2f));
    }
    /// A 200 x 100 button in the middle of the screen (canvas units are pixels here).
    eng::GameObject* MakeButton(const std::string& name) {
        eng::GameObject* go = eng::GameObject::Create(name, canvas->transform());
        eng::RectTransform* rt = eng::RectTransform::Require(go);
        rt->SetSizeDelta({200, 100});
        go->AddComponent<eng::Image>();
        return go;
    }
    // Half of 1080 x 1920. A button made above covers x 440 to 640 and y 910 to 1010, so this
    // point is well inside it.
    static constexpr eng::Vector2 kCentre{540, 960};
    // Counts the children of the audio manager named after the clip, one for each sound started;
    // with no manager yet the answer is 0.
    int ButtonSounds() {
        int n = 0;
        if (AudioManager::Instance)
            for (eng::Transform* c : AudioManager::Instance->transform()->children()) n += c->gameObject()->name() == "Button";
        return n;
    }
    void Tap(eng::Vector2 at = kCentre) {
        proc.Platform().Script().Tap(0, at);
        // Two frames, so that both the press and the release have been handled when the caller
        // checks the result.
        proc.StepFrames(2);
    }
};

struct ClickCase {
    bool vibrate;
    bool audio;
    int sounds;
    // The expected requests to the vibrator, in order; empty when none may be made.
    std::vector<int> vibrations;
};
class ButtonClick : public Buttons, public ::testing::WithParamInterface<ClickCase> {};

// The switches govern sound and vibration independently, while the action and the click lock
// follow in every case.
TEST_P(ButtonClick, PlaysTheSoundVibratesByTheSwitchAndRunsTheAction) {
    PlayerSystem::IsVibrate = GetParam().vibrate;
    PlayerSystem::IsAudio = GetParam().audio;
    auto* b = MakeButton("UpgradeButton")->AddComponent<ButtonEffect>();
    int clicks = 0;
    b->AddListener([&] { ++clicks; }, false);
    proc.StepFrames(1);
    Tap();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(b->isClick);
    EXPECT_EQ(ButtonSounds(), GetParam().sounds);
    EXPECT_EQ(eng::SilentVibrator::Instance().requests(), GetParam().vibrations);
}

// Both on, then vibration off, then audio off: each switch is seen to silence its own output and
// leave the other alone.
INSTANTIATE_TEST_SUITE_P(Switches, ButtonClick,
                         ::testing::Values(ClickCase{true, true, 1, {Define::VibrateOnceTime}}, ClickCase{false, true, 1, {}},
                                           ClickCase{true, false, 0, {Define::VibrateOnceTime}}));

// AddListener replaces both the action and the effect flag. Two taps give 2, 2; if listeners piled
// up the list would be 1, 2, 1, 2.
TEST_F(Buttons, SecondListenerReplacesTheFirst) {
    auto* b = MakeButton("Button")->AddComponent<ButtonEffect>();
    std::vector<int> ran;
    b->AddListener([&] { ran.push_back(1); }, true);
    b->AddListener([&] { ran.push_back(2); }, false);
    proc.StepFrames(1);
    Tap();
    Tap();
    EXPECT_EQ(ran, (std::vector<int>{2, 2}));
    EXPECT_FALSE(b->isShowButtonEffect);
}

TEST_F(Buttons, EffectOffPressesWithoutAnimation) {
    auto* b = MakeButton("Button")->AddComponent<ButtonEffect>();
    b->AddListener([] {}, false);
    proc.StepFrames(1);
    proc.Platform().Script().Down(0, kCentre);
    // As long as the first squash step of an animated button, so an animation started by mistake
    // would show in the scale. The finger stays down throughout.
    proc.StepFrames(6);
    EXPECT_FALSE(eng::DOTween::IsTweening(b->transform()));
    EXPECT_EQ(b->transform()->localScale(), eng::Vector3(1, 1, 1));
}

// Follows the press animation step by step: after 6 frames x is 1.1 and y 0.9, after 12 frames the
// two have swapped, and within another 0.15 s both are back at exactly 1 and the tween is gone.
TEST_F(Buttons, EffectOnSquashesAndStretchesBackToRest) {
    auto* b = MakeButton("Button")->AddComponent<ButtonEffect>();
    b->AddListener([] {}, true);
    proc.StepFrames(1);
    proc.Platform().Script().Down(0, kCentre);
    proc.StepFrames(1);  // pressed this frame
    EXPECT_TRUE(eng::DOTween::IsTweening(b->transform()));
    proc.StepFrames(5);  // 0.1 s with the press frame: the first step ends wide and low
    eng::Vector3 s = b->transform()->localScale();
    EXPECT_NEAR(s.x, 1.1f, 0.02f);
    EXPECT_NEAR(s.y, 0.9f, 0.02f);
    proc.StepFrames(6);  // then narrow and tall
    s = b->transform()->localScale();
    EXPECT_NEAR(s.x, 0.9f, 0.02f);
    EXPECT_NEAR(s.y, 1.1f, 0.02f);
    proc.StepSeconds(0.15f);
    EXPECT_FALSE(eng::DOTween::IsTweening(b->transform()));
    s = b->transform()->localScale();
    EXPECT_FLOAT_EQ(s.x, 1.0f);
    EXPECT_FLOAT_EQ(s.y, 1.0f);
}

// The object's name selects the longer animation. The ready flag drops on the press and returns
// when the animation ends at 0.45 s, so the checks sit on either side: one frame plus 0.3 s is
// about 0.32 s, and 0.2 s more is about 0.52 s.
TEST_F(Buttons, PlayButtonRunsTheLongVariantAndEndsReadyAgain) {
    auto* b = MakeButton(ButtonEffect::PlayButtonName)->AddComponent<ButtonEffect>();
    b->AddListener([] {}, true);
    proc.StepFrames(1);
    EXPECT_TRUE(b->isCanPlayButtonScale);
    EXPECT_TRUE(b->isPlayButtonScale);
    // Any value other than 0 will do; it shows that the time is cleared at the end of the
    // animation and not at the press.
    PlayerSystem::PlayButtonTime = 4.5f;
    proc.Platform().Script().Down(0, kCentre);
    proc.StepFrames(1);
    EXPECT_FALSE(b->isPlayButtonScale);
    proc.StepSeconds(0.3f);
    EXPECT_FALSE(b->isPlayButtonScale);  // 0.45 s in all
    EXPECT_EQ(PlayerSystem::PlayButtonTime, 4.5f);
    proc.StepSeconds(0.2f);
    EXPECT_TRUE(b->isPlayButtonScale);
    EXPECT_EQ(PlayerSystem::PlayButtonTime, 0.0f);
    EXPECT_EQ(b->transform()->localScale(), eng::Vector3(1, 1, 1));
}

TEST_F(Buttons, ClickTimerLetsGoAfterItsGap) {
    auto* b = MakeButton("Button")->AddComponent<ButtonEffect>();
    proc.StepFrames(1);
    Tap();
    EXPECT_TRUE(b->isClick);
    // Together with the two frames of the tap this is about 1.73 s, just short of the 1.8 s at
    // which the lock opens.
    proc.StepSeconds(1.7f);
    EXPECT_TRUE(b->isClick);
    proc.StepSeconds(0.2f);  // 1.8 s after the first click, since the timer starts at 0.2
    EXPECT_FALSE(b->isClick);
    EXPECT_EQ(b->gapTime, 0.0f);
    EXPECT_TRUE(b->interactable());
}

TEST_F(Buttons, ControlNeverTintsItselfAndDisablingStopsTheAnimation) {
    auto* b = MakeButton("Button")->AddComponent<ButtonEffect>();
    b->AddListener([] {}, true);
    proc.StepFrames(1);
    // A white pressed colour multiplies to no change, and a zero fade leaves no transition, so the
    // built-in tint stays out of the way of the scale effect.
    EXPECT_EQ(b->colors.pressedColor, eng::Color::White());
    EXPECT_EQ(b->colors.fadeDuration, 0.0f);
    proc.Platform().Script().Down(0, kCentre);
    proc.StepFrames(2);
    // Hidden in mid-animation. The tween has to be gone at once, as no frame is stepped before the
    // check.
    b->gameObject()->SetActive(false);
    EXPECT_FALSE(eng::DOTween::IsTweening(b->transform()));
    b->gameObject()->SetActive(true);
    EXPECT_TRUE(b->interactable());
}

// ---------------------------------------------------------------- list-item clicks

TEST_F(Buttons, ClickHandlerCoolsDownAfterAClick) {
    eng::GameObject* item = MakeButton("Item");
    // SetCDTime returns the handler, so calls can be chained. It takes seconds and keeps
    // milliseconds: 0.5 becomes 500.
    UGUIClickHandler* h = UGUIClickHandler::Get(item, "ignored")->SetCDTime(0.5f);
    EXPECT_EQ(h, UGUIClickHandler::Get(item->transform()));
    EXPECT_EQ(h->m_iCDTime, 500u);
    int clicks = 0;
    h->onPointerClick.Add([&clicks](eng::GameObject*, eng::PointerEventData*) { ++clicks; });
    Tap();
    Tap();  // within the cool-down
    EXPECT_EQ(clicks, 1);
    proc.StepSeconds(0.5f);
    Tap();
    EXPECT_EQ(clicks, 2);

    h->SetCDTime(0);
    // Outlasts the half-second cool-down still running from the last click. With the time at 0
    // each of the next three taps counts, taking 2 to 5.
    proc.StepSeconds(0.6f);
    Tap();
    Tap();
    Tap();
    EXPECT_EQ(clicks, 5);
}

TEST_F(Buttons, ClickHandlerWithoutCallbacksSaysSoAndTwoFingersDoNothing) {
    eng::GameObject* item = MakeButton("Item");
    UGUIClickHandler* h = UGUIClickHandler::Get(item)->SetCDTime(0);
    // A click that finds no callback is reported in the log instead of passing silently.
    Tap();
    EXPECT_TRUE(eng::Log::Contains("系统暂未开放"));

    int clicks = 0;
    h->onPointerClick.Add([&clicks](eng::GameObject*, eng::PointerEventData*) { ++clicks; });
    eng::Input::SetMultiTouchEnabled(true);
    // Finger 1 rests away from the button for the whole time that finger 0 presses and releases
    // it, so the release comes with two fingers down and is not taken as a click.
    proc.Platform().Script().Down(1, {100, 100}).Down(0, kCentre).Wait().Up(0, kCentre).Wait().Up(1, {100, 100});
    proc.StepFrames(4);
    EXPECT_EQ(clicks, 0);
    eng::Input::SetMultiTouchEnabled(false);

    // Removal disables the handler at once but frees it later. A lookup in between must therefore
    // make a new handler and not hand back the dying one; after one frame just the new one is
    // left.
    h->RemoveAllHandler(true);
    EXPECT_FALSE(h->isActiveAndEnabled()) << "no more clicks from now on";
    EXPECT_NE(UGUIClickHandler::Get(item), h) << "a new one is made for whoever asks";
    proc.StepFrames(1);
    EXPECT_EQ(item->GetComponents<UGUIClickHandler>().size(), 1u);
}

// Removing the handler from its own click used to free it while the click still read it; and an
// item hidden during its cool-down never clicked again.
TEST_F(Buttons, ClickHandlerSurvivesItsOwnRemovalAndCoolsDownWhileHidden) {
    eng::GameObject* item = MakeButton("Item");
    UGUIClickHandler* h = UGUIClickHandler::Get(item)->SetCDTime(0.5f);
    // Tells whether the handler is still alive; the raw pointer cannot be used for that once the
    // handler is gone.
    eng::Ref<UGUIClickHandler> ref(h);
    int clicks = 0;
    h->onPointerClick.Add([&clicks](eng::GameObject*, eng::PointerEventData*) { ++clicks; });
    Tap();
    EXPECT_EQ(clicks, 1);
    // The cool-down has to run out by the clock even though the item is inactive: 0.6 s pass
    // against a cool-down of 0.5 s, and the next tap counts.
    item->SetActive(false);  // hidden while it cools down
    proc.StepSeconds(0.6f);
    item->SetActive(true);
    Tap();
    EXPECT_EQ(clicks, 2);

    // Added after the counting callback, so the click that removes the handler is still counted as
    // the third.
    h->onPointerClick.Add(h, [h](eng::GameObject*, eng::PointerEventData*) { h->RemoveAllHandler(true); });
    proc.StepSeconds(0.6f);
    Tap();
    EXPECT_EQ(clicks, 3);
    EXPECT_FALSE(ref) << "gone at the end of the frame of its click";
    Tap();
    EXPECT_EQ(clicks, 3);
}

// ---------------------------------------------------------------- held tint

TEST_F(Buttons, HeldButtonTintsItsLabelAndPicture) {
    eng::GameObject* go = MakeButton("Tab");
    auto* button = go->AddComponent<eng::Button>();
    eng::ColorBlock cb = button->colors;
    cb.pressedColor = eng::Color{0.5f, 0.5f, 0.5f, 1};
    button->SetColors(cb);
    eng::GameObject* label = eng::GameObject::Create("Text", go->transform());
    auto* text = label->AddComponent<eng::Text>();
    text->color = eng::Color{1, 0.8f, 0.2f, 1};
    // The label and the picture lie over the button; without this they could take the press
    // themselves.
    text->raycastTarget = false;
    eng::GameObject* pic = eng::GameObject::Create("Image", go->transform());
    auto* image = pic->AddComponent<eng::Image>();
    image->color = eng::Color{0.2f, 0.4f, 1, 1};
    image->raycastTarget = false;

    EventTriggerListener* l = EventTriggerListener::Get(go);
    EXPECT_EQ(EventTriggerListener::Get(go), l);
    l->SetButtonTextEffect();
    proc.Platform().Script().Down(0, kCentre);
    proc.StepSeconds(0.15f);
    // The tint multiplies each part's own colour by the pressed 0.5: the label's red goes from 1
    // to 0.5 and its green from 0.8 to 0.4, the picture's blue from 1 to 0.5.
    EXPECT_NEAR(text->color.r, 0.5f, 1e-3f);
    EXPECT_NEAR(text->color.g, 0.4f, 1e-3f);
    EXPECT_NEAR(image->color.b, 0.5f, 1e-3f);
    proc.Platform().Script().Up(0, kCentre);
    proc.StepSeconds(0.15f);
    EXPECT_NEAR(text->color.g, 0.8f, 1e-3f);
    EXPECT_NEAR(image->color.b, 1.0f, 1e-3f);  // back to its colour before the press

    // With the effect off a held press leaves the label's green at 0.8.
    l->SetButtonTextEffectFalse();
    proc.Platform().Script().Down(0, kCentre);
    proc.StepSeconds(0.15f);
    EXPECT_NEAR(text->color.g, 0.8f, 1e-3f);
}

}  // namespace
