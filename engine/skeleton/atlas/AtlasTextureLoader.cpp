/*
 * Keeps the process-wide loader in a mutex-guarded shared_ptr. The getter copies it under the
 * lock, so a caller's loader stays alive even if another is installed meanwhile.
 */
#include "engine/skeleton/atlas/AtlasTextureLoader.h"

#include <mutex>

namespace engine::skeleton {

namespace {
std::mutex s_loaderMutex;
std::shared_ptr<AtlasTextureLoader> s_loader;
} // namespace

void AtlasTextureLoader::setShared(std::shared_ptr<AtlasTextureLoader> loader) {
    std::lock_guard<std::mutex> lock(s_loaderMutex);
    s_loader = std::move(loader);
}

std::shared_ptr<AtlasTextureLoader> AtlasTextureLoader::getShared() {
    std::lock_guard<std::mutex> lock(s_loaderMutex);
    return s_loader;
}

} // namespace engine::skeleton
