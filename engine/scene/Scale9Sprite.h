#pragma once

#include "engine/render/BlendFunc.h"
#include "engine/render/TrianglesCommand.h"
#include "engine/render/V3F_C4B_T2F_Quad.h"
#include "engine/scene/Node.h"

#include <string>
#include <vector>

namespace engine {

class GLProgramState;
class Sprite;
class SpriteFrame;

// A picture cut in nine by its cap insets (a rectangle of the picture, in pixels from its top left;
// zero means the middle third): the corners keep their size, the edges stretch along one axis and
// the middle along both, to fill the content size. With nine-slice off the whole picture stretches.
// The inner sprite holds the texture and the picture's rectangle. The grey state draws with the
// grey-scale program.
class Scale9Sprite : public Node {
public:
    enum class State_e { NORMAL, GRAY };

    static Scale9Sprite* create();
    static Scale9Sprite* create(const std::string& file, const Rect& rect = Rect::ZERO,
                                const Rect& capInsets = Rect::ZERO);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect::ZERO);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets = Rect::ZERO);

    bool init() override;
    // rect zero: the whole file. False, leaving the node as it was, when the file cannot be loaded.
    virtual bool initWithFile(const std::string& file, const Rect& rect = Rect::ZERO, const Rect& capInsets = Rect::ZERO);
    virtual bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect::ZERO);
    virtual bool initWithSpriteFrameName(const std::string& name, const Rect& capInsets = Rect::ZERO);
    // The sprite's texture; rect zero takes the sprite's texture rectangle.
    virtual bool init(Sprite* sprite, const Rect& rect, bool rotated, const Rect& capInsets);
    virtual bool init(Sprite* sprite, const Rect& rect, const Rect& capInsets);
    // As init, keeping the content size when one was set.
    bool updateWithSprite(Sprite* sprite, const Rect& rect, bool rotated, const Rect& capInsets);
    void setSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect::ZERO);

    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return m_capInsets; }
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return m_scale9Enabled; }
    // The picture's size before any stretching.
    const Size& getOriginalSize() const { return m_originalSize; }
    Sprite* getSprite() const { return m_sprite; }
    void setState(State_e state);
    State_e getState() const { return m_state; }
    void setBlendFunc(const BlendFunc& blend) { m_blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return m_blendFunc; }
    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return m_flippedX; }
    bool isFlippedY() const { return m_flippedY; }

    void setContentSize(const Size& size) override;
    void draw(Renderer* renderer, const Mat4& transform, std::uint32_t flags) override;
    ~Scale9Sprite() override;

protected:
    Scale9Sprite() = default;
    void rebuild();
    void applyColors();

    Sprite* m_sprite = nullptr;
    Rect m_rect;
    bool m_rotated = false;
    Rect m_capInsets;
    bool m_scale9Enabled = true;
    Size m_originalSize;
    State_e m_state = State_e::NORMAL;
    BlendFunc m_blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    bool m_flippedX = false;
    bool m_flippedY = false;
    bool m_dirty = true;
    std::vector<V3F_C4B_T2F_Quad> m_quads;
    TrianglesCommand m_command;
};

} // namespace engine
