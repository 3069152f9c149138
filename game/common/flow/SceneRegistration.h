#pragma once

#include "game/common/GameNumber.h"
#include "game/common/flow/PLoader.h"

// Enters the scene class's factory (its static createSceneNode) and preloader (its static
// asyncLoadSceneResource) in the registry under the number; false when the number is taken.
template <class Scene>
bool registerScene(GameNumber number) {
    return PLoader::registerLoader(number, &Scene::createSceneNode, &Scene::asyncLoadSceneResource);
}
