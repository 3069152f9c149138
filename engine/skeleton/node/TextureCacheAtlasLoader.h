#pragma once

#include "engine/skeleton/atlas/AtlasTextureLoader.h"

namespace engine::skeleton {

// Atlas pages from the texture cache: the page's path (then its bare name) in the cache's registry of
// named textures first, else the texture cache's file of that path (premultiplied). The page retains
// the texture and takes its pixel size. Render thread only, like every texture loader.
class TextureCacheAtlasLoader : public AtlasTextureLoader {
public:
    bool load(AtlasPage& page, const std::string& path) override;
    void unload(AtlasPage& page) override;

    // Installs one as the process-wide loader when none is installed yet.
    static void installIfNone();
};

} // namespace engine::skeleton
