// The window backend drawing real frames at 540 x 960: the Gallery (every model, effect and
// sprite kind the game has), a stage-25 battle put together from the real assets (its arena,
// its monsters at their table positions, the hero and two robots, 40 arrows in flight,
// 200 particles and a HUD-sized canvas), the window's "Bench" load and the smoke test's scene.
// Runs under xvfb-run, or without any display through SDL's offscreen driver (EGL); both draw
// with Mesa's llvmpipe on a machine like ours. Figures only: nothing here passes or fails.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/window/TestScene.h"
#include "content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Reflection.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAssets.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/headless/TestProcess.h"
#include "platform/sdl/Fonts.h"
#include "platform/sdl/SdlPlatform.h"

#include "bench/AllocationCounter.h"

namespace {

using namespace eng;

// ---------------------------------------------------------------- the stage-25 battle

/// Arrows cross the field and come round again, as a volley would.
struct Flight : Component {
    Vector3 from{0, 0, 0}, to{0, 0, 0};
    float t = 0;
    void Update() override {
        t += Time::deltaTime() * 0.8f;
        if (t > 1) t -= 1;
        transform()->SetPosition(from + (to - from) * t + Vector3{0, 1.2f + std::sin(t * 3.1416f), 0});
    }
};

/// A battle HUD: 20 icons with labels, 10 counters and 10 bars changing every frame.
struct Hud : Component {
    std::vector<Text*> counters;
    std::vector<Image*> bars;
    long frame = 0;
    void Update() override {
        ++frame;
        for (size_t i = 0; i < counters.size(); ++i) counters[i]->SetText(std::to_string(frame * (i + 1) % 100000));
        for (size_t i = 0; i < bars.size(); ++i) bars[i]->SetFillAmount(static_cast<float>((frame + i * 7) % 100) / 100.0f);
    }
};

RectTransform* Place(GameObject* go, float x0, float y0, float x1, float y1) {
    RectTransform* rt = RectTransform::Require(go);
    rt->SetAnchors({x0, 1.0f - y1}, {x1, 1.0f - y0});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
    return rt;
}

void BuildHud() {
    GameObject* go = GameObject::Create("BattleHud");
    go->AddComponent<Canvas>()->renderMode = RenderMode::ScreenSpaceOverlay;
    go->AddComponent<CanvasScaler>()->referenceResolution = {1080, 1920};
    auto* hud = go->AddComponent<Hud>();
    const SpriteAtlas* atlas = Resources::Load<SpriteAtlas>("SpriteAtlases/Main");
    const char* icons[] = {"Audio", "Vibrate", "WeaponsDepot", "GameLand", "Hook"};
    for (int i = 0; i < 20; ++i) {
        float x = 0.05f + static_cast<float>(i % 5) * 0.19f, y = 0.02f + static_cast<float>(i / 5) * 0.06f;
        GameObject* icon = GameObject::Create("Icon", go->transform());
        auto* img = icon->AddComponent<Image>();
        if (atlas) img->sprite = atlas->GetSprite(icons[i % 5]);
        Place(icon, x, y, x + 0.05f, y + 0.03f);
        GameObject* label = GameObject::Create("Label", go->transform());
        auto* t = label->AddComponent<Text>();
        t->SetText(i % 2 ? "攻击力" : "Damage");
        t->fontSize = 30;
        Place(label, x + 0.055f, y, x + 0.18f, y + 0.03f);
    }
    for (int i = 0; i < 10; ++i) {
        float y = 0.30f + static_cast<float>(i) * 0.035f;
        GameObject* c = GameObject::Create("Counter", go->transform());
        auto* t = c->AddComponent<Text>();
        t->fontSize = 36;
        Place(c, 0.05f, y, 0.30f, y + 0.03f);
        hud->counters.push_back(t);
        GameObject* bar = GameObject::Create("Bar", go->transform());
        auto* fill = bar->AddComponent<Image>();
        fill->color = Color{0.9f, 0.25f, 0.2f, 1};
        fill->type = Image::Type::Filled;
        fill->fillMethod = Image::FillMethod::Horizontal;
        Place(bar, 0.35f, y + 0.005f, 0.95f, y + 0.025f);
        hud->bars.push_back(fill);
    }
}

/// Stage 25 plays in arena "5"; its monsters are the stage's rows of the monster table, all of
/// its waves on the field at once (more than a battle ever shows).
int BuildBattle25() {
    SceneManager::LoadScene("5");
    SceneManager::ProcessPendingLoad();
    int monsters = 0;
    if (auto text = TextAssets::Load("Json/MonsterReference")) {
        Json rows = Json::parse(*text, nullptr, false);
        if (rows.is_array())
            for (const Json& r : rows) {
                if (r.value("Stage", 0) != 25) continue;
                GameObject* m = InstantiatePath("Prefabs/Models/" + r.value("Model", std::string()));
                if (!m) continue;
                m->transform()->SetPosition({r.value("X", 0.0f), 0, r.value("Z", 0.0f)});
                m->transform()->SetEulerAngles({0, 180, 0});
                ++monsters;
            }
    }
    const Vector3 fighters[] = {{0, 0, -6}, {-3, 0, -7}, {3, 0, -7}};
    for (int i = 0; i < 3; ++i)
        if (GameObject* f = InstantiatePath(i == 0 ? "Prefabs/Models/Hunter" : "Prefabs/Models/Robot"))
            f->transform()->SetPosition(fighters[i]);
    for (int i = 0; i < 40; ++i)
        if (GameObject* a = InstantiatePath("Prefabs/Models/Arrow")) {
            auto* f = a->AddComponent<Flight>();
            float x = -8.0f + 16.0f * static_cast<float>(i % 10) / 9.0f;
            f->from = {x, 0, -6};
            f->to = {x * 0.6f, 0, 10};
            f->t = static_cast<float>(i) / 40.0f;
        }
    // 200 particles: four emitters of fifty that keep their count
    for (int i = 0; i < 4; ++i) {
        GameObject* fx = GameObject::Create("Sparks");
        fx->transform()->SetPosition({-6.0f + 4.0f * static_cast<float>(i), 1.0f, 3.0f});
        auto* ps = fx->AddComponent<ParticleSystem>();
        ps->startLifetime = 1.0f;
        ps->rateOverTime = 50;
        ps->maxParticles = 50;
        ps->startSpeed = 2;
        ps->startSize = 0.3f;
        ps->startColor = MinMaxColor(Color{1, 0.8f, 0.3f, 1});
        ps->randomSeed = 7 + static_cast<uint32_t>(i);
        ps->Simulate(2.0f);
        ps->Play();
    }
    BuildHud();
    return monsters;
}

// ---------------------------------------------------------------- drawing

void DrawScene(benchmark::State& state, const char* scene) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    eng::TestProcess proc;
    eng::SdlConfig cfg;
    cfg.width = 540;
    cfg.height = 960;
    cfg.hidden = true;
    cfg.fixedFrameTime = 1.0f / 60.0f;
    cfg.targetFps = 0;
    cfg.vsync = false;
    cfg.audio = false;
    auto fonts = std::make_unique<eng::FontLibrary>();
    std::string err;
    fonts->Init("", err);
    auto platform = eng::SdlPlatform::Create(cfg, std::move(fonts), err);
    if (!platform) {
        state.SkipWithError(("no GL context: " + err).c_str());
        return;
    }
    content::RegisterContent();
    testscene::Register();
    int monsters = 0;
    if (std::string(scene) == "Battle25") {
        monsters = BuildBattle25();
    } else {
        eng::SceneManager::LoadScene(scene);
        eng::SceneManager::ProcessPendingLoad();
    }
    auto frame = [&] {
        float dt = 0;
        platform->BeginFrame(dt);
        eng::Runtime::Get().Frame(dt);
        platform->EndFrame();
    };
    // warm: uploads, glyphs, pools, and every effect of the Gallery played once (they replay
    // every 1.6 s, out of step), so what is counted is a frame as it goes on
    for (int i = 0; i < 150; ++i) frame();
    // a look at what is measured: BENCH_PICTURES=folder writes <scene>.png there
    if (const char* dir = std::getenv("BENCH_PICTURES")) {
        platform->RequestScreenshot(std::string(dir) + "/" + scene + ".png");
        frame();
    }
    const long before = g_allocs.load();
    for (auto _ : state) frame();
    const long allocs = g_allocs.load() - before;
    const eng::RenderStats& s = platform->renderer().stats();
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocs) / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["triangles"] = s.triangles;
    state.counters["cameras"] = s.cameras;
    if (monsters) state.counters["monsters"] = monsters;
    state.SetLabel(platform->glRenderer());
    eng::Runtime::Shutdown();
    platform.reset();
}

void BM_Gallery(benchmark::State& state) { DrawScene(state, "Gallery"); }
void BM_Battle25(benchmark::State& state) { DrawScene(state, "Battle25"); }
void BM_BattleLoad(benchmark::State& state) { DrawScene(state, "Bench"); }
void BM_SmokeScene(benchmark::State& state) { DrawScene(state, "Test"); }

BENCHMARK(BM_Gallery)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_Battle25)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_BattleLoad)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_SmokeScene)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
