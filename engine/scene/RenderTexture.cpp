/*
 * Draws nodes into a texture by bracketing their commands in the renderer's queue: begin opens a
 * group, sets the matrices and queues the switch to the frame buffer, and end queues the switch
 * back and closes the group. The target changes when the queue runs, not when begin or end is
 * called. Values for the begin and clear callbacks sit in a store shared by all render textures
 * and are found by index. Reading pixels goes straight to GL, so it sees only passes that have
 * already run. With auto-draw on, visit sends the children through the same begin and end.
 */
#include "engine/scene/RenderTexture.h"

#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/GLContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"

#include <cstdint>
#include <vector>

namespace engine {

namespace {

const char* TAG = "RenderTexture";

// The values of the begin and clear commands queued for the renderer's current frame. A callback
// holds the renderer and an index here: small enough for std::function to keep without allocating,
// and no pointer to the node, which may be gone when the queue runs.
struct PendingPass {
    GLuint frameBuffer = 0;
    float width = 0, height = 0;
    GLbitfield clearFlags = 0;
    Color4F clearColour;
    float clearDepth = 1.0f;
    int clearStencil = 0;
};

struct PendingPasses {
    std::vector<PendingPass> passes;
    const Renderer* renderer = nullptr;
    std::uint64_t epoch = 0;
};

PendingPasses& pendingPasses() {
    static PendingPasses s_pending;
    return s_pending;
}

// A new slot; what was queued for an earlier frame of the renderer has run or was dropped.
std::uint32_t addPendingPass(const Renderer* renderer, const PendingPass& pass) {
    PendingPasses& pending = pendingPasses();
    // An index holds only for the renderer and epoch it was given in. Two textures that each queue
    // a begin and a clear get 0 to 3; the first slot after the epoch changes is 0 again.
    if (pending.renderer != renderer || pending.epoch != renderer->getQueueEpoch()) {
        pending.passes.clear();
        pending.renderer = renderer;
        pending.epoch = renderer->getQueueEpoch();
    }
    pending.passes.push_back(pass);
    return static_cast<std::uint32_t>(pending.passes.size() - 1);
}

const PendingPass* pendingPass(std::uint32_t index) {
    const PendingPasses& pending = pendingPasses();
    // The pointer lasts only until another slot is added, since the vector may move its storage.
    // Callbacks therefore look it up when they run, and do nothing on null.
    return index < pending.passes.size() ? &pending.passes[index] : nullptr;
}

} // namespace

RenderTexture* RenderTexture::create(int width, int height, Image::PixelFormat_e format, GLuint depthStencilFormat) {
    RenderTexture* rt = new RenderTexture();
    if (rt->initWithWidthAndHeight(width, height, format, depthStencilFormat)) {
        rt->autorelease();
        return rt;
    }
    delete rt;
    return nullptr;
}

bool RenderTexture::initWithWidthAndHeight(int width, int height, Image::PixelFormat_e format,
                                           GLuint depthStencilFormat) {
    if (!Node::init()) return false;
    if (width <= 0 || height <= 0) {
        Log::error(TAG, "invalid size %dx%d", width, height);
        return false;
    }
    Texture2D* texture = new Texture2D();
    if (!texture->initWithData(nullptr, format, width, height, true)) {
        texture->release();
        return false;
    }
    // Another target may be bound at this point, so its name is kept and bound again below, on
    // success and on failure.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &m_frameBuffer);
    m_contextId = GLContext::getCurrentId();
    glBindFramebuffer(GL_FRAMEBUFFER, m_frameBuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture->getName(), 0);
    if (depthStencilFormat) {
        glGenRenderbuffers(1, &m_depthStencil);
        glBindRenderbuffer(GL_RENDERBUFFER, m_depthStencil);
        glRenderbufferStorage(GL_RENDERBUFFER, depthStencilFormat, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depthStencil);
        // Only this packed format carries stencil bits, so the same renderbuffer is attached a
        // second time. Other formats are attached as depth alone.
        if (depthStencilFormat == GL_DEPTH24_STENCIL8_OES)
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_depthStencil);
    }
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE) {
        // Starts transparent whatever the driver leaves in new storage.
        GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
        // The scissor test also limits glClear, so it is off while the whole texture is cleared,
        // then put back as it was.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 0);
        glClearDepthf(1.0f);
        glClearStencil(0);
        glClear(GL_COLOR_BUFFER_BIT | (depthStencilFormat ? GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : 0));
        if (scissor) glEnable(GL_SCISSOR_TEST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::error(TAG, "frame buffer of %dx%d is incomplete (0x%x)", width, height, status);
        // Only the local texture is released here. The GL names are already in the members, and
        // the destructor deletes them.
        texture->release();
        return false;
    }
    // The member takes its own reference, after which the one from new is given up.
    assignRetained(m_texture, texture);
    texture->release();
    m_pixelsWide = width;
    m_pixelsHigh = height;
    Sprite* sprite = Sprite::createWithTexture(m_texture);
    sprite->setFlippedY(true);
    setSprite(sprite);
    return true;
}

RenderTexture::~RenderTexture() {
    // The sprite is not in the child list, so a node destroyed while running has to send it onExit
    // itself, before releasing it.
    if (m_sprite && m_running) m_sprite->onExit();
    safeRelease(m_sprite);
    safeRelease(m_texture);
    // Names of another context are not deleted here; those of a context that is gone went with it.
    if (m_contextId == GLContext::getCurrentId()) {
        if (m_depthStencil) glDeleteRenderbuffers(1, &m_depthStencil);
        if (m_frameBuffer) glDeleteFramebuffers(1, &m_frameBuffer);
    }
}

void RenderTexture::setSprite(Sprite* sprite) {
    if (sprite == m_sprite) return;
    // The old sprite leaves before its reference is dropped, and the new one enters only if the
    // node is running. Null is accepted and leaves nothing to show.
    if (m_sprite && m_running) m_sprite->onExit();
    assignRetained(m_sprite, sprite);
    if (m_sprite) {
        // The texture's colours are taken as already multiplied by alpha, so the sprite's opacity
        // has to scale its colour channels as well.
        m_sprite->setBlendFunc(BlendFunc::ALPHA_PREMULTIPLIED);
        m_sprite->setOpacityModifyRGB(true);
        if (m_running) m_sprite->onEnter();
    }
}

// The frame buffer keeps its name, so passes already queued still reach it. The size is read again
// because begin builds its projection from it.
void RenderTexture::textureChanged() {
    if (!m_texture || !m_frameBuffer) return;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, m_frameBuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture->getName(), 0);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    m_pixelsWide = m_texture->getPixelsWide();
    m_pixelsHigh = m_texture->getPixelsHigh();
    // A sprite that shows some other texture keeps its own rectangle.
    if (m_sprite && m_sprite->getTexture() == m_texture)
        m_sprite->setTextureRect(Rect(0, 0, static_cast<float>(m_pixelsWide), static_cast<float>(m_pixelsHigh)));
}

void RenderTexture::begin() {
    Renderer* renderer = Director::getInstance()->getRenderer();
    if (!renderer) {
        Log::error(TAG, "begin without a renderer");
        return;
    }
    // The flag pairs the pushes below with the pops in end, so a refused begin must leave the
    // group and matrix stacks untouched.
    if (m_begun) {
        Log::warn(TAG, "begin while begun");
        return;
    }
    m_begun = true;
    m_groupCommand.init(m_globalZOrder);
    // The group command is added before the group is pushed, so it lands in the enclosing queue;
    // what follows goes into the group's own queue.
    renderer->addCommand(&m_groupCommand);
    renderer->pushGroup(m_groupCommand.getRenderQueueID());
    float w = static_cast<float>(m_pixelsWide), h = static_cast<float>(m_pixelsHigh);
    // The matrices change now, because nodes use them while being visited, whereas the frame
    // buffer changes only when the queue runs. In a 256 × 128 texture the point (256, 128) is the
    // top right corner.
    renderer->pushMatrix(Renderer::MatrixStack_e::PROJECTION);
    renderer->loadMatrix(Renderer::MatrixStack_e::PROJECTION, Mat4::orthographic(0, w, 0, h, -1024, 1024));
    renderer->pushMatrix(Renderer::MatrixStack_e::MODELVIEW);
    renderer->loadIdentityMatrix(Renderer::MatrixStack_e::MODELVIEW);
    // Values, not this: the queue may run after the node is gone.
    PendingPass pass;
    pass.frameBuffer = m_frameBuffer;
    pass.width = w;
    pass.height = h;
    const std::uint32_t index = addPendingPass(renderer, pass);
    m_beginCommand.init(m_globalZOrder, [renderer, index] {
        const PendingPass* p = pendingPass(index);
        if (p) renderer->pushRenderTarget(p->frameBuffer, Rect(0, 0, p->width, p->height), Vec2::ZERO, Vec2(1, 1));
    });
    renderer->addCommand(&m_beginCommand);
}

void RenderTexture::addClear(GLbitfield flags, const Color4F& colour, float depth, int stencil) {
    Renderer* renderer = Director::getInstance()->getRenderer();
    // Without an open pass the clear would hit whatever target is bound when the queue runs.
    if (!renderer || !m_begun || !flags) return;
    PendingPass pass;
    pass.clearFlags = flags;
    pass.clearColour = colour;
    pass.clearDepth = depth;
    pass.clearStencil = stencil;
    const std::uint32_t index = addPendingPass(renderer, pass);
    m_clearCommand.init(m_globalZOrder, [index] {
        const PendingPass* p = pendingPass(index);
        if (!p) return;
        // glClear obeys the write masks, so a mask left by an earlier draw would keep old contents
        // in place.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        glStencilMask(0xFF);
        glClearColor(p->clearColour.r, p->clearColour.g, p->clearColour.b, p->clearColour.a);
        glClearDepthf(p->clearDepth);
        glClearStencil(p->clearStencil);
        glClear(p->clearFlags);
    });
    renderer->addCommand(&m_clearCommand);
}

// If a pass is already open, begin only warns, and the clear is then added to that open pass.
void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    addClear(GL_COLOR_BUFFER_BIT, Color4F(r, g, b, a), 1.0f, 0);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a, float depth) {
    begin();
    // Without a depth buffer the depth value is ignored and only the colour is cleared.
    addClear(GL_COLOR_BUFFER_BIT | (m_depthStencil ? GL_DEPTH_BUFFER_BIT : 0), Color4F(r, g, b, a), depth, 0);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a, float depth, int stencil) {
    begin();
    addClear(GL_COLOR_BUFFER_BIT | (m_depthStencil ? GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : 0),
             Color4F(r, g, b, a), depth, stencil);
}

void RenderTexture::end() {
    Renderer* renderer = Director::getInstance()->getRenderer();
    if (!renderer || !m_begun) return;
    m_begun = false;
    // Queued while the group is still open, so it follows the pass's drawing. The callback
    // captures the renderer alone and does not depend on this node being alive.
    m_endCommand.init(m_globalZOrder, [renderer] { renderer->popRenderTarget(); });
    renderer->addCommand(&m_endCommand);
    // Undone in the reverse order of begin: model-view, projection, then the group.
    renderer->popMatrix(Renderer::MatrixStack_e::MODELVIEW);
    renderer->popMatrix(Renderer::MatrixStack_e::PROJECTION);
    renderer->popGroup();
    // This runs the renderer's queue, not just this group. It comes last, once the stacks are
    // balanced and the flag is reset.
    if (m_immediate) renderer->render();
}

void RenderTexture::clear(float r, float g, float b, float a) {
    beginWithClear(r, g, b, a);
    end();
}

void RenderTexture::clearDepth(float depth) {
    begin();
    // The flags select the depth buffer alone, so the colour and stencil values passed here have
    // no effect.
    addClear(GL_DEPTH_BUFFER_BIT, m_clearColor, depth, 0);
    end();
}

void RenderTexture::clearStencil(int stencil) {
    begin();
    addClear(GL_STENCIL_BUFFER_BIT, m_clearColor, 1.0f, stencil);
    end();
}

bool RenderTexture::readIntoImage(Image* image, bool flipImage) const {
    if (!image || !m_frameBuffer) return false;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    // Pixels are read from the bound frame buffer, so this one is bound for the read and the
    // previous one restored whether or not it succeeds.
    glBindFramebuffer(GL_FRAMEBUFFER, m_frameBuffer);
    bool ok = FrameCapture::readPixelsInto(image, 0, 0, m_pixelsWide, m_pixelsHigh, flipImage);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return ok;
}

Image* RenderTexture::newImage(bool flipImage) const {
    Image* image = new Image();
    if (!readIntoImage(image, flipImage)) {
        image->release();
        return nullptr;
    }
    return image;
}

bool RenderTexture::saveToFile(const std::string& fileName, bool isRGBA) const {
    std::string path = FileUtils::isAbsolutePath(fileName) ? fileName : FileUtils::getInstance()->getWritablePath() + fileName;
    Image* image = newImage(true);
    if (!image) return false;
    // The image's flag has the opposite sense, so isRGBA true is passed on as false.
    bool ok = image->saveToFile(path, !isRGBA);
    image->release();
    return ok;
}

void RenderTexture::visit(Renderer* renderer, const Mat4& parentTransform, std::uint32_t parentFlags) {
    if (!m_visible) return;
    std::uint32_t flags = processParentFlags(parentTransform, parentFlags);
    // The sprite is visited before the pass is opened, so it goes to the current target and not
    // into its own texture.
    if (m_sprite) m_sprite->visit(renderer, m_modelViewTransform, flags);
    // Node::visit is not called, so with auto-draw off the children are not visited at all.
    if (!m_autoDraw || !renderer) return;
    begin();
    if (m_clearFlags) addClear(m_clearFlags, m_clearColor, m_clearDepth, m_clearStencil);
    sortAllChildren();
    // After begin the top is the identity, so children are placed from the texture's lower left
    // corner, not from this node's position. The dirty flag tells them that their parent transform
    // has changed.
    const Mat4& top = renderer->getMatrix(Renderer::MatrixStack_e::MODELVIEW);
    for (Node* child : m_children) child->visit(renderer, top, FLAGS_TRANSFORM_DIRTY);
    end();
}

void RenderTexture::onEnter() {
    Node::onEnter();
    // The sprite is not a child, so enter and exit are passed on by hand: it enters after the node
    // and leaves before it.
    if (m_sprite) m_sprite->onEnter();
}

void RenderTexture::onExit() {
    if (m_sprite) m_sprite->onExit();
    Node::onExit();
}

} // namespace engine
