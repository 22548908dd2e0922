#include "engine/core/Transform.h"
#include "engine/util/Random.h"
#include "game/data/PlayerSystem.h"
#include "game/heroes/BasePlayer.h"

eng::Event<Define::PlayerState> PlayerSystem::EventChangePlayerState;
eng::Event<float, int> PlayerSystem::EventRefreshHp;
eng::Event<float, int> PlayerSystem::EventRefreshPower;
eng::Event<BasePlayer*, float> PlayerSystem::EventRefreshAddPower;
eng::Event<> PlayerSystem::EventRefreshJudgePlayerState;
eng::Event<> PlayerSystem::EventRefreshReleaseSkill;
eng::Event<> PlayerSystem::EventRefreshReleaseSkillComplete;
eng::Event<> PlayerSystem::EventShakeCamera;
eng::Event<> PlayerSystem::EventPullCamera;
eng::Event<BasePlayer*, const SkillReference*, int> PlayerSystem::EventPlayerAttacked;
eng::Event<BasePlayer*, const SkillReference*, int> PlayerSystem::EventPlayerStriked;
eng::Event<BasePlayer*> PlayerSystem::EventInitPlayerStriked;
eng::Event<> PlayerSystem::EventResurgence;
eng::Event<> PlayerSystem::EventRefreshWeapon;
eng::Event<> PlayerSystem::EventCollectGold;
eng::Event<> PlayerSystem::EventRefreshGold;
eng::Event<Define::PlayerState> PlayerSystem::EventRefreshBarbecuePlayerState;
eng::Event<> PlayerSystem::EventRefreshWeaponPanel;
eng::Event<> PlayerSystem::EventRefreshBarbecueGolds;
eng::Event<> PlayerSystem::EventRefreshWeaponsRedPoint;
eng::Event<int> PlayerSystem::EventShowWave;
eng::Event<BuffItem*> PlayerSystem::EventSelectBuff;
eng::Event<> PlayerSystem::EventBuffTakeEffect;
eng::Event<int> PlayerSystem::EventRefreshSelectSkin;
eng::Event<> PlayerSystem::EventRefreshSkin;
eng::Event<bool> PlayerSystem::EventOpenSkinPanel;
eng::Event<const std::vector<BuffItem*>&> PlayerSystem::EventPlayBuffEffects;
eng::Event<> PlayerSystem::EventRefreshMainPanel;
eng::Event<> PlayerSystem::EventNoviceGuideCompleteStep;
eng::Event<> PlayerSystem::EventRefreshNoviceGuideMonsters;
eng::Event<> PlayerSystem::EventNoviceGuideClickWeaponsButton;
eng::Event<> PlayerSystem::EventNoviceGuideClickUpgradeWeaponButton;
eng::Event<> PlayerSystem::EventNoviceGuideClickChangeWeaponButton;
eng::Event<bool> PlayerSystem::EventShowMainDail;

void PlayerSystem::ClearEvents() {
    EventChangePlayerState.Clear();
    EventRefreshHp.Clear();
    EventRefreshPower.Clear();
    EventRefreshAddPower.Clear();
    EventRefreshJudgePlayerState.Clear();
    EventRefreshReleaseSkill.Clear();
    EventRefreshReleaseSkillComplete.Clear();
    EventShakeCamera.Clear();
    EventPullCamera.Clear();
    EventPlayerAttacked.Clear();
    EventPlayerStriked.Clear();
    EventInitPlayerStriked.Clear();
    EventResurgence.Clear();
    EventRefreshWeapon.Clear();
    EventCollectGold.Clear();
    EventRefreshGold.Clear();
    EventRefreshBarbecuePlayerState.Clear();
    EventRefreshWeaponPanel.Clear();
    EventRefreshBarbecueGolds.Clear();
    EventRefreshWeaponsRedPoint.Clear();
    EventShowWave.Clear();
    EventSelectBuff.Clear();
    EventBuffTakeEffect.Clear();
    EventRefreshSelectSkin.Clear();
    EventRefreshSkin.Clear();
    EventOpenSkinPanel.Clear();
    EventPlayBuffEffects.Clear();
    EventRefreshMainPanel.Clear();
    EventNoviceGuideCompleteStep.Clear();
    EventRefreshNoviceGuideMonsters.Clear();
    EventNoviceGuideClickWeaponsButton.Clear();
    EventNoviceGuideClickUpgradeWeaponButton.Clear();
    EventNoviceGuideClickChangeWeaponButton.Clear();
    EventShowMainDail.Clear();
}

namespace {
float DistanceTo(const BasePlayer* p, const eng::Vector3& position) {
    return glm::distance(p->transform()->position(), position);
}
}  // namespace

BasePlayer* PlayerSystem::GetPlayer() { return Player; }

BasePlayer* PlayerSystem::GetMinRangePlayer(const eng::Vector3& position) {
    if (Players.empty()) return nullptr;
    BasePlayer* best = Players.front();
    float bestDistance = DistanceTo(best, position);
    for (BasePlayer* p : Players) {
        float d = DistanceTo(p, position);
        if (d < bestDistance) {  // strictly: the earlier fighter keeps a tie
            best = p;
            bestDistance = d;
        }
    }
    return best;
}

BasePlayer* PlayerSystem::GetRandomPlayer() {
    if (Players.empty()) return nullptr;
    return Players[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(Players.size())))];
}

BasePlayer* PlayerSystem::GetWithinRangeRandomPlayer(const eng::Vector3& position, float range) {
    // The guide's battle charges the hero wherever he stands.
    if (!IsCompleteNoviceGuideStage) return Player;
    std::vector<BasePlayer*> within;
    for (BasePlayer* p : Players)
        if (DistanceTo(p, position) <= range) within.push_back(p);
    if (within.empty()) return nullptr;
    return within[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(within.size())))];
}
