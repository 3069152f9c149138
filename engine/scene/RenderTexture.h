#pragma once

#include "engine/image/Image.h"
#include "engine/render/CustomCommand.h"
#include "engine/render/GL.h"
#include "engine/render/GroupCommand.h"
#include "engine/scene/Node.h"

#include <cstdint>
#include <string>

namespace engine {

class Sprite;
class Texture2D;

// A texture to draw into. Between begin() and end(), nodes visited (node->visit(), or visit with the
// renderer's model-view top as parent) draw into it with their own transform and an orthographic
// projection over the texture (in points, one point per pixel). Its commands form a group of the
// renderer's queue, run in their place by Renderer::render(); in immediate mode end() runs the
// queue at once.
//
// As a node it shows its sprite: the texture, flipped in y (GL rows run upwards), centred on the
// node's origin (the node's content size stays zero). With auto-draw on, its children are drawn
// into the texture on each visit instead of onto the screen.
class RenderTexture : public Node {
public:
    // GL_DEPTH24_STENCIL8_OES as the depth-stencil format adds depth 24 and stencil 8; 0 adds none.
    static RenderTexture* create(int width, int height,
                                 Image::PixelFormat_e format = Image::PixelFormat_e::RGBA8888,
                                 GLuint depthStencilFormat = 0);
    virtual bool initWithWidthAndHeight(int width, int height, Image::PixelFormat_e format, GLuint depthStencilFormat);
    ~RenderTexture() override;

    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void beginWithClear(float r, float g, float b, float a, float depth);
    void beginWithClear(float r, float g, float b, float a, float depth, int stencil);
    void end();
    bool isBegun() const { return m_begun; }
    // Each of these is a begin, a clear and an end.
    void clear(float r, float g, float b, float a);
    void clearDepth(float depth);
    void clearStencil(int stencil);

    // end() executes the renderer's queue at once.
    void setImmediate(bool immediate) { m_immediate = immediate; }
    bool isImmediate() const { return m_immediate; }

    // Reads what has been drawn (the queue must have been executed). flipImage true gives an upright
    // picture (row 0 at the top); false keeps GL's rows, bottom first. The caller releases the image.
    Image* newImage(bool flipImage = true) const;
    bool readIntoImage(Image* image, bool flipImage = true) const;
    // PNG (with alpha unless isRGBA is false) or JPEG by extension; a relative name goes into the
    // writable folder. Synchronous.
    bool saveToFile(const std::string& fileName, bool isRGBA = true) const;

    Sprite* getSprite() const { return m_sprite; }
    void setSprite(Sprite* sprite);
    Texture2D* getTexture() const { return m_texture; }
    int getPixelsWide() const { return m_pixelsWide; }
    int getPixelsHigh() const { return m_pixelsHigh; }
    // After the texture's storage was replaced (a new size through Texture2D::updateWithImage), attaches it again.
    void textureChanged();

    void setAutoDraw(bool autoDraw) { m_autoDraw = autoDraw; }
    bool isAutoDraw() const { return m_autoDraw; }
    // What auto-draw clears first (GL_COLOR_BUFFER_BIT and so on), and with what.
    void setClearFlags(GLbitfield flags) { m_clearFlags = flags; }
    GLbitfield getClearFlags() const { return m_clearFlags; }
    void setClearColor(const Color4F& color) { m_clearColor = color; }
    const Color4F& getClearColor() const { return m_clearColor; }
    void setClearDepth(float depth) { m_clearDepth = depth; }
    void setClearStencil(int stencil) { m_clearStencil = stencil; }

    using Node::visit;
    void visit(Renderer* renderer, const Mat4& parentTransform, std::uint32_t parentFlags) override;
    void onEnter() override;
    void onExit() override;

protected:
    RenderTexture() = default;
    void addClear(GLbitfield flags, const Color4F& colour, float depth, int stencil);

    GLuint m_frameBuffer = 0;
    GLuint m_depthStencil = 0;
    // The context the frame buffer belongs to.
    std::uint64_t m_contextId = 0;
    Texture2D* m_texture = nullptr;
    Sprite* m_sprite = nullptr;
    int m_pixelsWide = 0;
    int m_pixelsHigh = 0;
    bool m_begun = false;
    bool m_immediate = false;
    bool m_autoDraw = false;
    GLbitfield m_clearFlags = 0;
    Color4F m_clearColor{0, 0, 0, 0};
    float m_clearDepth = 1.0f;
    int m_clearStencil = 0;
    GroupCommand m_groupCommand;
    CustomCommand m_beginCommand;
    CustomCommand m_clearCommand;
    CustomCommand m_endCommand;
};

} // namespace engine
