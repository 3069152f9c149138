#pragma once

#include "SkeletonModel.h"

#include <string>
#include <vector>

namespace content {

struct PlacedRegion {
    const RegionDef* region = nullptr;
    int x = 0, y = 0; // top-left corner in the page
};

struct AtlasPage {
    std::string file; // page picture name, beside the atlas
    int width = 0, height = 0;
    std::vector<PlacedRegion> regions;
};

// Packs regions into as few power-of-two pages as fit (shelves, tallest first), and writes
// the text atlas: each page after a blank line, with size, format, filter and repeat lines,
// then its regions with rotate, xy, size, orig, offset and index.
class AtlasPacker {
public:
    // Throws when a region is larger than a page may be.
    static std::vector<AtlasPage> pack(const std::vector<RegionDef>& regions, int maxSize, int padding,
                                       const std::string& pageBaseName);
    static std::string atlasText(const std::vector<AtlasPage>& pages);
};

} // namespace content
