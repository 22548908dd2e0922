/*
 * Pays out a won battle and leads the player back to the lobby. The first OnShow with true rolls
 * the reward row, stores the winnings and moves the stage on; OnUpdate then reveals the claim
 * button and works through the queue of finished collections, one announcement at a time. Each
 * announcement hides this screen, and its return through OnShow with false starts the wait for the
 * next. Both buttons go through MayAct, so they stay dead until the queue is empty, and leaving_
 * is set once a way out has been chosen.
 */
#include "game/screens/SettlementPanel.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "game/data/Define.h"
#include "game/data/Global.h"
#include "game/data/GlobalConfig.h"
#include "game/data/PlayerSystem.h"
#include "game/screens/FindChild.h"
#include "game/screens/Item.h"
#include "game/screens/NewSkinPanel.h"
#include "game/screens/NewWeaponPanel.h"
#include "game/ui/ButtonEffect.h"
#include "game/ui/UIManager.h"

namespace {
constexpr const char* kItemTemplate = "Prefabs/UI/Item";

void SetShown(eng::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
// For Refs to components, which are shown through their object. A Ref to a GameObject has to be
// passed as get() to reach the overload above, as Layout does with item.
template <class T>
void SetShown(const eng::Ref<T>& c, bool on) {
    if (T* p = c.get()) p->gameObject()->SetActive(on);
}
}  // namespace

// Listeners are added here and not in OnShow, which runs again after an announcement and would add
// them a second time. The Refs may stay null when the layout lacks a part, so later methods test
// them before use.
void SettlementPanel::OnAwake() {
    scrollView = FindChild<eng::Transform>(t, "ScrollView");
    content = FindChild<eng::Transform>(t, "ScrollView/Viewport/Content");
    title = FindChild<eng::Text>(t, "Title");
    subTitle = FindChild<eng::Text>(t, "SubTitle");
    doubleRewardText = FindChild<eng::Text>(t, "DoubleRewardButton/Text");
    claim = FindChild<eng::Text>(t, "ClaimButton/Text");
    sliderBackground = FindChild<eng::Image>(t, "SliderBackground");
    sliderForeground = FindChild<eng::Image>(t, "SliderForeground");
    percent = FindChild<eng::Text>(t, "Percent");
    item = FindChild<eng::GameObject>(t, "Item");
    icon = FindChild<eng::Image>(t, "Item/Icon");
    doubleRewardButton = FindButton(t, "DoubleRewardButton");
    claimButton = FindButton(t, "ClaimButton");
    if (ButtonEffect* b = doubleRewardButton.get()) b->AddListener([this] { OnDoubleRewardClick(); }, true);
    if (ButtonEffect* b = claimButton.get()) b->AddListener([this] { OnClaimClick(); }, true);
}

void SettlementPanel::OnShow(const PanelArgs& args) {
    // a revive screen still open would count the won battle down into the lobby
    UIManager::ClosePanel("ResurgencePanel");
    // Hidden on every opening; time is not reset, so after an announcement OnUpdate brings it back
    // as soon as the total is past the limit.
    SetShown(claimButton, false);
    // back from an announcement (false), or a second opening: the rewards were granted once already
    if (!args.Get<bool>(0) || rolled_) {
        // Restarts the wait, since HandOver left the timer at or below zero and the next
        // announcement would follow at the first update.
        if (!announcements_.empty()) handOverIn_ = HandOverTime;
        return;
    }
    rolled_ = true;
    rewards.clear();
    // Copied before SetStage below moves the profile on, so the roll and the analytics both use
    // the stage just won. With 20 stages, 19 becomes 20 and 20 stays 20.
    const int stage = PlayerSystem::Stage;
    if (const RewardReference* row = GlobalConfig::GetRewardReference(stage)) Roll(*row);
    else BB_LOG_ERROR("SettlementPanel: stage {} has no reward row; nothing to roll", stage);
    // Has to follow the roll, which sets the two fragment flags Layout reads.
    Layout();

    const std::string stageText = std::to_string(stage);
    ScreenAnalytics::Publisher("Stage", "pass_level", stageText);
    if (stage == 10) ScreenAnalytics::Token("Stage10Cleared");
    ScreenAnalytics::Token("GamePlayed");
    // the last stage repeats
    if (stage < static_cast<int>(GlobalConfig::GetStateList().size())) PlayerSystem::SetStage(stage + 1);
    ScreenAnalytics::Token("DoubleRewardShown");
    SetTexts();
    ScreenAnalytics::Impression("DoubleReward");
    if (!announcements_.empty()) handOverIn_ = HandOverTime;
}

void SettlementPanel::Roll(const RewardReference& row) {
    for (int i = 0; i < RewardReference::EntryCount; ++i) RollEntry(row.ItemAt(i), row.RateAt(i), row.CountAt(i));
}

// Turns one entry of the reward row into stored goods. Fragments go to their collection and never
// enter rewards, so doubling leaves them alone; the other items get a tile and a record in
// rewards.
void SettlementPanel::RollEntry(int itemID, int rate, int itemCount) {
    // one draw per entry, whatever it holds, so a seed gives the same roll
    const int draw = eng::Random::Range(0, 1000);
    // A draw equal to the rate still wins: with rate 300, a draw of 300 is kept and 301 gives
    // nothing.
    if (draw > rate) return;
    const ItemReference* reference = GlobalConfig::GetItemReference(itemID);
    if (!reference) return;
    switch (reference->ItemType) {
        case Define::ItemType::Weapon: CollectWeaponFragment(*reference, itemCount); return;
        case Define::ItemType::Skin: CollectSkinFragment(*reference, itemCount); return;
        default: break;
    }
    eng::Transform* parent = content.get();
    eng::GameObject* tile = parent ? eng::InstantiatePath(kItemTemplate, parent) : nullptr;
    if (!tile) {
        BB_LOG_ERROR("SettlementPanel: no reward tile '{}'; item {} x{} is granted unseen", kItemTemplate, itemID, itemCount);
        // Granted directly, as there is no tile; the null in the record makes OnDoubled grant it
        // again the same way.
        Item::Grant(reference, itemCount);
        rewards.push_back({reference, itemCount, nullptr});
        return;
    }
    tile->SetActive(true);
    tile->transform()->SetLocalScale({1, 1, 1});
    auto* view = tile->GetComponent<Item>();
    if (!view) view = tile->AddComponent<Item>();
    view->SetContent(reference, itemCount);
    rewards.push_back({reference, itemCount, view});
}

// Adds the won fragments and, when they reach ComposeCount, unlocks the weapon and queues its
// announcement. With 14 stored, 4 won and a ComposeCount of 16, the bar runs from 14 to 18 and the
// stored count goes back to 0. With a ComposeCount of zero or less, fragments gather without
// completing anything.
void SettlementPanel::CollectWeaponFragment(const ItemReference& reference, int itemCount) {
    isHaveWeaponFragment = true;
    weaponItemID = reference.ID;
    if (eng::Image* picture = icon.get()) {
        Global::SetSprite(picture, "Item", reference.Icon, 0.8f);
        picture->transform()->SetLocalEulerAngles({0, 0, -45});
    }
    const int before = PlayerSystem::GetWeaponFragment(reference.ID);
    const int after = before + itemCount;
    PlayerSystem::SetWeaponFragment(reference.ID, after);
    RunCollection(reference, before, after);
    if (reference.ComposeCount <= 0 || after < reference.ComposeCount) return;
    if (const WeaponReference* weapon = GlobalConfig::GetWeaponReferenceByItemID(reference.ID))
        PlayerSystem::SetWeapon(weapon->ID, true);
    else BB_LOG_ERROR("SettlementPanel: item {} completes no weapon (no weapon row has it)", reference.ID);
    PlayerSystem::SetWeaponFragment(reference.ID, 0);
    PlayerSystem::SetIsHaveNewWeaponUnlock(true);
    announcements_.push_back({true, reference.ID});
}

// Works like the weapon case, but the fragment count stays as it is on completion and only the
// announcement is queued.
void SettlementPanel::CollectSkinFragment(const ItemReference& reference, int itemCount) {
    isHaveSkinFragment = true;
    skinID = reference.ID;
    if (eng::Image* picture = icon.get()) {
        Global::SetSprite(picture, "Skin", reference.Icon, true);
        // Undoes the tilt that a weapon fragment won earlier in this roll may have left on the
        // shared icon.
        picture->transform()->SetLocalEulerAngles({0, 0, 0});
    }
    const int before = PlayerSystem::GetSkinFragment(reference.ID);
    const int after = before + itemCount;
    PlayerSystem::SetSkinFragment(reference.ID, after);
    RunCollection(reference, before, after);
    // the skin itself is the new-skin screen's to give
    if (reference.ComposeCount > 0 && after >= reference.ComposeCount) announcements_.push_back({false, reference.ID});
}

void SettlementPanel::RunCollection(const ItemReference& reference, int from, int to) {
    const int composeCount = reference.ComposeCount;
    if (composeCount <= 0)
        BB_LOG_ERROR("SettlementPanel: item {} has a collection of size {}; its {} fragments complete nothing",
                     reference.ID, composeCount, to);
    // the bar shows the last collection won this roll
    collecting_.Kill();
    ShowCollection(static_cast<float>(from), composeCount);
    collecting_ = eng::DOTween::Virtual(static_cast<float>(from), static_cast<float>(to), CollectTime,
                                        [this, composeCount](float v) { ShowCollection(v, composeCount); })
                      .SetTarget(this);
}

// The value is a fragment count in motion: 8 of 16 gives a share of 0.5 and reads "50%". The text
// can pass the goal, 20 of 16 giving "125%"; a composeCount of zero or less shows 0% instead of
// dividing by it.
void SettlementPanel::ShowCollection(float value, int composeCount) {
    const float share = composeCount > 0 ? value / static_cast<float>(composeCount) : 0.0f;
    if (eng::Image* bar = sliderForeground.get()) bar->SetFillAmount(share);
    if (eng::Text* label = percent.get()) {
        char buf[24];
        // Sixteen characters for the number leave room in buf for the percent sign added after it.
        char* end = std::to_chars(buf, buf + 16, static_cast<long long>(std::nearbyint(share * 100.0f))).ptr;
        *end++ = '%';
        label->SetText(std::string_view(buf, static_cast<size_t>(end - buf)));
    }
}

void SettlementPanel::Layout() {
    const bool collection = isHaveSkinFragment || isHaveWeaponFragment;
    if (eng::Transform* list = scrollView.get()) list->SetLocalPosition({14, collection ? -80.0f : 0.0f, 0});
    if (eng::Text* sub = subTitle.get()) sub->transform()->SetLocalPosition({0, collection ? 100.0f : 180.0f, 0});
    SetShown(sliderBackground, collection);
    SetShown(sliderForeground, collection);
    SetShown(percent, collection);
    SetShown(item.get(), collection);
}

void SettlementPanel::SetTexts() {
    if (eng::Text* l = title.get()) l->SetText(GlobalConfig::GetLanguageText(5));
    if (eng::Text* l = subTitle.get()) l->SetText(GlobalConfig::GetLanguageText(59));
    if (eng::Text* l = doubleRewardText.get()) l->SetText(GlobalConfig::GetLanguageText(7));
    if (eng::Text* l = claim.get()) l->SetText(GlobalConfig::GetLanguageText(8));
}

void SettlementPanel::OnUpdate() {
    const float dt = eng::Time::deltaTime();
    // The pulse runs even while an advert shows, as it comes before that check. The absolute sine
    // keeps the scale between 1 and 1.2, with a beat about every 1.57 s (pi divided by the speed
    // of 2).
    radian += dt;
    if (ButtonEffect* b = doubleRewardButton.get())
        b->transform()->SetLocalScale(eng::Vector3(1 + std::abs(std::sin(radian * doubleRewardScaleSpeed) * doubleRewardScale)));
    // the screen's timers wait while its own advert shows
    if (advert.Showing()) return;
    time += dt;
    if (time > Define::ShowSkipButtonTime)
        if (ButtonEffect* b = claimButton.get(); b && !b->gameObject()->activeSelf()) b->gameObject()->SetActive(true);
    if (announcements_.empty() || leaving_) return;
    handOverIn_ -= dt;
    if (handOverIn_ <= 0) HandOver();
}

bool SettlementPanel::MayAct() const { return !leaving_ && !advert.Showing() && announcements_.empty(); }

void SettlementPanel::OnDoubleRewardClick() {
    // one action at a time, and the rewards double once
    if (!MayAct() || doubled_) return;
    advert.PlayReward(this, "DoubleReward", [this] { OnDoubled(); });
}

void SettlementPanel::OnDoubled() {
    if (doubled_ || leaving_) return;
    doubled_ = true;
    leaving_ = true;
    for (const Reward& r : rewards)
        if (Item* tile = r.Item.get()) tile->SetDoubleRewardContent(r.ItemReference, r.Count);
        else if (r.ItemReference) Item::Grant(r.ItemReference, r.Count);
    ScreenAnalytics::Token("DoubleRewardEarned");
    Invoke("BackToLobby", [this] { BackToLobby(); }, BackToLobbyTime);
}

void SettlementPanel::OnClaimClick() {
    if (!MayAct()) return;
    // Set before the advert call, as BackToLobby can run inside it when no interstitial may show,
    // and so that a second press does nothing.
    leaving_ = true;
    // the rewards were stored when the screen opened: claiming stores nothing
    advert.InterstitialThen(this, "Claim", [this] { BackToLobby(); });
}

void SettlementPanel::BackToLobby() { eng::SceneManager::LoadScene(Define::Scene::Main); }

void SettlementPanel::HandOver() {
    const Announcement next = announcements_.front();
    announcements_.pop_front();
    if (next.weapon) ShowNewWeaponPanel(next.itemID);
    else ShowNewSkinPanel(next.itemID);
}

void SettlementPanel::ShowNewWeaponPanel(int itemID) {
    const std::string id = std::to_string(itemID);
    ScreenAnalytics::Design("click_Getweapon_" + id);
    ScreenAnalytics::Publisher("Stage", "click", "Getweapon_" + id);
    UIManager::ShowPanel<NewWeaponPanel>(itemID);
    // Hides the screen without closing it, so rolled_, rewards and the queue are still there on
    // its return.
    gameObject()->SetActive(false);
}

void SettlementPanel::ShowNewSkinPanel(int itemID) {
    UIManager::ShowPanel<NewSkinPanel>(itemID);
    gameObject()->SetActive(false);
}
