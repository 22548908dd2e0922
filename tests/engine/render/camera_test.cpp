/*
 * Checks how a camera maps world points to pixels and back, how cameras are ordered, and which
 * renderers are collected for drawing. Each test starts a TestProcess before it creates objects,
 * then places cameras through MakeCamera. The mapping tests compare points and pixel rects, while
 * the drawing tests reduce the items from RenderWorld to a list of renderers, so that both
 * membership and order are compared. One test ties triangle winding to the projection, which the
 * GL backend depends on.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Screen.h"
#include "platform/headless/TestProcess.h"

using namespace eng;

namespace {
// Returns a raw pointer to a component of the new object, so tests that want the camera gone
// destroy its gameObject().
Camera* MakeCamera(const char* name, Vector3 pos, Vector3 euler) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(pos);
    go->transform()->SetEulerAngles(euler);
    return go->AddComponent<Camera>();
}
// Compares per axis, so a failure shows which component is off. The tolerance applies to each axis
// and not to the length of the difference.
void ExpectNear(const Vector3& a, const Vector3& b, float tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}
}  // namespace

struct RoundTripCase {
    const char* label;
    bool ortho;
    // Fractions of the target, measured from the bottom left: {0.5, 0, 0.5, 1} is the right half.
    Rect viewport;
    int targetW, targetH;  // 0 = the screen
};

class RenderCameraRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(RenderCameraRoundTrip, WorldToScreenAndBack) {
    TestProcess proc;
    const RoundTripCase& c = GetParam();
    // the battle camera: above and behind, tilted down
    Camera* cam = MakeCamera("Camera", {0, 12, -9}, {45, 0, 0});
    cam->orthographic = c.ortho;
    cam->rect = c.viewport;
    // The width alone decides: a case with targetW 0 keeps rendering to the screen.
    if (c.targetW) cam->targetTexture = Texture::CreateRenderTarget(c.targetW, c.targetH);
    const Vector3 points[] = {{0, 0, 0}, {3, 0, 2}, {-4, 1.5f, -1}, {2.5f, 0.3f, 6}};
    for (const Vector3& p : points) {
        // z is the depth in front of the camera. The origin lies (12 + 9) * 0.707, about 14.85,
        // along the tilted view axis, and a value of 0 or less would mean the point is behind.
        Vector3 s = cam->WorldToScreenPoint(p);
        EXPECT_GT(s.z, 0) << c.label;
        // The whole of s goes back in, depth included, because x and y alone describe a ray and
        // not one point on it.
        ExpectNear(cam->ScreenToWorldPoint(s), p, 1e-3f);
        // the ray through that pixel passes through the point
        Ray ray = cam->ScreenPointToRay(Vector2{s.x, s.y});
        // The projection gives the distance to the point of the ray nearest p, which needs a unit
        // direction. GetPoint then lands on p only if the ray really passes through it.
        float along = glm::dot(p - ray.origin, ray.direction);
        ExpectNear(ray.GetPoint(along), p, 1e-3f);
    }
}

// The offset viewports and the non-square targets expose a forgotten origin or swapped sides. The
// last case covers pixels 75 to 225 across and 150 to 450 up on its 300 by 600 target.
INSTANTIATE_TEST_SUITE_P(Render, RenderCameraRoundTrip,
                         ::testing::Values(RoundTripCase{"perspective full", false, {0, 0, 1, 1}, 0, 0},
                                           RoundTripCase{"perspective right half", false, {0.5f, 0, 0.5f, 1}, 0, 0},
                                           RoundTripCase{"orthographic", true, {0, 0, 1, 1}, 0, 0},
                                           RoundTripCase{"preview target", false, {0, 0, 1, 1}, 512, 256},
                                           RoundTripCase{"orthographic target inset", true, {0.25f, 0.25f, 0.5f, 0.5f}, 300, 600}));

// The expected pixels assume a screen of 1080 by 1920, which the test takes as it finds it after
// starting the process.
TEST(RenderCamera, ScreenPointsFollowTheViewAndViewport) {
    TestProcess proc;
    Camera* cam = MakeCamera("Camera", {0, 0, 0}, {0, 0, 0});
    // straight ahead is the centre of the screen, at its distance
    ExpectNear(cam->WorldToScreenPoint({0, 0, 10}), {540, 960, 10}, 1e-2f);
    // right and up in the world are right and up on screen (pixels from the bottom left)
    Vector3 s = cam->WorldToScreenPoint({1, 1, 10});
    EXPECT_GT(s.x, 540);
    EXPECT_GT(s.y, 960);
    // a 60 degree vertical field: the top edge sits at tan(30) * distance
    EXPECT_NEAR(cam->WorldToScreenPoint({0, 10 * std::tan(30 * math::Deg2Rad), 10}).y, 1920, 0.5f);

    // Half of 1080 by 1920, starting at x 540, is the lower right quarter. Its centre is 540 + 270
    // = 810 across and 480 up, so the same world point moves there.
    cam->rect = {0.5f, 0.0f, 0.5f, 0.5f};
    EXPECT_EQ(cam->pixelRect(), (Rect{540, 0, 540, 960}));
    ExpectNear(cam->WorldToScreenPoint({0, 0, 10}), {810, 480, 10}, 1e-2f);

    // The target replaces the screen as the base for the fractions: 0.5 * 400 = 200 and 0.5 * 200
    // = 100. The aspect is that of the pixel rect, 200 / 100.
    cam->targetTexture = Texture::CreateRenderTarget(400, 200);
    EXPECT_EQ(cam->pixelRect(), (Rect{200, 0, 200, 100}));
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);

    Screen::SetSize(0, 0);  // a minimised window must not give a zero-sized screen
    EXPECT_EQ(Screen::width(), 1);
    EXPECT_EQ(Screen::height(), 1);
}

TEST(RenderCamera, CamerasSortByDepthAndMainIsTheTaggedOne) {
    TestProcess proc;
    Camera* skin = MakeCamera("SkinCamera", {0, 1500, 0}, {0, 0, 0});
    skin->depth = 2;
    Camera* battle = MakeCamera("Camera", {0, 10, -10}, {30, 0, 0});
    battle->gameObject()->SetTag("MainCamera");
    battle->depth = -1;
    Camera* weapon = MakeCamera("WeaponCamera", {0, 1500, 0}, {0, 0, 0});
    weapon->depth = 1;

    // Ascending depth, -1, 1, 2, differs from the creation order skin, battle, weapon, so an
    // unsorted list would fail here.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{battle, weapon, skin}));
    EXPECT_EQ(Camera::main(), battle);
    weapon->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{battle, skin}));
    // Disabling the component is enough to lose the main role, even though the object keeps its
    // tag and stays active. The weapon camera is still inactive, which leaves skin.
    battle->SetEnabled(false);
    // without a tagged camera the first enabled one stands in
    EXPECT_EQ(Camera::main(), skin);
    // Takes effect at once, so the lists must already have let go of the pointer on the next line.
    // The two other cameras still exist but are inactive or disabled, and so do not count.
    DestroyImmediate(skin->gameObject());
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_TRUE(Camera::allCameras().empty());
}

TEST(RenderCamera, CullingMaskAndViewPickWhatEachCameraDraws) {
    TestProcess proc;
    auto cube = Mesh::Cube();
    auto make = [&](const char* name, int layer, Vector3 pos) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition(pos);
        go->AddComponent<MeshFilter>()->sharedMesh = cube;
        return go->AddComponent<MeshRenderer>();
    };
    MeshRenderer* arena = make("Arena", 0, {0, 0, 5});
    MeshRenderer* hero = make("Hero", 8, {0, 0, 3});
    MeshRenderer* preview = make("Preview", 5, {0, 1500, 3});
    // Placed in full view on a layer the main camera draws, so being inactive is the one reason
    // for it to be missing.
    make("Hidden", 0, {0, 0, 4})->gameObject()->SetActive(false);
    make("Behind", 0, {0, 0, -4});    // behind the camera
    make("FarAside", 0, {40, 0, 5});  // far outside its view

    Camera* main = MakeCamera("Camera", {0, 0, 0}, {0, 0, 0});
    // A mask holds one bit per layer. Clearing bit 5 still lets layers 0 and 8 through, while the
    // preview camera below has just bit 5 set.
    main->cullingMask = ~(1 << 5);
    Camera* previewCam = MakeCamera("WeaponCamera", {0, 1500, 0}, {0, 0, 0});
    previewCam->cullingMask = 1 << 5;
    previewCam->targetTexture = Texture::CreateRenderTarget(256, 256);

    // Keeps the order of the items, since the order is part of what is tested.
    auto drawn = [](const std::vector<DrawItem>& items) {
        std::vector<Renderer*> out;
        for (const auto& i : items) out.push_back(i.renderer);
        return out;
    };
    // opaque items front to back
    EXPECT_EQ(drawn(RenderWorld::Get().Collect(*main)), (std::vector<Renderer*>{hero, arena}));
    EXPECT_EQ(drawn(RenderWorld::Get().Collect(*previewCam)), (std::vector<Renderer*>{preview}));

    // a faded hero moves to the transparent queue, drawn after the opaque arena
    hero->material()->SetBlendPreset(Material::BlendPreset::Fade);
    auto items = RenderWorld::Get().Collect(*main);
    EXPECT_EQ(drawn(items), (std::vector<Renderer*>{arena, hero}));
    EXPECT_EQ(items[1].queue, RenderQueue::Transparent);
    // The item must point at the material the hero holds now, not at one noted before material()
    // was called.
    EXPECT_EQ(items[1].material, hero->sharedMaterial());
}

TEST(RenderCamera, FrontFacesRunClockwiseInClipSpace) {
    // the contract with the GL backend: our view flips z, so a face towards the camera is
    // clockwise after projection (glFrontFace(GL_CW), or cull GL_FRONT with the default CCW)
    TestProcess proc;
    Camera* cam = MakeCamera("Camera", {0, 5, -8}, {30, 20, 0});
    auto cube = Mesh::Cube();
    const Matrix4 vp = cam->viewProjectionMatrix();
    int facing = 0;
    for (int t = 0; t < cube->triangleCount(); ++t) {
        Vector3 p[3];
        for (int k = 0; k < 3; ++k) p[k] = cube->vertices[cube->triangles[t * 3 + k]];
        // Taken from the vertex order and not from the stored normals, so the world-side and the
        // screen-side test judge the same winding. The cube has no transform, hence its vertices
        // are world positions.
        const Vector3 n = glm::cross(p[1] - p[0], p[2] - p[0]);
        const bool towards = glm::dot(n, cam->transform()->position() - p[0]) > 0;
        Vector2 s[3];
        for (int k = 0; k < 3; ++k) {
            // Dividing by w gives the layout on screen. The cube lies wholly in front of this
            // camera, so w keeps one sign across each triangle and the winding can be trusted.
            Vector4 c = vp * Vector4(p[k], 1);
            s[k] = {c.x / c.w, c.y / c.w};
        }
        // Twice the signed area with y up, negative when clockwise. For (0,0), (0,1), (1,0) it is
        // 0 * 0 - 1 * 1 = -1: up, then right, is clockwise.
        const float area = (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[2].x - s[0].x) * (s[1].y - s[0].y);
        EXPECT_EQ(area < 0, towards) << "triangle " << t;
        facing += towards;
    }
    // Without a single face towards the camera the loop would have proved nothing about front
    // faces.
    EXPECT_GT(facing, 0);
}

TEST(RenderCamera, TheDrawListFollowsRenderersAsTheyComeAndGo) {
    TestProcess proc;
    Camera* cam = MakeCamera("Camera", {0, 0, 0}, {0, 0, 0});
    auto cube = Mesh::Cube();
    auto make = [&](const char* name, float z) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition({0, 0, z});
        go->AddComponent<MeshFilter>()->sharedMesh = cube;
        return go->AddComponent<MeshRenderer>();
    };
    MeshRenderer* a = make("A", 3);
    MeshRenderer* b = make("B", 4);
    // a renderer whose filter comes after it, and a sprite, a line and a trail
    GameObject* late = GameObject::Create("Late");
    late->transform()->SetPosition({0, 0, 5});
    auto* lateR = late->AddComponent<MeshRenderer>();
    late->AddComponent<MeshFilter>()->sharedMesh = cube;
    GameObject* lineGo = GameObject::Create("Line");
    auto* line = lineGo->AddComponent<LineRenderer>();
    // Both points lie at z 6, behind the meshes at 3, 4 and 5, so front-to-back order puts the
    // line last.
    line->positions = {{0, 0, 6}, {1, 0, 6}};
    auto drawn = [&] {
        std::vector<DrawItem> items;
        RenderWorld::Get().Collect(*cam, items);
        std::vector<Renderer*> out;
        for (const auto& i : items) out.push_back(i.renderer);
        return out;
    };
    EXPECT_EQ(drawn(), (std::vector<Renderer*>{a, b, lateR, line}));
    EXPECT_EQ(a->kind(), RendererKind::Mesh);
    EXPECT_EQ(line->kind(), RendererKind::Line);

    // Steps build on each other: each expected list is the state after all the steps so far, not
    // after its own action alone.
    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<Renderer*> expected;
    };
    // Once "destroyed" has run, a is a dangling pointer, so no later step may use it or expect it.
    // Object b stays off from the third step until the last, which is why "destroyed" leaves just
    // the line.
    const Step steps[] = {
        {"disabled", [&] { a->SetEnabled(false); }, {b, lateR, line}},
        {"enabled again", [&] { a->SetEnabled(true); }, {a, b, lateR, line}},
        {"object off", [&] { b->gameObject()->SetActive(false); }, {a, lateR, line}},
        {"filter gone", [&] { DestroyImmediate(late->GetComponent<MeshFilter>()); }, {a, line}},
        {"destroyed", [&] { DestroyImmediate(a->gameObject()); }, {line}},
        {"object on", [&] { b->gameObject()->SetActive(true); }, {b, line}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(drawn(), s.expected);
    }
}
