/*
 * Binds a page's texture on demand through the shared loader and hands it back when the page dies
 * or is unloaded. The loader that succeeded is kept, so unloading goes to that one even if the
 * shared loader has since been replaced.
 */
#include "engine/skeleton/atlas/AtlasPage.h"

#include "engine/base/Ref.h"
#include "engine/skeleton/atlas/AtlasTextureLoader.h"

namespace engine::skeleton {

AtlasPage::AtlasPage(std::string name, std::string path) : m_name(std::move(name)), m_path(std::move(path)) {}

AtlasPage::~AtlasPage() { unloadTexture(); }

void AtlasPage::setSize(int width, int height) {
    // An unchanged size must not raise the generation, or cached coordinates would be refreshed
    // for nothing.
    if (width == m_width && height == m_height) return;
    m_width = width;
    m_height = height;
    ++m_generation;
}

Ref* AtlasPage::ensureTexture() {
    if (m_texture || m_loadTried) return m_texture;
    // Set before loading, so a missing loader or a failed load is not retried at each call until
    // unloadTexture clears the flag.
    m_loadTried = true;
    std::shared_ptr<AtlasTextureLoader> loader = AtlasTextureLoader::getShared();
    if (!loader) return nullptr;
    if (loader->load(*this, m_path)) m_loader = std::move(loader);
    return m_texture;
}

void AtlasPage::setTexture(Ref* texture, int width, int height) {
    assignRetained(m_texture, texture);
    if (width > 0 && height > 0) setSize(width, height);
}

void AtlasPage::unloadTexture() {
    if (m_loader) {
        // Moving the pointer out empties m_loader before the call, while the local copy keeps the
        // loader alive until unload returns.
        std::shared_ptr<AtlasTextureLoader> loader = std::move(m_loader);
        loader->unload(*this);
    }
    safeRelease(m_texture);
    m_texture = nullptr;
    m_loadTried = false;
}

} // namespace engine::skeleton
