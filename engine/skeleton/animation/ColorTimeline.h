/*
 * Keys one slot's colour in the base class's flat float array, where the inherited curve code
 * eases all four channels by the same fraction.
 */
#pragma once

#include "engine/skeleton/animation/CurveTimeline.h"

namespace engine::skeleton {

// Slot colour keys. Frames: time, r, g, b, a.
class ColorTimeline : public CurveTimeline {
public:
    // The stride of 5 is the time plus four channels, so key 2 starts at index 10.
    ColorTimeline(int frameCount, int slotIndex) : CurveTimeline(Type_e::COLOR, frameCount, 5), m_slotIndex(slotIndex) {}

    int getSlotIndex() const { return m_slotIndex; }
    void setFrame(int frame, float time, float r, float g, float b, float a);

    std::uint64_t getPropertyId() const override { return makeId(m_type, static_cast<std::uint64_t>(m_slotIndex)); }
    void apply(Skeleton& skeleton, float lastTime, float time, std::vector<const Event*>* events, float alpha,
               Blend_e blend, Direction_e direction) const override;

private:
    int m_slotIndex;
};

} // namespace engine::skeleton
