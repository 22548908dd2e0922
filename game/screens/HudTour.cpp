/*
 * Registers named scenes that jump into the battle and bring its HUD to a chosen state. Begin
 * prepares the player's data, creates a director object that survives the scene change, and loads
 * scene "1". There the director counts frames and, by its tour, feeds made-up reports to the hub,
 * opens panels, clicks for the player or strikes down the monsters.
 */
#include "game/screens/HudTour.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "game/battle/MonsterSystem.h"
#include "game/data/GlobalConfig.h"
#include "game/data/PlayerSystem.h"
#include "game/heroes/BasePlayer.h"
#include "game/heroes/BuffItem.h"
#include "game/monsters/BaseMonster.h"
#include "game/screens/BuffPanel.h"
#include "game/ui/ScreenMarker.h"
#include "game/ui/UIManager.h"

namespace {

enum class Tour { Fight, Settlement, Revive, NewWeapon, NewSkin, Leave, Buffs };

/// Plays the battle into its state; kept across the load into the battle scene.
class HudTourDirector : public eng::Component {
public:
    Tour tour = Tour::Fight;

    void Update() override {
        // Frames count only once the battle scene is active and has its UI, so the frame numbers
        // below are measured from there. At 60 frames a second, 300 is five seconds in.
        if (eng::SceneManager::ActiveSceneName() != "1" || !UIManager::Current) return;
        ++frame_;
        // Waits for the second counted frame, which leaves the fighters one frame to make their
        // own markers.
        if (frame_ == 2) GiveFightersTheirMarkers();
        switch (tour) {
            case Tour::Fight: Fight(); break;
            case Tour::Revive:
                if (frame_ == 300) {
                    // Health is reported as zero first, so the HUD behind the panel already shows
                    // a fallen hero.
                    PlayerSystem::OnRefreshHp(0, 100);
                    UIManager::ShowPanel("ResurgencePanel");
                }
                break;
            case Tour::Leave:
                if (frame_ == 300) {
                    UIManager::ShowPanel("LeaveHuntPanel");
                    UIManager::ShowPanel("TipPanel", GlobalConfig::GetLanguageText(200));
                }
                break;
            case Tour::Buffs:
                // the reels stop at 2.8 s; the middle card is taken a little later
                if (frame_ == 200)
                    if (eng::GameObject* card = eng::GameObject::Find("Canvas/BuffPanel/Mask1/0"))
                        if (BuffItem* item = card->GetComponent<BuffItem>()) item->OnClick();
                // and skip once it shows: the buff's name rises over the hero
                if (frame_ == 360)
                    if (eng::GameObject* panel = eng::GameObject::Find("Canvas/BuffPanel"))
                        if (BuffPanel* buffs = panel->GetComponent<BuffPanel>()) buffs->OnSkipClick();
                break;
            // Settlement, NewWeapon and NewSkin all come here and differ only in the fragments
            // Begin sets. The strike repeats every frame, so monsters that appear later fall as
            // well.
            default: StrikeEveryMonster(); break;
        }
    }

private:
    void Fight() {
        if (frame_ == 280) {
            PlayerSystem::OnShowWave(3);
            // Reads "58/100" on the HUD, because GamePanel rounds health up.
            PlayerSystem::OnRefreshHp(57.2f, 100);
            PlayerSystem::OnRefreshPower(100, 100);
            if (const MonsterReference* chief = GlobalConfig::GetMonsterReference(101))
                MonsterSystem::OnRefreshBossHp(chief, 0.62f * static_cast<float>(chief->Hp), chief->Hp);
        }
    }

    /// The hero's weapon until the hero fights: every live monster takes a deadly hit.
    static void StrikeEveryMonster() {
        // Works on a copy, since a deadly hit may take a monster out of MonsterSystem::Monsters
        // during the loop.
        std::vector<BaseMonster*> live;
        for (BaseMonster* m : MonsterSystem::Monsters) live.push_back(m);
        for (BaseMonster* m : live)
            MonsterSystem::OnAttacked(m, PlayerSystem::GetPlayer(), 100000, m->transform()->position(),
                                      Define::BloodType::Normal);
    }

    /// The plates and the hero's marker, as the fighters make them, when they have made none.
    static void GiveFightersTheirMarkers() {
        eng::GameObject* canvas = eng::GameObject::Find("NameCanvas");
        // Any child on the canvas means that the fighters have made markers, and a second set
        // would double them.
        if (!canvas || canvas->transform()->childCount() > 0) return;
        for (BasePlayer* fighter : PlayerSystem::Players) {
            // The marker follows the fighter's "Name" child where there is one, else the fighter
            // itself.
            eng::Transform* anchor = fighter->transform()->Find("Name");
            const bool hero = fighter == PlayerSystem::GetPlayer();
            const std::string name = hero ? PlayerSystem::PlayerName : fighter->gameObject()->name();
            if (ScreenMarker* plate = ScreenMarker::Create("Prefabs/UI/Name", "Name", "Name", canvas->transform()))
                plate->Init(anchor ? anchor : fighter->transform(), name);
            // The remaining lines add the arrow, which only the hero carries.
            if (!hero) continue;
            eng::Transform* arrow = fighter->transform()->Find("Arrow");
            if (ScreenMarker* m = ScreenMarker::Create("Prefabs/UI/Arrow", "Arrow", "Arrow", canvas->transform()))
                m->Init(arrow ? arrow : fighter->transform(), {});
        }
    }

    int frame_ = 0;
};

void Begin(Tour tour) {
    // Comes first, so that the flags and fragments set below are applied on top of the initialised
    // data.
    PlayerSystem::InitGameData();
    // straight into the battle, as the lobby's start button sends the player
    PlayerSystem::IsBackToMainScene = true;
    PlayerSystem::IsGameOver = false;
    // Fragments are set before the scene loads, so the battle starts with them already in the
    // profile.
    if (tour == Tour::NewWeapon) PlayerSystem::SetWeaponFragment(202, 25);
    if (tour == Tour::NewSkin) PlayerSystem::SetSkinFragment(102, 14);
    if (tour == Tour::Buffs) {
        // the developer's buff screen, for this run only
        PlayerSystem::IsPlayerConfig = true;
        PlayerSystem::IsBuffPanelConfig = true;
    }
    eng::GameObject* go = eng::GameObject::Create("HudTour");
    go->AddComponent<HudTourDirector>()->tour = tour;
    // Without this the director would be destroyed with the old scene, and nothing would drive the
    // tour in the battle.
    eng::DontDestroyOnLoad(go);
    eng::SceneManager::LoadScene("1");
}
}  // namespace

// Only registers the builders; a tour's Begin runs when its builder is called.
void RegisterHudTour() {
    eng::SceneManager::RegisterBuilder("HudFight", [] { Begin(Tour::Fight); });
    eng::SceneManager::RegisterBuilder("HudSettlement", [] { Begin(Tour::Settlement); });
    eng::SceneManager::RegisterBuilder("HudRevive", [] { Begin(Tour::Revive); });
    eng::SceneManager::RegisterBuilder("HudNewWeapon", [] { Begin(Tour::NewWeapon); });
    eng::SceneManager::RegisterBuilder("HudNewSkin", [] { Begin(Tour::NewSkin); });
    eng::SceneManager::RegisterBuilder("HudLeave", [] { Begin(Tour::Leave); });
    eng::SceneManager::RegisterBuilder("HudBuffs", [] { Begin(Tour::Buffs); });
}
