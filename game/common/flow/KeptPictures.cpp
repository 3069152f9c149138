/*
 * Marks pictures by file name in the texture cache so that they stay when unused, taking the names
 * either from a given list or from a layout file.
 */
#include "game/common/flow/KeptPictures.h"

#include "MVFramework/preload/KXLayerJsonPreload.h"
#include "engine/render/TextureCache.h"

#include <string>

void KeptPictures::keepFiles(std::initializer_list<const char*> files) {
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    for (const char* file : files) textures->keepWhenUnused(file);
}

void KeptPictures::keepLayout(const char* layoutFile) {
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    for (const std::string& file : KXLayerJsonPreload::pictureFiles(layoutFile)) textures->keepWhenUnused(file);
}
