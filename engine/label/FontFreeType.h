#pragma once

#include "engine/base/Ref.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct FT_FaceRec_;
struct FT_StrokerRec_;

namespace engine {

// A TTF/OTF/TTC face at one pixel size, with an optional outline made by FreeType's stroker.
// Font files are read through FileUtils; the bytes of a file are shared by its faces.
class FontFreeType : public Ref {
public:
    // A glyph's coverage bitmaps in one frame: left and top of the frame from the pen position on the
    // baseline (y up), fill and outline coverage rows from the top (outline empty without one).
    struct Glyph {
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
        float advance = 0.0f;
        std::vector<std::uint8_t> fill;
        std::vector<std::uint8_t> outline;
    };

    // Null with one log line naming the file when it is missing or not a font.
    static FontFreeType* create(const std::string& fontFile, float fontSize, int outlineSize);
    ~FontFreeType() override;

    bool hasGlyph(char32_t codePoint) const;
    // False when the face has no glyph for the code point.
    bool renderGlyph(char32_t codePoint, Glyph& out) const;
    // The pen adjustment between two letters, in pixels.
    float getKerning(char32_t left, char32_t right) const;

    float getAscender() const { return m_ascender; }
    float getDescender() const { return m_descender; }
    float getLineHeight() const { return m_lineHeight; }
    float getFontSize() const { return m_fontSize; }
    int getOutlineSize() const { return m_outlineSize; }
    const std::string& getFontPath() const { return m_path; }

private:
    FontFreeType() = default;
    bool init(const std::string& fontFile, float fontSize, int outlineSize);

    std::string m_path;
    std::shared_ptr<const std::vector<std::uint8_t>> m_data;
    FT_FaceRec_* m_face = nullptr;
    FT_StrokerRec_* m_stroker = nullptr;
    float m_fontSize = 0.0f;
    int m_outlineSize = 0;
    float m_ascender = 0.0f;
    float m_descender = 0.0f;
    float m_lineHeight = 0.0f;
    bool m_hasKerning = false;
};

} // namespace engine
