#pragma once

#include "engine/actions/instant/Flippable.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/QuadCommand.h"
#include "engine/render/Renderer.h"
#include "engine/render/V3F_C4B_T2F_Quad.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {

class GLProgram;
class GLProgramState;
class SpriteFrame;
class Texture2D;

// A rectangle of a texture drawn as one quad. The texture rectangle is in pixels from the top left of
// the texture; a rotated rectangle is stored turned 90° clockwise. Colours are multiplied by opacity
// when the texture's alpha is premultiplied. Initialising again (a new texture or frame) keeps the
// node's place in the tree, its position, scale, rotation, colour and opacity; it resets the anchor
// to the middle, the flips and the blend function.
class Sprite : public Node, public Flippable {
public:
    static Sprite* create();
    static Sprite* create(const std::string& file, bool premultiply = true);
    static Sprite* create(const std::string& file, const Rect& rect, bool premultiply = true);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    // False, leaving the sprite as it was, when the file cannot be loaded.
    virtual bool initWithFile(const std::string& file, bool premultiply = true);
    virtual bool initWithFile(const std::string& file, const Rect& rect, bool premultiply = true);
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const std::string& name);

    // Keeps the texture rectangle (the whole texture when the sprite had none).
    virtual void setTexture(Texture2D* texture);
    // The file's texture, and its whole rectangle.
    void setTexture(const std::string& file);
    Texture2D* getTexture() const { return m_texture; }
    virtual void setTextureRect(const Rect& rect);
    virtual void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return m_rect; }
    bool isTextureRectRotated() const { return m_rectRotated; }
    void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& name);
    // A new frame of what is shown.
    SpriteFrame* getSpriteFrame() const;
    bool isFrameDisplayed(SpriteFrame* frame) const;
    // Where the trimmed picture starts inside the content rectangle.
    const Vec2& getOffsetPosition() const { return m_offsetPosition; }

    void setFlippedX(bool flipped) override;
    void setFlippedY(bool flipped) override;
    bool isFlippedX() const override { return m_flippedX; }
    bool isFlippedY() const override { return m_flippedY; }

    void setBlendFunc(const BlendFunc& blend);
    const BlendFunc& getBlendFunc() const { return m_blendFunc; }
    // A program of the node's own (its own uniform values).
    void setGLProgram(GLProgram* program);
    GLProgram* getGLProgram() const;
    void setGLProgramState(GLProgramState* state);
    GLProgramState* getGLProgramState() const { return m_programState; }

    void setOpacityModifyRGB(bool modify) override;
    bool isOpacityModifyRGB() const override { return m_opacityModifyRGB; }
    void updateDisplayedOpacity(std::uint8_t parentOpacity) override;
    void updateDisplayedColor(const Color3B& parentColor) override;

    const V3F_C4B_T2F_Quad& getQuad() const { return m_quad; }
    void draw(Renderer* renderer, const Mat4& transform, std::uint32_t flags) override;

    ~Sprite() override;

protected:
    Sprite();
    // Writes the displayed colour and opacity into the quad; subclasses may change the result.
    virtual void updateColor();
    void setTextureCoords(const Rect& rect);
    void setVertexRect(const Rect& rect);
    void updateOffsetAndVertices();
    void updateBlendFromTexture();
    // A white texture for sprites without one.
    static Texture2D* whiteTexture();

    void disableCascadeOpacity() override;
    void disableCascadeColor() override;
    // The vertices placed last no longer show the quad.
    void quadChanged() { m_quadSlot.pass = 0; }
    // Something draw depends on changed: the next draw checks everything again.
    void drawStateChanged() { m_drawContext = NOT_READY; }
    // The checks draw makes once after a change: something to draw, the program of the current context,
    // the colour applied. False when there is nothing to draw.
    bool prepareDraw();

    // What every frame reads comes first, together.
    // The GL context in which nothing has changed since draw checked everything; NOT_READY after a change
    // (no context has that id, not even none).
    static constexpr std::uint64_t NOT_READY = ~std::uint64_t{0};
    std::uint64_t m_drawContext = NOT_READY;
    Texture2D* m_texture = nullptr;
    GLProgramState* m_programState = nullptr;
    BlendFunc m_blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    // The vertices at m_quadSlot hold the quad placed by the node's own model-view matrix of this
    // version, unless the slot was cleared when the quad changed.
    std::uint32_t m_placedVersion = 0;
    // Where the renderer put the node's own placed quad last time.
    Renderer::QuadSlot m_quadSlot;
    bool m_colorDirty = true;
    std::uint8_t m_appliedOpacity = 0;
    Color3B m_appliedColor;
    Rect m_rect;
    V3F_C4B_T2F_Quad m_quad;
    SpriteFrame* m_spriteFrame = nullptr;
    bool m_blendFuncSet = false;
    bool m_opacityModifyRGB = true;
    bool m_rectRotated = false;
    Vec2 m_unflippedOffsetFromCenter;
    Vec2 m_offsetPosition;
    bool m_flippedX = false;
    bool m_flippedY = false;
};

} // namespace engine
