#include "game/GameScenes.h"

#include "game/scenes/music/P006.h"

void GameScenes::registerAll() { P006::registerScene(); }
