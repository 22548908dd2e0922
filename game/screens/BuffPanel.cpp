/*
 * Runs a three-reel draw of buff cards and hands the outcome to PlayerSystem. OnShow resets the
 * state, deals the cards and starts SetSpeed, which changes moveSpeed over time and at last asks
 * the reels to stop. OnUpdate advances the cards by that speed, and MovePosition places them,
 * wraps them round and carries out the stop. The select event then stores the picked card, without
 * which skip and get all do nothing. Both of those end in Finish, and finished_ keeps a second
 * ending out until the next show.
 */
#include "game/screens/BuffPanel.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/data/Define.h"
#include "game/data/Global.h"
#include "game/data/GlobalConfig.h"
#include "game/data/PlayerSystem.h"
#include "game/heroes/BuffItem.h"
#include "game/screens/FindChild.h"
#include "game/screens/ScreenParts.h"
#include "game/services/SDKManager.h"
#include "game/ui/ButtonEffect.h"
#include "game/ui/UIManager.h"

namespace {
/// Where the three reel windows stand while the reels spin.
constexpr float kMaskX[BuffPanel::ReelCount] = {-230, 0, 230};
constexpr float kMaskY = 120;
/// Where the two windows left after a pick slide to.
constexpr float kPairX = 115;
constexpr float kSlideSeconds = 0.5f;
/// A stopped reel: card j rests at this stop (card 0 in the window, card 2 at the top).
constexpr int RestingStop(int card) { return (card + 2) % BuffPanel::CardCount; }
}  // namespace

void BuffPanel::OnAwake() {
    for (int i = 0; i < ReelCount; ++i) {
        const std::string mask = "Mask" + std::to_string(i);
        masks[i] = FindChild<eng::Transform>(t, mask);
        for (int j = 0; j < CardCount; ++j) {
            eng::GameObject* card = FindChild<eng::GameObject>(t, mask + "/" + std::to_string(j));
            if (!card) continue;
            BuffItem* item = card->GetComponent<BuffItem>();
            // A BuffItem already on the card is reused, so a card never gets a second one here.
            buffLists[i][j] = item ? item : card->AddComponent<BuffItem>();
        }
    }
    title = FindChild<eng::Text>(t, "Title");
    getAll = FindChild<eng::Text>(t, "GetAllButton/Text");
    skip = FindChild<eng::Text>(t, "SkipButton/Text");
    getAllButton = FindButton(t, "GetAllButton");
    skipButton = FindButton(t, "SkipButton");
    if (ButtonEffect* b = getAllButton.get()) b->AddListener([this] { OnGetAllClick(); }, true);
    if (ButtonEffect* b = skipButton.get()) b->AddListener([this] { OnSkipClick(); }, true);
    // clear() keeps the capacity, so refilling these lists on later shows needs no new memory.
    randomBuffItems.reserve(ReelCount);
    shown_.reserve(ReelCount);
}

void BuffPanel::OnRegEvent() { PlayerSystem::EventSelectBuff.Add(this, &BuffPanel::PlayerSystem_EventSelectBuff); }

void BuffPanel::OnUnregEvent() { PlayerSystem::EventSelectBuff.Remove(this, &BuffPanel::PlayerSystem_EventSelectBuff); }

void BuffPanel::OnShow(const PanelArgs&) {
    screens::SetShown(getAllButton.get(), false);
    screens::SetShown(skipButton.get(), false);
    selectBuffItem.Reset();
    randomBuffItems.clear();
    isShowSkip = false;
    finished_ = false;
    time = 0;
    for (int i = 0; i < ReelCount; ++i) {
        isAutoStop[i] = false;
        isStopUpdatePos[i] = false;
        // Card j starts j steps down its reel, one step from its neighbour. The wrap in
        // MovePosition keeps this spacing, and the resting stops depend on it.
        for (int j = 0; j < 5; ++j) progress[i][j] = static_cast<float>(j);
    }

    // Cards stay locked while the reels spin; MovePosition unlocks them when the last reel halts.
    PlayerSystem::IsCanClickBuffButton = false;
    PlayerSystem::IsSelectBuff = false;
    PlayerSystem::IsAddPower = false;

    for (int i = 0; i < ReelCount; ++i) {
        eng::Transform* mask = masks[i].get();
        if (!mask) continue;
        eng::DOTween::Kill(mask);  // the last screen's slide
        mask->gameObject()->SetActive(true);
        mask->SetLocalPosition({kMaskX[i], kMaskY, 0});
    }
    AudioManager::GetInstance()->SoundPlay(Define::Audio::BuffRoll, false);

    // each row of cards shows three different buffs, so the row that stops in the windows does
    const int count = static_cast<int>(GlobalConfig::GetBuffList().size());
    // j is the row and i the reel, so one draw of ids fills a row across all three reels. The
    // inner loop also stops at ids.size(), in case the draw gives fewer ids than there are reels.
    for (int j = 0; j < CardCount; ++j) {
        const std::vector<int> ids = Global::GetNoRepeatRandNumber(ReelCount, count);
        for (int i = 0; i < ReelCount && i < static_cast<int>(ids.size()); ++i) {
            BuffItem* card = buffLists[i][j].get();
            if (!card) continue;
            card->SetContent(GlobalConfig::GetBuffReference(ids[i]));
            MovePosition(i, j);
            // Row 0 is collected in reel order, because the select handler uses an index in this
            // list as the reel index.
            if (j == 0) randomBuffItems.push_back(card);
        }
    }

    // A routine left from an earlier show would otherwise change the speed or ask for the stop in
    // the middle of this spin.
    if (speedRoutine_) StopCoroutine(speedRoutine_);
    speedRoutine_ = StartCoroutine(SetSpeed());
    screens::SetLanguageText(title.get(), 38);
    screens::SetLanguageText(getAll.get(), 39);
    screens::SetLanguageText(skip.get(), 40);
}

// At a steady frame rate the fast phase moves the cards about 0.8 * 10 = 8 steps and the slow one
// 0.4. Card 2 starts at step 2, so it is near 10.4, wrapped to 2.4, when the stop is asked for. It
// then needs some 1.6 seconds at slow speed to reach the wrap that halts the reel.
eng::Routine BuffPanel::SetSpeed() {
    moveSpeed = FastSpeed;
    co_await eng::WaitForSeconds{FastSeconds};
    moveSpeed = SlowSpeed;
    co_await eng::WaitForSeconds{SlowSeconds};
    // This only asks for the stop; each reel runs on until its card 2 next wraps.
    isAutoStop.fill(true);
    SDKManager::GetInstance()->VibrateOnce(Define::VibrateOnceTime);
}

void BuffPanel::OnUpdate() {
    const float dt = eng::Time::deltaTime();
    time += dt;
    // The clock also runs during the spin, but isShowSkip holds the button back until a card is
    // picked, and the pick sets the clock to zero.
    if (isShowSkip && time > Define::ShowSkipButtonTime)
        if (ButtonEffect* b = skipButton.get(); b && !b->gameObject()->activeSelf()) b->gameObject()->SetActive(true);
    for (int i = 0; i < ReelCount; ++i) {
        // The stop flag is tested for each card because card 2 can halt the reel inside this loop.
        // Card 3 must then not move, or it would leave the resting stop it has just been given.
        for (int j = 0; j < CardCount && !isStopUpdatePos[i]; ++j) {
            progress[i][j] += dt * moveSpeed;
            MovePosition(i, j);
        }
    }
}

// Places one card from its progress: the whole part picks the stop above it, the fraction the way
// to the next. Progress 1.5 lies halfway between y 330 and y 0, at 165.
void BuffPanel::MovePosition(int i, int j) {
    float& p = progress[i][j];
    eng::Transform* card = buffLists[i][j] ? buffLists[i][j]->transform() : nullptr;
    const int a = static_cast<int>(std::floor(p));
    if (a <= 3) {
        if (card) card->SetLocalPosition(eng::math::Lerp(positions[a], positions[a + 1], p - static_cast<float>(a)));
        return;
    }
    // past the last stop: back to the top, whole turns only, so the cards keep their spacing even
    // after a long frame
    p = std::fmod(p, static_cast<float>(CardCount));
    // The card is drawn right at the top for this frame while p keeps the remainder: 4.15 becomes
    // 0.15, and the next update goes on from there.
    if (card) card->SetLocalPosition(positions[0]);
    // Card 0 is two steps from card 2, so when card 2 wraps to stop 0, card 0 is at stop 2, the
    // window at y 0. Halting on another card's wrap would make the reel jump.
    if (j != 2 || !isAutoStop[i]) return;
    // the reel stops with card 0 in its window; its cards rest on their stops
    isStopUpdatePos[i] = true;
    for (int k = 0; k < CardCount; ++k) {
        progress[i][k] = static_cast<float>(RestingStop(k));
        if (BuffItem* c = buffLists[i][k].get()) c->transform()->SetLocalPosition(positions[RestingStop(k)]);
    }
    // The reels share one speed and start alike, so they halt in the same frame. The last index is
    // handled last, so the other two are already at rest when taps are let in.
    if (i == ReelCount - 1) PlayerSystem::IsCanClickBuffButton = true;
}

void BuffPanel::PlayerSystem_EventSelectBuff(BuffItem* card) {
    // The index of the picked card is also its reel: that window is hidden and the other two slide
    // into a centred pair. With reel 0 picked, reel 1 goes from 0 to -115 and reel 2 from 230 to
    // 115. A card not in the list counts as reel 0.
    int a = 0;
    for (int i = 0; i < static_cast<int>(randomBuffItems.size()); ++i)
        if (randomBuffItems[i].get() == card) a = i;
    selectBuffItem = card;
    int side = 0;
    for (int i = 0; i < ReelCount; ++i) {
        eng::Transform* mask = masks[i].get();
        if (!mask) continue;
        if (i == a) {
            mask->gameObject()->SetActive(false);
            continue;
        }
        eng::DOLocalMoveX(mask, side++ == 0 ? -kPairX : kPairX, kSlideSeconds);
    }
    screens::SetShown(getAllButton.get(), true);
    isShowSkip = true;
    time = 0;
}

void BuffPanel::OnSkipClick() {
    // Skip is also ignored while an advert is showing, so the panel does not close under it.
    if (finished_ || !selectBuffItem || advert.Showing()) return;
    shown_.clear();
    shown_.push_back(selectBuffItem->Reference);
    Finish(shown_);
}

void BuffPanel::OnGetAllClick() {
    if (finished_ || !selectBuffItem) return;
    advert.PlayReward(this, GetAllAdsKey, [this] { OnWatchVideoFinished(); });
}

void BuffPanel::OnWatchVideoFinished() {
    // Checked again because this runs as a callback, some time after the tap that passed the same
    // test.
    if (finished_ || !selectBuffItem) return;
    shown_.clear();
    for (const eng::Ref<BuffItem>& card : randomBuffItems) {
        const BuffReference* r = card ? card->Reference : nullptr;
        if (!r) continue;
        shown_.push_back(r);
        // All the row's buffs go into the list to show, but only those not picked are added to
        // SelectBuffItems here. The list must be filled before OnBuffTakeEffect runs.
        if (card.get() != selectBuffItem.get()) PlayerSystem::SelectBuffItems.push_back(r);
    }
    SDKManager::GetInstance()->SetAnalytics(PlayerSystem::IsShow5WaveBuffPanel ? "Click_Buff2_All" : "Click_Buff1_All");
    PlayerSystem::OnBuffTakeEffect();
    Finish(shown_);
}

void BuffPanel::Finish(const std::vector<const BuffReference*>& shown) {
    // Set first, so that a later tap or video callback finds the panel finished and does nothing.
    finished_ = true;
    PlayerSystem::IsSelectBuff = true;
    PlayerSystem::IsAddPower = true;
    PlayerSystem::OnPlayBuffEffects(shown);
    UIManager::ClosePanel<BuffPanel>();
}
