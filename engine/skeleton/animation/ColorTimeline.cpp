/*
 * Poses one slot's colour by interpolating the keys around the current time and mixing the result
 * into the slot by alpha. The slot's colour is both input and output, so what was applied before
 * shows through wherever alpha is below 1.
 */
#include "engine/skeleton/animation/ColorTimeline.h"

#include "engine/skeleton/Skeleton.h"

namespace engine::skeleton {

void ColorTimeline::setFrame(int frame, float time, float r, float g, float b, float a) {
    auto i = static_cast<std::size_t>(frame * m_stride);
    m_frames[i] = time;
    m_frames[i + 1] = r;
    m_frames[i + 2] = g;
    m_frames[i + 3] = b;
    m_frames[i + 4] = a;
}

void ColorTimeline::apply(Skeleton& skeleton, float, float time, std::vector<const Event*>*, float alpha,
                          Blend_e blend, Direction_e) const {
    Slot& slot = skeleton.getSlots()[static_cast<std::size_t>(m_slotIndex)];
    Color4F& color = slot.getColor();
    const Color4F& setup = slot.getData().color;
    auto mixTo = [&](const Color4F& target, float amount) {
        color.r += (target.r - color.r) * amount;
        color.g += (target.g - color.g) * amount;
        color.b += (target.b - color.b) * amount;
        color.a += (target.a - color.a) * amount;
    };
    if (m_frames.empty() || time < getFrameTime(0)) {
        if (blend == Blend_e::SETUP) color = setup;
        else if (blend == Blend_e::FIRST) mixTo(setup, alpha);
        return;
    }
    int frame;
    float percent;
    locate(time, frame, percent);
    Color4F keyed(interpolate(frame, percent, 1), interpolate(frame, percent, 2), interpolate(frame, percent, 3),
                  interpolate(frame, percent, 4));
    // At full alpha the earlier colour has no weight, so the key replaces it under every blend.
    if (alpha == 1.0f) {
        color = keyed;
        return;
    }
    // Starting from setup keeps repeated applies from creeping towards the key: setup red 1, keyed
    // red 0 and alpha 0.25 give 0.75 each time.
    if (blend == Blend_e::SETUP) color = setup;
    mixTo(keyed, alpha);
}

} // namespace engine::skeleton
