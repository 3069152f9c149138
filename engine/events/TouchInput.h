#pragma once

#include "engine/base/Vec2.h"
#include "engine/events/EventTouch.h"

#include <memory>
#include <vector>

namespace engine {

class Touch;

// The touches currently on the screen, fed by the host (or a test) and dispatched through the director's
// event dispatcher. Points come in window pixels (origin top-left, y down; converted to design units by
// the director's design resolution) or directly in design units. A began with an id already down, or a
// move or end of an unknown id, is ignored. An ended or cancelled touch leaves the current list before
// its event is dispatched; its Touch stays valid until the outermost dispatch returns.
class TouchInput {
public:
    enum class Space_e { FRAME_PIXELS, DESIGN };
    struct Point {
        int id;
        Vec2 position;
    };

    static TouchInput* getInstance();
    // Forgets every touch without dispatching; the next getInstance starts afresh.
    static void destroyInstance();

    void touchesBegan(const std::vector<Point>& points, Space_e space = Space_e::FRAME_PIXELS);
    void touchesMoved(const std::vector<Point>& points, Space_e space = Space_e::FRAME_PIXELS);
    void touchesEnded(const std::vector<Point>& points, Space_e space = Space_e::FRAME_PIXELS);
    void touchesCancelled(const std::vector<Point>& points, Space_e space = Space_e::FRAME_PIXELS);

    void touchBegan(int id, const Vec2& position, Space_e space = Space_e::FRAME_PIXELS) { touchesBegan({{id, position}}, space); }
    void touchMoved(int id, const Vec2& position, Space_e space = Space_e::FRAME_PIXELS) { touchesMoved({{id, position}}, space); }
    void touchEnded(int id, const Vec2& position, Space_e space = Space_e::FRAME_PIXELS) { touchesEnded({{id, position}}, space); }
    void touchCancelled(int id, const Vec2& position, Space_e space = Space_e::FRAME_PIXELS) {
        touchesCancelled({{id, position}}, space);
    }
    // Cancels every current touch where it is (the app went to the background).
    void cancelAllTouches();

    // In the order they began.
    const std::vector<Touch*>& getCurrentTouches() const { return m_current; }
    Touch* findTouch(int id) const;

private:
    enum class Phase_e { MOVED, ENDED, CANCELLED };

    TouchInput() = default;
    ~TouchInput();

    void locate(const Point& point, Space_e space, Vec2& design, Vec2& pixels) const;
    void update(const std::vector<Point>& points, Space_e space, Phase_e phase);
    void dispatch(EventTouch::EventCode_e code, std::vector<Touch*> touches);

    std::vector<std::unique_ptr<Touch>> m_touches;
    std::vector<Touch*> m_current;
    std::vector<std::unique_ptr<Touch>> m_retired;
    int m_dispatching = 0;

    static TouchInput* s_instance;
};

} // namespace engine
