#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/platform/sdl/WindowFixture.h"

namespace {

using namespace eng;

class CanvasRenderTest : public bbtest::WindowTest {
protected:
    void SetUp() override {
        width = 200;
        height = 200;
        WindowTest::SetUp();
        if (!platform) return;
        auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
        cam->clearFlags = CameraClearFlags::SolidColor;
        cam->backgroundColor = Color{0, 0, 0, 1};
        canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();  // overlay, 1 canvas unit = 1 pixel
    }
    /// A child of `parent` covering the given pixels (from the bottom left).
    GameObject* Node(const char* name, Rect px, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent ? parent : canvas->transform());
        RectTransform* rt = RectTransform::Require(go);
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta({px.width, px.height});
        rt->SetAnchoredPosition({px.x, px.y});
        return go;
    }
    Image* MakeImage(Rect px, Color c, Transform* parent = nullptr) {
        GameObject* go = Node("Image", px, parent);
        auto* img = go->AddComponent<Image>();
        img->color = c;
        return img;
    }
    Text* MakeText(Rect px, const char* s, int size = 40, Transform* parent = nullptr) {
        GameObject* go = Node("Text", px, parent);
        auto* t = go->AddComponent<Text>();
        t->SetText(s);
        t->fontSize = size;
        return t;
    }
    /// Pixels in a box brighter than `level` in the chosen channel (0 r, 1 g, 2 b).
    int Count(Rect box, int channel, int level) {
        int n = 0;
        for (int y = static_cast<int>(box.y); y < static_cast<int>(box.yMax()); ++y)
            for (int x = static_cast<int>(box.x); x < static_cast<int>(box.xMax()); ++x) {
                Px p = Pixel(x, y);
                int v = channel == 0 ? p.r : channel == 1 ? p.g : p.b;
                if (v > level) ++n;
            }
        return n;
    }
    Canvas* canvas = nullptr;
};

TEST_F(CanvasRenderTest, ImagesFillTheirRectWithTheirColourAndSprite) {
    MakeImage({20, 20, 60, 40}, Color{0, 1, 0, 1});
    auto tex = Texture::Create(2, 2, Color{0, 0, 1, 1});
    Image* sprited = MakeImage({100, 100, 50, 50}, Color::White());
    sprited->sprite = Sprite::Create(tex, Rect{0, 0, 2, 2});
    Draw();
    EXPECT_EQ(Pixel(50, 40).g, 255);
    EXPECT_EQ(Pixel(10, 10).g, 0);
    EXPECT_EQ(Pixel(81, 40).g, 0);
    EXPECT_EQ(Pixel(125, 125).b, 255);
    EXPECT_EQ(platform->renderer().stats().canvases, 1);
}

TEST_F(CanvasRenderTest, AFilledImageShowsItsShare) {
    Image* bar = MakeImage({0, 0, 200, 20}, Color{1, 0, 0, 1});
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->SetFillAmount(0.25f);
    Draw();
    EXPECT_EQ(Pixel(10, 10).r, 255);
    EXPECT_EQ(Pixel(45, 10).r, 255);
    EXPECT_EQ(Pixel(55, 10).r, 0);
}

TEST_F(CanvasRenderTest, TextInkStaysInItsRectAndFollowsTheAlignment) {
    struct Case {
        TextAnchor align;
        int inkFromX, inkToX;  // where the ink should be, out of the 200 pixels
    } cases[] = {{TextAnchor::MiddleLeft, 0, 100}, {TextAnchor::MiddleRight, 100, 200}};
    for (const Case& c : cases) {
        Text* t = MakeText({0, 50, 200, 100}, "Bow", 40);
        t->alignment = c.align;
        Draw();
        int inside = Count({static_cast<float>(c.inkFromX), 50, 100, 100}, 0, 128);
        int outside = Count({static_cast<float>(100 - c.inkFromX), 50, 100, 100}, 0, 128) + Count({0, 0, 200, 50}, 0, 128) +
                      Count({0, 150, 200, 50}, 0, 128);
        EXPECT_GT(inside, 100) << static_cast<int>(c.align);
        EXPECT_EQ(outside, 0) << static_cast<int>(c.align);
        DestroyImmediate(t->gameObject());
    }
}

TEST_F(CanvasRenderTest, ChineseTextHasInk) {
    if (!fontsOk) GTEST_SKIP() << "no system fonts";
    MakeText({0, 0, 200, 200}, "猎人", 60)->alignment = TextAnchor::MiddleCenter;
    Draw();
    EXPECT_GT(Count({0, 0, 200, 200}, 0, 128), 300);
}

TEST_F(CanvasRenderTest, RichTextColoursItsRuns) {
    Text* t = MakeText({0, 50, 200, 100}, "<color=#ff0000>RRR</color><color=#00ff00>GGG</color>", 40);
    t->alignment = TextAnchor::MiddleCenter;
    Draw();
    // red ink on the left half, green on the right, none of the other
    EXPECT_GT(Count({0, 50, 100, 100}, 0, 128), 50);
    EXPECT_GT(Count({100, 50, 100, 100}, 1, 128), 50);
    EXPECT_EQ(Count({100, 50, 100, 100}, 0, 128), 0);
}

TEST_F(CanvasRenderTest, MasksClipTheirChildren) {
    GameObject* viewport = Node("Viewport", {50, 50, 100, 100});
    viewport->AddComponent<RectMask2D>();
    MakeImage({-50, -50, 200, 200}, Color{1, 1, 1, 1}, viewport->transform());  // bigger than the mask
    Draw();
    EXPECT_EQ(Pixel(100, 100).r, 255);
    EXPECT_EQ(Pixel(40, 100).r, 0);
    EXPECT_EQ(Pixel(160, 160).r, 0);
}

TEST_F(CanvasRenderTest, TheGrayMaterialDrawsInGrey) {
    Image* img = MakeImage({0, 0, 200, 200}, Color{1, 0, 0, 1});
    img->SetMaterial(Material::Gray());  // the shared one locked things use
    Draw();
    Px p = Pixel(100, 100);
    EXPECT_EQ(p.r, p.g);
    EXPECT_EQ(p.g, p.b);
    EXPECT_NEAR(p.r, 76, 2);  // the red's brightness
}

TEST_F(CanvasRenderTest, LaterItemsStayOnTopWhileEqualOnesShareDrawCalls) {
    // ten labels over ten panels: two states, and each label overlaps only its own panel
    for (int i = 0; i < 10; ++i) {
        MakeImage({static_cast<float>(i * 20), 0, 18, 200}, Color{0, 0, 1, 1});
        Text* t = MakeText({static_cast<float>(i * 20), 0, 18, 200}, "I", 60);
        t->alignment = TextAnchor::MiddleCenter;
    }
    Draw();
    EXPECT_EQ(platform->renderer().stats().drawCalls, 2);
    // the text is over its panel, not under it
    EXPECT_GT(Count({0, 0, 200, 200}, 0, 200), 100);
    // an image drawn after overlapping text covers it
    MakeImage({0, 0, 200, 200}, Color{0, 1, 0, 1});
    Draw();
    EXPECT_EQ(Count({0, 0, 200, 200}, 0, 10), 0);
    EXPECT_EQ(Pixel(100, 100).g, 255);
}

TEST_F(CanvasRenderTest, ACameraCanvasDrawsBetweenItsCameraAndTheOverlays) {
    // a second camera draws over the first's viewport after it; a camera canvas of the first is
    // drawn before that second camera, an overlay after everything
    auto* cam2 = GameObject::Create("Camera2")->AddComponent<Camera>();
    cam2->depth = 5;
    cam2->clearFlags = CameraClearFlags::SolidColor;
    cam2->backgroundColor = Color{0, 0, 1, 1};
    cam2->rect = Rect{0.5f, 0, 0.5f, 1};
    auto* ui = GameObject::Create("UICanvas")->AddComponent<Canvas>();
    ui->renderMode = RenderMode::ScreenSpaceCamera;
    ui->worldCamera = Camera::allCameras().front();
    ui->planeDistance = 5;
    GameObject* go = GameObject::Create("Full", ui->transform());
    RectTransform* rt = RectTransform::Require(go);
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    go->AddComponent<Image>()->color = Color{1, 0, 0, 1};
    Draw();
    EXPECT_EQ(Pixel(50, 100).r, 255);   // the camera canvas over its camera
    EXPECT_EQ(Pixel(150, 100).b, 255);  // the later camera over the camera canvas
    EXPECT_EQ(platform->renderer().stats().canvases, 1);  // the empty overlay draws nothing
}

}  // namespace
