/*
 * Gives the bound node the key frame's colour on entry and mixes it with the next frame's colour
 * while tweening.
 */
#include "engine/timeline/ColorFrame.h"

#include "engine/scene/Node.h"

namespace engine {

ColorFrame* ColorFrame::create() {
    auto* frame = new ColorFrame();
    frame->autorelease();
    return frame;
}

void ColorFrame::onEnter(Frame*, int) {
    Node* node = getNode();
    if (!node) return;
    node->setColor(m_color);
}

void ColorFrame::applyTween(const Frame* next, float percent) {
    Node* node = getNode();
    auto* n = dynamic_cast<const ColorFrame*>(next);
    // A next frame of another type fails the cast, which leaves the node's colour as it was.
    if (!node || !n) return;
    // Channels blend separately: red from 100 to 200 at 0.25 gives 125.
    node->setColor(Color3B(blendChannel(m_color.r, n->m_color.r, percent), blendChannel(m_color.g, n->m_color.g, percent),
                           blendChannel(m_color.b, n->m_color.b, percent)));
}

ColorFrame* ColorFrame::clone() const {
    ColorFrame* copy = create();
    copy->copyFrameProperties(*this);
    copy->m_color = m_color;
    return copy;
}

} // namespace engine
