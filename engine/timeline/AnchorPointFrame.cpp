/*
 * Sets the bound node's anchor point on entry and, between two key frames, moves it in a straight
 * line from this frame's value to the next one's.
 */
#include "engine/timeline/AnchorPointFrame.h"

#include "engine/scene/Node.h"

namespace engine {

AnchorPointFrame* AnchorPointFrame::create() {
    auto* frame = new AnchorPointFrame();
    frame->autorelease();
    return frame;
}

void AnchorPointFrame::onEnter(Frame*, int) {
    Node* node = getNode();
    if (!node) return;
    node->setAnchorPoint(m_anchorPoint);
}

void AnchorPointFrame::applyTween(const Frame* next, float percent) {
    Node* node = getNode();
    auto* n = dynamic_cast<const AnchorPointFrame*>(next);
    if (!node || !n) return;
    // Not clamped: with an eased percent of 1.1, a blend from 0 to 1 reaches 1.1.
    node->setAnchorPoint(m_anchorPoint + (n->m_anchorPoint - m_anchorPoint) * percent);
}

AnchorPointFrame* AnchorPointFrame::clone() const {
    AnchorPointFrame* copy = create();
    copy->copyFrameProperties(*this);
    copy->m_anchorPoint = m_anchorPoint;
    return copy;
}

} // namespace engine
