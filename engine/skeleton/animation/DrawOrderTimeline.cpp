/*
 * Sets the skeleton's whole draw order from the key at the current time, as pointers into its slot
 * array. An order cannot be blended, so alpha is ignored and a key holds until the next one.
 * Mixing out restores the setup order under SETUP and otherwise changes nothing.
 */
#include "engine/skeleton/animation/DrawOrderTimeline.h"

#include "engine/skeleton/Skeleton.h"

namespace engine::skeleton {

namespace {
void setupOrder(Skeleton& skeleton) {
    std::vector<Slot>& slots = skeleton.getSlots();
    std::vector<Slot*>& order = skeleton.getDrawOrder();
    for (std::size_t i = 0; i < slots.size() && i < order.size(); ++i) order[i] = &slots[i];
}
} // namespace

DrawOrderTimeline::DrawOrderTimeline(int frameCount)
    : Timeline(Type_e::DRAW_ORDER, frameCount, 1), m_orders(static_cast<std::size_t>(frameCount)) {}

void DrawOrderTimeline::setFrame(int frame, float time, std::vector<int> drawOrder) {
    m_frames[static_cast<std::size_t>(frame)] = time;
    m_orders[static_cast<std::size_t>(frame)] = std::move(drawOrder);
}

void DrawOrderTimeline::apply(Skeleton& skeleton, float, float time, std::vector<const Event*>*, float,
                              Blend_e blend, Direction_e direction) const {
    if (direction == Direction_e::OUT) {
        if (blend == Blend_e::SETUP) setupOrder(skeleton);
        return;
    }
    if (m_frames.empty() || time < getFrameTime(0)) {
        if (blend == Blend_e::SETUP || blend == Blend_e::FIRST) setupOrder(skeleton);
        return;
    }
    const std::vector<int>& keyed = m_orders[static_cast<std::size_t>(frameAt(time))];
    std::vector<Slot>& slots = skeleton.getSlots();
    std::vector<Slot*>& order = skeleton.getDrawOrder();
    // An empty key, which means the setup order, is caught here by its size, as is a key made for
    // another number of slots.
    if (keyed.size() != order.size()) {
        setupOrder(skeleton);
        return;
    }
    // A key of {2, 0, 1} puts slot 2 at position 0; each entry must be a valid slot index.
    for (std::size_t i = 0; i < keyed.size(); ++i) order[i] = &slots[static_cast<std::size_t>(keyed[i])];
}

} // namespace engine::skeleton
