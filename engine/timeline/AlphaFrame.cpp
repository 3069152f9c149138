/*
 * Puts a key frame's opacity on the timeline's node, whole on entry and blended towards the next
 * frame while tweening; with no node bound, both do nothing.
 */
#include "engine/timeline/AlphaFrame.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <cstdint>

namespace engine {

AlphaFrame* AlphaFrame::create() {
    auto* frame = new AlphaFrame();
    frame->autorelease();
    return frame;
}

void AlphaFrame::onEnter(Frame*, int) {
    Node* node = getNode();
    if (!node) return;
    // Clamped before the narrowing cast, because a stored 300 would otherwise wrap to 44.
    node->setOpacity(static_cast<std::uint8_t>(std::clamp(m_alpha, 0, 255)));
}

void AlphaFrame::applyTween(const Frame* next, float percent) {
    Node* node = getNode();
    auto* n = dynamic_cast<const AlphaFrame*>(next);
    if (!node || !n) return;
    node->setOpacity(blendChannel(m_alpha, n->m_alpha, percent));
}

AlphaFrame* AlphaFrame::clone() const {
    AlphaFrame* copy = create();
    copy->copyFrameProperties(*this);
    copy->m_alpha = m_alpha;
    return copy;
}

} // namespace engine
