#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Math.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "engine/util/Log.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace eng;
using uitest::Scene;

// graphics, lights and game code all tint with it, so it lives with Color itself
static_assert(Color{1, 0.5f, 0.25f, 1} * Color{0.5f, 0.5f, 1, 0} == Color{0.5f, 0.25f, 0.25f, 0});

namespace {
testing::AssertionResult Near(const Color& a, const Color& b, float tol = 1e-4f) {
    if (std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol &&
        std::fabs(a.a - b.a) <= tol)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << a.r << ", " << a.g << ", " << a.b << ", " << a.a << ") vs (" << b.r
                                       << ", " << b.g << ", " << b.b << ", " << b.a << ")";
}
}  // namespace

// Both tweens land exactly on their end after their time, pass through between on the way, and
// DOFade leaves the hue alone.
TEST(UiTweens, ColourAndFadeReachTheirEnd) {
    struct Case {
        const char* name;
        bool fade;
        Color start, end;
    } cases[] = {
        {"fade out", true, Color{1, 0.5f, 0.25f, 1}, Color{1, 0.5f, 0.25f, 0}},
        {"fade in", true, Color{0, 0, 0, 0}, Color{0, 0, 0, 128.0f / 255.0f}},
        {"to black half", false, Color::White(), Color{0, 0, 0, 128.0f / 255.0f}},
        {"to amber", false, Color{0.125f, 0.773f, 1}, Color{1, 0.686f, 0.082f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        Image* img = s.Box("Back", nullptr, {0, 0}, {100, 100}, false)->GetComponent<Image>();
        img->color = c.start;
        Tween t = c.fade ? DOFade(img, c.end.a, 0.5f) : DOColor(img, c.end, 0.5f);
        ASSERT_TRUE(t.IsActive());
        EXPECT_TRUE(DOTween::IsTweening(img)) << "the graphic is the target";
        s.proc.StepSeconds(0.25f);
        EXPECT_FALSE(Near(img->color, c.start, 0.01f)) << "moving";
        EXPECT_FALSE(Near(img->color, c.end, 0.01f)) << "not there yet";
        s.proc.StepSeconds(0.25f);
        s.Frame();
        EXPECT_TRUE(Near(img->color, c.end));
        EXPECT_FALSE(t.IsActive());
    }
}

// An endless red, yellow, white blink in 0.5 s steps keeps cycling loop after loop, stands still
// while paused, and stops for good when its graphic's tweens are killed.
TEST(UiTweens, LoopingColourSequenceBlinksPausesAndDiesByTarget) {
    Scene s;
    Image* img = s.Box("Button", nullptr, {0, 0}, {100, 100}, false)->GetComponent<Image>();
    Text* label = GameObject::Create("Level", img->transform())->AddComponent<Text>();
    const Color red = Color::Red(), yellow = Color::Yellow(), white = Color::White();
    Tween blink = DOTween::Sequence()
                      .Append(DOColor(img, red, 0.5f))
                      .Join(DOColor(label, red, 0.5f))
                      .Append(DOColor(img, yellow, 0.5f))
                      .Join(DOColor(label, yellow, 0.5f))
                      .Append(DOColor(img, white, 0.5f))
                      .Join(DOColor(label, white, 0.5f))
                      .SetLoops(-1)
                      .SetTarget(img);
    // the ends of each step, far into the loop count: 30 frames a step
    for (int loop = 0; loop < 6; ++loop)
        for (const Color& want : {red, yellow, white}) {
            SCOPED_TRACE(testing::Message() << "loop " << loop);
            s.Frame(30);
            EXPECT_TRUE(Near(img->color, want, 0.02f));
            EXPECT_TRUE(Near(label->color, want, 0.02f));
        }
    ASSERT_TRUE(blink.IsActive());

    s.Frame(10);
    blink.Pause();
    const Color held = img->color;
    s.Frame(45);
    EXPECT_EQ(img->color, held) << "paused";
    blink.Play();
    s.Frame(5);
    EXPECT_NE(img->color, held) << "playing again";

    EXPECT_EQ(DOTween::Kill(img), 1) << "the sequence goes with its children";
    EXPECT_FALSE(blink.IsActive());
    const Color last = img->color;
    s.Frame(60);
    EXPECT_EQ(img->color, last);
    EXPECT_EQ(DOTween::ActiveCount(), 0);
}

// Destroying the object ends its tweens without a word; a sequence over two graphics keeps
// running while one of them is there and leaves the destroyed one alone.
TEST(UiTweens, DestroyingTheGraphicEndsItsTweensQuietly) {
    Scene s;
    Image* fading = s.Box("Fading", nullptr, {0, 0}, {100, 100}, false)->GetComponent<Image>();
    Image* inOther = s.Box("InOther", nullptr, {0, 0}, {100, 100}, false)->GetComponent<Image>();
    Image* stays = s.Box("Stays", nullptr, {0, 0}, {100, 100}, false)->GetComponent<Image>();
    Tween own = DOFade(fading, 0, 1.0f).SetLoops(-1);
    Tween other = DOTween::Sequence().Append(DOFade(inOther, 0, 0.5f)).Join(DOFade(stays, 0, 0.5f)).SetLoops(-1);
    s.Frame(10);
    Log::ClearRecent();
    Destroy(fading->gameObject());
    Destroy(inOther->gameObject());
    s.Frame(90);
    EXPECT_FALSE(own.IsActive());
    EXPECT_TRUE(other.IsActive()) << "one of its graphics is still there";
    EXPECT_LT(stays->color.a, 1.0f) << "and keeps fading the graphic that is still there";
    EXPECT_TRUE(Log::Recent().empty()) << Log::Recent().front();
    other.Kill();

    EXPECT_FALSE(DOColor(nullptr, Color::Red(), 1).IsActive());
    EXPECT_FALSE(DOFade(nullptr, 0, 1).IsActive());
}
