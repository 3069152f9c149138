#include "game/shell/ShellScenes.h"

#include "game/common/PLoader.h"
#include "game/shell/HubStandIn.h"
#include "game/shell/P007.h"

void ShellScenes::registerAll() {
    PLoader::registerLoader(GameNumber_Title, P007::createSceneNode, P007::asyncLoadSceneResource);
    if (!PLoader::getLoader(GameNumber_Hub)) PLoader::registerLoader(GameNumber_Hub, HubStandIn::createSceneNode, nullptr);
}
