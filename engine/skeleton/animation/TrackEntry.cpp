/*
 * Maps an entry's track time to the animation time to show: a looping entry wraps within its
 * played range, any other is clamped to it.
 */
#include "engine/skeleton/animation/TrackEntry.h"

#include "engine/skeleton/animation/Animation.h"

#include <algorithm>
#include <cmath>

namespace engine::skeleton {

const std::string& TrackEntry::getAnimationName() const {
    // Static, because the method returns a reference that must outlive the call.
    static const std::string kNone;
    return m_animation ? m_animation->getName() : kNone;
}

float TrackEntry::getAnimationTime() const {
    if (m_loop) {
        float duration = m_animationEnd - m_animationStart;
        // An empty range would make fmod divide by zero.
        if (duration <= 0) return m_animationStart;
        float t = std::fmod(m_trackTime, duration);
        // fmod keeps the sign of the track time: -0.5 with duration 2 stays -0.5 and becomes 1.5
        // here.
        if (t < 0) t += duration;
        return t + m_animationStart;
    }
    // std::clamp needs its upper bound not below the lower one, hence the max when the end
    // precedes the start.
    return std::clamp(m_trackTime + m_animationStart, m_animationStart, std::max(m_animationStart, m_animationEnd));
}

} // namespace engine::skeleton
