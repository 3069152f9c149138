#include "game/GameScenes.h"

#include "game/scenes/beauty/P001.h"
#include "game/scenes/music/P005.h"
#include "game/scenes/music/P005_02.h"
#include "game/scenes/music/P006.h"

void GameScenes::registerAll() {
    P001::registerScene();
    P005::registerScene();
    P005_02::registerScene();
    P006::registerScene();
}
