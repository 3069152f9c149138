#pragma once

#include "Canvas.h"
#include "Style.h"

namespace content {

// Draws a style into a box of a canvas (a whole picture or one region of an atlas page).
class Painter {
public:
    static void paint(Canvas& canvas, const Style& style, double x, double y, double w, double h);
};

} // namespace content
