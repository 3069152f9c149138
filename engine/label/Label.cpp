/*
 * Shows a string as textured quads cut from a font atlas. When the font or an effect that shapes
 * it changes, refreshAtlas takes the atlas that findAtlas picks from the members; updateContent
 * then lays out the decoded text and builds one quad list per atlas page. draw sends those lists
 * through drawPass once per pass, with that pass's colour and offset. Members must therefore be
 * set before refreshAtlas, and refreshAtlas must run before updateContent, because the quads hold
 * coordinates of that atlas's pages. Colours and the shadow's offset take effect in draw, so
 * changing them needs no new layout.
 */
#include "engine/label/Label.h"

#include "engine/base/Log.h"
#include "engine/label/FontAtlas.h"
#include "engine/label/FontAtlasCache.h"
#include "engine/label/FontLetterDefinition.h"
#include "engine/label/LabelPrograms.h"
#include "engine/label/SystemFont.h"
#include "engine/label/Utf8.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

#include <algorithm>

namespace engine {

namespace {

// Shared end of the create methods: a label whose init succeeds is handed to the autorelease pool,
// one whose init fails is deleted and the caller gets null.
template <class Init>
Label* make(Label* label, Init init) {
    if (init(label)) {
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}

// Multiplies two values on a 0 to 255 scale, rounded to nearest. 255 leaves the other value
// unchanged, and 128 with 128 gives 16511 / 255 = 64.
std::uint8_t scale(std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>((a * b + 127) / 255); }

// A colour with its alpha scaled by opacity, premultiplied.
Color4B premultiplied(const Color4B& c, std::uint8_t opacity) {
    // The alpha is scaled first because the colours are multiplied by the result. Red 200 with
    // alpha 255 at opacity 128 gives alpha 128 and red 100.
    std::uint8_t a = scale(c.a, opacity);
    return Color4B(scale(c.r, a), scale(c.g, a), scale(c.b, a), a);
}

} // namespace

Label* Label::create() {
    // No atlas is loaded here. The label stays without one until a text or a font change asks for
    // it, so an empty label costs no font lookup.
    return make(new Label(), [](Label* l) { return l->init(); });
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment_e hAlignment, TextVAlignment_e vAlignment) {
    return make(new Label(), [&](Label* l) {
        return l->initWithTTF(TTFConfig(fontFile, fontSize), text, dimensions, hAlignment, vAlignment, 0.0f);
    });
}

Label* Label::createWithTTF(const TTFConfig& config, const std::string& text, TextHAlignment_e hAlignment,
                            float maxLineWidth) {
    return make(new Label(), [&](Label* l) {
        return l->initWithTTF(config, text, Size::ZERO, hAlignment, TextVAlignment_e::TOP, maxLineWidth);
    });
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                   const Size& dimensions, TextHAlignment_e hAlignment, TextVAlignment_e vAlignment) {
    return make(new Label(), [&](Label* l) {
        return l->initWithSystemFont(text, font, fontSize, dimensions, hAlignment, vAlignment);
    });
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment_e hAlignment,
                               float maxLineWidth, const Vec2& imageOffset) {
    return make(new Label(), [&](Label* l) { return l->initWithBMFont(fntFile, text, hAlignment, maxLineWidth, imageOffset); });
}

Label::Label() = default;

// Gives back the hold on the atlas that refreshAtlas took.
Label::~Label() { safeRelease(m_atlas); }

bool Label::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Label::initWithTTF(const TTFConfig& config, const std::string& text, const Size& dimensions,
                        TextHAlignment_e hAlignment, TextVAlignment_e vAlignment, float maxLineWidth) {
    if (!init()) return false;
    m_type = LabelType_e::TTF;
    m_ttfConfig = config;
    // findAtlas reads m_type and m_ttfConfig, so both are set before this call. Text and box wait
    // until a font is certain.
    if (!refreshAtlas()) return false;
    m_maxLineWidth = std::max(0.0f, maxLineWidth);
    initBoxAndText(dimensions, hAlignment, vAlignment, text);
    return true;
}

bool Label::initWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                               const Size& dimensions, TextHAlignment_e hAlignment, TextVAlignment_e vAlignment) {
    if (!init()) return false;
    m_type = LabelType_e::SYSTEM;
    m_systemFont = font;
    m_systemFontSize = fontSize;
    if (!refreshAtlas()) return false;
    initBoxAndText(dimensions, hAlignment, vAlignment, text);
    return true;
}

bool Label::initWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment_e hAlignment,
                           float maxLineWidth, const Vec2& imageOffset) {
    if (!init()) return false;
    m_type = LabelType_e::BMFONT;
    m_bmFontPath = fntFile;
    m_bmImageOffset = imageOffset;
    if (!refreshAtlas()) return false;
    // There is no box here, so the vertical alignment keeps its default and only maxLineWidth can
    // wrap the lines.
    m_hAlignment = hAlignment;
    m_maxLineWidth = std::max(0.0f, maxLineWidth);
    m_text = text;
    m_codePoints = Utf8::decode(text);
    updateContent();
    return true;
}

void Label::initBoxAndText(const Size& dimensions, TextHAlignment_e hAlignment, TextVAlignment_e vAlignment,
                           const std::string& text) {
    m_boxWidth = std::max(0.0f, dimensions.width);
    m_boxHeight = std::max(0.0f, dimensions.height);
    m_hAlignment = hAlignment;
    m_vAlignment = vAlignment;
    m_text = text;
    m_codePoints = Utf8::decode(text);
    updateContent();
}

FontAtlas* Label::findAtlas() const {
    // The blur is part of the atlas request, so a disabled shadow asks for 0 and gets the same
    // atlas as a label that never had one. The stored radius is kept.
    const int blur = m_shadowEnabled ? m_shadowBlur : 0;
    switch (m_type) {
    case LabelType_e::TTF: return FontAtlasCache::getFontAtlasTTF(m_ttfConfig, blur);
    case LabelType_e::SYSTEM: {
        std::string path = SystemFont::resolve(m_systemFont);
        if (path.empty()) return nullptr;
        // System-font labels keep their outline width in m_ttfConfig as well, which lets
        // enableOutline and disableEffect treat both kinds alike.
        TTFConfig config(path, m_systemFontSize, GlyphCollection_e::DYNAMIC, "", m_ttfConfig.outlineSize);
        return FontAtlasCache::getFontAtlasTTF(config, blur);
    }
    case LabelType_e::BMFONT: return FontAtlasCache::getFontAtlasFNT(m_bmFontPath, m_bmImageOffset);
    }
    return nullptr;
}

bool Label::refreshAtlas() {
    FontAtlas* atlas = findAtlas();
    // On failure m_atlas is left alone, so a caller that puts its members back has the old font,
    // layout and quads still matching.
    if (!atlas) return false;
    assignRetained(m_atlas, atlas);
    return true;
}

// Tries the new settings in place and restores them if no atlas is found. setBMFontFilePath and
// setSystemFontName follow the same pattern; updateContent runs only on success, so a failed
// change leaves the quads as they were.
bool Label::setTTFConfig(const TTFConfig& config) {
    LabelType_e oldType = m_type;
    TTFConfig oldConfig = m_ttfConfig;
    m_type = LabelType_e::TTF;
    m_ttfConfig = config;
    if (!refreshAtlas()) {
        m_type = oldType;
        m_ttfConfig = oldConfig;
        return false;
    }
    updateContent();
    return true;
}

bool Label::setBMFontFilePath(const std::string& fntFile, const Vec2& imageOffset) {
    LabelType_e oldType = m_type;
    std::string oldPath = m_bmFontPath;
    Vec2 oldOffset = m_bmImageOffset;
    m_type = LabelType_e::BMFONT;
    m_bmFontPath = fntFile;
    m_bmImageOffset = imageOffset;
    if (!refreshAtlas()) {
        m_type = oldType;
        m_bmFontPath = oldPath;
        m_bmImageOffset = oldOffset;
        return false;
    }
    updateContent();
    return true;
}

bool Label::setSystemFontName(const std::string& font) {
    LabelType_e oldType = m_type;
    std::string oldFont = m_systemFont;
    m_type = LabelType_e::SYSTEM;
    m_systemFont = font;
    if (!refreshAtlas()) {
        m_type = oldType;
        m_systemFont = oldFont;
        return false;
    }
    updateContent();
    return true;
}

void Label::setSystemFontSize(float size) {
    // Refuses NaN as well as zero and negative sizes.
    if (!(size > 0.0f)) return;
    float old = m_systemFontSize;
    m_systemFontSize = size;
    // Other label types only remember the size. An empty label without an atlas does too, and
    // setString loads the font at that size later.
    if (m_type != LabelType_e::SYSTEM || (!m_atlas && m_codePoints.empty())) return;
    if (!refreshAtlas()) {
        m_systemFontSize = old;
        return;
    }
    updateContent();
}

void Label::setString(const std::string& text) {
    // An unchanged text is skipped unless it is waiting for an atlas. Setting the same text again
    // after a failed load therefore tries the font once more.
    if (text == m_text && (m_atlas || text.empty())) return;
    m_text = text;
    m_codePoints = Utf8::decode(text);
    // First text of a label made by create. If the load fails, updateContent takes its path
    // without an atlas and nothing is drawn.
    if (!m_atlas && !m_codePoints.empty()) refreshAtlas();
    updateContent();
}

void Label::setDimensions(float width, float height) {
    width = std::max(0.0f, width);
    height = std::max(0.0f, height);
    if (width == m_boxWidth && height == m_boxHeight) return;
    m_boxWidth = width;
    m_boxHeight = height;
    updateContent();
}

void Label::setMaxLineWidth(float width) {
    width = std::max(0.0f, width);
    if (width == m_maxLineWidth) return;
    m_maxLineWidth = width;
    updateContent();
}

void Label::setLineBreakWithoutSpace(bool breakWithoutSpace) {
    if (breakWithoutSpace == m_breakWithoutSpace) return;
    m_breakWithoutSpace = breakWithoutSpace;
    updateContent();
}

void Label::setAlignment(TextHAlignment_e hAlignment) { setAlignment(hAlignment, m_vAlignment); }

void Label::setAlignment(TextHAlignment_e hAlignment, TextVAlignment_e vAlignment) {
    if (hAlignment == m_hAlignment && vAlignment == m_vAlignment) return;
    m_hAlignment = hAlignment;
    m_vAlignment = vAlignment;
    updateContent();
}

void Label::setLineHeight(float height) {
    m_lineHeightOverride = std::max(0.0f, height);
    updateContent();
}

void Label::setAdditionalKerning(float space) {
    m_additionalKerning = space;
    updateContent();
}

void Label::setTextColor(const Color4B& colour) { m_textColor = colour; }

void Label::enableOutline(const Color4B& colour, int outlineSize) {
    m_outlineColor = colour;
    // The colour above is enough when the width does not change, because draw reads it on each
    // call. The default of -1 ends here too.
    if (m_type == LabelType_e::BMFONT || outlineSize <= 0 || outlineSize == m_ttfConfig.outlineSize) return;
    int old = m_ttfConfig.outlineSize;
    m_ttfConfig.outlineSize = outlineSize;
    if (!refreshAtlas()) {
        m_ttfConfig.outlineSize = old;
        return;
    }
    updateContent();
}

void Label::enableShadow(const Color4B& colour, const Size& offset, int blurRadius) {
    // Worked out before the members are overwritten. Only switching the shadow on or a different
    // blur can ask for another atlas; a new colour or offset cannot.
    bool reshape = !m_shadowEnabled || m_shadowBlur != std::max(0, blurRadius);
    m_shadowEnabled = true;
    m_shadowColor = colour;
    m_shadowOffset = offset;
    m_shadowBlur = std::max(0, blurRadius);
    // Without an atlas the settings are just stored, and findAtlas reads them when the first text
    // arrives.
    if (reshape && m_type != LabelType_e::BMFONT && m_atlas && refreshAtlas()) updateContent();
}

void Label::disableEffect() { disableEffect(LabelEffect_e::ALL); }

void Label::disableEffect(LabelEffect_e effect) {
    bool reshape = false;
    if ((effect == LabelEffect_e::OUTLINE || effect == LabelEffect_e::ALL) && m_ttfConfig.outlineSize > 0) {
        m_ttfConfig.outlineSize = 0;
        reshape = true;
    }
    if ((effect == LabelEffect_e::SHADOW || effect == LabelEffect_e::ALL) && m_shadowEnabled) {
        m_shadowEnabled = false;
        // A shadow without blur used the same atlas as plain text, so dropping it changes nothing
        // but the passes in draw.
        reshape = reshape || m_shadowBlur > 0;
    }
    if (reshape && m_type != LabelType_e::BMFONT && m_atlas && refreshAtlas()) updateContent();
}

Rect Label::getLetterRect(std::size_t index) const {
    if (index >= m_layout.letters.size()) return Rect::ZERO;
    const LabelLayout::Letter& l = m_layout.letters[index];
    return Rect(l.x, l.y, l.definition->width, l.definition->height);
}

void Label::updateContent() {
    // Quads of the previous layout go first, since their page numbers and coordinates may belong
    // to another atlas.
    m_pageQuads.clear();
    if (!m_atlas) {
        // The empty layout also makes getLetterCount return 0 and getLetterRect return an empty
        // rectangle. The content size falls back to the box.
        m_layout = LabelLayout::Result();
        setContentSize(Size(m_boxWidth, m_boxHeight));
        return;
    }
    // The atlas is given the text before the layout and the page count below are read from it.
    m_atlas->prepareLetters(m_codePoints);
    LabelLayout::Options options;
    options.boxWidth = m_boxWidth;
    options.boxHeight = m_boxHeight;
    options.margin = m_atlas->isBitmapFont() ? 0.0f : static_cast<float>(m_atlas->getOutlineSize());
    // A box width takes precedence over m_maxLineWidth, which counts only when the box has no
    // width.
    float wrap = m_boxWidth > 0.0f ? m_boxWidth : m_maxLineWidth;
    // The outline needs room on both sides: a width of 200 with outline 3 leaves 194 for the text.
    // A width of 4 would leave -2, so it is held at 1, because 0 means no wrapping.
    options.maxLineWidth = wrap > 0.0f ? std::max(1.0f, wrap - 2 * options.margin) : 0.0f;
    options.lineHeight = m_lineHeightOverride;
    options.additionalKerning = m_additionalKerning;
    options.hAlignment = m_hAlignment;
    options.vAlignment = m_vAlignment;
    options.breakWithoutSpace = m_breakWithoutSpace;
    LabelLayout::layout(m_codePoints, *m_atlas, options, m_layout);

    m_pageQuads.resize(m_atlas->getPageCount());
    for (const LabelLayout::Letter& letter : m_layout.letters) {
        const FontLetterDefinition& d = *letter.definition;
        std::size_t page = static_cast<std::size_t>(d.page);
        if (page >= m_pageQuads.size()) continue;
        float pw = static_cast<float>(m_atlas->getPageWidth(page)), ph = static_cast<float>(m_atlas->getPageHeight(page));
        // Skips a page without a size, which would otherwise divide by zero below.
        if (pw <= 0 || ph <= 0) continue;
        // Pixel rectangle to texture range: a 16x16 letter at (64, 32) on a 256x256 page gives u
        // 0.25 to 0.3125 and v 0.125 to 0.1875.
        float u0 = d.u / pw, u1 = (d.u + d.width) / pw, v0 = d.v / ph, v1 = (d.v + d.height) / ph;
        float x0 = letter.x, y0 = letter.y, x1 = x0 + d.width, y1 = y0 + d.height;
        V3F_C4B_T2F_Quad q;
        q.bl.vertices = Vec3(x0, y0, 0);
        q.br.vertices = Vec3(x1, y0, 0);
        q.tl.vertices = Vec3(x0, y1, 0);
        q.tr.vertices = Vec3(x1, y1, 0);
        // y grows upwards in the label but v grows downwards in the page, so the bottom corners
        // take v1 and the top ones v0. Swapping them would turn each letter upside down.
        q.bl.texCoords = Tex2F(u0, v1);
        q.br.texCoords = Tex2F(u1, v1);
        q.tl.texCoords = Tex2F(u0, v0);
        q.tr.texCoords = Tex2F(u1, v0);
        m_pageQuads[page].push_back(q);
    }
    setContentSize(m_layout.contentSize);
}

void Label::drawPass(Renderer* renderer, const Mat4& transform, GLProgramState* state, const Color4B& colour,
                     const Vec2& offset) {
    if (!state) return;
    for (std::size_t page = 0; page < m_pageQuads.size(); ++page) {
        const std::vector<V3F_C4B_T2F_Quad>& quads = m_pageQuads[page];
        if (quads.empty()) continue;
        Texture2D* texture = m_atlas->getPageTexture(page);
        if (!texture) continue;
        // Works on a copy, so the choice can differ from page to page and m_blendFunc stays as it
        // was set. A blend other than the default is passed on unchanged.
        BlendFunc blend = m_blendFunc;
        // A bitmap-font page with straight alpha takes the straight-alpha blend by default.
        if (m_atlas->isBitmapFont() && !texture->hasPremultipliedAlpha() && blend == BlendFunc::ALPHA_PREMULTIPLIED)
            blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
        // Colour and offset go into a copy. Adding the offset to m_pageQuads itself would move the
        // later passes, and shift the text further on each draw.
        m_passQuads.assign(quads.begin(), quads.end());
        for (V3F_C4B_T2F_Quad& q : m_passQuads) {
            for (V3F_C4B_T2F* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
                v->colors = colour;
                v->vertices.x += offset.x;
                v->vertices.y += offset.y;
            }
        }
        const std::size_t maxQuads = 16000;
        // Long texts are sent in pieces: 40000 quads make commands of 16000, 16000 and 8000.
        for (std::size_t first = 0; first < m_passQuads.size(); first += maxQuads) {
            std::size_t n = std::min(maxQuads, m_passQuads.size() - first);
            m_quadCommand.init(m_globalZOrder, texture, state, blend, m_passQuads.data() + first, n, transform);
            renderer->addCommand(&m_quadCommand);
        }
    }
}

void Label::draw(Renderer* renderer, const Mat4& transform, std::uint32_t) {
    if (!renderer || !m_atlas || m_layout.letters.empty()) return;
    const std::uint8_t opacity = m_displayedOpacity;
    // The node's colour tints the text here, while alpha stays as set; opacity is applied once,
    // further down, together with any premultiplying.
    Color4B text(scale(m_textColor.r, m_displayedColor.r), scale(m_textColor.g, m_displayedColor.g),
                 scale(m_textColor.b, m_displayedColor.b), m_textColor.a);
    if (m_atlas->isBitmapFont()) {
        GLProgramState* state =
            GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_POSITION_TEXTURE_COLOR_NO_MVP);
        Texture2D* first = m_atlas->getPageTexture(0);
        bool premultiply = !first || first->hasPremultipliedAlpha();
        // For straight alpha only the alpha takes the opacity: alpha 255 at opacity 128 becomes
        // 128 and the colours stay whole. For premultiplied pages the colours are scaled as well.
        Color4B c = premultiply ? premultiplied(text, opacity) : Color4B(text.r, text.g, text.b, scale(text.a, opacity));
        drawPass(renderer, transform, state, c, Vec2::ZERO);
        return;
    }
    // The passes run from back to front: shadow, outline, fill. The outline's coverage includes
    // the inside of the letters, so drawn after the fill it would cover the text.
    if (m_shadowEnabled)
        drawPass(renderer, transform, LabelPrograms::stateFor(LabelPrograms::Channel_e::SHADOW),
                 premultiplied(m_shadowColor, opacity), Vec2(m_shadowOffset.width, m_shadowOffset.height));
    // Asks the atlas in use rather than m_ttfConfig, so the pass runs only when the pages were
    // made with an outline.
    if (m_atlas->getOutlineSize() > 0)
        drawPass(renderer, transform, LabelPrograms::stateFor(LabelPrograms::Channel_e::OUTLINE),
                 premultiplied(m_outlineColor, opacity), Vec2::ZERO);
    drawPass(renderer, transform, LabelPrograms::stateFor(LabelPrograms::Channel_e::FILL),
             premultiplied(text, opacity), Vec2::ZERO);
}

} // namespace engine
