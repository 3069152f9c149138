#pragma once

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

// The visible area, part of the Common facade.
namespace Common {

// The engine's visible area, inset on screens of the design's aspect (those with a notch).
engine::Vec2 getVisibleOrigin();
engine::Size getVisibleSize();
// Whether the screen may have a notch (on by default); a desktop window has none, whatever its shape.
void setNotchInsetEnabled(bool enabled);
bool isNotchInsetEnabled();

} // namespace Common
