/*
 * Gives atlas pages their textures from the shared texture cache, and installs itself as the
 * default loader on request.
 */
#include "engine/skeleton/node/TextureCacheAtlasLoader.h"

#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/atlas/AtlasPage.h"

#include <mutex>

namespace engine::skeleton {

bool TextureCacheAtlasLoader::load(AtlasPage& page, const std::string& path) {
    TextureCache* cache = TextureCache::getInstance();
    Texture2D* texture = cache->getNamedTexture(path);
    // The second lookup is skipped when path and name are equal, as it would repeat the first.
    if (!texture && path != page.getName()) texture = cache->getNamedTexture(page.getName());
    if (!texture) texture = cache->addImage(path, true);
    if (!texture) return false;
    page.setTexture(texture, texture->getPixelsWide(), texture->getPixelsHigh());
    return true;
}

void TextureCacheAtlasLoader::unload(AtlasPage&) {}

void TextureCacheAtlasLoader::installIfNone() {
    static std::mutex s_mutex;
    std::lock_guard<std::mutex> lock(s_mutex);
    // The lock joins check and installation, so two simultaneous calls here cannot both install a
    // loader.
    if (!getShared()) setShared(std::make_shared<TextureCacheAtlasLoader>());
}

} // namespace engine::skeleton
