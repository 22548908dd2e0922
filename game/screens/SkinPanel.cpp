/*
 * Runs the skins sheet and its two ways to unlock a random skin, by diamonds or by a rewarded
 * video. Both end in UnlockRandomSkin, which writes the profile and sends the refreshes;
 * SetContent answers one by working out the offer again, and the items answer the other by
 * redrawing themselves. Slide moves the parts in and out around the resting heights taken on
 * awake, and the end of the outward slide is what closes the panel.
 */
#include "game/screens/SkinPanel.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "game/data/GlobalConfig.h"
#include "game/data/PlayerSystem.h"
#include "game/screens/ScreenParts.h"
#include "game/screens/SkinItem.h"
#include "game/services/NubrixAnalyticsManager.h"
#include "game/services/NubrixManager.h"
#include "game/services/SDKManager.h"
#include "game/services/ServiceConfig.h"
#include "game/ui/ButtonEffect.h"
#include "game/ui/UIManager.h"

using screens::Part;
using screens::SetShown;

namespace {
constexpr eng::Color kShort{1.0f, 0.3f, 0.3f, 1.0f};
constexpr eng::Color kEnough{1.0f, 1.0f, 1.0f, 1.0f};
constexpr int kUnlockLabel = 62, kTitle = 48;

void Attribution(const char* event) {
    NubrixAnalyticsManager::Instance()->LogEventToken(ServiceConfig::EventToken(event));
}

// A missing part counts as height 0; Slide skips such parts, so the value is never applied.
float LocalY(const eng::Component* c) { return c ? c->transform()->localPosition().y : 0.0f; }
float LocalY(const eng::Transform* t) { return t ? t->localPosition().y : 0.0f; }

/// The price record of the next purchase, with `owned` skins owned; null when every price is used.
const SkinPriceReference* NextPrice(int owned) {
    // Price records are asked for by purchase number, counted from 1. With 5 prices, 2 skins owned
    // asks for record 3, and 5 owned gives null.
    if (owned >= static_cast<int>(GlobalConfig::GetSkinPriceList().size())) return nullptr;
    return GlobalConfig::GetSkinPriceReference(owned + 1);
}
}  // namespace

void SkinPanel::OnAwake() {
    background = t->Find("Background");
    scrollView = t->Find("ScrollView");
    content = t->Find("ScrollView/Viewport/Content");
    diamond = t->Find("Diamond");
    diamondText = Part<eng::Text>(t, "Diamond/Text");
    needDiamondText = Part<eng::Text>(t, "UnlockButton/Diamond");
    unlockText = Part<eng::Text>(t, "UnlockButton/Text");
    videoUnlockText = Part<eng::Text>(t, "VideoUnlockButton/Text");
    unlockButton = screens::Attach<ButtonEffect>(t, "UnlockButton");
    videoUnlockButton = screens::Attach<ButtonEffect>(t, "VideoUnlockButton");
    closeButton = screens::Attach<ButtonEffect>(t, "CloseButton");
    if (unlockButton) unlockButton->AddListener([this] { OnUnlockClick(); }, true);
    if (videoUnlockButton) videoUnlockButton->AddListener([this] { OnVideoUnlockClick(); }, true);
    if (closeButton) closeButton->AddListener([this] { OnCloseClick(); }, false);
    // The resting heights are taken here, before Slide has moved anything. Read later, they could
    // be a position halfway through a slide, and the parts would settle in the wrong place.
    backgroundPositionY = LocalY(background);
    scrollViewPositionY = LocalY(scrollView);
    diamondPositionY = LocalY(diamond);
    unlockButtonPositionY = LocalY(unlockButton);
    videoUnlockButtonPositionY = LocalY(videoUnlockButton);
    closeButtonPositionY = LocalY(closeButton);
}

void SkinPanel::OnRegEvent() { PlayerSystem::EventRefreshSkin.Add(this, &SkinPanel::PlayerSystem_EventRefreshSkin); }
void SkinPanel::OnUnregEvent() { PlayerSystem::EventRefreshSkin.Remove(this, &SkinPanel::PlayerSystem_EventRefreshSkin); }
void SkinPanel::PlayerSystem_EventRefreshSkin() { SetContent(); }

void SkinPanel::OnShow(const PanelArgs&) {
    SDKManager::GetInstance()->SetAnalytics("impression_Videoskin");
    NubrixManager::Instance()->ImpressionLogEventByNubrix(AdsKey);
    Attribution("VideoSkinShown");
    // Paired with the call passing false in OnCloseClick, so a new way of closing the panel has to
    // send that one too.
    PlayerSystem::OnOpenSkinPanel(true);

    // The items are built on the first show and reused afterwards. Later changes reach them
    // through their own select event, not through this loop.
    if (skinItems.empty() && content) {
        for (const ItemReference* skin : GlobalConfig::GetSkinList()) {
            eng::GameObject* g = eng::InstantiatePath("Prefabs/UI/SkinItem", content);
            if (!g) break;
            g->SetName(std::to_string(skin->ID));
            g->transform()->SetLocalPosition({0, 0, 0});
            g->transform()->SetLocalScale({1, 1, 1});
            SkinItem* item = g->AddComponent<SkinItem>();
            item->SetContent(skin);
            skinItems.emplace_back(item);
        }
    }
    SetContent();
    screens::SetLanguageText(Part<eng::Text>(t, "Background/Title"), kTitle);
    screens::SetLanguageText(unlockText, kUnlockLabel);
    screens::SetLanguageText(videoUnlockText, kUnlockLabel);
    Slide(true);
}

// Redraws the diamond counter and the offer from the profile. It runs on each show and on each
// skin refresh, so the price moves on after an unlock.
void SkinPanel::SetContent() {
    if (diamondText) diamondText->SetText(std::to_string(PlayerSystem::Diamond));
    const SkinPriceReference* next = NextPrice(PlayerSystem::GetSkinUnlockCount());
    // nothing left to unlock, or no price for it: no offer
    const bool offered = next && !PlayerSystem::GetUnlockSkins().empty();
    SetShown(unlockButton, offered);
    SetShown(videoUnlockButton, offered);
    if (!offered) {
        price = 0;
        return;
    }
    price = next->Price;
    if (needDiamondText) {
        needDiamondText->SetText(std::to_string(price));
        // Too few diamonds only colours the price; the button stays visible, and OnUnlockClick
        // does the refusing.
        needDiamondText->color = PlayerSystem::Diamond < price ? kShort : kEnough;
    }
}

void SkinPanel::OnUpdate() {
    radian += eng::Time::deltaTime();
    // The absolute value of the sine makes the button only grow, from 1.0 to 1.1 and back, about
    // once a second: a half wave of sin(3x) lasts pi/3, or 1.05 seconds.
    if (videoUnlockButton)
        videoUnlockButton->transform()->SetLocalScale(eng::Vector3(1.0f + std::fabs(std::sin(radian * 3.0f) * 0.1f)));
}

int SkinPanel::UnlockRandomSkin() {
    // Despite its name, GetUnlockSkins serves here as the list of skins still locked.
    const std::vector<int> locked = PlayerSystem::GetUnlockSkins();
    if (locked.empty()) return 0;
    const int id = locked[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(locked.size())))];
    // Ownership is written before OnRefreshSkin, because SetContent counts the skins owned to find
    // the next price.
    PlayerSystem::SetSkin(id, true);
    PlayerSystem::OnRefreshSkin();
    PlayerSystem::SetSelectSkin(id);
    // The items listen to this refresh and not to OnRefreshSkin, so it is what turns the new
    // skin's shadow into its picture as well as moving the mark.
    PlayerSystem::OnRefreshSelectSkin(id);
    return id;
}

void SkinPanel::OnUnlockClick() {
    // the price of this purchase as it is now, not as it was laid out
    const SkinPriceReference* next = NextPrice(PlayerSystem::GetSkinUnlockCount());
    // The empty list is checked before paying, because UnlockRandomSkin would return 0 and the
    // diamonds would be gone for nothing.
    if (!next || PlayerSystem::GetUnlockSkins().empty() || PlayerSystem::Diamond < next->Price) return;
    SDKManager::GetInstance()->SetAnalytics("click_Diamondskin");
    NubrixAnalyticsManager::Instance()->LogEventByNubrix("Main", "click", "Diamondskin", "");
    // Paid before the unlock: the refresh inside UnlockRandomSkin redraws the counter and the
    // price colour, which must already use the reduced balance.
    PlayerSystem::SetDiamond(PlayerSystem::Diamond - next->Price);
    UnlockRandomSkin();
}

void SkinPanel::OnVideoUnlockClick() {
    eng::Ref<SkinPanel> self(this);
    NubrixManager::Instance()->PlayRewardAd(AdsKey, [self] {
        // the reward arrives a frame or more later: the lobby may be gone by then
        if (!self) return;
        // Logged when the reward arrives, not on the tap, in spite of the event's name.
        SDKManager::GetInstance()->SetAnalytics("click_Videoskin");
        Attribution("VideoSkinEarned");
        UnlockRandomSkin();
    });
}

void SkinPanel::OnCloseClick() {
    // The lobby is told at once, while the panel itself stays open until the slide out has
    // finished.
    PlayerSystem::OnOpenSkinPanel(false);
    Slide(false);
}

// Moves the parts between their resting heights and their places off screen, inwards when `in` is
// true. A part resting at 100 with an offset of -1000 travels from -900 to 100 on the way in, and
// back on the way out.
void SkinPanel::Slide(bool in) {
    // numeric tweens owned by the panel: a button's press animation stops only its own tweens
    eng::DOTween::Kill(this);
    struct Part {
        eng::Transform* t;
        float start;
        float offset;
    };
    const Part parts[] = {
        {background, backgroundPositionY, -SlideBelow},
        {scrollView, scrollViewPositionY, -SlideBelow},
        {unlockButton ? unlockButton->transform() : nullptr, unlockButtonPositionY, -SlideBelow},
        {videoUnlockButton ? videoUnlockButton->transform() : nullptr, videoUnlockButtonPositionY, -SlideBelow},
        {diamond, diamondPositionY, SlideAbove},
        {closeButton ? closeButton->transform() : nullptr, closeButtonPositionY, SlideAbove},
    };
    for (const Part& p : parts) {
        if (!p.t) continue;
        eng::Ref<eng::Transform> tr(p.t);
        // The tween may outlive the part, so it holds a Ref and does nothing once the part is
        // gone. Only y is written; x and z keep their current values.
        auto setY = [tr](float y) {
            if (eng::Transform* x = tr.get()) {
                eng::Vector3 v = x->localPosition();
                v.y = y;
                x->SetLocalPosition(v);
            }
        };
        const float from = in ? p.start + p.offset : p.start;
        const float to = in ? p.start : p.start + p.offset;
        // The start is applied at once, so the part does not show at its old height before the
        // tween's first step.
        setY(from);
        // The target is what lets the Kill at the top find these tweens when a new slide begins.
        eng::Tween tw = eng::DOTween::Virtual(from, to, SlideTime, setY).SetTarget(this);
        // The parts share one duration, so a single tween carries the callback and the panel is
        // closed once, not once per part.
        if (!in && closeButton && p.t == closeButton->transform())
            tw.OnComplete([] { UIManager::ClosePanel<SkinPanel>(); });
    }
}
