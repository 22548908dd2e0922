/*
 * Turns battle events into bars, texts and a burning skill button. OnAwake finds the parts and
 * loads the flame's frames, and OnShow resets the view by calling the event handlers itself with
 * starting values. From then on the handlers store the last reported health and power. OnUpdate
 * reads that power to animate the flame, and OnPowerClick reads both to decide whether the skill
 * may be released.
 */
#include "game/screens/GamePanel.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "game/battle/MonsterSystem.h"
#include "game/data/Global.h"
#include "game/data/GlobalConfig.h"
#include "game/data/PlayerSystem.h"
#include "game/screens/FindChild.h"
#include "game/screens/LeaveHuntPanel.h"
#include "game/ui/ButtonEffect.h"
#include "game/ui/UIManager.h"

namespace {
constexpr const char* kFireAtlas = "SpriteAtlases/Fire";

/// The hero's maximum health as the battle sets it: the developer's value when it applies, else
/// the energy level's.
int MaxHp() {
    if (PlayerSystem::IsPlayerConfig && PlayerSystem::IsPlayerHpConfig && PlayerSystem::PlayerHpConfig > 0)
        return PlayerSystem::PlayerHpConfig;
    const LevelReference* level = GlobalConfig::GetLevelReference(PlayerSystem::EnergyLevel);
    return level ? level->Energy : 0;
}

// Turns a value into the 0 to 1 share that bars and gauges take: 58 of 100 gives 0.58. A maximum
// of zero or less gives 0 instead of a division by zero.
float Share(float value, int of) { return of > 0 ? value / static_cast<float>(of) : 0.0f; }
}  // namespace

void GamePanel::OnAwake() {
    playerHpSlider = FindChild<eng::Slider>(t, "PlayerHpSlider");
    bossHpSlider = FindChild<eng::Slider>(t, "BossHpSlider");
    bossName = FindChild<eng::Text>(t, "BossHpSlider/BossName");
    playerHp = FindChild<eng::Text>(t, "PlayerHpSlider/Hp");
    powerImage = FindChild<eng::Image>(t, "PowerButton/Power");
    skill = FindChild<eng::Image>(t, "PowerButton/Skill");
    skillFire = FindChild<eng::Image>(t, "PowerButton/SkillFire");
    waveText = FindChild<eng::Text>(t, "Wave");
    powerButton = FindChild<eng::Button>(t, "PowerButton");
    backButton = FindButton(t, "BackButton");
    if (eng::Button* b = powerButton.get()) b->onClick.AddListener(this, &GamePanel::OnPowerClick);
    if (ButtonEffect* b = backButton.get()) b->AddListener([this] { OnBackClick(); }, true);

    fireAtlas = eng::Resources::Load<eng::SpriteAtlas>(kFireAtlas);
    if (!fireAtlas) BB_LOG_ERROR("GamePanel: no flame atlas '{}'", kFireAtlas);
    // Frames are fetched by number, so their order is the playing order. Without an atlas the list
    // stays empty and OnUpdate skips the animation.
    for (int i = 0; fireAtlas && i < fireAtlas->spriteCount(); ++i) fireFrames_.push_back(fireAtlas->GetSprite(std::to_string(i)));
}

void GamePanel::OnRegEvent() {
    PlayerSystem::EventRefreshHp.Add(this, &GamePanel::PlayerSystem_EventRefreshHp);
    PlayerSystem::EventRefreshPower.Add(this, &GamePanel::PlayerSystem_EventRefreshPower);
    PlayerSystem::EventShowWave.Add(this, &GamePanel::PlayerSystem_EventShowWave);
    MonsterSystem::EventRefreshBossHp.Add(this, &GamePanel::MonsterSystem_EventRefreshBossHp);
}

// Mirrors OnRegEvent with the same object and method pairs. A handler added there needs its Remove
// here, or the event would go on calling this panel.
void GamePanel::OnUnregEvent() {
    PlayerSystem::EventRefreshHp.Remove(this, &GamePanel::PlayerSystem_EventRefreshHp);
    PlayerSystem::EventRefreshPower.Remove(this, &GamePanel::PlayerSystem_EventRefreshPower);
    PlayerSystem::EventShowWave.Remove(this, &GamePanel::PlayerSystem_EventShowWave);
    MonsterSystem::EventRefreshBossHp.Remove(this, &GamePanel::MonsterSystem_EventRefreshBossHp);
}

void GamePanel::OnShow(const PanelArgs&) {
    const PlayerReference* hero = GlobalConfig::GetPlayerReference();
    const WeaponReference* weapon = GlobalConfig::GetWeaponReference(PlayerSystem::WeaponID);
    const int maxHp = MaxHp();
    currentPower = 0;
    power = hero ? hero->Power : 0;
    // the bar and read-out start full, before the hero's first report
    PlayerSystem_EventRefreshHp(static_cast<float>(maxHp), maxHp);
    // Empties the gauge and, for a skill that needs power, locks the button and puts the flame
    // out.
    PlayerSystem_EventRefreshPower(0, power);
    if (weapon && weapon->WeaponType == Define::WeaponType::Sword) Global::SetSprite(skill.get(), "Skill", "SwordWhirlwind", false);
    else if (weapon && weapon->WeaponType == Define::WeaponType::Bow) Global::SetSprite(skill.get(), "Skill", "BowArrowRain", false);
    // Hidden until a boss reports. The inactive bar is also how MonsterSystem_EventRefreshBossHp
    // knows the first report of a battle.
    if (eng::Slider* boss = bossHpSlider.get()) boss->gameObject()->SetActive(false);
    if (ButtonEffect* back = backButton.get()) back->gameObject()->SetActive(PlayerSystem::IsCompleteNoviceGuideStage);
    PlayerSystem_EventShowWave(1);
}

void GamePanel::PlayerSystem_EventRefreshHp(float hp, int maxHp) {
    currentHp = hp;
    if (eng::Slider* bar = playerHpSlider.get()) bar->SetValue(Share(hp, maxHp));
    if (eng::Text* label = playerHp.get()) {
        // "58/100": written in place, since the hero reports every frame it heals
        char buf[32];
        // Health is rounded up, so 0.3 still reads 1 and only a hero without health reads 0, while
        // the bar keeps the exact share. The first number gets at most 12 characters, and with the
        // slash and an int of up to 11 the text fits the 32 bytes.
        char* end = std::to_chars(buf, buf + 12, static_cast<long long>(std::ceil(hp))).ptr;
        *end++ = '/';
        end = std::to_chars(end, buf + sizeof buf, maxHp).ptr;
        label->SetText(std::string_view(buf, static_cast<size_t>(end - buf)));
    }
}

void GamePanel::PlayerSystem_EventRefreshPower(float value, int needed) {
    currentPower = value;
    power = needed;
    if (eng::Image* gauge = powerImage.get()) gauge->SetFillAmount(Share(value, needed));
    // Uses the two fields just stored, the same ones OnUpdate and OnPowerClick compare, so button,
    // flame and click agree.
    const bool ready = currentPower >= static_cast<float>(power);
    if (eng::Button* b = powerButton.get()) b->SetInteractable(ready);
    ShowReady(ready);
}

void GamePanel::ShowReady(bool ready) {
    if (eng::Image* icon = skill.get()) icon->color = ready ? ReadyColor : NotReadyColor;
    if (eng::Image* fire = skillFire.get()) fire->gameObject()->SetActive(ready);
}

void GamePanel::OnUpdate() {
    if (power <= 0) return;
    if (currentPower < static_cast<float>(power)) {
        // Holding the timer at zero gives the flame a whole step before its first change once the
        // power is full.
        time = 0;
        ShowReady(false);
        return;
    }
    if (eng::Image* icon = skill.get()) icon->color = ReadyColor;
    time += eng::Time::deltaTime();
    // three frames at 60 a second make the step's 0.05 s; float sums of 1/60 may fall a hair short
    if (time + 1e-6f < FireFrameTime) return;
    time = 0;
    if (fireFrames_.empty()) return;
    // Wraps round at the end: with eight frames, 7 is followed by 0. The index is not reset when
    // the power runs out, so the flame resumes where it stopped.
    index = (index + 1) % static_cast<int>(fireFrames_.size());
    if (eng::Image* fire = skillFire.get()) {
        if (!fire->gameObject()->activeSelf()) fire->gameObject()->SetActive(true);
        fire->sprite = fireFrames_[static_cast<size_t>(index)];
    }
}

int GamePanel::LastWave() { return PlayerSystem::IsCompleteNoviceGuideStage ? 5 : 2; }

void GamePanel::PlayerSystem_EventShowWave(int wave) {
    eng::Text* label = waveText.get();
    if (!label) return;
    const int last = LastWave();
    // The last wave has a text of its own (30), the earlier ones put a count into text 29. Wave 3
    // of 5 is given as "3/5", and in the guided battle wave 1 as "1/2".
    if (wave == last) {
        label->SetText(GlobalConfig::GetLanguageText(30));
        return;
    }
    const std::string count = std::to_string(wave) + "/" + std::to_string(last);
    label->SetText(eng::FormatText(GlobalConfig::GetLanguageText(29), {count}));
}

void GamePanel::MonsterSystem_EventRefreshBossHp(const MonsterReference* reference, float hp, int maxHp) {
    eng::Slider* bar = bossHpSlider.get();
    if (!bar) return;
    if (!bar->gameObject()->activeSelf()) {
        // one name per battle: the first boss to report names the bar
        bar->gameObject()->SetActive(true);
        // A report without a monster record still shows the bar, but leaves the name as it was.
        if (eng::Text* label = bossName.get(); label && reference)
            label->SetText(GlobalConfig::Text(reference->ChineseName, reference->EnglishName));
    }
    bar->SetValue(Share(hp, maxHp));
}

void GamePanel::OnPowerClick() {
    // Relies on the last reported values. Power is not lowered here, so the gauge stays full until
    // the next power report.
    if (!PlayerSystem::IsStartBattle || currentPower < static_cast<float>(power) || currentHp <= 0) return;
    PlayerSystem::OnRefreshReleaseSkill();
}

// Only opens the dialog; nothing in the battle is changed from here.
void GamePanel::OnBackClick() { UIManager::ShowPanel<LeaveHuntPanel>(); }
