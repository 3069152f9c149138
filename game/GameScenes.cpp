/*
 * Fills the scene registry with the factory and preloader of the scene classes, which Loading
 * looks up by number when it switches scenes. PLoader keeps the first entry of a number and
 * answers false to a later one, so the order of the calls decides who owns a number.
 */
#include "game/GameScenes.h"

#include "game/common/flow/SceneRegistration.h"
#include "game/scenes/beauty/dress/P001.h"
#include "game/scenes/beauty/dress/P002.h"
#include "game/scenes/beauty/dress/P002_Select.h"
#include "game/scenes/beauty/makeup/P003.h"
#include "game/scenes/beauty/nails/P004.h"
#include "game/scenes/music/guitar/P005.h"
#include "game/scenes/music/guitar/P005_02.h"
#include "game/scenes/music/stage/P006.h"
#include "game/shell/MiniGameStandIn.h"
#include "game/shell/ShellScenes.h"
#include "game/shell/hub/P009.h"

void GameScenes::registerAll() {
    registerScene<P001>(GameNumber_PrincessDress);
    registerScene<P002_Select>(GameNumber_GuestSelect);
    // The registry goes by this number, not by the digits in the class name: P002 is entered under
    // 10, while P002_Select holds 2.
    registerScene<P002>(GameNumber_GuestDress);
    registerScene<P003>(GameNumber_Makeup);
    registerScene<P004>(GameNumber_Nail);
    registerScene<P005>(GameNumber_GuitarChoice);
    registerScene<P005_02>(GameNumber_GuitarDecorate);
    registerScene<P006>(GameNumber_MusicStage);
    P009::registerScene();
    // Last: only the mini-game numbers that no scene has taken.
    MiniGameStandIn::registerFreeNumbers();
    ShellScenes::registerAll();
}
