/*
 * Translates shape names to enum values and appends the matching outline to a Cairo path,
 * stretched to a given box. Stroking or filling is left to the caller. Polygons and plotted curves
 * are first given in units of their own and go through fittedPolygon(), which scales them to the
 * box; rectangles, ellipses and the nail are built from Cairo's own lines and curves.
 */
#include "Shape.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace content {

namespace {

struct NamedShape {
    const char* name;
    Shape_e shape;
};

// "circle" is another name for the ellipse, so it is round only in a square box.
const NamedShape kShapes[] = {
    {"rect", Shape_e::RECT},         {"round", Shape_e::ROUND},     {"ellipse", Shape_e::ELLIPSE},
    {"circle", Shape_e::ELLIPSE},    {"capsule", Shape_e::CAPSULE}, {"star", Shape_e::STAR},
    {"sparkle", Shape_e::SPARKLE},
    {"heart", Shape_e::HEART},       {"diamond", Shape_e::DIAMOND}, {"triangle", Shape_e::TRIANGLE},
    {"crown", Shape_e::CROWN},       {"drop", Shape_e::DROP},       {"flower", Shape_e::FLOWER},
    {"nail", Shape_e::NAIL},         {"trapezoid", Shape_e::TRAPEZOID}, {"cloud", Shape_e::CLOUD},
};

constexpr double kPi = 3.14159265358979323846;

using Points = std::vector<std::pair<double, double>>;

// Draws a polygon given in any unit space, stretched so its bounds fill the box.
void fittedPolygon(cairo_t* cr, const Points& points, double x, double y, double w, double h)
{
    // The bounds start inside out and beyond the coordinates used here, so the first point
    // replaces them. The points must differ in both x and y, because the extents are divisors
    // below.
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    for (auto [px, py] : points) {
        minX = std::min(minX, px), maxX = std::max(maxX, px);
        minY = std::min(minY, py), maxY = std::max(maxY, py);
    }
    for (size_t i = 0; i < points.size(); ++i) {
        // Moves a point from its own bounds to the box: the diamond's right corner has x 1 in
        // bounds -1 to 1, so with x = 10 and w = 40 it lands at 10 + 2 / 2 * 40 = 50.
        double px = x + (points[i].first - minX) / (maxX - minX) * w;
        double py = y + (points[i].second - minY) / (maxY - minY) * h;
        if (i == 0)
            cairo_move_to(cr, px, py);
        else
            cairo_line_to(cr, px, py);
    }
    cairo_close_path(cr);
}

// A closed curve r(angle) around the centre, y downwards, angle 0 pointing up.
template <typename Radius>
Points polar(int steps, Radius radius)
{
    // The starting point is not repeated at the end, since fittedPolygon() closes the outline.
    Points points;
    for (int i = 0; i < steps; ++i) {
        double angle = 2 * kPi * i / steps;
        double r = radius(angle);
        points.emplace_back(r * std::sin(angle), -r * std::cos(angle));
    }
    return points;
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    // A radius above half the shorter side would make the corner arcs overlap.
    r = std::min(r, std::min(w, h) / 2);
    // Without a new subpath, Cairo would draw a line from the current point to the first arc.
    // Between the arcs that joining line is wanted: it forms the straight sides.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

} // namespace

// Compares exactly, including case, and leaves shape untouched when the name is unknown.
bool Shape::parse(const std::string& name, Shape_e& shape)
{
    for (const NamedShape& named : kShapes)
        if (name == named.name) {
            shape = named.shape;
            return true;
        }
    return false;
}

const char* Shape::names()
{
    return "rect, round, ellipse, circle, capsule, star, heart, diamond, triangle, crown, drop, flower, nail, trapezoid, cloud";
}

void Shape::appendPath(cairo_t* cr, Shape_e shape, double x, double y, double w, double h)
{
    switch (shape) {
    case Shape_e::RECT:
        cairo_rectangle(cr, x, y, w, h);
        break;
    case Shape_e::ROUND:
        // The radius follows the shorter side: a box of 100 by 50 gets 11.
        roundedRect(cr, x, y, w, h, std::min(w, h) * 0.22);
        break;
    case Shape_e::CAPSULE:
        roundedRect(cr, x, y, w, h, std::min(w, h) / 2);
        break;
    case Shape_e::ELLIPSE:
        // A unit circle under a scaled matrix gives the ellipse. The path keeps its form after the
        // restore, while a later stroke gets an even width. Neither w nor h may be 0, as Cairo
        // rejects a matrix that cannot be inverted.
        cairo_save(cr);
        cairo_translate(cr, x + w / 2, y + h / 2);
        cairo_scale(cr, w / 2, h / 2);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_close_path(cr);
        cairo_restore(cr);
        break;
    case Shape_e::STAR: {
        Points points;
        // Ten corners 36 degrees apart, alternating between the tips at radius 1 and the notches
        // at 0.45.
        for (int i = 0; i < 10; ++i) {
            double angle = kPi * i / 5;
            double r = i % 2 ? 0.45 : 1.0;
            points.emplace_back(r * std::sin(angle), -r * std::cos(angle));
        }
        fittedPolygon(cr, points, x, y, w, h);
        break;
    }
    case Shape_e::SPARKLE: {
        // A four-pointed twinkle with thin points.
        Points points;
        // Eight corners 45 degrees apart; the small inner radius of 0.2 makes the points thin.
        for (int i = 0; i < 8; ++i) {
            double angle = kPi * i / 4;
            double r = i % 2 ? 0.2 : 1.0;
            points.emplace_back(r * std::sin(angle), -r * std::cos(angle));
        }
        fittedPolygon(cr, points, x, y, w, h);
        break;
    }
    case Shape_e::HEART: {
        Points points;
        for (int i = 0; i < 120; ++i) {
            double t = 2 * kPi * i / 120;
            double s = std::sin(t);
            // The height is negated because y grows downwards: t = 0 gives -5, the notch at the
            // top, and t = pi gives 17, the tip at the bottom.
            points.emplace_back(16 * s * s * s, -(13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t)));
        }
        fittedPolygon(cr, points, x, y, w, h);
        break;
    }
    case Shape_e::DIAMOND:
        fittedPolygon(cr, {{0, -1}, {1, 0}, {0, 1}, {-1, 0}}, x, y, w, h);
        break;
    case Shape_e::TRIANGLE:
        fittedPolygon(cr, {{0, -1}, {1, 1}, {-1, 1}}, x, y, w, h);
        break;
    case Shape_e::CROWN:
        // The middle spike starts at -1 and the outer ones at 0, so after fitting it rises above
        // them by 1/11 of the height.
        fittedPolygon(cr, {{0, 10}, {0, 0}, {2.5, 5}, {5, -1}, {7.5, 5}, {10, 0}, {10, 10}}, x, y, w, h);
        break;
    case Shape_e::DROP:
        // The radius falls from 1 at the top to 0.35 at the bottom, which puts the point of the
        // drop upwards.
        fittedPolygon(cr, polar(96, [](double a) {
                          double c = std::cos(a / 2);
                          return 0.35 + 0.65 * c * c * c * c;
                      }),
                      x, y, w, h);
        break;
    case Shape_e::FLOWER:
        // cos(6a) peaks six times in a turn, giving six petals between radius 0.44 and 1.
        fittedPolygon(cr, polar(144, [](double a) { return 0.72 + 0.28 * std::cos(6 * a); }), x, y, w, h);
        break;
    case Shape_e::CLOUD:
        // The absolute value doubles the four peaks of cos(4a) to eight bumps, with sharp creases
        // at radius 0.85 between them.
        fittedPolygon(cr, polar(144, [](double a) { return 0.85 + 0.15 * std::fabs(std::cos(4 * a)); }), x, y, w, h);
        break;
    case Shape_e::NAIL: {
        // Height of the arched top, limited to half the box: 40 by 100 gives a half circle of
        // radius 20, 100 by 40 a flat arch 50 wide to each side and 20 high.
        double r = std::min(w / 2, h / 2);
        double bottom = std::min(w, h) * 0.12;
        cairo_new_sub_path(cr);
        cairo_move_to(cr, x, y + h - bottom);
        cairo_line_to(cr, x, y + r);
        cairo_save(cr);
        cairo_translate(cr, x + w / 2, y + r);
        cairo_scale(cr, w / 2, r);
        // With y downwards, pi to 2 pi runs from the left over the top to the right. It starts at
        // the end of the left side, so the outline continues without a gap.
        cairo_arc(cr, 0, 0, 1, kPi, 2 * kPi);
        cairo_restore(cr);
        cairo_line_to(cr, x + w, y + h - bottom);
        // Each lower corner is twice as wide as it is high, going from bottom above the base to 2
        // * bottom along it.
        cairo_curve_to(cr, x + w, y + h, x + w - bottom, y + h, x + w - 2 * bottom, y + h);
        cairo_line_to(cr, x + 2 * bottom, y + h);
        cairo_curve_to(cr, x + bottom, y + h, x, y + h, x, y + h - bottom);
        cairo_close_path(cr);
        break;
    }
    case Shape_e::TRAPEZOID:
        // The top edge runs from 2 to 8 of 10 units, so it is centred and takes 60 percent of the
        // width.
        fittedPolygon(cr, {{2, 0}, {8, 0}, {10, 10}, {0, 10}}, x, y, w, h);
        break;
    }
}

} // namespace content
