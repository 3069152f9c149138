#include "ArtDrawings.h"

#include <algorithm>
#include <vector>

namespace content::art {

namespace {

const Colour kSkin{0.99, 0.84, 0.72, 1};
const Colour kSkinLine{0.72, 0.45, 0.34, 1};
const Colour kNail{1.0, 0.93, 0.92, 1};

// A finger lying along the y axis from (cx, top) down to bottom, with its nail at the tip.
void fingerPath(cairo_t* cr, double cx, double top, double bottom, double width)
{
    roundRectPath(cr, cx - width / 2, top, width, bottom - top, width / 2);
}

void nail(cairo_t* cr, double cx, double top, double width)
{
    roundRectPath(cr, cx - width * 0.3, top + width * 0.18, width * 0.6, width * 0.62, width * 0.28);
    fillShaded(cr, kNail, 0.8);
}

// The cuff of the sleeve at the wrist, with a light band along its top; a rosy cheek of the hand.
void cuff(cairo_t* cr, const ArtItem& item, double x, double y, double w, double h)
{
    roundRectPath(cr, x, y, w, h, h / 3);
    fillShaded(cr, item.main, 2);
    roundRectPath(cr, x, y, w, h * 0.3, h * 0.15);
    fillFlat(cr, item.light);
}

void rosyCheek(cairo_t* cr, double cx, double cy, double rx, double ry)
{
    ellipsePath(cr, cx, cy, rx, ry);
    fillFlat(cr, Colour{1.0, 0.6, 0.6, 0.32});
}

} // namespace

// A child's hand pointing up: the index finger's tip at (30, 3), the fist below and to the right, the
// sleeve at the bottom.
void hand(cairo_t* cr, const ArtItem& item)
{
    auto shape = [&] {
        fingerPath(cr, 30, 3, 62, 18);
        roundRectPath(cr, 20, 44, 56, 40, 16);
        for (int f = 0; f < 3; ++f)
            ellipsePath(cr, 44 + f * 11, 47 + f * 2, 7.5, 9);
        cairo_save(cr);
        cairo_translate(cr, 24, 66);
        cairo_rotate(cr, -0.5);
        roundRectPath(cr, -7, -16, 14, 28, 7);
        cairo_restore(cr);
    };
    shape();
    strokeLine(cr, kSkinLine, 5);
    shape();
    fillShaded(cr, kSkin, 0);
    nail(cr, 30, 3, 18);
    for (int f = 0; f < 3; ++f) { // the knuckles of the folded fingers
        cairo_move_to(cr, 40 + f * 11, 58 + f * 2);
        cairo_line_to(cr, 48 + f * 11, 58 + f * 2);
        strokeLine(cr, kSkinLine.withAlpha(0.6), 1.6);
    }
    cairo_move_to(cr, 30, 40);
    cairo_line_to(cr, 30, 44);
    strokeLine(cr, kSkinLine.withAlpha(0.5), 1.4);
    rosyCheek(cr, 58, 70, 6, 3.5);
    cuff(cr, item, 24, 82, 50, 16);
}

// One finger pointing up, its tip at the top, for the two fingers of a pinch.
void fingertip(cairo_t* cr, const ArtItem&)
{
    fingerPath(cr, 50, 3, 97, 40);
    strokeLine(cr, kSkinLine, 6);
    fingerPath(cr, 50, 3, 97, 40);
    fillShaded(cr, kSkin, 0);
    nail(cr, 50, 3, 40);
    for (double y : {48.0, 72.0}) {
        cairo_move_to(cr, 40, y);
        cairo_curve_to(cr, 46, y + 3, 54, y + 3, 60, y);
        strokeLine(cr, kSkinLine.withAlpha(0.6), 2);
    }
}

namespace {

// Maps the drawing to the pixels of its box, whose size comes back in w and h, so that round
// shapes stay round in a box of any aspect.
void pixelSpace(cairo_t* cr, double& w, double& h)
{
    double sx = 1, sy = 1;
    cairo_user_to_device_distance(cr, &sx, &sy);
    cairo_scale(cr, 1 / sx, 1 / sy);
    w = 100 * sx, h = 100 * sy;
}

// A finger filling a w × h box, pointing up, its nail at the tip; a thumb has one crease.
void wholeFinger(cairo_t* cr, double w, double h, bool thumb)
{
    const std::vector<double> creases = thumb ? std::vector<double>{0.62} : std::vector<double>{0.5, 0.74};
    const double line = std::max(2.0, w / 14);
    roundRectPath(cr, line, line, w - 2 * line, h - 2 * line, (w - 2 * line) / 2);
    strokeLine(cr, kSkinLine, line);
    roundRectPath(cr, line, line, w - 2 * line, h - 2 * line, (w - 2 * line) / 2);
    fillShaded(cr, kSkin, 0);
    roundRectPath(cr, w * 0.24, line + w * 0.12, w * 0.52, w * 0.6, w * 0.24);
    fillShaded(cr, kNail, line * 0.4);
    for (double share : creases) {
        cairo_move_to(cr, w * 0.3, h * share);
        cairo_curve_to(cr, w * 0.42, h * share + w * 0.08, w * 0.58, h * share + w * 0.08, w * 0.7, h * share);
        strokeLine(cr, kSkinLine.withAlpha(0.6), line * 0.6);
    }
}

// The fist of the pinching hand, seen from its back: the three folded fingers' knuckles along its
// right side, the wrist and the sleeve's cuff below.
void pinchFist(cairo_t* cr, const ArtItem& item)
{
    auto fist = [&] {
        roundRectPath(cr, 34, 56, 34, 26, 8); // the wrist
        roundRectPath(cr, 12, 6, 76, 62, 30);
    };
    fist();
    strokeLine(cr, kSkinLine, 4);
    fist();
    fillShaded(cr, kSkin, 0);
    for (int f = 0; f < 3; ++f) { // the folded fingers
        ellipsePath(cr, 70 + f * 3, 22 + f * 13, 12, 7.5);
        fillShaded(cr, kSkin, 0);
        cairo_move_to(cr, 60 + f * 3, 22 + f * 13 + 4);
        cairo_curve_to(cr, 66 + f * 3, 22 + f * 13 + 8, 76 + f * 3, 22 + f * 13 + 8, 82 + f * 3, 22 + f * 13 + 3);
        strokeLine(cr, kSkinLine.withAlpha(0.7), 1.6);
    }
    rosyCheek(cr, 36, 40, 9, 6);
    cuff(cr, item, 22, 76, 58, 20);
}

} // namespace

// The hand of the pinch hint: part "palm" is the fist, "thumb" and "index" the two fingers that
// close on what is pinched (each fills its box, pointing up). The whole hand shows them together.
void pinchhand(cairo_t* cr, const ArtItem& item)
{
    double w = 0, h = 0;
    if (item.part == "thumb" || item.part == "index") {
        pixelSpace(cr, w, h);
        wholeFinger(cr, w, h, item.part == "thumb");
        return;
    }
    if (item.part == "palm") {
        pinchFist(cr, item);
        return;
    }
    for (int side = -1; side <= 1; side += 2) { // the fingers, then the fist over their roots
        cairo_save(cr);
        cairo_translate(cr, 50 + side * 10, 52);
        cairo_rotate(cr, side * 0.3);
        const double length = side < 0 ? 38 : 48;
        cairo_translate(cr, -8, 4 - length);
        wholeFinger(cr, 16, length, side < 0);
        cairo_restore(cr);
    }
    cairo_save(cr);
    cairo_translate(cr, 20, 44);
    cairo_scale(cr, 0.6, 0.56);
    pinchFist(cr, item);
    cairo_restore(cr);
}

// The back of a child's hand seen from above, fingers left off (they are pictures of their own): the
// rounded palm with its knuckles along the top, narrowing into the wrist at the bottom.
void palm(cairo_t* cr, const ArtItem&)
{
    auto shape = [&] {
        cairo_move_to(cr, 12, 30);
        cairo_curve_to(cr, 12, 8, 30, 4, 50, 4);
        cairo_curve_to(cr, 70, 4, 90, 8, 90, 30);
        cairo_curve_to(cr, 92, 56, 80, 70, 70, 80);
        cairo_line_to(cr, 68, 100);
        cairo_line_to(cr, 32, 100);
        cairo_line_to(cr, 30, 80);
        cairo_curve_to(cr, 18, 70, 10, 54, 12, 30);
        cairo_close_path(cr);
    };
    shape();
    strokeLine(cr, kSkinLine, 3);
    shape();
    fillShaded(cr, kSkin, 0);
    for (int k = 0; k < 4; ++k) { // the knuckles under the fingers
        const double x = 24 + k * 17;
        cairo_move_to(cr, x - 5, 14 + (k == 0 || k == 3 ? 3 : 0));
        cairo_curve_to(cr, x - 2, 10, x + 2, 10, x + 5, 14 + (k == 0 || k == 3 ? 3 : 0));
        strokeLine(cr, kSkinLine.withAlpha(0.5), 1.2);
    }
    for (double y : {40.0, 52.0}) { // the tendons on the back of the hand
        cairo_move_to(cr, 34, y);
        cairo_curve_to(cr, 44, y + 4, 56, y + 4, 66, y);
        strokeLine(cr, kSkinLine.withAlpha(0.25), 1.0);
    }
    ellipsePath(cr, 76, 44, 7, 5);
    fillFlat(cr, Colour{1.0, 0.6, 0.6, 0.3});
}

// The forearm under the wrist with the cuff of a sleeve at the bottom.
void forearm(cairo_t* cr, const ArtItem& item)
{
    auto arm = [&] { roundRectPath(cr, 22, -10, 56, 90, 18); };
    arm();
    strokeLine(cr, kSkinLine, 3);
    arm();
    fillShaded(cr, kSkin, 0);
    roundRectPath(cr, 12, 74, 76, 26, 10);
    fillShaded(cr, item.main, 2);
    roundRectPath(cr, 12, 74, 76, 7, 3.5);
    fillFlat(cr, item.light);
    for (int i = 0; i < 4; ++i) {
        ellipsePath(cr, 24 + i * 17, 90, 3, 3);
        fillFlat(cr, item.light);
    }
}

// A round wicker basket, open at the top, for the bracelets thrown away.
void basket(cairo_t* cr, const ArtItem& item)
{
    ellipsePath(cr, 50, 30, 42, 12);
    fillShaded(cr, item.dark, 1.6);
    cairo_move_to(cr, 8, 30);
    cairo_line_to(cr, 18, 88);
    cairo_curve_to(cr, 30, 98, 70, 98, 82, 88);
    cairo_line_to(cr, 92, 30);
    cairo_curve_to(cr, 70, 44, 30, 44, 8, 30);
    cairo_close_path(cr);
    fillShaded(cr, item.main, 2);
    for (int row = 0; row < 4; ++row) { // the weave
        const double y = 46 + row * 12;
        cairo_move_to(cr, 12 + row * 2.2, y);
        cairo_curve_to(cr, 35, y + 6, 65, y + 6, 88 - row * 2.2, y);
        strokeLine(cr, item.dark.withAlpha(0.6), 1.6);
    }
    for (int col = 0; col < 6; ++col) {
        const double x = 22 + col * 11.5;
        cairo_move_to(cr, x, 40);
        cairo_line_to(cr, x + (x - 50) * 0.12, 92);
        strokeLine(cr, item.dark.withAlpha(0.35), 1.2);
    }
    ellipsePath(cr, 50, 30, 42, 12);
    strokeLine(cr, item.light, 3);
}

} // namespace content::art
