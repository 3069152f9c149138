#include "game/GameScenes.h"

#include "game/scenes/beauty/P001.h"
#include "game/scenes/beauty/P002.h"
#include "game/scenes/beauty/P002_Select.h"
#include "game/scenes/beauty/P003.h"
#include "game/scenes/beauty/P004.h"
#include "game/scenes/music/P005.h"
#include "game/scenes/music/P005_02.h"
#include "game/scenes/music/P006.h"

void GameScenes::registerAll() {
    P001::registerScene();
    P002_Select::registerScene();
    P002::registerScene();
    P003::registerScene();
    P004::registerScene();
    P005::registerScene();
    P005_02::registerScene();
    P006::registerScene();
}
