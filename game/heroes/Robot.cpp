#include "game/heroes/Robot.h"

// The robot's behaviour arrives with the robots; until then it stands where the battle put it.

void Robot::Init(const PlayerReference* reference) { playerReference = reference; }

void Robot::JudgePlayerState() {}
void Robot::ReleaseSkill() {}
void Robot::ReleaseSkillComplete() {}
void Robot::RobotRun(eng::Vector2) {}
void Robot::RandomRun(eng::Vector2) {}
BasePlayer* Robot::RobotMinDistance() { return nullptr; }
void Robot::SearchMonster() {}
void Robot::AddPower(float) {}
void Robot::OnRefreshReleaseSwordSkillComplete() {}

void Robot::PlayerSystem_EventPlayerAttacked(BasePlayer*, const SkillReference*, int) {}
void Robot::PlayerSystem_EventPlayerStriked(BasePlayer*, const SkillReference*, int) {}
void Robot::PlayerSystem_EventInitPlayerStriked(BasePlayer*) {}
void Robot::PlayerSystem_EventRefreshAddPower(BasePlayer*, float) {}

void Robot::OnStartBattle() {}
void Robot::OnIdle() {}
void Robot::OnUpComplete() {}
void Robot::OnRun() {}
void Robot::OnCheckTarget() {}
void Robot::OnBowAttack() {}
void Robot::OnBowSkill() {}
void Robot::OnRefreshReleaseBowSkillComplete() {}
void Robot::OnSwordAttack() {}
void Robot::OnSwordAttackStart() {}
void Robot::OnSwordAttackUse() {}
void Robot::OnSwordAttackHit() {}
void Robot::OnSwordAttackComplete() {}
void Robot::Shooting() {}
