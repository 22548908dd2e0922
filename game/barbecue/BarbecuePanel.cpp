/*
 * Runs the grill screen: it pays for finished batches, starts new ones and shows their progress.
 * SetContent is the full lay-out and the centre of the flow; it settles the batch first and then
 * draws the widgets, grills, music and figures from the profile. OnUpdate only watches the clock
 * and hands a finished batch to FinishBatch, which ends in SetContent again, as do the button
 * handlers after they change the profile. isGrill remembers whether a batch was burning at the
 * last lay-out, and isHaveBarbecueGold whether gold piles are already laid out.
 */
#include "game/barbecue/BarbecuePanel.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "engine/util/Clock.h"
#include "engine/util/Log.h"
#include "game/audio/AudioManager.h"
#include "game/barbecue/BarbecueManager.h"
#include "game/data/ConfigRecords.h"
#include "game/data/Global.h"
#include "game/data/GlobalConfig.h"
#include "game/data/Grill.h"
#include "game/data/PlayerSystem.h"
#include "game/screens/ScreenParts.h"
#include "game/services/NubrixManager.h"
#include "game/ui/ButtonEffect.h"

namespace {
constexpr eng::Color kRed{1, 0, 0, 1};
constexpr eng::Color kYellow{1, 1, 0, 1};
constexpr eng::Color kWhite{1, 1, 1, 1};
constexpr eng::Color kFillBlue{0.125f, 0.773f, 1.0f, 1.0f};
constexpr eng::Color kFillAmber{1.0f, 0.686f, 0.082f, 1.0f};
constexpr eng::Color kFillBrown{0.6f, 0.306f, 0.067f, 1.0f};

// These helpers skip an empty reference, so a widget or grill piece that was not found leaves the
// rest of the lay-out working.
void SetText(const eng::Ref<eng::Text>& text, const std::string& value) {
    if (eng::Text* t = text.get()) t->SetText(value);
}
// Acts only on a real change, because SetContent runs often and would otherwise switch objects
// that are already in the wanted state.
void SetActive(const eng::Ref<eng::GameObject>& go, bool on) {
    if (eng::GameObject* g = go.get(); g && g->activeSelf() != on) g->SetActive(on);
}
void Switch(const eng::Ref<eng::Animator>& a, bool on) {
    if (eng::Animator* x = a.get(); x && x->enabled() != on) x->SetEnabled(on);
}
// Moves an element sideways only; its y stays as the scene placed it.
void SetLocalX(eng::Transform* tr, float x) {
    if (eng::RectTransform* rt = tr ? eng::RectTransform::Of(tr) : nullptr) rt->SetAnchoredPosition({x, rt->anchoredPosition().y});
}
void SetSize(eng::GameObject* g, eng::Vector2 size) {
    if (eng::RectTransform* rt = g ? eng::RectTransform::Of(g) : nullptr) rt->SetSizeDelta(size);
}

/// An endless red, yellow and white blink, half a second a colour.
eng::Tween Blink(eng::Graphic* g) {
    // The first step runs from the current colour to red, and the loop has no end, so the caller
    // keeps the tween to pause or kill it.
    return eng::DOTween::Sequence()
        .SetTarget(g)
        .Append(eng::DOColor(g, kRed, 0.5f))
        .Append(eng::DOColor(g, kYellow, 0.5f))
        .Append(eng::DOColor(g, kWhite, 0.5f))
        .SetLoops(-1);
}

/// "HH:MM:SS" of a number of seconds.
std::string Clock(long long seconds) {
    char buf[32];
    // Minutes wrap at 60 but hours do not: 3725 gives "01:02:05" and 90000 gives "25:00:00".
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return buf;
}

}  // namespace

// ------------------------------------------------------------------ creation

void BarbecuePanel::OnAwake() {
    // the piles fly into the counter's coin, which the screen's camera shows
    PlayerSystem::GoldImage = screens::Part<eng::Image>(t, "Gold/Image");
    if (eng::GameObject* cam = eng::GameObject::Find("UICamera")) PlayerSystem::UICamera = cam->GetComponent<eng::Camera>();

    goldText = screens::Part<eng::Text>(t, "Gold/Text");
    title = screens::Part<eng::Text>(t, "Title");
    level = screens::Part<eng::Text>(t, "Level");
    // Kept before a blink can touch the text, so that SetNextStage can put the original colour
    // back.
    if (eng::Text* txt = level.get()) levelColor = txt->color;
    expSlider = screens::Part<eng::Slider>(t, "ExpSlider");
    exp = screens::Part<eng::Text>(t, "ExpSlider/Exp");
    speedUpVideo = screens::Child(t, "SpeedUpButton/Video");
    speedUpFiveTimes = screens::Child(t, "SpeedUpButton/FiveTimes");
    remaining = screens::Part<eng::Text>(t, "Remaining");
    meatCount = screens::Part<eng::Text>(t, "MeatCount");
    nextStageText = screens::Part<eng::Text>(t, "NextStageButton/Text");
    speedUpText = screens::Part<eng::Text>(t, "SpeedUpButton/Text");
    getMeatText = screens::Part<eng::Text>(t, "GetMeatButton/Text");
    getMeatButton = screens::Child(t, "GetMeatButton");
    getMeatButtonImage = screens::Part<eng::Image>(t, "GetMeatButton/Button");
    getMeatVideo = screens::Child(t, "GetMeatButton/Video");
    countdownSlider = screens::Part<eng::Slider>(t, "CountdownSlider");
    countdown = screens::Part<eng::Text>(t, "CountdownSlider/Countdown");
    countdownSliderFill = screens::Part<eng::Image>(t, "CountdownSlider/Fill Area/Fill");
    nextStageButton = screens::Child(t, "NextStageButton");
    nextStageButtonImage = screens::Part<eng::Image>(t, "NextStageButton");
    speedUpButton = screens::Child(t, "SpeedUpButton");
    speedUpButtonImage = screens::Part<eng::Image>(t, "SpeedUpButton/Button");
    speedUp2Button = screens::Child(t, "SpeedUp2Button");
    tabBar.Find(t);

    for (int i = 0; i < 4; ++i) {
        stars[i] = screens::Part<eng::Image>(t, "Stars/" + std::to_string(i));
        // Stars are numbered from 0 in the panel but grills from 1 in the scene, so index i in
        // these arrays belongs to stage i + 1.
        eng::GameObject* grill = eng::GameObject::Find("Barbecue" + std::to_string(i + 1));
        if (!grill) BB_LOG_ERROR("barbecue: the scene has no grill 'Barbecue{}'", i + 1);
        barbecues[i] = grill;
        fires[i] = screens::Child(grill ? grill->transform() : nullptr, "Fire");
    }
    // Turns an index into that grill's transform, or null when the scene lacks it, so the lookups
    // below need no check of their own.
    auto grill = [this](int i) { return barbecues[i] ? barbecues[i]->transform() : nullptr; };
    barbecue0 = screens::Part<eng::Animator>(grill(0), "Barbecue");
    // In the names of these pieces the first digit is the grill's index, one less than the stage
    // that SetGrillVisuals switches them for.
    meat00 = screens::Child(grill(0), "Barbecue/polySurface169/Meat");
    meats0 = screens::Child(grill(0), "Barbecue/Meats");
    grills0 = {screens::Child(grill(0), "Barbecue/Grill0"), screens::Child(grill(0), "Barbecue/Grill1")};
    barbecue1 = screens::Part<eng::Animator>(grill(1), "Barbecue/Barbecue");
    airBlower1 = screens::Part<eng::Animator>(grill(1), "Barbecue/AirBlower");
    meats1 = screens::Child(grill(1), "Barbecue/Meats");
    meats10 = {screens::Child(grill(1), "Barbecue/Barbecue/Meat0"),
               screens::Child(grill(1), "Barbecue/Barbecue/Meat1")};
    meats2 = screens::Child(grill(2), "Barbecue/Meats");
    for (int i = 0; i < 4; ++i) meats20.push_back(screens::Child(grill(2), "Barbecue/Meat" + std::to_string(i)));
    barbecue3 = screens::Part<eng::Animator>(grill(3), "Barbecue/Barbecue");
    airBlower3 = screens::Part<eng::Animator>(grill(3), "Barbecue/AirBlower");
    meats30 = {screens::Child(grill(3), "Barbecue/Meat0"), screens::Child(grill(3), "Barbecue/Meat1")};
    meats31 = {screens::Child(grill(3), "Barbecue/Barbecue/pCylinder253/Meat0"),
               screens::Child(grill(3), "Barbecue/Barbecue/pCylinder253/Meat1")};

    weaponsButton = screens::Bind(t, "WeaponsButton", [this] { OnWeaponsClick(); }, false);
    gameLandButton = screens::Bind(t, "GameLandButton", [this] { OnGameLandClick(); }, false);
    hookButton = screens::Bind(t, "HookButton", [] {}, false);  // the tab of this very screen
    nextStageEffect = screens::Bind(t, "NextStageButton", [this] { OnNextStageClick(); }, true);
    speedUpEffect = screens::Bind(t, "SpeedUpButton", [this] { OnSpeedUpClick(); }, true);
    getMeatEffect = screens::Bind(t, "GetMeatButton", [this] { OnGetMeatClick(); }, true);
}

void BarbecuePanel::OnRegEvent() {
    // Each handler added here has its matching removal in OnUnregEvent, so the two lists must
    // change together.
    PlayerSystem::EventRefreshGold.Add(this, &BarbecuePanel::PlayerSystem_EventRefreshGold);
    PlayerSystem::EventRefreshBarbecueGolds.Add(this, &BarbecuePanel::PlayerSystem_EventRefreshBarbecueGolds);
    PlayerSystem::EventCollectGold.Add(this, &BarbecuePanel::PlayerSystem_EventCollectGold);
}

void BarbecuePanel::OnUnregEvent() {
    PlayerSystem::EventRefreshGold.Remove(this, &BarbecuePanel::PlayerSystem_EventRefreshGold);
    PlayerSystem::EventRefreshBarbecueGolds.Remove(this, &BarbecuePanel::PlayerSystem_EventRefreshBarbecueGolds);
    PlayerSystem::EventCollectGold.Remove(this, &BarbecuePanel::PlayerSystem_EventCollectGold);
}

void BarbecuePanel::OnShow(const PanelArgs& args) {
    // The manager is the argument BarbecueManager::Start passes to ShowPanel. It has to be stored
    // before SetContent, which may lay out piles through it.
    barbecueManager = args.Get<BarbecueManager*>(0);
    SetContent();
    SetWeaponsRedPoint();
    SetLanguage();
    SetButtons(Define::ButtonType::Hook);
}

// ------------------------------------------------------------------ the grill

void BarbecuePanel::SetContent() {
    // One reading of the clock serves both the check for a finished batch and the start of the
    // next, so the two agree on the moment.
    const eng::DateTime now = eng::Clock::Now();
    ShowGold(PlayerSystem::Gold);
    // Gold still waiting from before, such as from an earlier visit, gets its piles here; the flag
    // keeps later lay-outs from adding a second set.
    if (!isHaveBarbecueGold && PlayerSystem::BarbecueGold > 0) ShowPiles();

    // only a batch that burned is paid for: a level-up that made batches longer, with the meat
    // gone, leaves nothing burning here and nothing to credit
    if (Grill::IsDone(now)) {
        Grill::CreditBatch();
        PlayerSystem::SetDailyMission(Define::DailyMissionType::Grill5Times);
        if (!isHaveBarbecueGold) ShowPiles();
    }
    // This comes after the credit above, so a finished batch is paid for before another can take
    // its place.
    if (!Grill::IsBurning()) Grill::TryStartBatch(now);
    // OnUpdate relies on this copy, so a change to the batch needs a new SetContent to be noticed
    // there.
    isGrill = Grill::IsBurning();

    const int grillLevel = PlayerSystem::GetGrillLevel();
    const GrillLevelReference* levelRow = Grill::LevelRow();
    const GrillStageReference* stageRow = Grill::StageRow();
    // Without a stage row the need counts as 0, so the button for getting meat stays hidden.
    const int stageMeat = stageRow ? stageRow->Meat : 0;

    // The check also keeps the division below from dividing by zero. With 30 of 120 points the
    // slider stands at 0.25 and the text reads "30/120".
    if (levelRow && levelRow->NeedExp > 0) {
        const int current = PlayerSystem::GetGrillCurrentExp(PlayerSystem::GrillExp, grillLevel);
        if (eng::Slider* s = expSlider.get()) s->SetValueWithoutNotify(static_cast<float>(current) / levelRow->NeedExp);
        SetText(exp, std::to_string(current) + "/" + std::to_string(levelRow->NeedExp));
    }
    SetText(meatCount, "x" + std::to_string(PlayerSystem::Meat));

    bool nextStageShown = false;
    for (const GrillStageReference* row : GlobalConfig::GetGrillStageList())
        nextStageShown |= row->Level == PlayerSystem::GrillStageLevel;
    SetNextStage(nextStageShown);

    SetText(level, GlobalConfig::GetLanguageText(9) + std::to_string(grillLevel) + "/" +
                       std::to_string(GlobalConfig::GetGrillMaxLevel()));

    // At stage 2, indexes 0 and 1 pass the test: two stars are lit and the first two grills are
    // visible.
    for (int i = 0; i < 4; ++i) {
        Global::SetSprite(stars[i].get(), "Barbecue", i < PlayerSystem::GrillStageLevel ? "Star" : "StarDark", false);
        SetActive(barbecues[i], i < PlayerSystem::GrillStageLevel);
    }

    // Tested after the attempt to start a batch. If a batch needs 10 meat and 4 are left, the
    // button appears only once nothing burns; while a batch burns, the speed-up buttons keep the
    // place.
    const bool wantsMeat = PlayerSystem::Meat < stageMeat && !isGrill;
    SetActive(getMeatButton, wantsMeat);
    SetActive(speedUpButton, !wantsMeat);
    SetActive(speedUp2Button, !wantsMeat);
    // Each lay-out reports an impression for the advert whose button it offers, and none for the
    // speed-up while one is already running.
    if (wantsMeat) NubrixManager::Instance()->ImpressionLogEventByNubrix(GetmeatAd);
    else if (!PlayerSystem::IsSpeedUp) NubrixManager::Instance()->ImpressionLogEventByNubrix(SpeedupAd);

    // the grill of the current stage cooks; the others stand cold
    const bool cooking = isGrill || (stageRow && PlayerSystem::Meat >= stageMeat);
    // All four stages are visited, not just the current one, so the previous grill goes cold after
    // a step to the next stage.
    for (int stage = 1; stage <= 4; ++stage) SetGrillVisuals(stage, cooking && stage == PlayerSystem::GrillStageLevel);
    AudioManager* audio = AudioManager::GetInstance();
    if (cooking) {
        // a lay-out never restarts the fire's music, but brings it back while it fades out
        if (!audio->isPlay || audio->GetBGMName() != FireMusic) audio->BGMPlay(FireMusic);
        PlayerSystem::OnRefreshBarbecuePlayersState(Define::PlayerState::Dance);
    } else {
        // Does nothing when no music exists, so repeated lay-outs with a cold grill are harmless.
        audio->BGMStop();
        PlayerSystem::OnRefreshBarbecuePlayersState(Define::PlayerState::Sad);
    }

    SetSpeedUpLook();
}

void BarbecuePanel::SetGrillVisuals(int stage, bool on) {
    auto all = [on](const std::vector<eng::Ref<eng::GameObject>>& pieces) {
        for (const auto& p : pieces) SetActive(p, on);
    };
    // Fires are indexed from 0, so stage n uses fires[n - 1]. The third grill has no animators, so
    // only its objects are switched.
    switch (stage) {
        case 1:
            SetActive(fires[0], on);
            Switch(barbecue0, on);
            SetActive(meats0, on);
            SetActive(meat00, on);
            all(grills0);
            break;
        case 2:
            SetActive(fires[1], on);
            Switch(barbecue1, on);
            Switch(airBlower1, on);
            SetActive(meats1, on);
            all(meats10);
            break;
        case 3:
            SetActive(fires[2], on);
            SetActive(meats2, on);
            all(meats20);
            break;
        case 4:
            SetActive(fires[3], on);
            Switch(barbecue3, on);
            Switch(airBlower3, on);
            all(meats30);
            all(meats31);
            break;
        default: break;
    }
}

void BarbecuePanel::SetNextStage(bool shown) {
    SetActive(nextStageButton, shown);
    // The experience slider and the next-stage button exclude each other: one is shown exactly
    // when the other is hidden.
    if (eng::Slider* s = expSlider.get()) s->gameObject()->SetActive(!shown);
    if (shown) {
        // once: every lay-out while the button shows keeps the loops that run
        if (eng::Image* img = nextStageButtonImage.get(); img && !nextStageSequence.IsActive()) nextStageSequence = Blink(img);
        if (eng::Text* txt = level.get(); txt && !levelSequence.IsActive()) levelSequence = Blink(txt);
    } else {
        // Killed rather than paused, so IsActive turns false and the next showing builds fresh
        // blinks. The level text stays visible and could be stuck in mid-blink, hence its colour
        // is restored; the button is hidden anyway.
        nextStageSequence.Kill();
        levelSequence.Kill();
        if (eng::Text* txt = level.get()) txt->color = levelColor;
    }
}

void BarbecuePanel::SetSpeedUpLook() {
    const bool chinese = GlobalConfig::IsChinese();
    eng::Image* button = speedUpButtonImage.get();
    eng::Image* fill = countdownSliderFill.get();
    if (PlayerSystem::IsSpeedUp) {
        // The two loops here are paused and resumed instead of rebuilt. A pause freezes the button
        // on whatever colour the blink had reached, so it is set back to white.
        speedUpSequence.Pause();
        if (button) button->color = kWhite;
        // Built only when no loop is alive, or each lay-out would stack another one on the same
        // image. Starting on amber makes the cycle of brown and amber join without a jump.
        if (fill && !countdownSliderFillSequence.IsActive()) {
            fill->color = kFillAmber;
            countdownSliderFillSequence = eng::DOTween::Sequence()
                                              .SetTarget(fill)
                                              .Append(eng::DOColor(fill, kFillBrown, 0.5f))
                                              .Append(eng::DOColor(fill, kFillAmber, 0.5f))
                                              .SetLoops(-1);
        }
        countdownSliderFillSequence.Play();
        SetText(speedUpText, GlobalConfig::GetLanguageText(22));
        if (eng::Text* x = speedUpText.get()) SetLocalX(x->transform(), chinese ? 20.0f : 24.0f);
        SetActive(speedUpVideo, false);
        SetActive(speedUpFiveTimes, true);
    } else {
        SetText(speedUpText, GlobalConfig::GetLanguageText(21));
        if (eng::Text* x = speedUpText.get()) SetLocalX(x->transform(), 20.0f);
        if (button && !speedUpSequence.IsActive()) speedUpSequence = Blink(button);
        // Resumes the blink that an earlier speed-up paused; one just built above is simply left
        // running.
        speedUpSequence.Play();
        countdownSliderFillSequence.Pause();
        // Set after the pause, because the stopped loop would leave the bar somewhere between
        // amber and brown.
        if (fill) fill->color = kFillBlue;
        SetActive(speedUpVideo, true);
        SetActive(speedUpFiveTimes, false);
    }
}

void BarbecuePanel::OnUpdate() {
    radian += eng::Time::deltaTime();
    tabBar.Update(radian);

    if (!isGrill) {
        ShowCountdown(0, 0);
        // A speed-up must not outlive its batch. The test comes first because this branch runs
        // every frame while the grill is idle, and the setter is needed only once.
        if (PlayerSystem::IsSpeedUp) PlayerSystem::SetIsSpeedUp(false);
        return;
    }
    const eng::DateTime now = eng::Clock::Now();
    if (Grill::IsDone(now)) {
        FinishBatch();
        // FinishBatch has already laid out the screen and may have started a new batch, whose
        // countdown the next frame shows.
        return;
    }
    const GrillLevelReference* levelRow = Grill::LevelRow();
    // Without a level row the total is 0, which ShowCountdown turns into an empty bar while the
    // time is still written.
    ShowCountdown(Grill::RemainingSeconds(now), levelRow ? levelRow->Time : 0);
}

void BarbecuePanel::FinishBatch() {
    ShowCountdown(0, 0);
    // The credit comes before SetContent, which would otherwise find the batch done and pay for it
    // itself. The mission counts here for batches that end while the screen is open; SetContent
    // counts those that ended earlier.
    Grill::CreditBatch();
    PlayerSystem::SetDailyMission(Define::DailyMissionType::Grill5Times);
    // When piles from an earlier batch still lie there, no new ones are added; collecting takes
    // the whole waiting sum anyway.
    if (!isHaveBarbecueGold) ShowPiles();
    SetContent();  // starts the next batch when the meat suffices
}

void BarbecuePanel::ShowCountdown(long long remainingSeconds, int total) {
    SetText(countdown, Clock(remainingSeconds));
    // The bar shows the elapsed share: with 45 of 60 seconds left it stands at 15 / 60 = 0.25. At
    // zero seconds left, or with no total, it is empty rather than full.
    const float value = remainingSeconds > 0 && total > 0 ? static_cast<float>(total - remainingSeconds) / total : 0.0f;
    if (eng::Slider* s = countdownSlider.get()) s->SetValueWithoutNotify(value);
}

// ------------------------------------------------------------------ videos and stages

void BarbecuePanel::OnSpeedUpClick() {
    // A click during a running speed-up is ignored, so no advert plays without a use for its
    // reward.
    if (PlayerSystem::IsSpeedUp) return;
    // the screen may be gone by the time the reward arrives
    eng::Ref<BarbecuePanel> self(this);
    NubrixManager::Instance()->PlayRewardAd(SpeedupAd, [self] {
        BarbecuePanel* panel = self.get();
        // a reward arriving after the batch ended speeds up nothing and counts nothing
        if (!panel || !Grill::SpeedUp(eng::Clock::Now())) return;
        PlayerSystem::SetDailyMission(Define::DailyMissionType::SpeedupGrill5Times);
        panel->SetContent();
    });
}

void BarbecuePanel::OnGetMeatClick() {
    eng::Ref<BarbecuePanel> self(this);
    NubrixManager::Instance()->PlayRewardAd(GetmeatAd, [self] {
        BarbecuePanel* panel = self.get();
        const GrillStageReference* stage = Grill::StageRow();
        // The meat is compared again when the reward arrives, since it may have changed during the
        // advert. With a need of 10 and a stock of 4 the result is 14: one batch and the 4 left
        // over.
        if (!panel || !stage || PlayerSystem::Meat >= stage->Meat) return;
        PlayerSystem::SetMeat(PlayerSystem::Meat + stage->Meat);  // one batch's worth
        panel->SetContent();
    });
}

void BarbecuePanel::OnNextStageClick() {
    const GrillStageReference* next = GlobalConfig::GetGrillStageReference(PlayerSystem::GrillStageLevel + 1);
    if (!next || PlayerSystem::GrillStageLevel < next->Level) return;
    // The stage has to rise before SetContent reads it. Going from 2 to 3 lights the third star,
    // shows the third grill and moves the cooking there.
    PlayerSystem::SetGrillStageLevel(PlayerSystem::GrillStageLevel + 1);
    SetContent();
}

// ------------------------------------------------------------------ gold

void BarbecuePanel::ShowPiles() {
    if (BarbecueManager* m = barbecueManager.get()) m->ShowGolds();
    // Set even when the manager is gone, so lay-outs do not keep trying; it is cleared by the
    // event that reports the gold as collected.
    isHaveBarbecueGold = true;
}

// Only writes the label and leaves the profile alone, which lets the count-up below pass through
// values the player never owned.
void BarbecuePanel::ShowGold(int gold) { SetText(goldText, std::to_string(gold)); }

void BarbecuePanel::PlayerSystem_EventRefreshGold() { ShowGold(PlayerSystem::Gold); }

void BarbecuePanel::PlayerSystem_EventRefreshBarbecueGolds() { isHaveBarbecueGold = false; }

void BarbecuePanel::PlayerSystem_EventCollectGold() {
    const int waiting = PlayerSystem::BarbecueGold;
    // The first pile touched collects everything, so a later event finds nothing waiting and must
    // not start the sound and the count again.
    if (waiting <= 0) return;
    const int before = PlayerSystem::Gold;
    const int after = before + waiting;
    // The profile gets the full sum at once and only the display lags behind, so leaving the
    // screen during the animation loses no gold.
    PlayerSystem::SetGold(after);
    PlayerSystem::SetBarbecueGold(0);
    PlayerSystem::OnRefreshBarbecueGolds();  // the next batch lays out piles of its own
    Invoke("CollectSound", [] { AudioManager::GetInstance()->SoundPlay(Define::Audio::Gold, false); }, CollectSoundDelay);
    // Both ends are captured by value because the profile has already moved on: with 100 gold and
    // 40 waiting the label runs from 100 to 140, rounded to whole numbers.
    Invoke("CountUp", [this, before, after] {
        eng::Text* text = goldText.get();
        if (!text) return;
        eng::DOTween::Virtual(static_cast<float>(before), static_cast<float>(after), CountUpSeconds,
                              [this](float v) { ShowGold(eng::math::RoundToInt(v)); })
            .SetTarget(text);
    }, CountUpDelay);
    // This panel's refresh handler writes the final total directly, so raising the event without a
    // delay could show the result before the count-up.
    Invoke("RefreshGold", [] { PlayerSystem::OnRefreshGold(); }, RefreshGoldDelay);
}

// ------------------------------------------------------------------ tabs and texts

void BarbecuePanel::SetButtons(Define::ButtonType tab) { tabBar.Select(tab); }

void BarbecuePanel::OnWeaponsClick() { LeaveFor(Define::ButtonType::Weapons); }

void BarbecuePanel::OnGameLandClick() { LeaveFor(Define::ButtonType::GameLand); }

void BarbecuePanel::LeaveFor(Define::ButtonType tab) {
    // The fade runs on the persistent AudioManager, so it can finish while the next scene loads.
    AudioManager::GetInstance()->BGMStop();
    SetButtons(tab);  // the lobby opens on it
    eng::SceneManager::LoadScene(Define::Scene::Main);
}

void BarbecuePanel::SetWeaponsRedPoint() { tabBar.ShowWeaponsRedPoint(); }

void BarbecuePanel::SetLanguage() {
    // The speed-up button's label is not set here, because it depends on the speed-up state and
    // SetSpeedUpLook chooses it on each lay-out.
    const bool chinese = GlobalConfig::IsChinese();
    tabBar.SetLabels();
    SetText(title, GlobalConfig::GetLanguageText(17));
    if (eng::Text* x = title.get()) x->fontSize = chinese ? 60 : 76;
    SetText(remaining, GlobalConfig::GetLanguageText(18));
    SetText(nextStageText, GlobalConfig::GetLanguageText(19));
    SetText(getMeatText, GlobalConfig::GetLanguageText(20));

    // English labels are longer: wider buttons, the video pictures further left
    const eng::Vector2 outer = chinese ? eng::Vector2{201, 99} : eng::Vector2{240, 99};
    const eng::Vector2 inner = chinese ? eng::Vector2{190, 83} : eng::Vector2{230, 83};
    const float video = chinese ? -64.0f : -84.0f;
    SetSize(getMeatButton.get(), outer);
    SetSize(speedUpButton.get(), outer);
    if (eng::Image* b = getMeatButtonImage.get()) SetSize(b->gameObject(), inner);
    if (eng::Image* b = speedUpButtonImage.get()) SetSize(b->gameObject(), inner);
    if (eng::GameObject* v = getMeatVideo.get()) SetLocalX(v->transform(), video);
    if (eng::GameObject* v = speedUpVideo.get()) SetLocalX(v->transform(), video);
    // the speed-up's picture takes the video's place
    if (eng::GameObject* f = speedUpFiveTimes.get()) SetLocalX(f->transform(), chinese ? video : -86.0f);
}
