#pragma once

#include "engine/base/Color.h"
#include "engine/base/Size.h"
#include "engine/label/LabelLayout.h"
#include "engine/label/TTFConfig.h"
#include "engine/label/TextAlignment.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/QuadCommand.h"
#include "engine/render/V3F_C4B_T2F_Quad.h"
#include "engine/scene/Node.h"

#include <string>
#include <vector>

namespace engine {

class FontAtlas;

// A text node. Three kinds of font:
//  - TTF: a font file through FileUtils, drawn from a FreeType glyph atlas, with an optional outline
//    (FreeType's stroker) and a shadow (offset, blur);
//  - system font: a family name matched through fontconfig (or a font file), drawn as TTF;
//  - bitmap font: a text .fnt file and its page pictures.
// Text is UTF-8. The content size is the text's size (plus the outline's room), or the dimensions when
// they are set; with a width the lines wrap (Latin text at spaces, CJK text between characters) and
// are aligned in the box. The text colour and the node's colour multiply (the outline and shadow take
// only the node's opacity). The bottom left of the content is the node's origin; the anchor is the
// middle, as for sprites.
class Label : public Node {
public:
    enum class LabelType_e { TTF, BMFONT, SYSTEM };
    enum class LabelEffect_e { OUTLINE, SHADOW, ALL };

    static constexpr const char* DEFAULT_SYSTEM_FONT = "sans-serif";
    static constexpr float DEFAULT_SYSTEM_FONT_SIZE = 12.0f;

    // An empty label in the default system font.
    static Label* create();
    // Null with one log line naming the font when it cannot be loaded.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO, TextHAlignment_e hAlignment = TextHAlignment_e::LEFT,
                                TextVAlignment_e vAlignment = TextVAlignment_e::TOP);
    static Label* createWithTTF(const TTFConfig& config, const std::string& text,
                                TextHAlignment_e hAlignment = TextHAlignment_e::LEFT, float maxLineWidth = 0.0f);
    static Label* createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment_e hAlignment = TextHAlignment_e::LEFT,
                                       TextVAlignment_e vAlignment = TextVAlignment_e::TOP);
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                   TextHAlignment_e hAlignment = TextHAlignment_e::LEFT, float maxLineWidth = 0.0f,
                                   const Vec2& imageOffset = Vec2::ZERO);

    bool init() override;
    ~Label() override;

    // Fonts. A failed change logs one line, returns false and leaves the label as it was.
    virtual bool setTTFConfig(const TTFConfig& config);
    const TTFConfig& getTTFConfig() const { return m_ttfConfig; }
    virtual bool setBMFontFilePath(const std::string& fntFile, const Vec2& imageOffset = Vec2::ZERO);
    const std::string& getBMFontFilePath() const { return m_bmFontPath; }
    // Makes the label a system-font label.
    virtual bool setSystemFontName(const std::string& font);
    const std::string& getSystemFontName() const { return m_systemFont; }
    // Used by system-font labels; remembered by the others.
    virtual void setSystemFontSize(float size);
    float getSystemFontSize() const { return m_systemFontSize; }
    LabelType_e getLabelType() const { return m_type; }
    FontAtlas* getFontAtlas() const { return m_atlas; }

    // Text.
    virtual void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    // Code points.
    std::size_t getStringLength() const { return m_codePoints.size(); }
    int getStringNumLines() const { return static_cast<int>(m_layout.lineWidths.size()); }

    // The box: 0 sides fit the text; a width wraps the lines.
    void setDimensions(float width, float height);
    Size getDimensions() const { return Size(m_boxWidth, m_boxHeight); }
    void setWidth(float width) { setDimensions(width, m_boxHeight); }
    void setHeight(float height) { setDimensions(m_boxWidth, height); }
    float getWidth() const { return m_boxWidth; }
    float getHeight() const { return m_boxHeight; }
    // Wrapping width when no box width is set (0: none).
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return m_maxLineWidth; }
    // Wrap between any two letters.
    void setLineBreakWithoutSpace(bool breakWithoutSpace);
    void setAlignment(TextHAlignment_e hAlignment);
    void setAlignment(TextHAlignment_e hAlignment, TextVAlignment_e vAlignment);
    void setHorizontalAlignment(TextHAlignment_e hAlignment) { setAlignment(hAlignment, m_vAlignment); }
    void setVerticalAlignment(TextVAlignment_e vAlignment) { setAlignment(m_hAlignment, vAlignment); }
    TextHAlignment_e getHorizontalAlignment() const { return m_hAlignment; }
    TextVAlignment_e getVerticalAlignment() const { return m_vAlignment; }
    // 0 returns to the font's own line height.
    void setLineHeight(float height);
    float getLineHeight() const { return m_layout.lineHeight; }
    void setAdditionalKerning(float space);
    float getAdditionalKerning() const { return m_additionalKerning; }

    // Colour and effects.
    void setTextColor(const Color4B& colour);
    const Color4B& getTextColor() const { return m_textColor; }
    // TTF and system fonts. A size above 0 sets the outline width in pixels; 0 or less keeps the
    // current width (only the colour changes). Bitmap fonts ignore it.
    void enableOutline(const Color4B& colour, int outlineSize = -1);
    // TTF and system fonts: a copy of the letters under them, moved by offset (y up), softened by blur pixels.
    void enableShadow(const Color4B& colour = Color4B::BLACK, const Size& offset = Size(2, -2), int blurRadius = 0);
    void disableEffect();
    void disableEffect(LabelEffect_e effect);
    int getOutlineSize() const { return m_ttfConfig.outlineSize; }
    const Color4B& getEffectColor() const { return m_outlineColor; }
    bool isShadowEnabled() const { return m_shadowEnabled; }
    const Color4B& getShadowColor() const { return m_shadowColor; }
    const Size& getShadowOffset() const { return m_shadowOffset; }
    int getShadowBlurRadius() const { return m_shadowBlur; }
    void setBlendFunc(const BlendFunc& blend) { m_blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return m_blendFunc; }

    // The letters drawn (without spaces) and their rectangles in the label's space.
    const LabelLayout::Result& getLayout() const { return m_layout; }
    std::size_t getLetterCount() const { return m_layout.letters.size(); }
    Rect getLetterRect(std::size_t index) const;

    void draw(Renderer* renderer, const Mat4& transform, std::uint32_t flags) override;

protected:
    Label();
    bool initWithTTF(const TTFConfig& config, const std::string& text, const Size& dimensions,
                     TextHAlignment_e hAlignment, TextVAlignment_e vAlignment, float maxLineWidth);
    bool initWithSystemFont(const std::string& text, const std::string& font, float fontSize, const Size& dimensions,
                            TextHAlignment_e hAlignment, TextVAlignment_e vAlignment);
    bool initWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment_e hAlignment,
                        float maxLineWidth, const Vec2& imageOffset);
    // The atlas for the current font and effects; null with the font's log line.
    FontAtlas* findAtlas() const;
    // Takes a new atlas when the font or the effects that shape it changed; false when none loads.
    bool refreshAtlas();
    // Lays the text out again and sets the content size.
    void updateContent();
    // The box and alignment of a TTF or system-font label, then its text laid out.
    void initBoxAndText(const Size& dimensions, TextHAlignment_e hAlignment, TextVAlignment_e vAlignment,
                        const std::string& text);
    void drawPass(Renderer* renderer, const Mat4& transform, GLProgramState* state, const Color4B& colour,
                  const Vec2& offset);

    LabelType_e m_type = LabelType_e::SYSTEM;
    TTFConfig m_ttfConfig;
    std::string m_systemFont = DEFAULT_SYSTEM_FONT;
    float m_systemFontSize = DEFAULT_SYSTEM_FONT_SIZE;
    std::string m_bmFontPath;
    Vec2 m_bmImageOffset;
    FontAtlas* m_atlas = nullptr;

    std::string m_text;
    std::u32string m_codePoints;
    float m_boxWidth = 0.0f;
    float m_boxHeight = 0.0f;
    float m_maxLineWidth = 0.0f;
    bool m_breakWithoutSpace = false;
    TextHAlignment_e m_hAlignment = TextHAlignment_e::LEFT;
    TextVAlignment_e m_vAlignment = TextVAlignment_e::TOP;
    float m_lineHeightOverride = 0.0f;
    float m_additionalKerning = 0.0f;
    LabelLayout::Result m_layout;

    Color4B m_textColor = Color4B::WHITE;
    Color4B m_outlineColor = Color4B::BLACK;
    bool m_shadowEnabled = false;
    Color4B m_shadowColor = Color4B::BLACK;
    Size m_shadowOffset;
    int m_shadowBlur = 0;
    BlendFunc m_blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;

    // Positions and texture coordinates by atlas page; colours are written per pass.
    std::vector<std::vector<V3F_C4B_T2F_Quad>> m_pageQuads;
    std::vector<V3F_C4B_T2F_Quad> m_passQuads;
    QuadCommand m_quadCommand;
};

} // namespace engine
