#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "tests/platform/sdl/WindowFixture.h"

namespace {

using namespace eng;

constexpr int kPreviewLayer = 10;

// A model preview: a camera far away draws a cube into a 64 x 64 target,
// and the screen shows that target in a raw image.
class RawImageRenderTest : public bbtest::WindowTest {
protected:
    void SetUp() override {
        width = 200;
        height = 200;
        WindowTest::SetUp();
        if (!platform) return;
        main = GameObject::Create("Main Camera")->AddComponent<Camera>();
        main->clearFlags = CameraClearFlags::SolidColor;
        main->backgroundColor = Color{0, 0, 0, 1};
        main->cullingMask = 1 << 11;  // nothing of its own
        // drawn after the main camera by depth: only targets-first makes the picture this frame's
        target = Texture::CreateRenderTarget(64, 64);
        preview = MakePreviewCamera(target, 5);
        cubeMat = Material::Create(Shaders::Unlit);
        cubeMat->SetColor(Color{0, 1, 0, 1});
        // 2 x 2 units at x 0..2 of a 4 x 4 view: target pixels x 32..64, y 16..48
        GameObject* cube = GameObject::Create("Cube");
        cube->transform()->SetPosition({1, 0, 0});
        cube->SetLayer(kPreviewLayer);
        cube->AddComponent<MeshFilter>()->SetMesh(Mesh::Cube({2, 2, 2}));
        cube->AddComponent<MeshRenderer>()->SetSharedMaterial(cubeMat);
    }
    static Camera* MakePreviewCamera(std::shared_ptr<Texture> into, float depth) {
        GameObject* go = GameObject::Create("PreviewCamera");
        go->transform()->SetPosition({0, 0, -10});
        auto* cam = go->AddComponent<Camera>();
        cam->orthographic = true;
        cam->orthographicSize = 2;
        cam->clearFlags = CameraClearFlags::SolidColor;
        cam->backgroundColor = Color{0, 0, 0, 0};  // the panel shows through around the model
        cam->cullingMask = 1 << kPreviewLayer;
        cam->depth = depth;
        cam->targetTexture = std::move(into);
        return cam;
    }
    static Canvas* CameraCanvas(Camera* cam) {
        auto* c = GameObject::Create("Canvas")->AddComponent<Canvas>();
        c->renderMode = RenderMode::ScreenSpaceCamera;
        c->worldCamera = cam;
        c->planeDistance = 5;
        return c;
    }
    /// A child of `parent` over the share of it between anchors `min` and `max`.
    template <class T>
    static T* Place(Transform* parent, Vector2 min, Vector2 max) {
        GameObject* go = GameObject::Create("Node", parent);
        RectTransform* rt = RectTransform::Require(go);
        rt->SetAnchors(min, max);
        rt->SetSizeDelta({0, 0});
        rt->SetAnchoredPosition({0, 0});
        return go->AddComponent<T>();
    }
    /// The pixel at (x, y) of the target as the camera left it.
    Px TargetPixel(const Texture& t, int x, int y) {
        std::vector<uint8_t> px;
        int w = 0, h = 0;
        if (!platform->renderer().ReadTarget(t, px, w, h) || x >= w || y >= h) return {-1, -1, -1, -1};
        size_t i = (static_cast<size_t>(y) * w + x) * 4;
        return {px[i], px[i + 1], px[i + 2], px[i + 3]};
    }

    Camera* main = nullptr;
    Camera* preview = nullptr;
    std::shared_ptr<Texture> target;
    std::shared_ptr<Material> cubeMat;
};

#define EXPECT_PX(px, R, G, B)                 \
    do {                                       \
        auto p_ = (px);                        \
        EXPECT_NEAR(p_.r, R, 2) << "red";      \
        EXPECT_NEAR(p_.g, G, 2) << "green";    \
        EXPECT_NEAR(p_.b, B, 2) << "blue";     \
    } while (0)

TEST_F(RawImageRenderTest, ThePreviewShowsThisFramesPictureOverThePanel) {
    Canvas* ui = CameraCanvas(main);
    Place<Image>(ui->transform(), {0, 0}, {1, 1})->color = Color{0, 0, 1, 1};  // the panel
    // screen pixels 50..150 both ways: the cube at x 100..150, y 75..125
    Place<RawImage>(ui->transform(), {0.25f, 0.25f}, {0.75f, 0.75f})->texture = target;
    Draw();
    EXPECT_PX(Pixel(125, 100), 0, 255, 0);
    // the clear background lets the panel through
    EXPECT_PX(Pixel(75, 100), 0, 0, 255);
    EXPECT_PX(Pixel(125, 140), 0, 0, 255);
    EXPECT_PX(Pixel(20, 20), 0, 0, 255);
    EXPECT_PX(TargetPixel(*target, 48, 32), 0, 255, 0);
    EXPECT_EQ(TargetPixel(*target, 8, 32).a, 0);

    cubeMat->SetColor(Color{1, 0, 0, 1});
    Draw();
    EXPECT_PX(Pixel(125, 100), 255, 0, 0);  // not last frame's picture
}

TEST_F(RawImageRenderTest, TheUvRectPicksThePartShownAndTheColourTintsIt) {
    auto* overlay = GameObject::Create("Overlay")->AddComponent<Canvas>();
    // the quarter of the target the cube fills, over the left half of the screen
    RawImage* part = Place<RawImage>(overlay->transform(), {0, 0}, {0.5f, 1});
    part->texture = target;
    part->uvRect = Rect{0.5f, 0.25f, 0.5f, 0.5f};
    // the whole target, mirrored, dimmed to half, over the right half
    RawImage* mirrored = Place<RawImage>(overlay->transform(), {0.5f, 0}, {1, 1});
    mirrored->texture = target;
    mirrored->uvRect = Rect{1, 0, -1, 1};
    mirrored->color = Color{0.5f, 0.5f, 0.5f, 1};
    Draw();
    for (int y : {5, 100, 195})
        for (int x : {5, 50, 95}) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            EXPECT_PX(Pixel(x, y), 0, 255, 0);
        }
    // mirrored: the cube now on the left of the right half (x 100..150), y 50..150
    EXPECT_PX(Pixel(125, 100), 0, 128, 0);
    EXPECT_PX(Pixel(175, 100), 0, 0, 0);
    EXPECT_PX(Pixel(125, 25), 0, 0, 0);
}

// UI drawn into a preview stays in it, even when it shows a target made only now; a picture of the
// preview itself is left out rather than read while it is being drawn.
TEST_F(RawImageRenderTest, PicturesInsideAPreviewStayInIt) {
    auto unseen = Texture::CreateRenderTarget(32, 32);
    MakePreviewCamera(unseen, 6)->SetEnabled(false);  // its picture was never drawn
    Canvas* inPreview = CameraCanvas(preview);
    RawImage* self = Place<RawImage>(inPreview->transform(), {0, 0}, {1, 1});
    self->texture = target;
    self->uvRect = Rect{0.5f, 0, 1, 1};
    self->color = Color{1, 0, 0, 1};
    Place<RawImage>(inPreview->transform(), {0, 0}, {1, 1})->texture = unseen;
    Place<Image>(inPreview->transform(), {0, 0}, {0.25f, 0.25f})->color = Color{1, 1, 0, 1};  // target x, y 0..16
    // the first frame makes the fresh target in the middle of the preview's UI; the second would
    // see the first one's picture, if anything read it
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        Draw();
        EXPECT_PX(TargetPixel(*target, 8, 8), 255, 255, 0);
        EXPECT_EQ(TargetPixel(*target, 8, 32).a, 0) << "neither picture drew here";
        EXPECT_PX(TargetPixel(*target, 48, 32), 0, 255, 0);
        EXPECT_EQ(TargetPixel(*unseen, 16, 16).a, 0) << "a fresh target is clear";
        for (int y = 0; y < 200; y += 5)
            for (int x = 0; x < 200; x += 5) {
                const Px p = Pixel(x, y);
                ASSERT_TRUE(p.r < 10 && p.g < 10 && p.b < 10) << x << "," << y << " the screen stays black";
            }
    }
}

}  // namespace
