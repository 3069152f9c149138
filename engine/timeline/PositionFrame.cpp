/*
 * Places the bound node at the key frame's position on entry and moves it in a straight line
 * towards the next frame's position while tweening.
 */
#include "engine/timeline/PositionFrame.h"

#include "engine/scene/Node.h"

namespace engine {

PositionFrame* PositionFrame::create() {
    auto* frame = new PositionFrame();
    frame->autorelease();
    return frame;
}

void PositionFrame::onEnter(Frame*, int) {
    Node* node = getNode();
    if (!node) return;
    node->setPosition(m_position);
}

void PositionFrame::applyTween(const Frame* next, float percent) {
    Node* node = getNode();
    auto* n = dynamic_cast<const PositionFrame*>(next);
    if (!node || !n) return;
    // The percent may pass 1 on an overshooting curve, which carries the node beyond the next
    // position.
    node->setPosition(m_position + (n->m_position - m_position) * percent);
}

PositionFrame* PositionFrame::clone() const {
    PositionFrame* copy = create();
    copy->copyFrameProperties(*this);
    copy->m_position = m_position;
    return copy;
}

} // namespace engine
