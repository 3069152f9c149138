#pragma once

#include "engine/base/Vec2.h"

namespace engine {

// One finger on the screen: its id, and where it is, was at the previous event and started, in design
// units (origin bottom-left) and in the view's pixels (origin top-left, y down). A plain value: copies
// keep the state of the moment.
class Touch {
public:
    Touch() = default;
    Touch(int id, const Vec2& location, const Vec2& locationInView) { setTouchInfo(id, location, locationInView); }

    // The first call also sets the start and previous points; later calls move the current to previous.
    void setTouchInfo(int id, const Vec2& location, const Vec2& locationInView);

    int getId() const { return m_id; }
    const Vec2& getLocation() const { return m_location; }
    const Vec2& getPreviousLocation() const { return m_previous; }
    const Vec2& getStartLocation() const { return m_start; }
    // The move since the previous event, in design units.
    Vec2 getDelta() const { return m_location - m_previous; }

    const Vec2& getLocationInView() const { return m_viewLocation; }
    const Vec2& getPreviousLocationInView() const { return m_viewPrevious; }
    const Vec2& getStartLocationInView() const { return m_viewStart; }

private:
    int m_id = 0;
    bool m_started = false;
    Vec2 m_location;
    Vec2 m_previous;
    Vec2 m_start;
    Vec2 m_viewLocation;
    Vec2 m_viewPrevious;
    Vec2 m_viewStart;
};

} // namespace engine
