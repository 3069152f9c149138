#pragma once

#include <memory>
#include <string>

namespace engine::skeleton {

class AtlasPage;

// Binds atlas pages to textures. One loader is installed for the whole process; it is called only on
// the render thread (AtlasPage::ensureTexture), never while an atlas is being read, so atlases can be
// read on worker threads.
class AtlasTextureLoader {
public:
    virtual ~AtlasTextureLoader() = default;

    // Binds a texture for the page (AtlasPage::setTexture); false when there is none.
    virtual bool load(AtlasPage& page, const std::string& path) = 0;
    // Releases what load bound; the page drops its own reference afterwards.
    virtual void unload(AtlasPage& page) = 0;

    // The process-wide loader (may be null: pages then stay without texture). Thread-safe.
    static void setShared(std::shared_ptr<AtlasTextureLoader> loader);
    static std::shared_ptr<AtlasTextureLoader> getShared();
};

} // namespace engine::skeleton
