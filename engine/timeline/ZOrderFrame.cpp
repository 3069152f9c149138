/*
 * Sets the node's local z-order when the key is entered, ignoring the next key and the current
 * frame; without a node, entering does nothing.
 */
#include "engine/timeline/ZOrderFrame.h"

#include "engine/scene/Node.h"

namespace engine {

ZOrderFrame* ZOrderFrame::create() {
    auto* frame = new ZOrderFrame();
    frame->autorelease();
    return frame;
}

void ZOrderFrame::onEnter(Frame*, int) {
    Node* node = getNode();
    if (!node) return;
    node->setLocalZOrder(m_zOrder);
}

ZOrderFrame* ZOrderFrame::clone() const {
    ZOrderFrame* copy = create();
    copy->copyFrameProperties(*this);
    copy->m_zOrder = m_zOrder;
    return copy;
}

} // namespace engine
