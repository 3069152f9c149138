#pragma once

#include <string>

namespace engine::skeleton {

class AtlasPage;

// A named rectangle of an atlas page. Pixel values are as written in the atlas; `width` and `height`
// are the packed picture's size before rotation, `originalWidth/Height` the size before whitespace was
// stripped, and `offsetX/Y` the stripped margin at the left and bottom.
struct AtlasRegion {
    std::string name;
    AtlasPage* page = nullptr;
    int x = 0, y = 0;
    int width = 0, height = 0;
    int originalWidth = 0, originalHeight = 0;
    int offsetX = 0, offsetY = 0;
    int index = -1;
    // Stored turned 90 degrees counter-clockwise in the page: it covers height x width pixels there.
    bool rotate = false;

    // Texture coordinates of the packed rectangle (v grows downwards); 0 while the page size is unknown.
    float getU() const;
    float getV() const;
    float getU2() const;
    float getV2() const;
    // Maps a point of the original picture (s right, t down, both 0..1) to page texture coordinates.
    void mapUV(float s, float t, float& u, float& v) const;
};

} // namespace engine::skeleton
