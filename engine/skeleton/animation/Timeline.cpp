/*
 * Allocates zeroed flat key storage and finds the frame in effect at a time by binary search,
 * which needs the frame times in ascending order.
 */
#include "engine/skeleton/animation/Timeline.h"

namespace engine::skeleton {

Timeline::Timeline(Type_e type, int frameCount, int stride)
    : m_type(type), m_stride(stride), m_frames(static_cast<std::size_t>(frameCount) * stride, 0.0f) {}

int Timeline::frameAt(float time) const {
    int lo = 0, hi = getFrameCount() - 1;
    if (hi <= 0) return 0;
    while (lo < hi) {
        // Rounding up lets lo = mid advance when hi is lo + 1; rounding down would loop forever.
        int mid = (lo + hi + 1) / 2;
        if (getFrameTime(mid) <= time) lo = mid;
        else hi = mid - 1;
    }
    return lo;
}

} // namespace engine::skeleton
