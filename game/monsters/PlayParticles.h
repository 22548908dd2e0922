#pragma once
#include "engine/core/Component.h"

/// Starts again the particle systems of a pooled effect: its own and those of its direct children.
void PlayParticles(const eng::Component& effect);
