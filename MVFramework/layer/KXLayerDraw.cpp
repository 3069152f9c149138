#include "MVFramework/layer/KXLayer.h"

#include "MVFramework/utils/KXUtils.h"
#include "engine/render/GL.h"
#include "engine/render/Renderer.h"

namespace {

// The scissor box in force, in frame-buffer pixels.
engine::Rect currentScissorBox() {
    GLint box[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_SCISSOR_BOX, box);
    return {static_cast<float>(box[0]), static_cast<float>(box[1]), static_cast<float>(box[2]), static_cast<float>(box[3])};
}

} // namespace

void KXLayer::visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, std::uint32_t parentFlags) {
    if (!m_clipEnabled || !renderer || !m_visible) {
        visitWithProtectedNode(renderer, parentTransform, parentFlags);
        return;
    }
    // The clip area through the transform of this very visit: on screen that is world space, in a capture
    // the picture's own space, wherever the layer was drawn before.
    const engine::Mat4 clipTransform = m_clipAreaInParent ? parentTransform : parentTransform * getNodeToParentTransform();
    const engine::Rect clip = clipTransform.toAffine().applyToRect(m_clipArea);
    m_beforeVisitCommand.init(m_globalZOrder, [this, renderer, clip] { beginClip(renderer, clip); });
    renderer->addCommand(&m_beforeVisitCommand);
    visitWithProtectedNode(renderer, parentTransform, parentFlags);
    m_afterVisitCommand.init(m_globalZOrder, [this, renderer] { endClip(renderer); });
    renderer->addCommand(&m_afterVisitCommand);
}

void KXLayer::beginClip(engine::Renderer* renderer, const engine::Rect& clip) {
    m_scissorWasOn = renderer->isScissorEnabled();
    if (m_scissorWasOn) m_previousScissorBox = currentScissorBox();
    // Intersects with the clip in force, in the pixels of the render target in force.
    renderer->pushScissor(clip);
    if (KXUtils::isCaptureScreen()) return;
    m_scissorRect = currentScissorBox();
    if (m_scissorRect.size.width <= 0 || m_scissorRect.size.height <= 0) m_scissorRect = engine::Rect::ZERO;
}

void KXLayer::endClip(engine::Renderer* renderer) { renderer->popScissor(); }
