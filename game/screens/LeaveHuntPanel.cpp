/*
 * Asks whether to give the battle up and carries out the answer. OnAwake binds the buttons and
 * OnShow fills the captions in the current language. A yes passes through the advert to LeaveHunt,
 * which ends in the lobby scene.
 */
#include "game/screens/LeaveHuntPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/data/Define.h"
#include "game/data/GlobalConfig.h"
#include "game/data/PlayerSystem.h"
#include "game/screens/FindChild.h"
#include "game/ui/ButtonEffect.h"

void LeaveHuntPanel::OnAwake() {
    content = FindChild<eng::Text>(t, "Content");
    yes = FindChild<eng::Text>(t, "YesButton/Text");
    no = FindChild<eng::Text>(t, "NoButton/Text");
    if (auto* b = FindButton(t, "YesButton")) b->AddListener([this] { OnYesClick(); }, true);
    if (auto* b = FindButton(t, "NoButton")) b->AddListener([this] { OnNoClick(); }, true);
}

void LeaveHuntPanel::OnShow(const PanelArgs&) {
    if (eng::Text* l = content.get()) l->SetText(GlobalConfig::GetLanguageText(50));
    if (eng::Text* l = yes.get()) l->SetText(GlobalConfig::GetLanguageText(51));
    if (eng::Text* l = no.get()) l->SetText(GlobalConfig::GetLanguageText(52));
}

void LeaveHuntPanel::OnYesClick() {
    // a second tap while the interstitial shows or the lobby loads leaves nothing twice
    if (leaving_ || advert.Showing()) return;
    // Set before the advert is asked for, so that from here on both buttons are ignored, also in
    // the time between the advert's end and the scene change.
    leaving_ = true;
    advert.InterstitialThen(this, "BackHome", &LeaveHuntPanel::LeaveHunt);
}

void LeaveHuntPanel::OnNoClick() {
    // No is held back as well, or the dialog could close although the leave is already under way.
    if (leaving_ || advert.Showing()) return;
    gameObject()->SetActive(false);
}

void LeaveHuntPanel::LeaveHunt() {
    AudioManager::GetInstance()->SoundStop(Define::Audio::PlayerSwordSkill);
    PlayerSystem::IsRotate = false;
    ScreenAnalytics::Design("Level_Qui");
    eng::SceneManager::LoadScene(Define::Scene::Main);
}
