#pragma once

#include <cairo.h>

#include <string>

namespace content {

// Encodes a Cairo ARGB32 image as PNG bytes with libpng: straight (not premultiplied) RGBA,
// or RGB when every pixel is opaque; no time or text chunks, so equal pixels give equal bytes.
class PngEncoder {
public:
    static std::string encode(cairo_surface_t* surface);
};

} // namespace content
