#pragma once

#include <cairo.h>

#include <string>

namespace content {

enum class Shape_e {
    RECT, ROUND, ELLIPSE, CAPSULE, STAR, SPARKLE, HEART, DIAMOND, TRIANGLE, CROWN, DROP, FLOWER, NAIL, TRAPEZOID, CLOUD
};

// Outline shapes that pictures and skeleton parts are drawn from, each filling a box.
class Shape {
public:
    // False when the name is not a shape.
    static bool parse(const std::string& name, Shape_e& shape);
    static const char* names();
    // Appends the outline, fitted to the box (x, y, w, h) with y downwards, to the current path.
    static void appendPath(cairo_t* cr, Shape_e shape, double x, double y, double w, double h);
};

} // namespace content
