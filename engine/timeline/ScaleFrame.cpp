/*
 * Scales the bound node by the key frame's x and y factors on entry and blends both towards the
 * next frame's while tweening.
 */
#include "engine/timeline/ScaleFrame.h"

#include "engine/scene/Node.h"

namespace engine {

ScaleFrame* ScaleFrame::create() {
    auto* frame = new ScaleFrame();
    frame->autorelease();
    return frame;
}

void ScaleFrame::onEnter(Frame*, int) {
    Node* node = getNode();
    if (!node) return;
    node->setScale(m_scaleX, m_scaleY);
}

void ScaleFrame::applyTween(const Frame* next, float percent) {
    Node* node = getNode();
    auto* n = dynamic_cast<const ScaleFrame*>(next);
    if (!node || !n) return;
    // The axes share one percent but blend separately: x from 1 to 2 at 0.25 gives 1.25.
    node->setScale(m_scaleX + (n->m_scaleX - m_scaleX) * percent, m_scaleY + (n->m_scaleY - m_scaleY) * percent);
}

ScaleFrame* ScaleFrame::clone() const {
    ScaleFrame* copy = create();
    copy->copyFrameProperties(*this);
    copy->m_scaleX = m_scaleX;
    copy->m_scaleY = m_scaleY;
    return copy;
}

} // namespace engine
