#include <SDL.h>
#include "game/heroes/Player.h"
