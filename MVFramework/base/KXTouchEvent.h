#pragma once

#include <cstdint>

namespace engine {
class Touch;
} // namespace engine

class KXBase;

// The record handed to a touch hook; it lives for that one call. Positions in the parent's space, offsets
// and deltas in world space unless named otherwise.
class KXTouchEvent {
public:
    // The touch point; for the will-move-to and moving hooks the position the node moves to (the hook
    // may rewrite it, and the node then moves there).
    float x = 0;
    float y = 0;
    // Touch point minus the start, parent space.
    float offsetX = 0;
    float offsetY = 0;
    // Touch point minus the start, world space.
    float worldOffsetX = 0;
    float worldOffsetY = 0;
    // Largest absolute world offset from the start in this touch so far, this event included.
    float maxOffsetX = 0;
    float maxOffsetY = 0;
    // World movement since the previous event.
    float deltaX = 0;
    float deltaY = 0;
    // World offset from where the current drag direction began.
    float directionOffsetX = 0;
    float directionOffsetY = 0;
    // Milliseconds since the touch began.
    std::int64_t duration = 0;
    engine::Touch* touch = nullptr;
    KXBase* target = nullptr;

    // The receiver's click state: clearing it makes the coming end a non-click end, setting it a click.
    bool isClick() const;
    void setIsClick(bool click);

    // Drag-out tests. along and across give the slope limit, across also bounds the drift across, distance
    // is the least travel along; comparisons are strict, a zero drift across passes the slope test.
    bool isDragOutLeft(float along, float across, float distance) const;
    bool isDragOutRight(float along, float across, float distance) const;
    bool isDragOutLeftRight(float along, float across, float distance) const;
    bool isDragOutUp(float along, float across, float distance) const;
    bool isDragOutDown(float along, float across, float distance) const;
    bool isDragOutUpDown(float along, float across, float distance) const;
    bool isDragOut(float along, float across, float distance) const;

private:
    bool horizontalSlope(float along, float across) const;
    bool verticalSlope(float along, float across) const;
};
