/*
 * Checks that world points, screen points and canvas positions agree on overlay and camera
 * canvases, and that draw lists carry the same geometry. The tests place boxes at known positions,
 * step a frame so that the canvas takes up the screen size or camera, and compare with pixels
 * worked out from the layout. Conversions must be given the camera the canvas uses: null for an
 * overlay, the canvas camera otherwise.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace eng;
using uitest::Scene;

namespace {
// The distance must be strictly below `eps`, in the units of the points. A NaN coordinate makes
// the comparison false, so it fails the check.
bool Near(Vector2 a, Vector2 b, float eps = 1e-2f) { return glm::length(a - b) < eps; }
}  // namespace

TEST(UiConvert, OverlayCanvasScalesFromThePortraitReference) {
    Scene s;
    GameObject* box = s.Box("Box", nullptr, {100, 200}, {50, 50}, false);
    s.Frame();
    auto* root = RectTransform::Of(s.canvasGo);
    EXPECT_EQ(root->rect().size(), (Vector2{1080, 1920}));
    EXPECT_TRUE(Near(RectTransformUtility::WorldToScreenPoint(nullptr, box->transform()->position()), {640, 1160}))
        << "on an overlay canvas world units are screen pixels";

    // half the screen: everything halves and keeps its anchored place
    Screen::SetSize(540, 960);
    // The canvas picks up a new screen size when a frame runs, so the step must come before the
    // checks.
    s.Frame();
    EXPECT_EQ(root->rect().size(), (Vector2{1080, 1920}));
    EXPECT_EQ(RectTransform::Of(box)->anchoredPosition(), (Vector2{100, 200}));
    // The scale is now 0.5: (540 + 100) / 2 = 320 and (960 + 200) / 2 = 580.
    EXPECT_TRUE(Near(Vector2(box->transform()->position()), {320, 580}));

    // a wider window matched on height: the canvas grows sideways, corners stay pinned
    auto* scaler = s.canvasGo->GetComponent<CanvasScaler>();
    // At 1 only the height counts: the scale becomes 1080 / 1920 = 0.5625 and the canvas grows to
    // about 3413 units wide.
    scaler->matchWidthOrHeight = 1;
    GameObject* corner = s.Box("TopRight", nullptr, {0, 0}, {10, 10}, false);
    auto* crt = RectTransform::Of(corner);
    crt->SetAnchors({1, 1}, {1, 1});
    // Half of the 10 x 10 box, so that its top-right corner falls exactly on the canvas corner.
    crt->SetAnchoredPosition({-5, -5});
    Screen::SetSize(1920, 1080);
    s.Frame();
    EXPECT_NEAR(s.canvas->effectiveScaleFactor(), 1080.0f / 1920.0f, 1e-5f);
    EXPECT_NEAR(root->rect().height, 1920, 1e-2f);
    Vector3 c[4];
    crt->GetWorldCorners(c);
    EXPECT_TRUE(Near(Vector2(c[2]), {1920, 1080})) << "the top-right box still touches the corner";
}

TEST(UiConvert, WorldToScreenRoundTripThroughACameraCanvas) {
    Scene s;
    GameObject* camGo = GameObject::Create("UICamera");
    // The camera is moved, tilted and turned, so a conversion that merely copied x and y would
    // fail.
    camGo->transform()->SetPosition({0, 5, -10});
    camGo->transform()->SetEulerAngles({20, 30, 0});
    Camera* cam = camGo->AddComponent<Camera>();
    s.canvas->renderMode = RenderMode::ScreenSpaceCamera;
    s.canvas->worldCamera = cam;
    s.canvas->planeDistance = 10;
    GameObject* icon = s.Box("GoldIcon", nullptr, {-300, 700}, {100, 100}, false);
    s.Frame();

    // the icon's world point shows where its canvas position says
    const Vector2 screen = RectTransformUtility::WorldToScreenPoint(cam, icon->transform()->position());
    EXPECT_TRUE(Near(screen, {540 - 300, 960 + 700}, 0.05f)) << screen.x << ", " << screen.y;
    // and that screen point comes back to the same place in the canvas
    Vector2 local;
    // The result counts from the pivot at the centre of the canvas, so it can be compared with the
    // anchored position directly.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(RectTransform::Of(s.canvasGo), screen, cam, local));
    EXPECT_TRUE(Near(local, {-300, 700}, 0.05f));
    Vector3 world;
    // The point is found on the icon's own plane; as the ray goes through the icon's pivot, it
    // must meet its position.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToWorldPointInRectangle(RectTransform::Of(icon), screen, cam, world));
    EXPECT_LT(glm::length(world - icon->transform()->position()), 1e-3f);

    // presses on a camera canvas hit through the camera, and carry it as the press camera
    icon->AddComponent<uitest::Recorder>()->log = &s.log;
    s.Down(0, screen);
    // Read while the finger is still down, before the release ends the press.
    const PointerEventData* d = EventSystem::current().GetPointerData(0);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->pressEventCamera(), cam);
    s.Up(0, screen);
    EXPECT_EQ(s.Only("click"), (std::vector<std::string>{"click GoldIcon 0"}));
}

// A floating number: a world point seen by the main camera, placed on an overlay canvas there.
TEST(UiConvert, WorldPointPlacedOnAnOverlayCanvas) {
    Scene s;
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetPosition({0, 10, -10});
    camGo->transform()->SetEulerAngles({45, 0, 0});
    camGo->AddComponent<Camera>();
    GameObject* number = s.Box("Blood", nullptr, {0, 0}, {100, 40}, false);
    s.Frame();
    const Vector3 head{1, 2, 3};
    const Vector3 sp = Camera::main()->WorldToScreenPoint(head);
    // The z of a screen point is its depth. It is stored with the position but drops out when
    // converted back to a screen point.
    number->transform()->SetPosition(sp);
    Vector2 back = RectTransformUtility::WorldToScreenPoint(nullptr, number->transform()->position());
    EXPECT_TRUE(Near(back, Vector2(sp)));
    const Ray ray = Camera::main()->ScreenPointToRay(back);
    const Vector3 toHead = math::Normalized(head - ray.origin);
    // Compares directions of length one: a dot product above 0.99999 allows an angle of about a
    // quarter of a degree.
    EXPECT_GT(glm::dot(toHead, ray.direction), 0.99999f) << "the number sits on the ray through the head";
}

TEST(UiDraw, DrawListsFollowHierarchyOrderWithScreenGeometry) {
    Scene s;
    GameObject* panel = s.Box("Panel", nullptr, {0, 0}, {400, 400}, false);
    panel->AddComponent<RectMask2D>();
    Image* bar = s.Box("Bar", panel, {0, 0}, {200, 20}, false)->GetComponent<Image>();
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->SetFillAmount(0.5f);
    bar->color = Color{1, 0, 0, 1};
    GameObject* label = GameObject::Create("Label", panel->transform());
    Text* text = label->AddComponent<Text>();
    // The colour tag splits the text into two runs, "57" and "/100".
    text->SetText("<color=#00ff00>57</color>/100");
    // Wider than the 400 pixel panel, so the label sticks out on both sides and needs the panel's
    // clip.
    RectTransform::Of(label)->SetSizeDelta({1000, 50});
    GameObject* top = GameObject::Create("Top");
    // This canvas has no graphics but still gets a draw list of its own.
    Canvas* topCanvas = top->AddComponent<Canvas>();
    topCanvas->sortingOrder = 5;
    s.Frame();

    std::vector<UiCanvasDraw> lists;
    UiSystem::Get().BuildDrawLists(lists);
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists[0].canvas, s.canvas);
    EXPECT_EQ(lists[1].canvas, topCanvas) << "a higher sorting order draws later";
    const auto& items = lists[0].items;
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].graphic->gameObject(), panel);
    EXPECT_EQ(items[1].image, bar);
    EXPECT_EQ(items[2].kind, UiDrawItem::Kind::Text);
    EXPECT_EQ(items[2].text->runs().size(), 2u);
    EXPECT_TRUE(items[2].clipped);
    // The panel's rect in screen pixels: 540 - 200 = 340 and 960 - 200 = 760 for the lower left
    // corner.
    EXPECT_EQ(items[2].clipRect, (Rect{340, 760, 400, 400}));
    EXPECT_EQ(items[1].color, (Color{1, 0, 0, 1}));
    // the half-filled bar's triangles cover its left half, in screen pixels
    float minX = 1e9f, maxX = -1e9f;
    for (uint32_t i = 0; i < items[1].vertexCount; ++i) {
        // The items of a canvas share one vertex array, and each owns the range that starts at its
        // first vertex.
        const Vector2 p = lists[0].vertices[items[1].firstVertex + i].position;
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
    }
    // The whole bar runs from 440 to 640, so half of it ends at 540.
    EXPECT_FLOAT_EQ(minX, 440);
    EXPECT_FLOAT_EQ(maxX, 540);
    // Two triangles: the fill is a single quad.
    EXPECT_EQ(items[1].indexCount, 6u);
    EXPECT_NE(items[1].material, nullptr);
}
