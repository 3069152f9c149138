/*
 * Records where a touch is, was and started; the first call makes all three equal, so the delta
 * starts at zero.
 */
#include "engine/events/Touch.h"

namespace engine {

void Touch::setTouchInfo(int id, const Vec2& location, const Vec2& locationInView) {
    m_id = id;
    if (!m_started) {
        m_started = true;
        m_start = m_previous = location;
        m_viewStart = m_viewPrevious = locationInView;
    } else {
        m_previous = m_location;
        m_viewPrevious = m_viewLocation;
    }
    m_location = location;
    m_viewLocation = locationInView;
}

} // namespace engine
