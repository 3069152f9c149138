#pragma once

#include <string>

namespace engine {

// Which glyphs a font atlas holds: made on demand, or a fixed set made up front (letters outside
// the set are not drawn).
enum class GlyphCollection_e { DYNAMIC, NEHE, ASCII, CUSTOM };

// How a TTF label draws its text: the font file (through FileUtils), the size in points, the glyph
// set and the outline width in pixels (0 for none).
struct TTFConfig {
    std::string fontFilePath;
    float fontSize = 12.0f;
    GlyphCollection_e glyphs = GlyphCollection_e::DYNAMIC;
    std::string customGlyphs;
    int outlineSize = 0;

    TTFConfig() = default;
    explicit TTFConfig(std::string file, float size = 12.0f, GlyphCollection_e collection = GlyphCollection_e::DYNAMIC,
                       std::string custom = "", int outline = 0)
        : fontFilePath(std::move(file)), fontSize(size), glyphs(collection), customGlyphs(std::move(custom)),
          outlineSize(outline) {}

    bool operator==(const TTFConfig& o) const {
        return fontFilePath == o.fontFilePath && fontSize == o.fontSize && glyphs == o.glyphs &&
               customGlyphs == o.customGlyphs && outlineSize == o.outlineSize;
    }
    bool operator!=(const TTFConfig& o) const { return !(*this == o); }
};

} // namespace engine
