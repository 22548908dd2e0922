/*
 * Draws small scenes through the GL renderer and checks the pixels read back, along with the
 * renderer's counters. A test builds cameras and objects with the fixture's helpers, calls Draw,
 * then reads Pixel at places worked out from the drawable size, with y counted upward. The helper
 * camera sees 4 world units over the full height, so a quarter of the height is one unit. Objects
 * live in shared engine state, so tests that loop over cases shut the runtime down before each
 * pass.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"
#include "tests/platform/sdl/WindowFixture.h"

namespace {

using namespace eng;

// Supplies the scene helpers and puts the global render settings into a known state before each
// test, since some tests change them.
class GlRendererTest : public bbtest::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // The base set-up can leave platform null, and the settings are then left alone.
        if (!platform) return;
        RenderSettings::Reset();
        RenderSettings::ambientMode = AmbientMode::Flat;
        // Flat white ambient at full strength lights surfaces without a lamp. Tests about shading
        // replace it first.
        RenderSettings::ambientLight = Color::White();
        RenderSettings::ambientIntensity = 1;
    }
    /// An orthographic camera at z = -10 looking along +Z; the view is 4 units high.
    Camera* MakeCamera(Color bg = {0, 0, 0, 1}, Rect rect = {0, 0, 1, 1}, float depth = 0) {
        GameObject* go = GameObject::Create("Camera");
        go->transform()->SetPosition({0, 0, -10});
        auto* cam = go->AddComponent<Camera>();
        cam->orthographic = true;
        // This is half the view height, so 2 gives the 4 units that the pixel offsets in the tests
        // are based on.
        cam->orthographicSize = 2;
        cam->clearFlags = CameraClearFlags::SolidColor;
        cam->backgroundColor = bg;
        cam->rect = rect;
        cam->depth = depth;
        return cam;
    }
    /// A 2 x 2 quad facing the camera at depth z.
    MeshRenderer* MakeQuad(std::shared_ptr<Material> m, float z = 0, Vector3 pos = {0, 0, 0}, std::shared_ptr<Mesh> mesh = nullptr) {
        GameObject* go = GameObject::Create("Quad");
        // Depth comes from z alone; pos.z is ignored.
        go->transform()->SetPosition({pos.x, pos.y, z});
        // Passing the same mesh to several calls makes the objects share it, which the instancing
        // test depends on.
        go->AddComponent<MeshFilter>()->SetMesh(mesh ? mesh : Mesh::Quad(2, 2));
        auto* r = go->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(std::move(m));
        return r;
    }
    static std::shared_ptr<Material> Mat(const char* shader, Color c) {
        auto m = Material::Create(shader);
        m->SetColor(c);
        return m;
    }
    int cx() const { return platform->drawableWidth() / 2; }
    int cy() const { return platform->drawableHeight() / 2; }
};

// The pixel expression is evaluated once, into p_, so a read-back is not repeated for each
// channel. The do/while wrapper makes the macro a single statement, which the unbraced if/else in
// the depth test needs. Being a macro, it also reports failures at the caller's line.
#define NEAR_PX(px, R, G, B, tol)          \
    do {                                   \
        auto p_ = (px);                    \
        EXPECT_NEAR(p_.r, R, tol) << "red";   \
        EXPECT_NEAR(p_.g, G, tol) << "green"; \
        EXPECT_NEAR(p_.b, B, tol) << "blue";  \
    } while (0)

TEST_F(GlRendererTest, ACameraClearsToItsBackground) {
    MakeCamera({0.2f, 0.4f, 0.6f, 1});
    Draw();
    // Channels scale by 255: 0.2 gives 51, 0.4 gives 102 and 0.6 gives 153.
    NEAR_PX(Pixel(cx(), cy()), 51, 102, 153, 1);
    NEAR_PX(Pixel(0, 0), 51, 102, 153, 1);
}

TEST_F(GlRendererTest, UnlitColourTimesVertexColourTimesTexture) {
    MakeCamera();
    // Each of the three inputs halves a different channel: the texture green, the material blue,
    // the vertices red. The product is 0.5 throughout, or 128, and leaving out one input would
    // push its channel to 255.
    auto tex = Texture::Create(2, 2, Color{1, 0.5f, 1, 1});
    auto m = Mat(Shaders::Unlit, Color{1, 1, 0.5f, 1});
    m->SetMainTexture(tex);
    auto mesh = Mesh::Quad(2, 2);
    mesh->colors.assign(mesh->vertices.size(), Color{0.5f, 1, 1, 1});
    mesh->Apply();
    MakeQuad(m, 0, {0, 0, 0}, mesh);
    Draw();
    NEAR_PX(Pixel(cx(), cy()), 128, 128, 128, 2);
    // a texture edit is uploaded again
    tex->Fill(Color{0, 1, 0, 1});
    Draw();
    NEAR_PX(Pixel(cx(), cy()), 0, 255, 0, 2);
}

TEST_F(GlRendererTest, ALitSphereIsBrightTowardTheLightAndShadedAway) {
    // The fixture's white ambient would hide the difference between the two sides, so it is cut to
    // a tenth.
    RenderSettings::ambientLight = Color{0.1f, 0.1f, 0.1f, 1};
    MakeCamera();
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->LookAt(Vector3{1, 0, 0});  // the light travels to +x: it comes from the left
    sun->AddComponent<Light>();
    MakeQuad(Mat(Shaders::Standard, Color::White()), 0, {0, 0, 0}, Mesh::Sphere(1.5f, 32, 24));
    Draw();
    // The samples must land on the sphere. A fifth of the view width stays inside the 1.5 radius
    // while the window is less than 1.875 times as wide as it is high; at 4:3 it is about 1.07
    // units.
    int dx = platform->drawableWidth() / 5;
    auto left = Pixel(cx() - dx, cy()), right = Pixel(cx() + dx, cy());
    EXPECT_GT(left.r, 150);
    EXPECT_LT(right.r, 80);
    EXPECT_GT(right.r, 15);  // the wrapped light and the ambient still show the far side's shape
}

TEST_F(GlRendererTest, TrilightAmbientComesFromSkyAndGround) {
    RenderSettings::ambientMode = AmbientMode::Trilight;
    RenderSettings::ambientSkyColor = Color{0, 0, 1, 1};
    RenderSettings::ambientEquatorColor = Color{0, 0, 0, 1};
    RenderSettings::ambientGroundColor = Color{1, 0, 0, 1};
    MakeCamera();
    MakeQuad(Mat(Shaders::Standard, Color::White()), 0, {0, 0, 0}, Mesh::Sphere(1.5f, 32, 24));
    Draw();
    // near the top and bottom of the sphere (radius 1.5 of a view 4 high), normals point 0.8 up or down
    int dy = static_cast<int>(platform->drawableHeight() * 0.3f);
    auto top = Pixel(cx(), cy() + dy), bottom = Pixel(cx(), cy() - dy), middle = Pixel(cx(), cy());
    // An offset of 0.3 of the height is 1.2 units, and 1.2 / 1.5 gives the normal's 0.8. Blended
    // with the black equator, that leaves 0.8 * 255 = 204 of the sky colour.
    EXPECT_NEAR(top.b, 204, 12);
    EXPECT_LT(top.r, 5);
    EXPECT_NEAR(bottom.r, 204, 12);
    EXPECT_LT(bottom.b, 5);
    EXPECT_LT(middle.r + middle.b, 10);  // facing the camera: the black equator
}

TEST_F(GlRendererTest, BlendModesFollowTheMaterial) {
    // Expected values are src * source + dst * background, over a background of blue 0.4. For
    // alpha, red is 0.5 * 1 = 128 and blue is 0.5 * 0.4 = 0.2, or 51. Additive keeps the full 102
    // of blue under the red. Multiply gives red 0.5 * 0 = 0 and blue 1 * 0.4 = 102. Opaque ignores
    // the alpha of 0.5.
    struct Case {
        const char* name;
        BlendFactor src, dst;
        Color color;
        int r, g, b;
    } cases[] = {
        {"opaque", BlendFactor::One, BlendFactor::Zero, {1, 0, 0, 0.5f}, 255, 0, 0},
        {"alpha", BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha, {1, 0, 0, 0.5f}, 128, 0, 51},
        {"additive", BlendFactor::SrcAlpha, BlendFactor::One, {1, 0, 0, 1}, 255, 0, 102},
        {"multiply", BlendFactor::DstColor, BlendFactor::Zero, {0.5f, 1, 1, 1}, 0, 0, 102},
    };
    for (const Case& c : cases) {
        // Clears out the previous pass, whose camera and quad would otherwise still be in the
        // scene.
        Runtime::Shutdown();
        MakeCamera({0, 0, 0.4f, 1});
        auto m = Mat(Shaders::Unlit, c.color);
        m->SetInt("_SrcBlend", static_cast<int>(c.src));
        m->SetInt("_DstBlend", static_cast<int>(c.dst));
        m->SetInt("_ZWrite", 0);
        MakeQuad(m);
        Draw();
        SCOPED_TRACE(c.name);
        NEAR_PX(Pixel(cx(), cy()), c.r, c.g, c.b, 2);
    }
}

TEST_F(GlRendererTest, DepthWritesAndQueuesDecideWhatIsInFront) {
    // a near quad drawn first (background queue); a far one drawn after it
    for (bool zWrite : {true, false}) {
        Runtime::Shutdown();
        MakeCamera();
        auto nearM = Mat(Shaders::Unlit, Color{1, 0, 0, 1});
        // The queue fixes the draw order, so the near quad goes first in both passes and only the
        // depth write differs. The near quad is 9 units from the camera and the far one 11. With
        // depth written, the far quad fails the test against 9; without it, nothing stops the far
        // quad from painting over.
        nearM->SetRenderQueue(RenderQueue::Background);
        nearM->SetInt("_ZWrite", zWrite ? 1 : 0);
        MakeQuad(nearM, -1);
        MakeQuad(Mat(Shaders::Unlit, Color{0, 1, 0, 1}), 1);
        Draw();
        SCOPED_TRACE(zWrite ? "near quad writes depth" : "near quad writes no depth");
        if (zWrite) NEAR_PX(Pixel(cx(), cy()), 255, 0, 0, 1);
        else NEAR_PX(Pixel(cx(), cy()), 0, 255, 0, 1);
    }
}

TEST_F(GlRendererTest, FillDrawsOnlyUpToItsShareAlongV) {
    MakeCamera();
    auto m = Mat(Shaders::Fill, Color{1, 1, 1, 1});
    m->SetFloat("_Fill", 0.5f);
    MakeQuad(m);
    Draw();
    int quarter = platform->drawableHeight() / 8;  // the quad is half the view high
    // An eighth of the view height is half a unit, and the quad runs from -1 to 1. The lower
    // sample is therefore at V 0.25, within the fill of 0.5, and the upper one at V 0.75, beyond
    // it.
    NEAR_PX(Pixel(cx(), cy() - quarter), 255, 255, 255, 1);
    NEAR_PX(Pixel(cx(), cy() + quarter), 0, 0, 0, 1);
}

TEST_F(GlRendererTest, AlphaTestCutsAwayClearTexels) {
    MakeCamera({0, 0, 1, 1});
    auto tex = Texture::Create(2, 1, Color{1, 1, 1, 1});
    tex->SetPixel(1, 0, Color{1, 1, 1, 0.2f});
    // Point filtering keeps the two alpha values apart; blending between texels would move the cut
    // edge.
    tex->filterMode = FilterMode::Point;
    auto m = Mat(Shaders::Standard, Color::White());
    m->SetBlendPreset(Material::BlendPreset::Cutout);
    m->SetMainTexture(tex);
    MakeQuad(m);
    Draw();
    // The quad ends 1 unit from the middle, so a sixth of the view width falls on it only while
    // the window is less than 1.5 times as wide as it is high.
    int dx = platform->drawableWidth() / 6;
    NEAR_PX(Pixel(cx() - dx, cy()), 255, 255, 255, 1);
    NEAR_PX(Pixel(cx() + dx, cy()), 0, 0, 255, 1);
}

TEST_F(GlRendererTest, CamerasDrawInDepthOrderIntoTheirViewports) {
    MakeCamera({1, 0, 0, 1}, {0, 0, 0.5f, 1}, 0);
    MakeCamera({0, 1, 0, 1}, {0.5f, 0, 0.5f, 1}, 1);
    // a full-screen overlay that keeps the colour and draws a quad over both
    Camera* top = MakeCamera({0, 0, 0, 1}, {0, 0, 1, 1}, 2);
    top->clearFlags = CameraClearFlags::Depth;
    top->cullingMask = 1 << 8;
    // Centred at y 1.5, the quad spans 0.5 to 2.5 and runs past the top of the view at 2. It
    // covers the sample five rows below the top edge and leaves the two bottom corners to the
    // first two cameras.
    MakeQuad(Mat(Shaders::Unlit, Color{1, 1, 1, 1}), 0, {0, 1.5f, 0})->gameObject()->SetLayer(8);
    Draw();
    EXPECT_EQ(platform->renderer().stats().cameras, 3);
    NEAR_PX(Pixel(5, 5), 255, 0, 0, 1);
    NEAR_PX(Pixel(platform->drawableWidth() - 5, 5), 0, 255, 0, 1);
    NEAR_PX(Pixel(cx(), platform->drawableHeight() - 5), 255, 255, 255, 1);
}

TEST_F(GlRendererTest, CullingMasksHideLayers) {
    Camera* cam = MakeCamera();
    MakeQuad(Mat(Shaders::Unlit, Color{1, 1, 1, 1}))->gameObject()->SetLayer(9);
    // Every layer bit except 9 is set, so just the quad's layer is hidden. The later -1 sets all
    // bits and brings it back.
    cam->cullingMask = ~(1 << 9);
    Draw();
    NEAR_PX(Pixel(cx(), cy()), 0, 0, 0, 1);
    cam->cullingMask = -1;
    Draw();
    NEAR_PX(Pixel(cx(), cy()), 255, 255, 255, 1);
}

TEST_F(GlRendererTest, APreviewCameraDrawsIntoItsTexture) {
    auto target = Texture::CreateRenderTarget(64, 64);
    // Its depth of 5 is above the main camera's 0, yet the main camera samples its picture. The
    // texture therefore has to be filled first, whatever plain depth order would say.
    Camera* preview = MakeCamera({1, 1, 0, 1}, {0, 0, 1, 1}, 5);
    preview->targetTexture = target;
    // Separate layers keep the preview from drawing the quad that shows its own target. Sampling a
    // texture while rendering into it is undefined in GL.
    preview->cullingMask = 1 << 10;
    MakeQuad(Mat(Shaders::Unlit, Color{0, 0, 1, 1}))->gameObject()->SetLayer(10);
    // the main camera shows the preview's picture on a quad of its own
    Camera* main = MakeCamera({0, 0, 0, 1});
    main->cullingMask = 1 << 11;
    auto show = Mat(Shaders::Unlit, Color::White());
    show->SetMainTexture(target);
    MakeQuad(show, 0, {0, 0, 0}, Mesh::Quad(3, 3))->gameObject()->SetLayer(11);
    Draw();
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(platform->renderer().ReadTarget(*target, px, w, h));
    EXPECT_EQ(w, 64);
    EXPECT_EQ(px[0], 255);  // the corner is the preview's yellow
    EXPECT_EQ(px[2], 0);
    // The read-back has 4 bytes per pixel in rows of 64, so pixel (32, 32) starts at byte 8320 and
    // its blue is at 8322.
    size_t mid = (32 * 64 + 32) * 4;
    EXPECT_EQ(px[mid + 2], 255);  // its middle the blue quad
    // on screen: yellow near the shown quad's edge, blue in its middle
    NEAR_PX(Pixel(cx(), cy()), 0, 0, 255, 2);
    // A third of the height is about 1.32 units, inside the shown quad's half height of 1.5. That
    // is 0.88 of the way to the picture's edge, while the blue quad reaches only 0.5, so the
    // sample is yellow.
    int edge = static_cast<int>(platform->drawableHeight() * 0.33f);
    NEAR_PX(Pixel(cx(), cy() + edge), 255, 255, 0, 2);
}

TEST_F(GlRendererTest, ParticlesAreBillboardsFromAnySide) {
    // At 90 degrees the camera looks along +x, where a quad fixed in the xy plane would be edge-on
    // and leave the middle black.
    for (float yaw : {0.0f, 90.0f}) {
        Runtime::Shutdown();
        Camera* cam = MakeCamera();
        cam->transform()->SetPosition(Vector3{0, 0, -10} * 1.0f);
        if (yaw != 0) {
            cam->transform()->SetPosition({-10, 0, 0});
            cam->transform()->LookAt(Vector3{0, 0, 0});
        }
        GameObject* go = GameObject::Create("Sparks");
        auto* ps = go->AddComponent<ParticleSystem>();
        // Stopping and clearing first, with emission off, leaves the single particle from Emit.
        // With no speed and no shape it stays at the origin, and its lifetime of 10 outlasts the
        // drawing.
        ps->Stop(true, true);
        ps->emissionEnabled = false;
        ps->shapeEnabled = false;
        ps->startSpeed = 0;
        ps->startSize = 2;
        ps->startLifetime = 10;
        ps->startColor = MinMaxColor(Color{1, 0.5f, 0, 1});
        auto tex = Texture::Create(1, 1, Color::White());
        ps->material = Mat(Shaders::Particle, Color::White());
        ps->material->SetMainTexture(tex);
        ps->Emit(1);
        Draw();
        SCOPED_TRACE(yaw);
        NEAR_PX(Pixel(cx(), cy()), 255, 128, 0, 2);
    }
}

TEST_F(GlRendererTest, TrailsAndLinesAreRibbons) {
    MakeCamera();
    GameObject* go = GameObject::Create("Line");
    auto* line = go->AddComponent<LineRenderer>();
    line->positions = {{-1.5f, 0, 0}, {1.5f, 0, 0}};
    line->startWidth = line->endWidth = 0.5f;
    line->startColor = line->endColor = Color{0, 1, 0, 1};
    line->SetSharedMaterial(Mat(Shaders::Unlit, Color::White()));
    GameObject* t = GameObject::Create("Trail");
    t->transform()->SetPosition({-1.5f, 1, 0});
    auto* trail = t->AddComponent<TrailRenderer>();
    trail->time = 5;
    trail->startWidth = trail->endWidth = 0.5f;
    trail->startColor = trail->endColor = Color{1, 0, 0, 1};
    trail->SetSharedMaterial(Mat(Shaders::Unlit, Color::White()));
    // The object moves in steps of 0.3 from x -1.5 to 1.5, with a frame run after each so the
    // trail can follow the path. It passes x 0, where the sample is taken, at i = 5, and the trail
    // time of 5 must outlast all these frames.
    for (int i = 0; i <= 10; ++i) {
        t->transform()->SetPosition({-1.5f + 0.3f * i, 1, 0});
        Frames(1);
    }
    Draw();
    NEAR_PX(Pixel(cx(), cy()), 0, 255, 0, 1);
    int up = platform->drawableHeight() / 4;  // one unit up
    NEAR_PX(Pixel(cx(), cy() + up), 255, 0, 0, 1);
}

TEST_F(GlRendererTest, BlobShadowsDarkenTheGroundUnderCharacters) {
    GameObject* camGo = GameObject::Create("Camera");
    camGo->transform()->SetPosition({0, 10, 0});
    // The up vector is given because the view direction is vertical; an up of +y would be parallel
    // to it and leave the roll undefined.
    camGo->transform()->LookAt(Vector3{0, 0, 0}, {0, 0, 1});  // straight down, +z up the screen
    auto* cam = camGo->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    MakeQuad(Mat(Shaders::Unlit, Color::White()), 0, {0, 0, 0}, Mesh::Plane(20, 20));
    // a flat body beside the middle of the screen, standing on the ground
    MeshRenderer* body = MakeQuad(Mat(Shaders::Unlit, Color{1, 0, 0, 1}), 0.5f, {0, 0.1f, 0}, Mesh::Cube({1.2f, 0.2f, 0.2f}));
    body->transform()->SetPosition({0, 0.1f, 0.5f});
    Draw();
    // The body spans z 0.4 to 0.6, so it does not cover the middle of the screen. The ground there
    // is pure white at first, and darkening after the flag is set comes from the shadow.
    EXPECT_EQ(Pixel(cx(), cy()).r, 255);
    body->blobShadow = true;
    Draw();
    EXPECT_LT(Pixel(cx(), cy()).r, 235);
    EXPECT_GT(Pixel(cx(), cy()).r, 100);  // a soft shadow, not a hole
}

TEST_F(GlRendererTest, OneMeshInOneStateIsOneInstancedDrawAndStaysOnTheGpu) {
    MakeCamera();
    auto cube = Mesh::Cube({0.1f, 0.1f, 0.1f});
    const Color colours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};
    // Each cube gets a material of its own, so the single draw depends on equal state and not on a
    // shared material object. The grid is 10 by 10 with a spacing of 0.25: i = 37 is column 7, row
    // 3, at (0.55, -0.45) in green.
    for (int i = 0; i < 100; ++i)
        MakeQuad(Mat(Shaders::Standard, colours[i % 4]), 0, {-1.2f + (i % 10) * 0.25f, -1.2f + (i / 10) * 0.25f, 0}, cube);
    Draw();
    // one hundred objects, four colours (tints go with each instance), one state: one draw
    EXPECT_EQ(platform->renderer().stats().drawCalls, 1);
    EXPECT_EQ(platform->renderer().stats().instances, 100);
    EXPECT_EQ(platform->renderer().stats().triangles, 100 * 12);
    EXPECT_EQ(platform->renderer().stats().meshUploads, 1);
    // another mesh is another draw; what is behind the camera costs nothing
    MakeQuad(Mat(Shaders::Standard, Color::White()), 2, {0, 0, 0}, Mesh::Sphere(1, 64, 48));
    // At z -50 this sphere is behind the camera at -10, so it adds neither a draw nor an upload to
    // the counts below.
    MakeQuad(Mat(Shaders::Standard, Color::White()), -50, {0, 0, 0}, Mesh::Sphere(1, 8, 6));
    Draw();
    EXPECT_EQ(platform->renderer().stats().drawCalls, 2);
    // The counters start again with each Draw: this is the visible sphere's upload alone, without
    // the cube's from the earlier one.
    EXPECT_EQ(platform->renderer().stats().meshUploads, 1);
    Draw();
    EXPECT_EQ(platform->renderer().stats().meshUploads, 0);  // uploaded once
    // moving objects is a new matrix, not a new upload
    for (Renderer* r : RenderWorld::Get().renderers()) r->transform()->Translate({0.01f, 0, 0});
    Draw();
    EXPECT_EQ(platform->renderer().stats().meshUploads, 0);
    EXPECT_EQ(platform->renderer().stats().drawCalls, 2);
}

TEST_F(GlRendererTest, MirroredObjectsStillFaceTheCamera) {
    MakeCamera();
    MeshRenderer* r = MakeQuad(Mat(Shaders::Standard, Color::White()), 0, {0, 0, 0}, Mesh::Cube({2, 2, 2}));
    // A negative scale on one axis reverses the triangles' winding, so a fixed front-face rule
    // would take the near side for the back.
    r->transform()->SetLocalScale({-1, 1, 1});
    Draw();
    EXPECT_GT(Pixel(cx(), cy()).r, 100);
}

TEST_F(GlRendererTest, BrokenMeshesAndTexturesDrawWithoutCrashing) {
    MakeCamera({0, 0, 0, 1});
    auto bad = std::make_shared<Mesh>();
    bad->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    bad->triangles = {0, 1, 7, 2};  // an index past the end and a stray one
    bad->normals = {{0, 0, -1}};    // fewer normals than vertices
    MakeQuad(Mat(Shaders::Standard, Color::White()), 0, {0, 0, 0}, bad);
    MakeQuad(Mat(Shaders::Standard, Color::White()), 0, {0, 0, 0}, std::make_shared<Mesh>());
    auto odd = std::make_shared<Texture>();  // no pixels at all
    auto m = Mat(Shaders::Unlit, Color::White());
    m->SetMainTexture(odd);
    MakeQuad(m, 1, {1.5f, 1.5f, 0});
    Draw();
    // No pixel is checked; the test passes by getting here.
    SUCCEED();
}

TEST_F(GlRendererTest, SpritesDrawTheirRectangleOfTheTexture) {
    MakeCamera();
    auto tex = Texture::Create(4, 2, Color{1, 0, 0, 1});
    for (int y = 0; y < 2; ++y)
        for (int x = 2; x < 4; ++x) tex->SetPixel(x, y, Color{0, 0, 1, 1});
    // Point filtering keeps the neighbouring red texels from bleeding into the sprite at the
    // border of its rectangle.
    tex->filterMode = FilterMode::Point;
    GameObject* go = GameObject::Create("Sprite");
    auto* sr = go->AddComponent<SpriteRenderer>();
    // At 1 pixel per unit the 2 x 2 texel rectangle covers 2 x 2 units, and the 0.5 pivot centres
    // it on the origin, under the sample.
    sr->SetSprite(Sprite::Create(tex, Rect{2, 0, 2, 2}, {0.5f, 0.5f}, 1.0f));  // the blue half, 2 units wide
    Draw();
    NEAR_PX(Pixel(cx(), cy()), 0, 0, 255, 1);
    // Cyan leaves blue unchanged, so this draw shows only that the tint does no harm. The red half
    // afterwards shows that it is applied.
    sr->color = Color{0, 1, 1, 1};
    Draw();
    NEAR_PX(Pixel(cx(), cy()), 0, 0, 255, 1);
    sr->SetSprite(Sprite::Create(tex, Rect{0, 0, 2, 2}, {0.5f, 0.5f}, 1.0f));
    Draw();
    NEAR_PX(Pixel(cx(), cy()), 0, 0, 0, 1);  // red times cyan
}

}  // namespace
