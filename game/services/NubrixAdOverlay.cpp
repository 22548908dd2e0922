#include "game/services/NubrixAdOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/util/Locale.h"
#include "game/data/GlobalConfig.h"

namespace {
constexpr int kSortingOrder = 30000;  // over every screen of the game

// the service speaks the device's language, by the game's one rule
bool Chinese() { return GlobalConfig::IsChinese(eng::Locale::Language()); }

/// A child node with a rect transform, anchored between `min` and `max` of its parent.
eng::RectTransform* Node(const char* name, eng::Transform* parent, eng::Vector2 min, eng::Vector2 max,
                         eng::Vector2 size = {0, 0}, eng::Vector2 pos = {0, 0}) {
    eng::GameObject* go = eng::GameObject::Create(name, parent);
    eng::RectTransform* rt = eng::RectTransform::Require(go);
    // The size is added to the span between the anchors: equal anchors make it the plain size,
    // while anchors {0, 1} to {1, 1} with size {0, 160} give a strip as wide as the parent and 160
    // high.
    rt->SetAnchors(min, max);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

eng::Text* Label(eng::RectTransform* rt, const std::string& text, int size, const eng::Color& color) {
    auto* t = rt->gameObject()->AddComponent<eng::Text>();
    t->SetText(text);
    t->fontSize = size;
    t->color = color;
    t->alignment = eng::TextAnchor::MiddleCenter;
    // Labels let presses through, so the "X" does not take the press meant for the close button
    // beneath it.
    t->raycastTarget = false;
    return t;
}
}  // namespace

NubrixAdOverlay* NubrixAdOverlay::Open(Kind kind, float seconds, std::function<void(bool completed)> done) {
    const bool zh = Chinese();
    eng::GameObject* root = eng::GameObject::Create("NubrixAdOverlay");
    eng::RectTransform::Require(root);
    auto* canvas = root->AddComponent<eng::Canvas>();
    canvas->renderMode = eng::RenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = kSortingOrder;
    auto* scaler = root->AddComponent<eng::CanvasScaler>();
    // Sizes below are in units of a 1080 x 1920 portrait screen; 0.5 weighs width and height
    // equally when the real screen has another shape.
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0.5f;
    // Keeps the advert and its countdown going when the game loads another scene.
    eng::DontDestroyOnLoad(root);
    eng::Transform* t = root->transform();

    // the backdrop takes every press, so nothing of the game underneath is touched
    auto* backdrop = Node("Backdrop", t, {0, 0}, {1, 1})->gameObject()->AddComponent<eng::Image>();
    backdrop->color = kind == Kind::RewardedVideo ? eng::Color{0.05f, 0.06f, 0.12f, 0.96f} : eng::Color{0.1f, 0.05f, 0.1f, 0.96f};

    auto* panel = Node("Screen", t, {0.5f, 0.5f}, {0.5f, 0.5f}, {900, 1200});
    panel->gameObject()->AddComponent<eng::Image>()->color = eng::Color{0.16f, 0.2f, 0.34f, 1};
    panel->gameObject()->GetComponent<eng::Image>()->raycastTarget = false;

    std::string title = kind == Kind::RewardedVideo ? (zh ? "奖励视频" : "Rewarded video") : (zh ? "广告" : "Advertisement");
    Label(Node("Title", panel, {0, 1}, {1, 1}, {0, 160}, {0, -140}), title, 72, eng::Color::White());
    auto* countdown = Label(Node("Countdown", panel, {0, 0.5f}, {1, 0.5f}, {0, 200}, {0, 40}), "", 64,
                            eng::Color{1, 0.86f, 0.3f, 1});

    // The bar spans 10% to 90% of the 900 wide panel, so 720 units. Its fill is a child stretched
    // over it, driven by the fill amount and not by its width.
    auto* barBack = Node("ProgressBack", panel, {0.1f, 0}, {0.9f, 0}, {0, 40}, {0, 220});
    auto* back = barBack->gameObject()->AddComponent<eng::Image>();
    back->color = eng::Color{0, 0, 0, 0.5f};
    back->raycastTarget = false;
    auto* bar = Node("Progress", barBack, {0, 0}, {1, 1})->gameObject()->AddComponent<eng::Image>();
    bar->type = eng::Image::Type::Filled;
    bar->fillMethod = eng::Image::FillMethod::Horizontal;
    bar->fillOrigin = 0;
    bar->SetFillAmount(0);
    bar->color = eng::Color{0.35f, 0.85f, 0.45f, 1};
    bar->raycastTarget = false;

    // Hangs on the root and not on the panel, so it sits in the top right corner of the screen,
    // 110 units in from both edges.
    auto* closeNode = Node("CloseButton", t, {1, 1}, {1, 1}, {140, 140}, {-110, -110});
    auto* closeImage = closeNode->gameObject()->AddComponent<eng::Image>();
    closeImage->color = eng::Color{0.85f, 0.85f, 0.9f, 1};
    auto* close = closeNode->gameObject()->AddComponent<eng::Button>();
    Label(Node("Text", closeNode, {0, 0}, {1, 1}), "X", 72, eng::Color{0.1f, 0.1f, 0.15f, 1});

    auto* o = root->AddComponent<NubrixAdOverlay>();
    o->kind_ = kind;
    // A negative length becomes 0, and a length of 0 ends as completed on the first Update.
    o->seconds_ = std::max(seconds, 0.0f);
    o->secondsLeft_ = o->seconds_;
    o->done_ = std::move(done);
    o->closeButton_ = close;
    o->countdown_ = countdown;
    o->progress_ = bar;
    // The raw pointer is enough here because the button belongs to the same object tree as the
    // overlay and goes away with it.
    close->onClick.AddListener([o] { o->Close(); });
    // The countdown label was created empty; this fills it before the first Update.
    o->ShowTime();
    return o;
}

void NubrixAdOverlay::ShowTime() {
    // Rounds up, so 4.2 seconds left reads as 5 and the text does not reach 0 while time remains.
    int whole = static_cast<int>(std::ceil(secondsLeft_));
    // With 5 seconds in all and 1.25 left the bar stands at 0.75. A length of zero counts as full,
    // which also avoids dividing by it.
    if (progress_) progress_->SetFillAmount(seconds_ > 0 ? 1.0f - secondsLeft_ / seconds_ : 1.0f);
    // The bar moves on each call, but the text is rebuilt only when the whole second changes.
    if (whole == shownSeconds_ || !countdown_) return;
    shownSeconds_ = whole;
    const bool zh = Chinese();
    std::string n = std::to_string(whole);
    if (kind_ == Kind::RewardedVideo) countdown_->SetText(zh ? n + " 秒后获得奖励" : "Reward in " + n);
    else countdown_->SetText(zh ? n + " 秒后关闭" : "Closes in " + n);
}

void NubrixAdOverlay::Update() {
    if (ended_) return;
    // Unscaled time keeps the countdown running even when the game has set its time scale to zero.
    secondsLeft_ -= eng::Time::unscaledDeltaTime();
    if (secondsLeft_ <= 0) {
        // Set to exactly zero before the last ShowTime, so a long frame cannot push the bar past
        // full or show a negative number.
        secondsLeft_ = 0;
        ShowTime();
        End(true);
        return;
    }
    ShowTime();
}

void NubrixAdOverlay::Close() {
    if (ended_) return;
    // a video closed before its end earns nothing; an interstitial is simply over
    End(kind_ == Kind::Interstitial);
}

// ended_ is set first, so a later Update or Close does nothing and `done` is called at most once.
// The callback is moved out and called last, after the overlay has finished with its own state. A
// video closed with 2 seconds left passes false here; an interstitial closed at the same moment
// passes true.
void NubrixAdOverlay::End(bool completed) {
    ended_ = true;
    auto done = std::move(done_);
    done_ = nullptr;
    eng::Destroy(gameObject());
    if (done) done(completed);
}
