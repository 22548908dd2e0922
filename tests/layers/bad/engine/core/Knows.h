#pragma once
#include "game/data/PlayerSystem.h"
