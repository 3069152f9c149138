/*
 * Draws one picture stretched over the node's content size, as up to nine quads or a single one.
 * Each successful init ends in the four-argument init, which clears the size and lets
 * updateWithSprite store the sprite, rectangle, insets and blend function. Setters that affect
 * geometry only raise m_dirty; the next draw rebuilds the quads, colours them and queues one
 * triangles command. The inner sprite is not drawn here: it supplies the texture and the picture's
 * size.
 */
#include "engine/scene/Scale9Sprite.h"

#include "engine/base/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/QuadCommand.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

#include <algorithm>

namespace engine {

namespace {

// The node arrives already constructed because its constructor is protected: the static create
// methods can call it, this free function cannot. A failed init deletes the node and gives null.
template <class Init>
Scale9Sprite* make(Scale9Sprite* node, Init init) {
    if (init(node)) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

} // namespace

Scale9Sprite* Scale9Sprite::create() {
    return make(new Scale9Sprite(), [](Scale9Sprite* n) { return n->init(); });
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& rect, const Rect& capInsets) {
    return make(new Scale9Sprite(), [&](Scale9Sprite* n) { return n->initWithFile(file, rect, capInsets); });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    return make(new Scale9Sprite(), [&](Scale9Sprite* n) { return n->initWithSpriteFrame(frame, capInsets); });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    return make(new Scale9Sprite(), [&](Scale9Sprite* n) { return n->initWithSpriteFrameName(name, capInsets); });
}

Scale9Sprite::~Scale9Sprite() { safeRelease(m_sprite); }

bool Scale9Sprite::init() { return init(nullptr, Rect::ZERO, false, Rect::ZERO); }

bool Scale9Sprite::initWithFile(const std::string& file, const Rect& rect, const Rect& capInsets) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) return false;
    Rect r = rect.equals(Rect::ZERO) ? Rect(Vec2::ZERO, texture->getContentSize()) : rect;
    Sprite* sprite = Sprite::createWithTexture(texture, r);
    return init(sprite, r, false, capInsets);
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!frame || !frame->getTexture()) {
        Log::error("Scale9Sprite", "no sprite frame");
        return false;
    }
    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    return sprite && init(sprite, frame->getRect(), frame->isRotated(), capInsets);
}

bool Scale9Sprite::initWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        Log::error("Scale9Sprite", "no sprite frame named %s", name.c_str());
        return false;
    }
    return initWithSpriteFrame(frame, capInsets);
}

bool Scale9Sprite::init(Sprite* sprite, const Rect& rect, const Rect& capInsets) {
    return init(sprite, rect, sprite ? sprite->isTextureRectRotated() : false, capInsets);
}

bool Scale9Sprite::init(Sprite* sprite, const Rect& rect, bool rotated, const Rect& capInsets) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    // With the size cleared, updateWithSprite falls back to the picture's own size, so
    // initialising again drops a size set earlier.
    m_contentSize = Size::ZERO;
    return updateWithSprite(sprite, rect, rotated, capInsets);
}

bool Scale9Sprite::updateWithSprite(Sprite* sprite, const Rect& rect, bool rotated, const Rect& capInsets) {
    Size kept = m_contentSize;
    assignRetained(m_sprite, sprite);
    m_rect = sprite && rect.equals(Rect::ZERO) ? sprite->getTextureRect() : rect;
    m_rotated = rotated;
    // For a sprite made from a frame this is the untrimmed size, while m_rect is the trimmed part:
    // a 50x50 picture trimmed to 40x30 reports 50x50 here, but rebuild cuts up the 40x30.
    m_originalSize = sprite ? sprite->getContentSize() : Size::ZERO;
    if (m_originalSize.width <= 0 || m_originalSize.height <= 0) m_originalSize = m_rect.size;
    m_capInsets = capInsets;
    // A sprite with a texture replaces the blend function, so a custom one has to be set after the
    // sprite, not before.
    if (sprite && sprite->getTexture())
        m_blendFunc = sprite->getTexture()->hasPremultipliedAlpha() ? BlendFunc::ALPHA_PREMULTIPLIED
                                                                     : BlendFunc::ALPHA_NON_PREMULTIPLIED;
    Node::setContentSize(kept.width > 0 && kept.height > 0 ? kept : m_originalSize);
    m_dirty = true;
    return true;
}

// Goes through updateWithSprite rather than init, so the content size, anchor and cascade flags
// stay. A frame without a texture gives no sprite and changes nothing.
void Scale9Sprite::setSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!frame) return;
    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    if (sprite) updateWithSprite(sprite, frame->getRect(), frame->isRotated(), capInsets);
}

void Scale9Sprite::setCapInsets(const Rect& capInsets) {
    m_capInsets = capInsets;
    m_dirty = true;
}

void Scale9Sprite::setScale9Enabled(bool enabled) {
    m_scale9Enabled = enabled;
    m_dirty = true;
}

// Needs no rebuild, since the state only picks the program in draw.
void Scale9Sprite::setState(State_e state) { m_state = state; }

void Scale9Sprite::setFlippedX(bool flipped) {
    m_flippedX = flipped;
    m_dirty = true;
}

void Scale9Sprite::setFlippedY(bool flipped) {
    m_flippedY = flipped;
    m_dirty = true;
}

void Scale9Sprite::setContentSize(const Size& size) {
    Node::setContentSize(size);
    m_dirty = true;
}

void Scale9Sprite::rebuild() {
    m_dirty = false;
    m_quads.clear();
    Texture2D* texture = m_sprite ? m_sprite->getTexture() : nullptr;
    // Leaves m_quads empty, which makes draw return before it dereferences m_sprite.
    if (!texture || m_rect.size.width <= 0 || m_rect.size.height <= 0) return;
    float tw = static_cast<float>(texture->getPixelsWide()), th = static_cast<float>(texture->getPixelsHigh());
    float W = m_rect.size.width, H = m_rect.size.height;
    // A point of the picture (px from the left, py from the top) on the texture.
    auto tex = [&](float px, float py) {
        if (m_flippedX) px = W - px;
        if (m_flippedY) py = H - py;
        // A rotated picture covers H by W pixels of the texture: its x runs down the texture and
        // its y runs leftwards. With origin (100, 50), W 30 and H 20, the top left corner is at
        // (120, 50) and the bottom left at (100, 50).
        if (m_rotated) return Tex2F((m_rect.origin.x + (H - py)) / tw, (m_rect.origin.y + px) / th);
        return Tex2F((m_rect.origin.x + px) / tw, (m_rect.origin.y + py) / th);
    };
    float sw = m_contentSize.width, sh = m_contentSize.height;
    std::vector<float> xs, ys, pxs, pys;
    if (!m_scale9Enabled) {
        xs = {0, sw};
        ys = {0, sh};
        pxs = {0, W};
        pys = {H, 0};
    } else {
        Rect insets = m_capInsets.equals(Rect::ZERO) ? Rect(W / 3, H / 3, W / 3, H / 3) : m_capInsets;
        // Clamping keeps the cuts inside the picture and in order, even for insets larger than it.
        // With W 30 and zero insets, left and right are both 10; at a content width of 100 the
        // columns start at 0, 10 and 90.
        float left = std::clamp(insets.origin.x, 0.0f, W);
        float top = std::clamp(insets.origin.y, 0.0f, H);
        float right = std::clamp(W - insets.getMaxX(), 0.0f, W - left);
        float bottom = std::clamp(H - insets.getMaxY(), 0.0f, H - top);
        float l = left, r = right, b = bottom, t = top;
        // Caps wider than the node shrink in proportion, and r takes the remainder so that both
        // fill the width: caps of 10 and 10 in a width of 10 become 5 and 5. Only the vertices
        // shrink; the texture cuts still use left and right.
        if (sw < l + r && l + r > 0) {
            l *= sw / (left + right);
            r = sw - l;
        }
        if (sh < b + t && b + t > 0) {
            b *= sh / (bottom + top);
            t = sh - b;
        }
        xs = {0, l, sw - r, sw};
        ys = {0, b, sh - t, sh};
        pxs = {0, left, W - right, W};
        // Runs from H down to 0 because ys goes up from the bottom while py is measured from the
        // top.
        pys = {H, H - bottom, top, 0};
    }
    for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
        for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
            // Drops empty patches, such as the middle column once the caps have shrunk to fill the
            // width.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            V3F_C4B_T2F_Quad q;
            q.bl = {Vec3(xs[i], ys[j], 0), Color4B(), tex(pxs[i], pys[j])};
            q.br = {Vec3(xs[i + 1], ys[j], 0), Color4B(), tex(pxs[i + 1], pys[j])};
            q.tl = {Vec3(xs[i], ys[j + 1], 0), Color4B(), tex(pxs[i], pys[j + 1])};
            q.tr = {Vec3(xs[i + 1], ys[j + 1], 0), Color4B(), tex(pxs[i + 1], pys[j + 1])};
            m_quads.push_back(q);
        }
    }
}

// Runs on each draw that has quads, because the displayed colour can change without raising
// m_dirty. Premultiplied textures need the colour scaled by opacity: red 200 at opacity 128
// becomes 100.
void Scale9Sprite::applyColors() {
    bool premultiplied = m_sprite && m_sprite->getTexture() && m_sprite->getTexture()->hasPremultipliedAlpha();
    Color4B c(m_displayedColor, m_displayedOpacity);
    if (premultiplied) {
        c.r = static_cast<std::uint8_t>(c.r * c.a / 255);
        c.g = static_cast<std::uint8_t>(c.g * c.a / 255);
        c.b = static_cast<std::uint8_t>(c.b * c.a / 255);
    }
    for (V3F_C4B_T2F_Quad& q : m_quads) q.bl.colors = q.br.colors = q.tl.colors = q.tr.colors = c;
}

void Scale9Sprite::draw(Renderer* renderer, const Mat4& transform, std::uint32_t) {
    if (!renderer) return;
    if (m_dirty) rebuild();
    if (m_quads.empty()) return;
    applyColors();
    const char* programName =
        m_state == State_e::GRAY ? GLProgram::SHADER_GRAY_SCALE : GLProgram::SHADER_POSITION_TEXTURE_COLOR_NO_MVP;
    GLProgramState* state = GLProgramState::getOrCreateWithGLProgramName(programName);
    if (!state) return;
    TrianglesCommand::Triangles triangles;
    // Reads the quads as one flat vertex array, so a quad must be exactly four vertices without
    // padding. Nine patches give 36 vertices and 54 indices. The pointer leads into m_quads, whose
    // storage a later rebuild may overwrite or move.
    triangles.verts = reinterpret_cast<const V3F_C4B_T2F*>(m_quads.data());
    triangles.vertCount = static_cast<int>(m_quads.size() * 4);
    triangles.indices = QuadCommand::quadIndices(m_quads.size());
    triangles.indexCount = static_cast<int>(m_quads.size() * 6);
    m_command.init(m_globalZOrder, m_sprite->getTexture(), state, m_blendFunc, triangles, transform);
    renderer->addCommand(&m_command);
}

} // namespace engine
