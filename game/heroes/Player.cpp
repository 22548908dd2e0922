#include "game/heroes/Player.h"

#include "game/data/PlayerSystem.h"
#include "game/heroes/Joystick.h"

// The hero's behaviour arrives with the hero; until then it stands where the battle put it.

void Player::Init(const PlayerReference* reference) { playerReference = reference; }

void Player::OnJoystickValueChanged(eng::Vector2) {}

void Player::PlayerSystem_EventChangePlayerState(Define::PlayerState) {}
void Player::PlayerSystem_EventRefreshPower(float power, int) { currentPower = power; }
void Player::PlayerSystem_EventRefreshAddPower(BasePlayer*, float) {}
void Player::PlayerSystem_EventRefreshJudgePlayerState() {}
void Player::PlayerSystem_EventRefreshReleaseSkill() {}
void Player::PlayerSystem_EventRefreshReleaseSkillComplete() {}
void Player::PlayerSystem_EventPlayerAttacked(BasePlayer*, const SkillReference*, int) {}
void Player::PlayerSystem_EventPlayerStriked(BasePlayer*, const SkillReference*, int) {}
void Player::PlayerSystem_EventInitPlayerStriked(BasePlayer*) {}
void Player::PlayerSystem_EventResurgence() {}
void Player::PlayerSystem_EventBuffTakeEffect() {}
void Player::PlayerSystem_EventPlayBuffEffects(const eng::RefList<BuffItem>&) {}

void Player::OnStartBattle() { PlayerSystem::IsStartBattle = true; }
void Player::OnIdle() {}
void Player::OnUpComplete() {}
void Player::OnRun() {}
void Player::OnCheckTarget() {}
void Player::OnBowAttack() {}
void Player::OnBowSkill() {}
void Player::OnRefreshReleaseBowSkillComplete() {}
void Player::OnSwordAttack() {}
void Player::OnSwordAttackStart() {}
void Player::OnSwordAttackUse() {}
void Player::OnSwordAttackHit() {}
void Player::OnSwordAttackComplete() {}
void Player::Shooting() {}
void Player::SetPlayerFlicker() {}
void Player::SetPlayerRecover() {}
