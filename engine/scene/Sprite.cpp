/*
 * Keeps one textured quad up to date and hands it to the renderer, doing as little as possible
 * when nothing has changed. The initialisers meet in the three-argument initWithTexture;
 * rectangle, frame and flip changes rewrite the quad's corners and texture coordinates at once.
 * Two marks steer draw: quadChanged voids the vertices placed earlier, and drawStateChanged makes
 * the next draw run prepareDraw again. A change to the quad must therefore call the first, and a
 * change to the texture, program or emptiness of the rectangle the second.
 */
#include "engine/scene/Sprite.h"

#include "engine/base/Log.h"
#include "engine/image/Image.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

#include <utility>

namespace engine {

namespace {

// On failure the sprite is deleted and null returned; on success it is autoreleased, so a caller
// who keeps it must retain it.
template <class Init>
Sprite* make(Sprite* sprite, Init init) {
    if (init(sprite)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

} // namespace

Sprite* Sprite::create() {
    return make(new Sprite(), [](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& file, bool premultiply) {
    return make(new Sprite(), [&](Sprite* s) { return s->initWithFile(file, premultiply); });
}

Sprite* Sprite::create(const std::string& file, const Rect& rect, bool premultiply) {
    return make(new Sprite(), [&](Sprite* s) { return s->initWithFile(file, rect, premultiply); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return make(new Sprite(), [&](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    return make(new Sprite(), [&](Sprite* s) { return s->initWithTexture(texture, rect, rotated); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return make(new Sprite(), [&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return make(new Sprite(), [&](Sprite* s) { return s->initWithSpriteFrameName(name); });
}

Sprite::Sprite() = default;

Sprite::~Sprite() {
    safeRelease(m_texture);
    safeRelease(m_spriteFrame);
    safeRelease(m_programState);
}

// A zero rectangle draws nothing. Once given a rectangle with an area, a sprite without a texture
// draws as a plain block of its displayed colour, through the white texture.
bool Sprite::init() { return initWithTexture(nullptr, Rect::ZERO, false); }

bool Sprite::initWithFile(const std::string& file, bool premultiply) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file, premultiply);
    if (!texture) return false;
    return initWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()), false);
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect, bool premultiply) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file, premultiply);
    if (!texture) return false;
    return initWithTexture(texture, rect, false);
}

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!texture) {
        Log::error("Sprite", "no texture");
        return false;
    }
    return initWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()), false);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) { return initWithTexture(texture, rect, false); }

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!Node::init()) return false;
    m_flippedX = m_flippedY = false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // Without this reset, the trim offset of an earlier frame would shift the new picture.
    m_unflippedOffsetFromCenter = Vec2::ZERO;
    m_blendFuncSet = false;
    safeRelease(m_spriteFrame);
    m_spriteFrame = nullptr;
    // An existing program state survives initialising again, so a custom program stays in use.
    if (!m_programState)
        setGLProgramState(GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_POSITION_TEXTURE_COLOR_NO_MVP));
    // The texture must be in place before setTextureRect, which divides by its pixel size, and
    // updateBlendFromTexture must run before updateColor, which reads m_opacityModifyRGB.
    assignRetained(m_texture, texture);
    updateBlendFromTexture();
    setTextureRect(rect, rotated, rect.size);
    m_colorDirty = true;
    drawStateChanged();
    updateColor();
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !frame->getTexture()) {
        Log::error("Sprite", "no sprite frame");
        return false;
    }
    // initWithTexture releases m_spriteFrame, which may be this very frame; the extra reference
    // keeps it alive until setSpriteFrame stores it again.
    frame->retain();
    bool ok = initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated());
    // Adds what initWithTexture does not get: the trim offset and the untrimmed size as content
    // size.
    if (ok) setSpriteFrame(frame);
    frame->release();
    return ok;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        Log::error("Sprite", "no sprite frame named %s", name.c_str());
        return false;
    }
    return initWithSpriteFrame(frame);
}

void Sprite::setTexture(Texture2D* texture) {
    if (texture == m_texture) return;
    bool hadNone = m_texture == nullptr;
    assignRetained(m_texture, texture);
    updateBlendFromTexture();
    if (hadNone && texture) {
        setTextureRect(Rect(Vec2::ZERO, texture->getContentSize()));
    } else {
        // The coordinates are fractions of the texture's size, so the same pixel rectangle needs
        // new ones on another texture.
        setTextureCoords(m_rect);
    }
    m_colorDirty = true;
    drawStateChanged();
}

void Sprite::setTexture(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) return;
    setTexture(texture);
    // Needed even after setTexture, which keeps the old rectangle when one texture replaces
    // another and returns early when the texture is the same.
    setTextureRect(Rect(Vec2::ZERO, texture->getContentSize()));
}

// A missing texture counts as premultiplied. A blend function set by the caller is kept until the
// sprite is initialised again, but m_opacityModifyRGB follows the texture each time, replacing a
// value from setOpacityModifyRGB.
void Sprite::updateBlendFromTexture() {
    bool premultiplied = !m_texture || m_texture->hasPremultipliedAlpha();
    if (!m_blendFuncSet) m_blendFunc = premultiplied ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ALPHA_NON_PREMULTIPLIED;
    m_opacityModifyRGB = premultiplied;
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

// The order matters: setTextureCoords reads m_rectRotated, and updateOffsetAndVertices reads both
// the content size and m_rect.
void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    m_rectRotated = rotated;
    setContentSize(untrimmedSize);
    setVertexRect(rect);
    setTextureCoords(rect);
    updateOffsetAndVertices();
}

void Sprite::setVertexRect(const Rect& rect) { m_rect = rect; }

void Sprite::updateOffsetAndVertices() {
    Vec2 relative = m_unflippedOffsetFromCenter;
    if (m_flippedX) relative.x = -relative.x;
    if (m_flippedY) relative.y = -relative.y;
    // Centres the trimmed rectangle in the content size, then adds the frame's offset. Content
    // 50x50, rectangle 40x30 and offset (3, -2) give (3 + 5, -2 + 10) = (8, 8); flipped in x, the
    // start is -3 + 5 = 2, so the trimmed margins are mirrored too.
    m_offsetPosition = Vec2(relative.x + (m_contentSize.width - m_rect.size.width) / 2.0f,
                            relative.y + (m_contentSize.height - m_rect.size.height) / 2.0f);
    quadChanged();
    // The rectangle may have become empty, or no longer be.
    drawStateChanged();
    float x1 = m_offsetPosition.x, y1 = m_offsetPosition.y;
    float x2 = x1 + m_rect.size.width, y2 = y1 + m_rect.size.height;
    m_quad.bl.vertices = Vec3(x1, y1, 0);
    m_quad.br.vertices = Vec3(x2, y1, 0);
    m_quad.tl.vertices = Vec3(x1, y2, 0);
    m_quad.tr.vertices = Vec3(x2, y2, 0);
}

void Sprite::setTextureCoords(const Rect& rect) {
    quadChanged();
    Texture2D* texture = m_texture;
    if (!texture) {
        // The white texture: any coordinate gives white.
        m_quad.bl.texCoords = m_quad.br.texCoords = m_quad.tl.texCoords = m_quad.tr.texCoords = Tex2F(0.5f, 0.5f);
        return;
    }
    float w = static_cast<float>(texture->getPixelsWide());
    float h = static_cast<float>(texture->getPixelsHigh());
    if (m_rectRotated) {
        // The rectangle's size is that of the upright picture, so on the texture width and height
        // trade places: origin (100, 50) with size 30x20 covers x 100 to 120 and y 50 to 80. The
        // picture's x axis runs down the texture, which is why flipping in x swaps top and bottom.
        float left = rect.origin.x / w, right = (rect.origin.x + rect.size.height) / w;
        float top = rect.origin.y / h, bottom = (rect.origin.y + rect.size.width) / h;
        if (m_flippedX) std::swap(top, bottom);
        if (m_flippedY) std::swap(left, right);
        m_quad.bl.texCoords = Tex2F(left, top);
        m_quad.br.texCoords = Tex2F(left, bottom);
        m_quad.tl.texCoords = Tex2F(right, top);
        m_quad.tr.texCoords = Tex2F(right, bottom);
    } else {
        float left = rect.origin.x / w, right = (rect.origin.x + rect.size.width) / w;
        float top = rect.origin.y / h, bottom = (rect.origin.y + rect.size.height) / h;
        if (m_flippedX) std::swap(left, right);
        if (m_flippedY) std::swap(top, bottom);
        m_quad.bl.texCoords = Tex2F(left, bottom);
        m_quad.br.texCoords = Tex2F(right, bottom);
        m_quad.tl.texCoords = Tex2F(left, top);
        m_quad.tr.texCoords = Tex2F(right, top);
    }
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    assignRetained(m_spriteFrame, frame);
    // Set before setTextureRect, whose last step computes the vertices from this offset.
    m_unflippedOffsetFromCenter = frame->getOffset();
    Texture2D* texture = frame->getTexture();
    if (texture != m_texture) {
        assignRetained(m_texture, texture);
        updateBlendFromTexture();
        m_colorDirty = true;
        drawStateChanged();
    }
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        Log::error("Sprite", "no sprite frame named %s", name.c_str());
        return;
    }
    setSpriteFrame(frame);
}

SpriteFrame* Sprite::getSpriteFrame() const {
    if (m_spriteFrame) return m_spriteFrame;
    return SpriteFrame::createWithTexture(m_texture, m_rect, m_rectRotated, m_unflippedOffsetFromCenter, m_contentSize);
}

// Compares texture and rectangle, not the frame object, so a different frame of the same area also
// matches. Rotation and trim offset play no part.
bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    return frame && frame->getTexture() == m_texture && frame->getRect() == m_rect;
}

void Sprite::setFlippedX(bool flipped) {
    if (m_flippedX == flipped) return;
    m_flippedX = flipped;
    // A flip changes both parts of the quad: the texture coordinates are mirrored, and the
    // vertices move when the frame has an off-centre trim.
    setTextureCoords(m_rect);
    updateOffsetAndVertices();
}

void Sprite::setFlippedY(bool flipped) {
    if (m_flippedY == flipped) return;
    m_flippedY = flipped;
    setTextureCoords(m_rect);
    updateOffsetAndVertices();
}

// Marks the function as the caller's, so that a new texture does not replace it. No draw check has
// to be repeated, because draw passes m_blendFunc on each time.
void Sprite::setBlendFunc(const BlendFunc& blend) {
    m_blendFunc = blend;
    m_blendFuncSet = true;
}

void Sprite::setGLProgram(GLProgram* program) {
    if (!program) return;
    setGLProgramState(GLProgramState::create(program));
}

GLProgram* Sprite::getGLProgram() const { return m_programState ? m_programState->getGLProgram() : nullptr; }

void Sprite::setGLProgramState(GLProgramState* state) {
    if (!state) return;
    assignRetained(m_programState, state);
    drawStateChanged();
}

void Sprite::setOpacityModifyRGB(bool modify) {
    if (m_opacityModifyRGB == modify) return;
    m_opacityModifyRGB = modify;
    m_colorDirty = true;
    drawStateChanged();
    updateColor();
}

// The Node method runs first so that updateColor sees the new displayed value; the next three
// overrides follow the same order.
void Sprite::updateDisplayedOpacity(std::uint8_t parentOpacity) {
    Node::updateDisplayedOpacity(parentOpacity);
    updateColor();
}

void Sprite::updateDisplayedColor(const Color3B& parentColor) {
    Node::updateDisplayedColor(parentColor);
    updateColor();
}

void Sprite::disableCascadeOpacity() {
    Node::disableCascadeOpacity();
    updateColor();
}

void Sprite::disableCascadeColor() {
    Node::disableCascadeColor();
    updateColor();
}

// With m_opacityModifyRGB on, the colour is scaled by opacity: red 255 at opacity 51 is stored as
// 51. The applied values are remembered so that prepareDraw can notice a displayed colour that
// changed without coming through here.
void Sprite::updateColor() {
    Color4B c(m_displayedColor, m_displayedOpacity);
    if (m_opacityModifyRGB) {
        c.r = static_cast<std::uint8_t>(c.r * c.a / 255);
        c.g = static_cast<std::uint8_t>(c.g * c.a / 255);
        c.b = static_cast<std::uint8_t>(c.b * c.a / 255);
    }
    m_quad.bl.colors = m_quad.br.colors = m_quad.tl.colors = m_quad.tr.colors = c;
    quadChanged();
    m_appliedColor = m_displayedColor;
    m_appliedOpacity = m_displayedOpacity;
    m_colorDirty = false;
}

// Sprites without a texture share one 2x2 texture, found in the cache by its key and created again
// if the cache no longer has it.
Texture2D* Sprite::whiteTexture() {
    static const char* KEY = "/engine/white-texture";
    TextureCache* cache = TextureCache::getInstance();
    if (Texture2D* texture = cache->getTextureForKey(KEY)) return texture;
    Image* image = Image::create();
    std::uint8_t white[2 * 2 * 4];
    for (std::uint8_t& b : white) b = 255;
    image->initWithRawData(white, sizeof(white), 2, 2, Image::PixelFormat_e::RGBA8888, true);
    return cache->addImage(image, KEY);
}

bool Sprite::prepareDraw() {
    // Cleared first, so that a return of false leaves the next draw to check again.
    m_drawContext = NOT_READY;
    if (!m_programState || m_rect.size.width <= 0 || m_rect.size.height <= 0) return false;
    const std::uint64_t context = GLContext::getCurrentId();
    // A program belongs to one GL context; after a context change the state is exchanged for one
    // of the current context.
    if (m_programState->getGLProgram()->getContextId() != context)
        assignRetained(m_programState, GLProgramState::forCurrentContext(m_programState));
    if (m_colorDirty || m_appliedColor != m_displayedColor || m_appliedOpacity != m_displayedOpacity) updateColor();
    // Every colour change goes through updateColor, and every other change clears the context again.
    if (context != 0 && m_programState->getGLProgram()->getContextId() == context) m_drawContext = context;
    return true;
}

void Sprite::draw(Renderer* renderer, const Mat4& transform, std::uint32_t) {
    if (!renderer) return;
    if (m_drawContext != GLContext::getCurrentId()) [[unlikely]] {
        if (!prepareDraw()) return;
    }
    const GLuint textureName = m_texture ? m_texture->getName() : whiteTexture()->getName();
    // Compares addresses, not values: only the node's own matrix is tracked by m_modelViewVersion,
    // so only that path may use m_quadSlot.
    if (&transform != &m_modelViewTransform) [[unlikely]] {
        // Placed by someone else's matrix: the slot keeps describing the node's own quad.
        if (V3F_C4B_T2F* out = renderer->addQuadInWorld(m_globalZOrder, textureName, m_programState, m_blendFunc))
            Renderer::transformVertices(transform, &m_quad.tl, out, 4);
        return;
    }
    // A sprite that neither moved nor changed, landing where it did in the pass before, is left in place.
    const bool unchanged = m_placedVersion == m_modelViewVersion;
    // The version covers movement alone; a changed quad is caught by the slot, whose pass
    // quadChanged sets to 0. A null result means no vertices are written. Passing &m_quad.tl with
    // a count of 4 relies on tl being the quad's first vertex, with the other three right behind
    // it.
    if (V3F_C4B_T2F* out =
            renderer->addQuadInWorld(m_globalZOrder, textureName, m_programState, m_blendFunc, unchanged, m_quadSlot))
        Renderer::transformVertices(transform, &m_quad.tl, out, 4);
    m_placedVersion = m_modelViewVersion;
}

} // namespace engine
