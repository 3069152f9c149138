/*
 * Keeps one process-wide map from scene number to the callables that build and preload that scene.
 * Registration, removal and lookup all work on the map that loaderMap() returns.
 */
#include "game/common/flow/PLoader.h"

#include "engine/base/Log.h"

#include <utility>

PLoader::PLoader(GameNumber number, CreateSceneSelector factory, AsyncLoadSceneSelector preloader)
    : m_gameNumber(number), m_createSceneSelector(std::move(factory)), m_asyncLoadSceneSelector(std::move(preloader)) {}

std::map<GameNumber, std::unique_ptr<PLoader>>& PLoader::loaderMap() {
    static std::map<GameNumber, std::unique_ptr<PLoader>> s_loaderMap;
    return s_loaderMap;
}

bool PLoader::registerLoader(GameNumber number, CreateSceneSelector factory, AsyncLoadSceneSelector preloader) {
    if (!factory) {
        engine::Log::debug("KXUtils", "%s: scene %d has no factory", "PLoader::registerLoader", static_cast<int>(number));
        return false;
    }
    auto& map = loaderMap();
    // Testing first means a duplicate number builds no PLoader and leaves the earlier entry alone.
    if (map.count(number)) return false;
    map.emplace(number, std::make_unique<PLoader>(number, std::move(factory), std::move(preloader)));
    return true;
}

// The map owns its entries, so a pointer from getLoader is valid only until its number is
// unregistered.
bool PLoader::unregisterLoader(GameNumber number) { return loaderMap().erase(number) > 0; }

PLoader* PLoader::getLoader(GameNumber number) {
    auto& map = loaderMap();
    auto it = map.find(number);
    return it == map.end() ? nullptr : it->second.get();
}
