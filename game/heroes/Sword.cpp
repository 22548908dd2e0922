#include "game/heroes/Sword.h"

void Sword::SetWeaponReference(int grade) { weaponGrade = grade; }
