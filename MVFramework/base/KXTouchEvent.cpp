/*
 * Judges the direction of a drag from the offsets in a touch record, and passes the click flag
 * through to the target.
 */
#include "MVFramework/base/KXTouchEvent.h"

#include "MVFramework/base/KXBase.h"

#include <cmath>

bool KXTouchEvent::isClick() const { return target && target->isClick(); }

void KXTouchEvent::setIsClick(bool click) {
    if (target) target->setIsClick(click);
}

// Offsets of 60 and 20 pass for 2 to 1, as 3 > 2. With no vertical offset the quotient is infinite
// and passes; with both at 0 it is not a number and fails.
bool KXTouchEvent::horizontalSlope(float along, float across) const {
    return std::fabs(worldOffsetX) / std::fabs(worldOffsetY) > along / across;
}

bool KXTouchEvent::verticalSlope(float along, float across) const {
    return std::fabs(worldOffsetY) / std::fabs(worldOffsetX) > along / across;
}

// The limit across uses the farthest offset, so a finger that strayed and returned is refused.
// With 60, 30 and 50, an offset of -80 and at most 10 vertically pass: 80 > 50, 10 < 30, 8 > 2.
bool KXTouchEvent::isDragOutLeft(float along, float across, float distance) const {
    return worldOffsetX < -distance && maxOffsetY < across && horizontalSlope(along, across);
}

bool KXTouchEvent::isDragOutRight(float along, float across, float distance) const {
    return worldOffsetX > distance && maxOffsetY < across && horizontalSlope(along, across);
}

bool KXTouchEvent::isDragOutLeftRight(float along, float across, float distance) const {
    return std::fabs(worldOffsetX) > distance && maxOffsetY < across && horizontalSlope(along, across);
}

bool KXTouchEvent::isDragOutUp(float along, float across, float distance) const {
    return worldOffsetY > distance && maxOffsetX < across && verticalSlope(along, across);
}

bool KXTouchEvent::isDragOutDown(float along, float across, float distance) const {
    return worldOffsetY < -distance && maxOffsetX < across && verticalSlope(along, across);
}

bool KXTouchEvent::isDragOutUpDown(float along, float across, float distance) const {
    return std::fabs(worldOffsetY) > distance && maxOffsetX < across && verticalSlope(along, across);
}

bool KXTouchEvent::isDragOut(float along, float across, float distance) const {
    return isDragOutLeftRight(along, across, distance) || isDragOutUpDown(along, across, distance);
}
