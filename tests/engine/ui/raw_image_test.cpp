/*
 * Checks RawImage from four sides: the quad it adds to a canvas draw list, its part in pointer
 * raycasts, its native size, and its loading from prefab JSON. Each test builds its own Scene,
 * which supplies the canvas, and places graphics around the canvas centre at (540, 960). Tests
 * that query UiSystem run a frame after adding their objects and before the first query. Later
 * changes to a RawImage's fields are expected to show in the next query without another frame.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiSystem.h"
#include "engine/util/Log.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace eng;
using uitest::Scene;

namespace {
// Places a RawImage under the scene's canvas. The rect is looked up only after the component has
// been added. With pos (0, 0) it is centred on the canvas, which the expected bounds and the
// raycasts at the centre rely on.
RawImage* MakeRaw(Scene& s, Vector2 pos, Vector2 size) {
    GameObject* go = GameObject::Create("Preview", s.canvasGo->transform());
    auto* raw = go->AddComponent<RawImage>();
    auto* rt = RectTransform::Of(go);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return raw;
}
}  // namespace

// The renderer gets the target texture itself (not a copy) and the picked part of it on the quad.
TEST(UiRawImage, DrawListCarriesTheTextureAndTheUvRect) {
    Scene s;
    auto target = Texture::CreateRenderTarget(256, 128);
    RawImage* raw = MakeRaw(s, {0, 0}, {400, 200});
    raw->texture = target;
    raw->uvRect = Rect{0.25f, 0.0f, 0.5f, 1.0f};
    raw->color = Color{1, 1, 1, 0.5f};
    s.Frame();

    std::vector<UiCanvasDraw> lists;
    UiSystem::Get().BuildDrawLists(lists);
    // The size checks are ASSERTs because the indexing after them would be undefined on an empty
    // list.
    ASSERT_EQ(lists.size(), 1u);
    ASSERT_EQ(lists[0].items.size(), 1u);
    const UiDrawItem& item = lists[0].items[0];
    EXPECT_EQ(item.kind, UiDrawItem::Kind::Mesh);
    EXPECT_EQ(item.rawImage, raw);
    EXPECT_EQ(item.image, nullptr);
    EXPECT_EQ(item.texture, target.get());
    EXPECT_EQ(item.uvRect, (Rect{0.25f, 0.0f, 0.5f, 1.0f}));
    EXPECT_EQ(item.color, (Color{1, 1, 1, 0.5f}));
    // Centred on (540, 960): 540 - 400/2 = 340 and 960 - 200/2 = 860.
    EXPECT_EQ(item.bounds, (Rect{340, 860, 400, 200}));
    ASSERT_EQ(item.vertexCount, 4u);
    ASSERT_EQ(item.indexCount, 6u);
    // each screen corner samples the matching corner of the uv rect
    for (uint32_t i = 0; i < item.vertexCount; ++i) {
        // Vertices are stored per canvas list, so an item's own ones begin at firstVertex.
        const UiVertex& v = lists[0].vertices[item.firstVertex + i];
        SCOPED_TRACE(testing::Message() << "vertex " << i << " at " << v.position.x << "," << v.position.y);
        // The quad's corners lie on either side of x = 540 and y = 960, so comparing with the
        // centre tells them apart without fixing the vertex order. In u the rect runs from 0.25 to
        // 0.25 + 0.5 = 0.75, in v from 0 to 1.
        EXPECT_FLOAT_EQ(v.uv.x, v.position.x < 540 ? 0.25f : 0.75f);
        EXPECT_FLOAT_EQ(v.uv.y, v.position.y < 960 ? 0.0f : 1.0f);
        EXPECT_EQ(v.color, (Color{1, 1, 1, 0.5f}));
    }

    // a flipped rect flips the picture; no texture draws the plain colour
    raw->uvRect = Rect{0, 1, 1, -1};
    raw->texture = nullptr;
    // The same vector is passed again and must hold the new build, not the old one with more
    // added. References into the earlier contents, such as item, must not be used after this call.
    UiSystem::Get().BuildDrawLists(lists);
    const UiDrawItem& flipped = lists[0].items[0];
    EXPECT_EQ(flipped.texture, nullptr);
    for (uint32_t i = 0; i < flipped.vertexCount; ++i) {
        const UiVertex& v = lists[0].vertices[flipped.firstVertex + i];
        // With y = 1 and height -1, v starts at 1 on the edge with the smaller y and ends at 1 - 1
        // = 0 on the other.
        EXPECT_FLOAT_EQ(v.uv.y, v.position.y < 960 ? 1.0f : 0.0f);
    }
}

TEST(UiRawImage, TakesPointersUnlessRaycastTargetIsOff) {
    Scene s;
    GameObject* under = s.Box("Under", nullptr, {0, 0}, {400, 400});
    RawImage* raw = MakeRaw(s, {0, 0}, {200, 200});
    s.Frame();
    std::vector<RaycastResult> hits;
    UiSystem::Get().Raycast(Scene::Centre(), hits, true);
    // Under covers the same point, yet a single hit comes back: the graphic added later, which
    // lies in front.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].graphic, raw);
    raw->raycastTarget = false;
    UiSystem::Get().Raycast(Scene::Centre(), hits, true);
    // Still one entry in the reused vector, so the call replaces old hits. The ray now passes
    // through to the box behind.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject, under);
}

TEST(UiRawImage, NativeSizeIsTheShownPartOfTheTexture) {
    Scene s;
    RawImage* raw = MakeRaw(s, {0, 0}, {10, 10});
    raw->SetNativeSize();
    // Without a texture SetNativeSize leaves the 10 x 10 size as it was.
    EXPECT_EQ(RectTransform::Of(raw->gameObject())->sizeDelta(), (Vector2{10, 10})) << "nothing to measure";
    raw->texture = Texture::Create(256, 128);
    raw->uvRect = Rect{0, 1, 0.5f, -1};
    raw->SetNativeSize();
    const RectTransform* rt = RectTransform::Of(raw->gameObject());
    // Width is 256 * 0.5 = 128 and height 128 * |-1| = 128. The flip's negative height must not
    // end up in the size.
    EXPECT_EQ(rt->sizeDelta(), (Vector2{128, 128}));
    // The anchors must coincide, because sizeDelta is the plain size only when they do not stretch
    // the rect.
    EXPECT_EQ(rt->anchorMin(), rt->anchorMax());
}

// A panel names the preview's texture by the same path as its camera does, so both share it.
TEST(UiRawImage, FromDataSharesTheCamerasTarget) {
    Scene s;
    auto target = Texture::CreateRenderTarget(128, 128);
    // Registered before either prefab is parsed, so the path can be resolved whenever the loader
    // looks it up.
    Resources::Register<Texture>("RenderTextures/Preview", target);
    std::string err;
    auto camPrefab = ParsePrefab(R"({"name": "PreviewCamera",
        "components": [{"type": "Camera", "targetTexture": "RenderTextures/Preview"}]})",
                                 "Prefabs/Camera/Preview", "assets/Prefabs/Camera/Preview.json", &err);
    ASSERT_TRUE(camPrefab) << err;
    auto panelPrefab = ParsePrefab(R"({"name": "Show",
        "transform": {"type": "RectTransform", "sizeDelta": [600, 600]},
        "components": [{"type": "RawImage", "texture": "RenderTextures/Preview", "uvRect": [0.1, 0.2, 0.8, 0.6],
                        "color": "#ff8000", "raycastTarget": false}]})",
                                   "Prefabs/UI/Show", "assets/Prefabs/UI/Show.json", &err);
    ASSERT_TRUE(panelPrefab) << err;
    Camera* cam = Instantiate(camPrefab.get(), nullptr)->GetComponent<Camera>();
    RawImage* raw = Instantiate(panelPrefab.get(), s.canvasGo->transform())->GetComponent<RawImage>();
    ASSERT_NE(cam, nullptr);
    ASSERT_NE(raw, nullptr);
    // Equal pointers prove sharing: what the camera renders into is the very object the panel
    // shows.
    EXPECT_EQ(raw->texture, cam->targetTexture);
    EXPECT_EQ(raw->texture, target);
    EXPECT_EQ(raw->uvRect, (Rect{0.1f, 0.2f, 0.8f, 0.6f}));
    EXPECT_EQ(raw->color, (Color::FromHtml("#ff8000").value()));
    EXPECT_FALSE(raw->raycastTarget);

    // a broken field is named with its file and line, stays at its default, and the object still loads
    struct Bad {
        const char* component;
        const char* expect;
    } bad[] = {
        {R"({"type": "RawImage", "uvRect": [0, 0, 1] })", "field 'uvRect' of 'RawImage'"},
        {R"({"type": "RawImage", "texture": "RenderTextures/Missing" })",
         "no resource \"RenderTextures/Missing\""},
    };
    // Each case breaks one field: uvRect with three numbers instead of four, then a texture path
    // that was not registered. The field left out of each JSON must also show its default.
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.component);
        // Cleared for every case, otherwise the first case's message with the same file and line
        // could satisfy the second.
        Log::ClearRecent();
        auto p = ParsePrefab(std::string(R"({"name": "Broken", "components": [)") + b.component + "]}", "Prefabs/UI/Broken",
                             "assets/Prefabs/UI/Broken.json", &err);
        ASSERT_TRUE(p) << err;
        GameObject* go = Instantiate(p.get(), s.canvasGo->transform());
        ASSERT_NE(go, nullptr);
        RawImage* broken = go->GetComponent<RawImage>();
        ASSERT_NE(broken, nullptr);
        EXPECT_EQ(broken->uvRect, (Rect{0, 0, 1, 1}));
        EXPECT_EQ(broken->texture, nullptr);
        // The JSON is built as a single line, so the reported line is 1.
        EXPECT_TRUE(Log::Contains("assets/Prefabs/UI/Broken.json:1")) << (Log::Recent().empty() ? "" : Log::Recent().back());
        EXPECT_TRUE(Log::Contains(b.expect)) << (Log::Recent().empty() ? "" : Log::Recent().back());
    }
}
