#pragma once

#include "Canvas.h"
#include "Colour.h"
#include "Random.h"

#include <cairo.h>

#include <string>

namespace content {

// One item as the item drawings see it: its number, the part of it a picture shows ("" for
// the whole item, as on its icon; "body", "skirt", "hath", ... for a piece worn in a slot)
// and the colours and detail choices that follow from the family and the number alone, so the
// icon and every worn piece of one item agree.
struct ArtItem {
    int index = 1;
    std::string family;
    std::string part;
    double hue = 0;
    Colour main, light, dark, second, accent;
    uint32_t seed = 0;

    static ArtItem make(const std::string& family, int index, const std::string& part);
    // A choice among count looks that runs through all of them before it repeats.
    int variant(int count) const { return (index > 0 ? index - 1 : 0) % count; }
    // A further choice, mixed by the seed so it does not step in line with variant().
    int detail(int count) const { return int((seed >> 5) % uint32_t(count)); }
    Random random() const { return Random(seed); }
    bool whole() const { return part.empty(); }
};

// Drawing helpers in a 100 × 100 unit box (y downwards), set up by ArtFrame.
namespace art {

constexpr double kPi = 3.14159265358979323846;

// Maps the unit box onto (x, y, w, h) of the canvas for its lifetime.
class ArtFrame {
public:
    ArtFrame(Canvas& canvas, double x, double y, double w, double h);
    ~ArtFrame();
    ArtFrame(const ArtFrame&) = delete;
    ArtFrame& operator=(const ArtFrame&) = delete;
    cairo_t* cr() const { return m_cr; }

private:
    cairo_t* m_cr;
};

void setColour(cairo_t* cr, const Colour& colour);
// Fills the current path shaded from lighter at its top to darker at its bottom, outlines it
// (line 0: none) and clears the path.
void fillShaded(cairo_t* cr, const Colour& colour, double line = 2.2);
// Fills the current path flat and clears it.
void fillFlat(cairo_t* cr, const Colour& colour);
void strokeLine(cairo_t* cr, const Colour& colour, double width);

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
void starPath(cairo_t* cr, double cx, double cy, double r, int points, double inner, double turn = 0);
void heartPath(cairo_t* cr, double cx, double cy, double size);
void flowerPath(cairo_t* cr, double cx, double cy, double r, int petals, double depth);
void polygonPath(cairo_t* cr, const double* xy, int count);

// Small finished pieces.
void gem(cairo_t* cr, double cx, double cy, double r, const Colour& colour);
void sparkle(cairo_t* cr, double cx, double cy, double r, const Colour& colour = Colour{1, 1, 1, 0.95});
void heart(cairo_t* cr, double cx, double cy, double size, const Colour& colour);
void star(cairo_t* cr, double cx, double cy, double r, const Colour& colour);
void flower(cairo_t* cr, double cx, double cy, double r, const Colour& petals, const Colour& middle, int count = 5);
void butterfly(cairo_t* cr, double cx, double cy, double size, const Colour& wings, const Colour& spots);
void bow(cairo_t* cr, double cx, double cy, double size, const Colour& colour);
// A glossy highlight over the upper part of an ellipse box.
void shine(cairo_t* cr, double cx, double cy, double rx, double ry);
// A simple round face: skin, eyes, smile and cheeks, for hair, pets and character icons.
void face(cairo_t* cr, double cx, double cy, double r, const Colour& skin, const Colour& eyes);

} // namespace art
} // namespace content
