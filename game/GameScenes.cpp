#include "game/shell/GameScenes.h"

#include "game/scenes/beauty/P001.h"

void registerGameScenes() { P001::registerScene(); }
