/*
 * Applies a key frame's two skew angles to the bound node and blends each one separately towards
 * the next frame, so a plain rotation needs both kept equal.
 */
#include "engine/timeline/RotationSkewFrame.h"

#include "engine/scene/Node.h"

namespace engine {

RotationSkewFrame* RotationSkewFrame::create() {
    auto* frame = new RotationSkewFrame();
    frame->autorelease();
    return frame;
}

void RotationSkewFrame::onEnter(Frame*, int) {
    Node* node = getNode();
    if (!node) return;
    node->setRotationSkewX(m_rotationSkewX);
    node->setRotationSkewY(m_rotationSkewY);
}

void RotationSkewFrame::applyTween(const Frame* next, float percent) {
    Node* node = getNode();
    auto* n = dynamic_cast<const RotationSkewFrame*>(next);
    if (!node || !n) return;
    // Angles blend as plain numbers, with no shortest way round: 350 to 10 at 0.5 gives 180, so a
    // full turn can be keyed as 0 to 360.
    node->setRotationSkewX(m_rotationSkewX + (n->m_rotationSkewX - m_rotationSkewX) * percent);
    node->setRotationSkewY(m_rotationSkewY + (n->m_rotationSkewY - m_rotationSkewY) * percent);
}

RotationSkewFrame* RotationSkewFrame::clone() const {
    RotationSkewFrame* copy = create();
    copy->copyFrameProperties(*this);
    copy->m_rotationSkewX = m_rotationSkewX;
    copy->m_rotationSkewY = m_rotationSkewY;
    return copy;
}

} // namespace engine
