#pragma once
#include "game/heroes/BasePlayer.h"
#include "game/screens/MainPanel.h"
