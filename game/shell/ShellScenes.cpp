#include "game/shell/ShellScenes.h"

#include "game/common/PLoader.h"
#include "game/shell/P007.h"

void ShellScenes::registerAll() {
    PLoader::registerLoader(GameNumber_Title, P007::createSceneNode, P007::asyncLoadSceneResource);
}
