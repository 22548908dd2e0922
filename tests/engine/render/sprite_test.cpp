/*
 * Checks the path from a texture sheet to a drawn sprite: atlases cut named sprites out of a
 * shared Texture, Resources loads atlases through a registered loader, and prefabs refer to
 * sprites by atlas and sprite name. Failed lookups are expected to give null, with a log line for
 * a missing sprite, and not to stop the load. The texture's version counter ties the parts
 * together, since it must rise whenever pixels change, including when an atlas draws a sprite on
 * first request.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAssets.h"
#include "engine/util/Log.h"
#include "platform/headless/TestProcess.h"

using namespace eng;

namespace {
std::shared_ptr<SpriteAtlas> MakeAtlas() {
    auto tex = Texture::Create(256, 128);
    auto atlas = std::make_shared<SpriteAtlas>();
    // Both atlasName and the "Main:Star" reference in the prefab use this name, so renaming the
    // atlas breaks those checks even if the load path stays the same.
    atlas->name = "Main";
    auto frame = Sprite::Create(tex, {0, 0, 120, 80});
    frame->name = "Frame1";
    // The last two arguments are the pivot, as a fraction of the sprite, and the pixels per world
    // unit: 64 pixels at 64 per unit make a sprite one unit wide and high.
    auto star = Sprite::Create(tex, {128, 64, 64, 64}, {0.5f, 0}, 64);
    star->name = "Star";
    atlas->Add(frame);
    atlas->Add(star);
    return atlas;
}
}  // namespace

TEST(RenderSprite, AtlasLookupByNameWithNativeSizes) {
    TestProcess proc;
    // generated content registers atlases lazily through a loader
    Resources::SetLoader<SpriteAtlas>([](const std::string& path) -> std::shared_ptr<SpriteAtlas> {
        // Returning null is how the loader says it does not know a path; the later load of
        // "SpriteAtlases/Other" depends on it.
        return path == "SpriteAtlases/Main" ? MakeAtlas() : nullptr;
    });
    SpriteAtlas* atlas = Resources::Load<SpriteAtlas>("SpriteAtlases/Main");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->spriteCount(), 2);
    EXPECT_EQ(atlas->Names(), (std::vector<std::string>{"Frame1", "Star"}));
    auto frame = atlas->GetSprite("Frame1");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->size(), (Vector2{120, 80}));
    EXPECT_EQ(frame->atlasName, "Main");
    auto star = atlas->GetSprite("Star");
    // The pixel rectangle divided by the 256 by 128 sheet: 128/256 = 0.5 and 64/128 = 0.5 for the
    // lower corner, 192/256 = 0.75 and 128/128 = 1 for the upper one.
    EXPECT_EQ(star->uv(), (Vector4{0.5f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(star->worldSize(), (Vector2{1, 1}));
    // Two sprites cut from one sheet must list that sheet once.
    EXPECT_EQ(atlas->Textures().size(), 1u);

    EXPECT_EQ(atlas->GetSprite("Nope"), nullptr);
    EXPECT_TRUE(Log::Contains("\"Main\" has no sprite \"Nope\""));
    EXPECT_EQ(Resources::Load<SpriteAtlas>("SpriteAtlases/Other"), nullptr);

    // world-space sprites name their picture as "Atlas:Sprite"
    TextAssets::Register("Prefabs/Marker", R"({"name": "Marker", "components": [
        {"type": "SpriteRenderer", "sprite": "Main:Star", "color": "#ff000080", "flipX": true}]})");
    GameObject* go = InstantiatePath("Prefabs/Marker");
    auto* sr = go->GetComponent<SpriteRenderer>();
    // Compares pointers, so the prefab has to resolve to the very sprite held by the loaded atlas,
    // not to an equal one.
    EXPECT_EQ(sr->sprite, star);
    EXPECT_TRUE(sr->flipX);
    // The last two hex digits are alpha: 80 is 128 of 255, about 0.502.
    EXPECT_NEAR(sr->color.a, 128 / 255.0f, 1e-3f);
    // pivot at the bottom centre: the sprite stands on its object's position
    EXPECT_NEAR(sr->bounds().min().y, 0.0f, 1e-5f);
    EXPECT_NEAR(sr->bounds().max().y, 1.0f, 1e-5f);
    EXPECT_EQ(std::string(sr->DrawMaterial()->shader), Shaders::Sprite);
    GameObject* copy = Instantiate(go);
    EXPECT_EQ(copy->GetComponent<SpriteRenderer>()->sprite, star);

    TextAssets::Register("Prefabs/BadMarker", R"({"name": "Bad", "components": [
        {"type": "SpriteRenderer", "sprite": "Main:Missing"}]})");
    // A bad sprite name costs only that field: the object and its renderer are still built, with
    // no sprite set.
    GameObject* bad = InstantiatePath("Prefabs/BadMarker");
    ASSERT_NE(bad, nullptr);
    EXPECT_EQ(bad->GetComponent<SpriteRenderer>()->sprite, nullptr);
    EXPECT_TRUE(Log::Contains("has no sprite \"Missing\""));
}

TEST(RenderSprite, TexturePixelsAndVersions) {
    Texture t(4, 2, Color::Clear());
    const uint64_t v0 = t.version();
    t.SetPixel(3, 1, Color::Red());
    // The counter need only grow; callers compare versions and should not rely on the size of the
    // step.
    EXPECT_GT(t.version(), v0);
    EXPECT_EQ(t.GetPixel(3, 1), Color::Red());
    // In this 4 by 2 texture, (99, 99) clamps to (3, 1), the pixel just set to red.
    EXPECT_EQ(t.GetPixel(99, 99), Color::Red());  // reads clamp to the edge
    t.SetPixel(-1, 0, Color::Green());             // writes outside are dropped
    EXPECT_EQ(t.GetPixel(0, 0), Color::Clear());
    // A full image needs 4 * 2 * 4 = 32 bytes, so 3 bytes are refused and the existing buffer
    // keeps its size.
    EXPECT_FALSE(t.SetPixels(std::vector<uint8_t>(3, 0)));
    EXPECT_EQ(t.pixels().size(), 32u);
    auto rt = Texture::CreateRenderTarget(512, 512);
    EXPECT_TRUE(rt->isRenderTarget());
    // A render target holds no pixel copy on the CPU side, so code reading pixels() must cope with
    // an empty buffer.
    EXPECT_TRUE(rt->pixels().empty());
}

TEST(RenderSprite, AtlasSpritesAreDrawnWhenFirstAskedForAndOnlyOnce) {
    TestProcess proc;
    auto tex = Texture::Create(4, 2, Color::Clear());
    SpriteAtlas atlas;
    atlas.name = "Lazy";
    int drawn[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        auto s = Sprite::Create(tex, Rect(static_cast<float>(i * 2), 0, 2, 2));
        s->name = i == 0 ? "Left" : "Right";
        // The index is captured by value because the drawing runs long after the loop has moved
        // on, while the counters are captured by reference so the test can see them change.
        atlas.Add(s, [&drawn, i](Sprite& sp) {
            ++drawn[i];
            // Sets only the alpha bytes of this sprite's half of the sheet. For the right sprite
            // (i = 1) at x = 0, y = 0 the index is (0 + 2 + 0) * 4 + 3 = 11, the byte checked
            // further down.
            auto& px = sp.texture->mutablePixels();
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 2; ++x) px[(static_cast<size_t>(y) * 4 + i * 2 + x) * 4 + 3] = 255;
            sp.texture->Apply();
        });
    }
    const uint64_t v0 = tex->version();
    EXPECT_EQ(atlas.undrawnCount(), 2);
    EXPECT_TRUE(atlas.Contains("Left"));  // asking whether it exists draws nothing
    EXPECT_EQ(drawn[0] + drawn[1], 0);

    ASSERT_NE(atlas.GetSprite("Left"), nullptr);
    // The second request must find the sprite already drawn, so the counter stays at 1.
    atlas.GetSprite("Left");
    EXPECT_EQ(drawn[0], 1);
    EXPECT_EQ(drawn[1], 0);
    EXPECT_GT(tex->version(), v0);  // the backend uploads the sheet again
    EXPECT_EQ(tex->pixels()[3], 255);
    EXPECT_EQ(tex->pixels()[(2) * 4 + 3], 0);  // the right one is still blank

    // Draws only what is still waiting: Right gets its single drawing, and Left is not drawn
    // again.
    atlas.DrawAll();
    EXPECT_EQ(drawn[1], 1);
    EXPECT_EQ(atlas.undrawnCount(), 0);
    atlas.GetSprite("Right");
    EXPECT_EQ(drawn[1], 1);
    // replacing a waiting sprite with a finished one drops its drawing
    auto other = Sprite::Create(tex, Rect(0, 0, 1, 1));
    other->name = "Other";
    // The callback adds 100, so had it run, the final check would read 101 instead of 1.
    atlas.Add(other, [&drawn](Sprite&) { drawn[0] += 100; });
    atlas.Add(other);
    atlas.GetSprite("Other");
    EXPECT_EQ(drawn[0], 1);
}
