/*
 * Offers the gold earned while the game was closed, either as it is or tripled by a rewarded
 * video, and pays it once. OnShow fixes the amount, so both buttons pay from the same figure
 * however long the screen stays open. Both ways end in Pay, where the paid_ flag lets only the
 * first of them through.
 */
#include "game/screens/OfflinePanel.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/data/Define.h"
#include "game/data/GlobalConfig.h"
#include "game/data/PlayerSystem.h"
#include "game/screens/OfflineManager.h"
#include "game/screens/ScreenParts.h"
#include "game/services/NubrixAnalyticsManager.h"
#include "game/services/NubrixManager.h"
#include "game/services/ServiceConfig.h"
#include "game/ui/ButtonEffect.h"
#include "game/ui/UIManager.h"

namespace {
constexpr const char* kOfflineTriple = "OfflineTriple";
constexpr int kTextTitle = 41, kTextSubTitle = 42, kTextTriple = 43, kTextCollect = 44;
}  // namespace

void OfflinePanel::OnAwake() {
    title = screens::Part<eng::Text>(t, "Title");
    subTitle = screens::Part<eng::Text>(t, "SubTitle");
    goldText = screens::Part<eng::Text>(t, "Gold");
    trible = screens::Part<eng::Text>(t, "TribleButton/Text");
    collect = screens::Part<eng::Text>(t, "CollectButton/Text");
    tribleButton = screens::Bind(t, "TribleButton", [this] { OnTribleClick(); }, true);
    collectButton = screens::Bind(t, "CollectButton", [this] { OnCollectClick(); }, true);
}

void OfflinePanel::OnShow(const PanelArgs&) {
    // Collect starts hidden, so the triple button stands alone until OnUpdate has counted time up
    // to Define::ShowButtonTime.
    if (ButtonEffect* b = collectButton.get()) b->gameObject()->SetActive(false);
    time = 0;
    paid_ = false;
    gold = OfflineManager::EarnedNow();
    if (eng::Text* g = goldText.get()) g->SetText(std::to_string(gold));
    if (eng::Text* l = title.get()) l->SetText(GlobalConfig::GetLanguageText(kTextTitle));
    if (eng::Text* l = subTitle.get()) l->SetText(GlobalConfig::GetLanguageText(kTextSubTitle));
    if (eng::Text* l = trible.get()) l->SetText(GlobalConfig::GetLanguageText(kTextTriple));
    if (eng::Text* l = collect.get()) l->SetText(GlobalConfig::GetLanguageText(kTextCollect));
    NubrixAnalyticsManager::Instance()->LogEventToken(ServiceConfig::EventToken("OfflineTripleShown"));
    NubrixManager::Instance()->ImpressionLogEventByNubrix(kOfflineTriple);
}

void OfflinePanel::OnUpdate() {
    const float dt = eng::Time::deltaTime();
    time += dt;
    if (time >= Define::ShowButtonTime)
        if (ButtonEffect* b = collectButton.get(); b && !b->gameObject()->activeSelf()) b->gameObject()->SetActive(true);
    radian += dt;
    // The absolute value keeps the pulse from shrinking the button below full size. With the
    // default speed 2 and scale 0.2 it swells from 1 to 1.2 and back about every 1.57 s.
    if (ButtonEffect* b = tribleButton.get())
        b->transform()->SetLocalScale(eng::Vector3(1 + std::fabs(std::sin(radian * tribleScaleSpeed) * tribleScale)));
}

void OfflinePanel::OnTribleClick() {
    if (paid_) return;
    // The reward can arrive long after this click, so the callback holds a Ref it can test instead
    // of a bare pointer.
    eng::Ref<OfflinePanel> self(this);
    NubrixManager::Instance()->PlayRewardAd(kOfflineTriple, [self] {
        OfflinePanel* p = self.get();
        if (!p || p->paid_) return;  // the screen (or the lobby) is gone, or it paid already
        NubrixAnalyticsManager::Instance()->LogEventToken(ServiceConfig::EventToken("OfflineTripleEarned"));
        p->Pay(3 * p->gold);
    });
}

void OfflinePanel::OnCollectClick() { Pay(gold); }

void OfflinePanel::Pay(int amount) {
    if (paid_) return;
    // Set before the refreshes and the close, so a call that arrives during them pays nothing.
    paid_ = true;
    PlayerSystem::SetGold(PlayerSystem::Gold + amount);
    PlayerSystem::OnRefreshGold();
    PlayerSystem::OnRefreshMainPanel();
    UIManager::ClosePanel<OfflinePanel>();
}
