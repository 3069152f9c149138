#pragma once

#include "engine/skeleton/animation/Timeline.h"

#include <vector>

namespace engine::skeleton {

// Keys of the whole draw order: for each key the slot index drawn at each position (empty: the setup
// order). Frames: time.
class DrawOrderTimeline : public Timeline {
public:
    explicit DrawOrderTimeline(int frameCount);

    void setFrame(int frame, float time, std::vector<int> drawOrder);
    const std::vector<int>& getDrawOrder(int frame) const { return m_orders[static_cast<std::size_t>(frame)]; }

    std::uint64_t getPropertyId() const override { return makeId(m_type, 0); }
    void apply(Skeleton& skeleton, float lastTime, float time, std::vector<const Event*>* events, float alpha,
               Blend_e blend, Direction_e direction) const override;

private:
    std::vector<std::vector<int>> m_orders;
};

} // namespace engine::skeleton
