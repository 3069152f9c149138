#pragma once

#include "game/common/GameNumber.h"

#include <functional>
#include <map>
#include <memory>

namespace engine {
class Node;
}

// One entry of the scene registry: the factory that builds a scene's root node from an opaque parameter,
// and the optional preloader that starts its background loads. Scenes register through
// PLoader::registerLoader, called from the application's start-up, so no entry depends on a static
// object that the linker could leave out of a static library.
class PLoader {
public:
    // Builds the scene's root node (auto-released), or null when it cannot.
    using CreateSceneSelector = std::function<engine::Node*(void*)>;
    // Starts the scene's background preloads.
    using AsyncLoadSceneSelector = std::function<void()>;

    PLoader(GameNumber number, CreateSceneSelector factory, AsyncLoadSceneSelector preloader);

    // Enters an entry under the number; false, and the earlier entry stays, when the number is taken
    // or the factory is empty.
    static bool registerLoader(GameNumber number, CreateSceneSelector factory, AsyncLoadSceneSelector preloader);
    // Drops the entry of the number, so that another can take it; false when there is none.
    static bool unregisterLoader(GameNumber number);
    // The entry of the number, or null.
    static PLoader* getLoader(GameNumber number);

    GameNumber getGameNumber() const { return m_gameNumber; }
    const CreateSceneSelector& getCreateSceneSelector() const { return m_createSceneSelector; }
    // Empty when the scene has no preloader.
    const AsyncLoadSceneSelector& getAsyncLoadSceneSelector() const { return m_asyncLoadSceneSelector; }

private:
    // Made on first use; lives for the whole run.
    static std::map<GameNumber, std::unique_ptr<PLoader>>& loaderMap();

    GameNumber m_gameNumber;
    CreateSceneSelector m_createSceneSelector;
    AsyncLoadSceneSelector m_asyncLoadSceneSelector;
};
