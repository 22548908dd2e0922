/*
 * Builds two scenes wholly in code and registers them by name. Each builder sets up a camera, a
 * light, meshes and particle bursts through the Make helpers, then adds an overlay canvas whose
 * elements are placed by Region, in fractions of the screen. The "Test" scene stays as it was
 * built apart from its particles, while "Bench" also gets a HudTicker that changes texts and bars
 * on each Update. The ambient light is set through static RenderSettings, so both scenes write the
 * same shared values.
 */
#include "app/window/TestScene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace testscene {

using namespace eng;

namespace {

Camera* MakeCamera(Vector3 pos, Vector3 lookAt, Color background) {
    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->transform()->SetPosition(pos);
    // The position has to be set first, since the direction to the target is worked out from where
    // the camera stands.
    go->transform()->LookAt(lookAt);
    auto* cam = go->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = background;
    cam->fieldOfView = 50;
    return cam;
}

void MakeSun() {
    GameObject* go = GameObject::Create("Directional Light");
    go->transform()->SetEulerAngles({50, -30, 0});
    auto* l = go->AddComponent<Light>();
    l->type = LightType::Directional;
    l->color = {1.0f, 0.96f, 0.88f, 1};
    l->intensity = 1.0f;
    // The ambient values belong to RenderSettings and not to the light object, so they are not
    // tied to this object's lifetime.
    RenderSettings::ambientMode = AmbientMode::Trilight;
    RenderSettings::ambientSkyColor = {0.55f, 0.62f, 0.75f, 1};
    RenderSettings::ambientEquatorColor = {0.40f, 0.40f, 0.42f, 1};
    RenderSettings::ambientGroundColor = {0.22f, 0.20f, 0.18f, 1};
    RenderSettings::ambientIntensity = 0.6f;
}

// The mesh may be shared between objects, but each call creates its own material. That is why a
// colour set here cannot tint another object that uses the same mesh.
GameObject* MakeMesh(const char* name, std::shared_ptr<Mesh> mesh, Color color, Vector3 pos, Vector3 euler = {0, 0, 0},
                     bool blobShadow = false) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(pos);
    go->transform()->SetEulerAngles(euler);
    go->AddComponent<MeshFilter>()->SetMesh(std::move(mesh));
    auto* r = go->AddComponent<MeshRenderer>();
    auto m = Material::Create(Shaders::Standard);
    m->SetColor(color);
    r->SetSharedMaterial(m);
    r->blobShadow = blobShadow;
    return go;
}

ParticleSystem* MakeBurst(const char* name, Vector3 pos, int count, uint32_t seed) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(pos);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->looping = true;
    ps->duration = 1.5f;
    ps->startLifetime = MinMaxFloat(1.2f, 1.5f);
    ps->startSpeed = MinMaxFloat(4.0f, 7.0f);
    ps->startSize = MinMaxFloat(0.18f, 0.32f);
    ps->startColor = MinMaxColor(Color{1.0f, 0.55f, 0.1f, 1}, Color{1.0f, 0.9f, 0.3f, 1});
    ps->gravityModifier = 0.2f;
    // With no steady rate, the particles come from the burst alone.
    ps->rateOverTime = 0;
    ps->bursts = {ParticleBurst{0.0f, count, 1, 0.01f}};
    ps->shape = ParticleShape::Sphere;
    ps->shapeRadius = 0.2f;
    ps->colorOverLifetime = true;
    // The alpha of 0 makes the particles fade out instead of vanishing at the end of their life.
    ps->endColor = Color{1.0f, 0.3f, 0.0f, 0.0f};
    ps->simulationSpace = ParticleSimulationSpace::World;
    // The longest lifetime equals the 1.5 s loop, so one burst is just ending when the next
    // begins. Twice the count leaves room for both: 120 for a burst of 60.
    ps->maxParticles = count * 2;
    // A fixed seed keeps the random choices repeatable between runs; the bench gives its four
    // bursts the seeds 11 to 14 so that they differ from one another.
    ps->randomSeed = seed;
    ps->material = Material::Create(Shaders::Particle);
    // it began playing when it was added; start it again with the bursts it has now
    ps->Stop(true, true);
    ps->Play();
    return ps;
}

// Font sizes on the canvas are in these units too: size 44 comes out 22 pixels high in a 540 x 960
// window.
constexpr float kRefW = 1080, kRefH = 1920;

/// An overlay canvas scaled from the 1080 x 1920 portrait reference.
Transform* MakeCanvas() {
    GameObject* go = GameObject::Create("Canvas");
    auto* canvas = go->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::ScreenSpaceOverlay;
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {kRefW, kRefH};
    return go->transform();
}

/// A rect placed by a region of the screen (fractions from the top left), in canvas units.
RectTransform* Place(GameObject* go, const Region& r) {
    RectTransform* rt = RectTransform::Require(go);
    // Regions count y from the top but anchors count it from the bottom, so y is flipped and the
    // two edges change places. kEnglish, 0.035 to 0.095 from the top, becomes anchors 0.905 to
    // 0.965.
    rt->SetAnchors({r.x0, 1.0f - r.y1}, {r.x1, 1.0f - r.y0});
    // With no extra size and no offset the rect is exactly the area between its anchors, whatever
    // the size of the screen.
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
    return rt;
}

Text* MakeText(Transform* canvas, const char* name, const Region& r, const char* line, int size) {
    GameObject* go = GameObject::Create(name, canvas);
    auto* t = go->AddComponent<Text>();
    Place(go, r);
    t->SetText(line);
    t->fontSize = size;
    t->alignment = TextAnchor::MiddleCenter;
    t->color = Color::White();
    return t;
}

/// A teal panel with a white frame and rounded corners, drawn into a texture (nine-sliced).
std::shared_ptr<Sprite> PanelSprite() {
    // The border must stay larger than the corner radius of 10 used below, so that the rounded
    // corners lie wholly in the slices that are not stretched.
    const int n = 48, border = 12;
    auto tex = Texture::Create(n, n, Color::Clear());
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // The point of the inner square, 10 to 38, that is nearest to the pixel's centre.
            // Measuring from there gives round corners and straight sides with one formula.
            float cx = std::clamp(static_cast<float>(x) + 0.5f, 10.0f, n - 10.0f);
            float cy = std::clamp(static_cast<float>(y) + 0.5f, 10.0f, n - 10.0f);
            float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);  // distance beyond the inner square
            // Outside the rounded shape the texture keeps its clear colour. Pixel (0, 0) has its
            // centre 9.5 from the square on both axes, so d is 13.4 and it is skipped; pixel (0,
            // 24) has d = 9.5 and is drawn.
            if (d > 10.0f) continue;
            // The distance draws the frame round the corners. The edge tests make the straight
            // sides a full 4 pixels wide: at x = 3 the distance is exactly 6.5, which alone would
            // not count.
            bool frame = d > 6.5f || x < 4 || y < 4 || x >= n - 4 || y >= n - 4;
            tex->SetPixel(x, y, frame ? Color{1, 1, 1, 1} : Color{0.10f, 0.62f, 0.58f, 1});
        }
    tex->name = "TestPanel";
    auto s = Sprite::Create(tex, Rect{0, 0, static_cast<float>(n), static_cast<float>(n)}, {0.5f, 0.5f}, 100.0f,
                            Vector4{border, border, border, border});
    s->name = "TestPanel";
    return s;
}

void BuildTestUi() {
    Transform* canvas = MakeCanvas();
    MakeText(canvas, "English", kEnglish, kEnglishLine, 44);
    MakeText(canvas, "Chinese", kChinese, kChineseLine, 56);
    GameObject* panel = GameObject::Create("Image", canvas);
    auto* img = panel->AddComponent<Image>();
    Place(panel, kImage);
    img->sprite = PanelSprite();
    img->type = Image::Type::Sliced;
    // a health bar above it, two thirds full
    GameObject* barBack = GameObject::Create("BarBack", canvas);
    auto* back = barBack->AddComponent<Image>();
    // Shares the image's horizontal span, 0.30 to 0.70, and ends at 0.795, just above the image's
    // top edge at 0.82.
    Place(barBack, Region{"bar", 0.30f, 0.775f, 0.70f, 0.795f});
    back->color = Color{0.1f, 0.1f, 0.1f, 0.8f};
    GameObject* bar = GameObject::Create("Bar", canvas);
    auto* fill = bar->AddComponent<Image>();
    // The same region as the back, so the dark back shows where the bar is not filled. Change both
    // together.
    Place(bar, Region{"bar", 0.30f, 0.775f, 0.70f, 0.795f});
    fill->color = Color{0.9f, 0.25f, 0.2f, 1};
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->SetFillAmount(0.66f);
}

void BuildTest() {
    // The meshes and the burst are placed in world units, so the screen regions kMesh and
    // kParticles hold only for this camera. Moving it, or them, means adjusting those regions.
    MakeCamera({0, 4.5f, -9.0f}, {0, 1.2f, 0}, Color{0.16f, 0.22f, 0.34f, 1});
    MakeSun();
    MakeMesh("Ground", Mesh::Plane(60, 60, 1), Color{0.32f, 0.45f, 0.30f, 1}, {0, 0, 0});
    // The centre is one radius, 0.9, above the ground at 0, so the sphere rests on it; the cube
    // does the same with half its edge, 0.55.
    MakeMesh("Sphere", Mesh::Sphere(0.9f, 32, 24), Color{0.85f, 0.22f, 0.18f, 1}, {-1.3f, 0.9f, 0}, {0, 0, 0}, true);
    MakeMesh("Cube", Mesh::Cube({1.1f, 1.1f, 1.1f}), Color{0.25f, 0.45f, 0.9f, 1}, {-1.3f, 0.55f, 2.4f}, {0, 35, 0}, true);
    MakeBurst("Burst", {1.6f, 2.8f, 0.5f}, 60, 7);
    BuildTestUi();
}

/// A battle HUD's worth of UI: sixty elements, some of them changing every frame.
class HudTicker : public Component {
public:
    // Plain pointers to components created by BuildBenchUi on the same canvas; the ticker does not
    // own them and does not check them for null.
    std::vector<Text*> counters;
    std::vector<Image*> bars;
    void Update() override {
        ++frame_;
        // Counter i grows by i + 1 each frame, so each text is different from the frame before.
        // The remainder keeps it to five digits: at frame 20000 the tenth counter would be 200000
        // and shows 0.
        for (size_t i = 0; i < counters.size(); ++i) counters[i]->SetText(std::to_string(frame_ * (i + 1) % 100000));
        // Each bar runs 7 hundredths ahead of the one before and drops back to 0 after 0.99. At
        // frame 95 bar 0 shows 0.95 and bar 1, at 102, shows 0.02.
        for (size_t i = 0; i < bars.size(); ++i) bars[i]->SetFillAmount(static_cast<float>((frame_ + i * 7) % 100) / 100.0f);
    }

private:
    long frame_ = 0;
};

void BuildBenchUi() {
    Transform* canvas = MakeCanvas();
    auto* ticker = canvas->gameObject()->AddComponent<HudTicker>();
    // Painted once and shared by the twenty icons, so they all use one texture.
    auto panel = PanelSprite();
    // 20 icons with 20 labels, 10 counters and 10 bars
    for (int i = 0; i < 20; ++i) {
        // Five columns and four rows; the integer division picks the row. Icon 7 is in column 2 of
        // row 1, at x = 0.43 and y = 0.08. The last row ends at 0.23, clear of the counters that
        // start at 0.30.
        float x = 0.05f + static_cast<float>(i % 5) * 0.19f, y = 0.02f + static_cast<float>(i / 5) * 0.06f;
        GameObject* icon = GameObject::Create("Icon", canvas);
        auto* img = icon->AddComponent<Image>();
        Place(icon, Region{"icon", x, y, x + 0.05f, y + 0.03f});
        img->sprite = panel;
        img->type = Image::Type::Sliced;
        // Labels alternate between Chinese and English, so the load includes glyphs of both
        // scripts.
        Text* label = MakeText(canvas, "Label", Region{"label", x + 0.055f, y, x + 0.18f, y + 0.03f},
                               i % 2 ? "攻击力" : "Damage", 30);
        label->alignment = TextAnchor::MiddleLeft;
    }
    for (int i = 0; i < 10; ++i) {
        float y = 0.30f + static_cast<float>(i) * 0.035f;
        ticker->counters.push_back(MakeText(canvas, "Counter", Region{"counter", 0.05f, y, 0.30f, y + 0.03f}, "0", 36));
        GameObject* bar = GameObject::Create("Bar", canvas);
        auto* fill = bar->AddComponent<Image>();
        Place(bar, Region{"bar", 0.35f, y + 0.005f, 0.95f, y + 0.025f});
        fill->color = Color{0.9f, 0.25f, 0.2f, 1};
        fill->type = Image::Type::Filled;
        fill->fillMethod = Image::FillMethod::Horizontal;
        // Pushed in the same pass as the counter, so index i means the same row in both lists.
        ticker->bars.push_back(fill);
    }
}

void BuildBench() {
    MakeCamera({0, 14, -16}, {0, 0, 2}, Color{0.16f, 0.22f, 0.34f, 1});
    MakeSun();
    MakeMesh("Ground", Mesh::Plane(30, 30, 1), Color{0.32f, 0.45f, 0.30f, 1}, {0, 0, 0});
    // One body mesh and one head mesh serve all fifty figures; only the materials are made anew
    // for each.
    auto body = Mesh::Capsule(0.35f, 1.4f, 12, 6);
    auto head = Mesh::Sphere(0.3f, 12, 8);
    const Color palette[] = {{0.85f, 0.22f, 0.18f, 1}, {0.25f, 0.45f, 0.9f, 1}, {0.9f, 0.75f, 0.2f, 1}, {0.5f, 0.8f, 0.4f, 1}};
    // 100 lit objects: fifty figures of a body and a head, each with its own colour
    for (int i = 0; i < 50; ++i) {
        // A grid of ten columns and five rows, x from -9 to 9 and z from -3 to 7. Figure 23 is in
        // column 3 of row 2, at x = -3 and z = 2.
        float x = static_cast<float>(i % 10) * 2.0f - 9.0f, z = static_cast<float>(i / 10) * 2.5f - 3.0f;
        GameObject* fig = MakeMesh("Body", body, palette[i % 4], {x, 0.7f, z}, {0, static_cast<float>(i * 37 % 360), 0}, true);
        // The head is placed in world coordinates, like the body, and only then parented to it.
        // Its colour is one palette step further on, wrapping at the end, so it always differs
        // from the body's: figure 3 has body colour 3 and head colour 0.
        MakeMesh("Head", head, palette[(i + 1) % 4], {x, 1.65f, z})->transform()->SetParent(fig->transform(), true);
    }
    // 200 particles: four bursts of fifty
    for (int i = 0; i < 4; ++i)
        MakeBurst("Burst", {static_cast<float>(i) * 5.0f - 7.5f, 2.0f, 4.0f}, 50, 11 + static_cast<uint32_t>(i));
    BuildBenchUi();
}

}  // namespace

// Only stores the two builders; nothing is created here. It has to run before either scene is
// opened by name.
void Register() {
    SceneManager::RegisterBuilder("Test", BuildTest);
    SceneManager::RegisterBuilder("Bench", BuildBench);
}

}  // namespace testscene
