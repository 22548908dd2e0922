#pragma once
#include "engine/core/Component.h"

/// The common base of every attack object: arrows, the sword, the skills of the hero, the robots
/// and the monsters. It carries nothing; it says what a component is.
class BaseSkill : public eng::Component {};
