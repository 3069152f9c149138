/*
 * Sets the node's visibility when the key is entered, ignoring the next key and the current frame;
 * without a node, entering it does nothing.
 */
#include "engine/timeline/VisibleFrame.h"

#include "engine/scene/Node.h"

namespace engine {

VisibleFrame* VisibleFrame::create() {
    auto* frame = new VisibleFrame();
    frame->autorelease();
    return frame;
}

void VisibleFrame::onEnter(Frame*, int) {
    Node* node = getNode();
    if (!node) return;
    node->setVisible(m_visible);
}

VisibleFrame* VisibleFrame::clone() const {
    VisibleFrame* copy = create();
    copy->copyFrameProperties(*this);
    copy->m_visible = m_visible;
    return copy;
}

} // namespace engine
