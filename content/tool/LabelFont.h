#pragma once

#include <cairo.h>

#include <string>

namespace content {

// The one font that labels on pictures are drawn with, loaded from a font file with FreeType
// (not looked up through fontconfig), so the drawing does not depend on the machine's fonts.
class LabelFont {
public:
    // Loads the font; false when the file cannot be read.
    static bool load(const std::string& path);
    // The loaded face, or null (labels are then left out).
    static cairo_font_face_t* face();
    static void unload();
};

} // namespace content
