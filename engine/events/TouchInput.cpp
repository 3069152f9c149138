/*
 * Turns the host's points into Touch objects and sends those of one call as a single event.
 * m_touches owns the touches that are down, m_current lists the same ones in the order they began,
 * and m_retired holds finished ones while a dispatch runs. Moves, ends and cancels share update,
 * which changes the lists first and dispatches last, so a listener that calls back in finds them
 * consistent.
 */
#include "engine/events/TouchInput.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventTouch.h"
#include "engine/events/Touch.h"
#include "engine/platform/Director.h"

#include <algorithm>

namespace engine {

TouchInput* TouchInput::s_instance = nullptr;

TouchInput* TouchInput::getInstance() {
    if (!s_instance) s_instance = new TouchInput();
    return s_instance;
}

void TouchInput::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

// Defined here, where Touch is a complete type, as the unique_ptr members need to delete it.
TouchInput::~TouchInput() = default;

Touch* TouchInput::findTouch(int id) const {
    for (Touch* t : m_current)
        if (t->getId() == id) return t;
    return nullptr;
}

void TouchInput::locate(const Point& point, Space_e space, Vec2& design, Vec2& pixels) const {
    const DesignResolution& resolution = Director::getInstance()->getDesignResolution();
    if (space == Space_e::FRAME_PIXELS) {
        pixels = point.position;
        design = resolution.frameToDesign(point.position);
    } else {
        design = point.position;
        pixels = resolution.designToFrame(point.position);
    }
}

void TouchInput::dispatch(EventTouch::EventCode_e code, std::vector<Touch*> touches) {
    if (touches.empty()) return;
    EventTouch event(code, std::move(touches));
    // A listener may feed touches from inside a dispatch. The inner call then raises the count to
    // 2 and leaves it at 1, so m_retired is kept while the outer event still points into it.
    ++m_dispatching;
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
    if (--m_dispatching == 0) m_retired.clear();
}

void TouchInput::touchesBegan(const std::vector<Point>& points, Space_e space) {
    std::vector<Touch*> began;
    for (const Point& p : points) {
        // Also drops an id repeated within points, since the first one is already in m_current.
        if (findTouch(p.id)) continue;
        Vec2 design, pixels;
        locate(p, space, design, pixels);
        m_touches.push_back(std::make_unique<Touch>(p.id, design, pixels));
        m_current.push_back(m_touches.back().get());
        began.push_back(m_touches.back().get());
    }
    dispatch(EventTouch::EventCode_e::BEGAN, std::move(began));
}

void TouchInput::touchesMoved(const std::vector<Point>& points, Space_e space) {
    update(points, space, Phase_e::MOVED);
}

void TouchInput::touchesEnded(const std::vector<Point>& points, Space_e space) {
    update(points, space, Phase_e::ENDED);
}

void TouchInput::touchesCancelled(const std::vector<Point>& points, Space_e space) {
    update(points, space, Phase_e::CANCELLED);
}

void TouchInput::update(const std::vector<Point>& points, Space_e space, Phase_e phase) {
    std::vector<Touch*> touches;
    for (const Point& p : points) {
        Touch* touch = findTouch(p.id);
        // A repeated id counts once, with its first point; a second entry would make the erase
        // below look for a touch that has already left the list.
        if (!touch || std::find(touches.begin(), touches.end(), touch) != touches.end()) continue;
        Vec2 design, pixels;
        locate(p, space, design, pixels);
        touch->setTouchInfo(p.id, design, pixels);
        touches.push_back(touch);
    }
    if (touches.empty()) return;
    EventTouch::EventCode_e code = EventTouch::EventCode_e::MOVED;
    if (phase != Phase_e::MOVED) {
        code = phase == Phase_e::ENDED ? EventTouch::EventCode_e::ENDED : EventTouch::EventCode_e::CANCELLED;
        for (Touch* touch : touches) {
            m_current.erase(std::find(m_current.begin(), m_current.end(), touch));
            auto owned = std::find_if(m_touches.begin(), m_touches.end(), [&](const auto& t) { return t.get() == touch; });
            // Moving the unique_ptr leaves the Touch at its address, so the pointers in touches
            // stay valid for the dispatch.
            m_retired.push_back(std::move(*owned));
            m_touches.erase(owned);
        }
    }
    dispatch(code, std::move(touches));
}

void TouchInput::cancelAllTouches() {
    std::vector<Point> points;
    // The stored location goes back in as the new one, hence design units, and the cancelled touch
    // reports a delta of zero.
    for (Touch* t : m_current) points.push_back({t->getId(), t->getLocation()});
    touchesCancelled(points, Space_e::DESIGN);
}

} // namespace engine
