#include "engine/timeline/ColorFrame.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

std::uint8_t blendChannel(int from, int to, float percent) {
    float value = std::round(static_cast<float>(from) + static_cast<float>(to - from) * percent);
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f));
}

} // namespace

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
    if (!node || !n) return;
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
