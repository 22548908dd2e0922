/*
 * Builds a scene in code with one panel that trades a rewarded video for a burst of sparks.
 * BuildScene prepares the spark template and the services, then the camera and the canvas, and
 * shows the panel last. A press, by hand or from OnStart, leads to OnVideoClick, and the advert's
 * callback leads to OnReward. That takes sparks from the pool through the factory, and each spark
 * then animates itself until it sets Restore.
 */
#include "game/ui/FrameworkDemo.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/PlayerSystem.h"
#include "game/services/NubrixAdManager.h"
#include "game/services/NubrixManager.h"
#include "game/ui/ButtonEffect.h"
#include "game/ui/UIManager.h"

namespace {
constexpr const char* kSparkPath = "Prefabs/Demo/FrameworkDemoSpark";
constexpr int kSparksPerReward = 14;

void RegisterSparkTemplate() {
    // The template is registered once; building the scene again reuses it.
    if (eng::Resources::Has<eng::Prefab>(kSparkPath)) return;
    eng::Resources::Register<eng::Prefab>(
        kSparkPath, eng::ParsePrefab(R"({"name": "Spark",
            "transform": {"type": "RectTransform", "sizeDelta": [34, 34]},
            "components": [{"type": "Image", "color": "#ffe066", "raycastTarget": false}]})",
                                     kSparkPath, "<framework demo spark>"));
}

void BuildScene() {
    RegisterSparkTemplate();
    // no profile was loaded in this scene: sound and vibration on, as a first start leaves them
    if (!PlayerSystem::IsInitGameData) {
        PlayerSystem::IsAudio = true;
        PlayerSystem::IsVibrate = true;
    }
    NubrixManager::Instance()->Init();

    eng::GameObject* camGo = eng::GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    auto* cam = camGo->AddComponent<eng::Camera>();
    cam->clearFlags = eng::CameraClearFlags::SolidColor;
    cam->backgroundColor = eng::Color{0.08f, 0.09f, 0.14f, 1};

    eng::GameObject* root = eng::GameObject::Create("Canvas");
    eng::RectTransform::Require(root);
    auto* canvas = root->AddComponent<eng::Canvas>();
    canvas->renderMode = eng::RenderMode::ScreenSpaceOverlay;
    auto* scaler = root->AddComponent<eng::CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0.5f;
    // Has to be on the canvas before ShowPanel below, which returns null without a current
    // registry and makes panels as children of this object.
    root->AddComponent<UIManager>();

    UIManager::ShowPanel<FrameworkDemoPanel>();
}
}  // namespace

// Only hands over the builder; the scene's objects are made when BuildScene runs.
void RegisterFrameworkDemo() { eng::SceneManager::RegisterBuilder("FrameworkDemo", BuildScene); }

// ------------------------------------------------------------------ sparks

void FrameworkDemoSpark::Init(const eng::Vector2& direction) {
    // A pooled spark comes back with the state of its last flight. Age and Restore are cleared
    // here, since a Restore still true would mark the new flight as finished.
    direction_ = direction;
    age_ = 0;
    Restore = false;
    if (auto* rt = eng::RectTransform::Of(this)) rt->SetAnchoredPosition({0, 0});
    transform()->SetLocalScale({1, 1, 1});
}

void FrameworkDemoSpark::Update() {
    age_ += eng::Time::deltaTime();
    // Capped at 1 so that a long last frame neither overshoots the path nor makes the alpha
    // negative.
    float k = std::min(age_ / Life, 1.0f);
    // Ease-out: fast at first, slowing towards 420 units. At half the life k is 0.5, so the spark
    // is at 420 * (1 - 0.25) = 315 units, with scale 0.9 and alpha 0.5.
    if (auto* rt = eng::RectTransform::Of(this)) rt->SetAnchoredPosition(direction_ * (420.0f * (1 - (1 - k) * (1 - k))));
    transform()->SetLocalScale(eng::Vector3(1.4f - k));
    if (auto* img = GetComponent<eng::Image>()) img->color.a = 1 - k;
    if (age_ >= Life) Restore = true;
}

FrameworkDemoSpark* FrameworkDemoSparkFactory::CreateSpark(const eng::Vector2& direction) {
    return Spawn([&](FrameworkDemoSpark& s) { s.Init(direction); });
}

// ------------------------------------------------------------------ the panel

void FrameworkDemoPanel::OnAwake() {
    rewardsText_ = t->Find("Rewards")->gameObject()->GetComponent<eng::Text>();
    status_ = t->Find("Status")->gameObject()->GetComponent<eng::Text>();
    videoButton_ = t->Find("VideoButton")->gameObject()->AddComponent<ButtonEffect>();
    videoButton_->AddListener([this] { OnVideoClick(); }, true);

    // Both pool numbers follow the burst size, here 28 and 14, so changing kSparksPerReward
    // adjusts them too.
    auto* pool = U3DAutoRestoreObjectPool::Create("FrameworkDemoSparkObjectPool", kSparkPath, 2 * kSparksPerReward,
                                                  kSparksPerReward, t->Find("Sparks"), t);
    // OnReward reaches the factory through its static Instance, so it is put in place here, before
    // a reward can arrive.
    pool->gameObject()->AddComponent<FrameworkDemoSparkFactory>();
}

void FrameworkDemoPanel::OnShow(const PanelArgs&) {
    // The text is rebuilt from the field, so a panel hidden and shown again keeps its total.
    rewardsText_->SetText("Rewards: " + std::to_string(rewards));
}

eng::Routine FrameworkDemoPanel::OnStart() {
    co_await eng::WaitForSeconds{1.0f};
    // Tested after the wait, because the player may have pressed the button or an advert may have
    // opened during that second.
    if (!autoPress || videoButton_->isClick || NubrixAdManager::Instance()->IsShowing()) co_return;
    // press it as a finger would: down (the squash and stretch), a moment, then up and click
    eng::PointerEventData press;
    videoButton_->OnPointerDown(press);
    co_await eng::WaitForSeconds{0.15f};
    videoButton_->OnPointerUp(press);
    videoButton_->Press();
}

void FrameworkDemoPanel::OnVideoClick() {
    if (!NubrixAdManager::Instance()->IsReadyVideo()) {
        status_->SetText("No video is ready");
        return;
    }
    status_->SetText("Watching a rewarded video...");
    // The advert can finish after the panel is gone. The reference then reads as null and the
    // reward is dropped, where a captured this would dangle.
    eng::Ref<FrameworkDemoPanel> self(this);
    NubrixManager::Instance()->PlayRewardAd("FrameworkDemo", [self] {
        if (self) self->OnReward();
    });
}

void FrameworkDemoPanel::OnReward() {
    ++rewards;
    rewardsText_->SetText("Rewards: " + std::to_string(rewards));
    status_->SetText("Reward received!");
    for (int i = 0; i < kSparksPerReward; ++i) {
        // Spreads the sparks evenly over a full circle, about 25.7 degrees apart: spark 0 flies
        // right, spark 7 has the angle pi and flies left. The vectors have length 1, so all sparks
        // travel equally far.
        float a = 6.2831853f * static_cast<float>(i) / kSparksPerReward;
        FrameworkDemoSparkFactory::Instance->CreateSpark({std::cos(a), std::sin(a)});
    }
}
