/*
 * Limits drawing to the shape of a stencil node by giving each nesting level one bit of the
 * stencil buffer. The visit itself makes no GL calls: it queues three custom commands around those
 * of the stencil and the children, and they change GL state when the renderer runs them. The first
 * saves the state and prepares the bit, the second turns marking into testing, the third restores
 * what was saved. They share a Saved record picked by slot number. The stencil is not in the child
 * list, so enter and exit events are passed to it by hand.
 */
#include "engine/scene/ClippingNode.h"

#include "engine/base/Log.h"
#include "engine/render/GL.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"

#include <vector>

namespace engine {

ClippingNode* ClippingNode::create() { return create(nullptr); }

ClippingNode* ClippingNode::create(Node* stencil) {
    ClippingNode* node = new ClippingNode();
    if (node->init(stencil)) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool ClippingNode::init() { return init(nullptr); }

bool ClippingNode::init(Node* stencil) {
    if (!Node::init()) return false;
    setStencil(stencil);
    m_alphaThreshold = 1.0f;
    m_inverted = false;
    return true;
}

ClippingNode::~ClippingNode() {
    if (m_stencil && m_running) m_stencil->onExit();
    safeRelease(m_stencil);
    safeRelease(m_alphaTestState);
}

void ClippingNode::setStencil(Node* stencil) {
    // Setting the same node again returns early, so a running stencil is not made to exit and
    // enter.
    if (stencil == m_stencil) return;
    if (m_stencil && m_running) m_stencil->onExit();
    assignRetained(m_stencil, stencil);
    if (m_stencil && m_running) {
        m_stencil->onEnter();
        // A stencil set on a running node catches up with the events it missed, this one only if
        // the node's own transition has finished.
        if (m_transitionFinished) m_stencil->onEnterTransitionDidFinish();
    }
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (m_stencil) m_stencil->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (m_stencil) m_stencil->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart() {
    if (m_stencil) m_stencil->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
    if (m_stencil) m_stencil->onExit();
    Node::onExit();
}

namespace {

// Walks the whole subtree, parent before children; the node passed in counts too if it is a
// Sprite.
void collectSprites(Node* node, std::vector<Sprite*>& out) {
    if (Sprite* sprite = dynamic_cast<Sprite*>(node)) out.push_back(sprite);
    for (Node* child : node->getChildren()) collectSprites(child, out);
}

} // namespace

void ClippingNode::visitStencilWithAlphaTest(Renderer* renderer, std::uint32_t flags) {
    if (!m_alphaTestState) {
        GLProgram* program =
            GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_POSITION_TEXTURE_COLOR_ALPHA_TEST_NO_MVP);
        if (program) {
            m_alphaTestState = GLProgramState::create(program);
            m_alphaTestState->retain();
        }
    }
    // Without the program the stencil is drawn as it is, so the threshold has no effect on the
    // marks.
    if (!m_alphaTestState) {
        m_stencil->visit(renderer, m_modelViewTransform, flags);
        return;
    }
    m_alphaTestState->setUniformFloat(GLProgram::UNIFORM_NAME_ALPHA_TEST_VALUE, m_alphaThreshold);
    // Sprites of the stencil draw with the alpha test for this visit only. The lists are members so
    // that a steady frame allocates nothing; a nested visit of this node uses lists of its own.
    std::vector<Sprite*> sprites;
    std::vector<GLProgramState*> previous;
    sprites.swap(m_stencilSprites);
    previous.swap(m_previousStates);
    sprites.clear();
    previous.clear();
    collectSprites(m_stencil, sprites);
    for (Sprite* sprite : sprites) {
        GLProgramState* state = sprite->getGLProgramState();
        // The retain keeps the old state alive while the sprite holds another one; the loop after
        // the visit releases it.
        safeRetain(state);
        previous.push_back(state);
        sprite->setGLProgramState(m_alphaTestState);
    }
    m_stencil->visit(renderer, m_modelViewTransform, flags);
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        sprites[i]->setGLProgramState(previous[i]);
        safeRelease(previous[i]);
    }
    sprites.swap(m_stencilSprites);
    previous.swap(m_previousStates);
}

void ClippingNode::beforeStencil(std::size_t slot) {
    Saved& saved = m_passes[slot];
    Renderer* renderer = saved.renderer;
    int layer = renderer->getStencilLayer() + 1;
    // The active flag stays false here, so afterStencil and afterVisit leave GL and the layer
    // count alone.
    if (layer >= MAX_LAYERS) {
        Log::error("ClippingNode", "more than %d nested clipping nodes; the inner ones do not clip", MAX_LAYERS);
        return;
    }
    saved.active = true;
    saved.layer = layer;
    saved.stencilOn = glIsEnabled(GL_STENCIL_TEST);
    glGetIntegerv(GL_STENCIL_FUNC, &saved.func);
    glGetIntegerv(GL_STENCIL_REF, &saved.ref);
    glGetIntegerv(GL_STENCIL_VALUE_MASK, &saved.valueMask);
    glGetIntegerv(GL_STENCIL_WRITEMASK, &saved.writeMask);
    glGetIntegerv(GL_STENCIL_FAIL, &saved.fail);
    glGetIntegerv(GL_STENCIL_PASS_DEPTH_FAIL, &saved.depthFail);
    glGetIntegerv(GL_STENCIL_PASS_DEPTH_PASS, &saved.depthPass);
    glGetBooleanv(GL_COLOR_WRITEMASK, saved.colorMask);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &saved.depthMask);
    renderer->setStencilLayer(layer);

    // Layer 2, for example, has bit 1 << 2 = 4. The write mask confines both the clear and the
    // marks to it, so the bits of outer layers survive.
    GLuint bit = 1u << layer;
    glEnable(GL_STENCIL_TEST);
    glStencilMask(bit);
    // This layer's bit: 1 where the children may draw. The stencil shape sets it, or clears it.
    glClearStencil(saved.inverted ? 0xFF : 0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
    // GL_ALWAYS with GL_REPLACE for all three outcomes marks a stencil fragment even if the depth
    // test rejects it. When inverted, the bit is cleared to 1 and the shape writes 0.
    glStencilFunc(GL_ALWAYS, saved.inverted ? 0 : static_cast<GLint>(bit), bit);
    glStencilOp(GL_REPLACE, GL_REPLACE, GL_REPLACE);
}

void ClippingNode::afterStencil(std::size_t slot) {
    const Saved& saved = m_passes[slot];
    if (!saved.active) return;
    glColorMask(saved.colorMask[0], saved.colorMask[1], saved.colorMask[2], saved.colorMask[3]);
    glDepthMask(saved.depthMask);
    // Every layer up to this one must have its bit set.
    GLuint bits = (1u << (saved.layer + 1)) - 1u;
    // For layer 2, bits is (1 << 3) - 1 = 7: a child's pixel passes only where bits 0, 1 and 2 are
    // all set, which intersects the three areas. Write mask 0 keeps the children from changing the
    // marks.
    glStencilMask(0);
    glStencilFunc(GL_EQUAL, static_cast<GLint>(bits), bits);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void ClippingNode::afterVisit(std::size_t slot) {
    const Saved& saved = m_passes[slot];
    if (!saved.active) return;
    glStencilFunc(static_cast<GLenum>(saved.func), saved.ref, static_cast<GLuint>(saved.valueMask));
    glStencilMask(static_cast<GLuint>(saved.writeMask));
    glStencilOp(static_cast<GLenum>(saved.fail), static_cast<GLenum>(saved.depthFail),
                static_cast<GLenum>(saved.depthPass));
    if (!saved.stencilOn) glDisable(GL_STENCIL_TEST);
    // Gives the layer back, so that a sibling clipping node drawn later can use the same bit.
    saved.renderer->setStencilLayer(saved.layer - 1);
}

void ClippingNode::visit(Renderer* renderer, const Mat4& parentTransform, std::uint32_t parentFlags) {
    if (!m_visible) return;
    if (!renderer || !m_stencil || !m_stencil->isVisible()) {
        // Without a stencil there is nothing to clip by: inverted shows everything, plain shows nothing.
        if (!m_inverted && renderer) {
            processParentFlags(parentTransform, parentFlags);
            return;
        }
        Node::visit(renderer, parentTransform, parentFlags);
        return;
    }
    std::uint32_t flags = processParentFlags(parentTransform, parentFlags);
    renderer->pushMatrix(Renderer::MatrixStack_e::MODELVIEW);
    renderer->loadMatrix(Renderer::MatrixStack_e::MODELVIEW, m_modelViewTransform);

    // Passes queued before the renderer last emptied its queues are done: their slots are free.
    if (m_passEpoch != renderer->getQueueEpoch()) {
        m_passEpoch = renderer->getQueueEpoch();
        m_passCount = 0;
    }
    // Two visits in one epoch take slots 0 and 1. The callbacks capture the number and not a
    // pointer, since the resize may move the records.
    const std::size_t slot = m_passCount++;
    if (m_passes.size() < m_passCount) m_passes.resize(m_passCount);
    // Resetting clears an active flag left by an earlier pass. The inverted setting is copied
    // below, so a later setInverted does not affect a pass already queued.
    m_passes[slot] = Saved{};
    m_passes[slot].renderer = renderer;
    m_passes[slot].inverted = m_inverted;
    // Small captures: the callbacks are stored without allocating.
    m_beforeStencil.init(m_globalZOrder, [this, slot] { beforeStencil(slot); });
    renderer->addCommand(&m_beforeStencil);

    if (m_alphaThreshold < 1.0f) {
        visitStencilWithAlphaTest(renderer, flags);
    } else {
        m_stencil->visit(renderer, m_modelViewTransform, flags);
    }

    m_afterStencil.init(m_globalZOrder, [this, slot] { afterStencil(slot); });
    renderer->addCommand(&m_afterStencil);

    sortAllChildren();
    std::size_t i = 0;
    const std::size_t n = m_children.size();
    // Children with a negative local z order are visited before the node's own draw, the rest
    // after it; this relies on the sort above.
    for (; i < n && m_children[i]->getLocalZOrder() < 0; ++i) m_children[i]->visit(renderer, m_modelViewTransform, flags);
    draw(renderer, m_modelViewTransform, flags);
    for (; i < n; ++i) m_children[i]->visit(renderer, m_modelViewTransform, flags);

    m_afterVisit.init(m_globalZOrder, [this, slot] { afterVisit(slot); });
    renderer->addCommand(&m_afterVisit);
    renderer->popMatrix(Renderer::MatrixStack_e::MODELVIEW);
}

} // namespace engine
