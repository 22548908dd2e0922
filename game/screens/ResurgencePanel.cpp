/*
 * Runs the countdown in which a lost battle can still be revived by a rewarded video. It ends in
 * one of three ways: the time runs out and the main scene loads, the player gives up and leaves by
 * way of an interstitial, or the video is earned and OnRevived hides the panel. The first two set
 * leaving_, which stops the countdown and both buttons from acting again.
 */
#include "game/screens/ResurgencePanel.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/data/Define.h"
#include "game/data/GlobalConfig.h"
#include "game/data/PlayerSystem.h"
#include "game/screens/FindChild.h"
#include "game/screens/LeaveHuntPanel.h"
#include "game/ui/ButtonEffect.h"

void ResurgencePanel::OnAwake() {
    countdown = FindChild<eng::Text>(t, "Countdown");
    resurgence = FindChild<eng::Text>(t, "ResurgenceButton/Text");
    giveUp = FindChild<eng::Text>(t, "GiveUpButton/Text");
    // Kept in a field because OnShow hides this button and OnUpdate shows it later; the revive
    // button is only wired, so a local is enough.
    giveUpButton = FindButton(t, "GiveUpButton");
    if (auto* b = FindButton(t, "ResurgenceButton")) b->AddListener([this] { OnResurgenceClick(); }, true);
    if (ButtonEffect* b = giveUpButton.get()) b->AddListener([this] { OnGiveUpClick(); }, true);
}

void ResurgencePanel::OnShow(const PanelArgs&) {
    // a battle already won has no revive to offer: its countdown would cut the settlement short
    if (PlayerSystem::IsGameOver) {
        gameObject()->SetActive(false);
        return;
    }
    if (ButtonEffect* b = giveUpButton.get()) b->gameObject()->SetActive(false);
    time = Define::ResurgenceTime;
    if (eng::Text* l = resurgence.get()) {
        l->SetText(GlobalConfig::GetLanguageText(23));
        l->transform()->SetLocalPosition({40, GlobalConfig::IsChinese() ? 0.0f : -14.0f, 0});
    }
    if (eng::Text* l = giveUp.get()) l->SetText(GlobalConfig::GetLanguageText(24));
    if (eng::Text* l = countdown.get()) l->SetText(std::to_string(static_cast<int>(Define::ResurgenceTime)));

    const std::string stage = std::to_string(PlayerSystem::Stage);
    const std::string wave = std::to_string(PlayerSystem::Wave);
    ScreenAnalytics::Token("ReviveShown");
    ScreenAnalytics::Impression("Revive");
    ScreenAnalytics::Publisher("Stage", "fail_level", stage);
    ScreenAnalytics::Token("GamePlayed");
    ScreenAnalytics::Design("fail_level");
    // On stage 3, wave 5 with weapon 1 these send "Failed_Level3_5", "Failed_Level3" and
    // "Failed_Level3_Weapon_1". They go out as the screen opens, so a battle that is then revived
    // has been logged as failed too.
    ScreenAnalytics::Design("Failed_Level" + stage + "_" + wave);
    ScreenAnalytics::Design("Failed_Level" + stage);
    ScreenAnalytics::Design("Failed_Level" + stage + "_Weapon_" + std::to_string(PlayerSystem::WeaponID));
}

void ResurgencePanel::OnUpdate() {
    // the countdown waits while the revive video (or the give-up's interstitial) is on screen
    if (advert.Showing() || leaving_) return;
    const float dt = eng::Time::deltaTime();
    time -= dt;
    giveUpShowTime += dt;
    if (eng::Text* l = countdown.get()) {
        char buf[16];
        // Rounds to the nearest second, halves to even by default: 3.5 shows 4 and 2.5 shows 2.
        // The last frame can push time below zero, which the lower bound shows as 0.
        const int shown = std::max(0, static_cast<int>(std::nearbyint(time)));
        char* end = std::to_chars(buf, buf + sizeof buf, shown).ptr;
        l->SetText(std::string_view(buf, static_cast<size_t>(end - buf)));
    }
    if (time <= 0) {
        // the battle is lost
        leaving_ = true;
        // By now leaving_ is set, so no later update loads the scene again and no click starts a
        // video on the way out.
        eng::SceneManager::LoadScene(Define::Scene::Main);
        return;
    }
    if (giveUpShowTime >= Define::ShowButtonTime)
        if (ButtonEffect* b = giveUpButton.get(); b && !b->gameObject()->activeSelf()) b->gameObject()->SetActive(true);
}

void ResurgencePanel::OnResurgenceClick() {
    if (leaving_) return;
    advert.PlayReward(this, "Revive", [this] { OnRevived(); });
}

void ResurgencePanel::OnRevived() {
    ScreenAnalytics::Token("ReviveEarned");
    PlayerSystem::OnResurgence();
    ScreenAnalytics::Design("Revive_Level" + std::to_string(PlayerSystem::Stage) + "_" + std::to_string(PlayerSystem::Wave));
    // Hidden so that the countdown does not run on into the revived battle.
    gameObject()->SetActive(false);
}

void ResurgencePanel::OnGiveUpClick() {
    if (leaving_ || advert.Showing()) return;
    // Set before the interstitial starts, so the countdown cannot load the main scene behind it
    // and a second click does nothing.
    leaving_ = true;
    advert.InterstitialThen(this, "Continue", &LeaveHuntPanel::LeaveHunt);
}
