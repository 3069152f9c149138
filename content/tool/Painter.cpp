/*
 * Paints a style into a box with cairo, choosing the drawing by the style's kind. paint() saves
 * the context, clips to the box, draws, adds the cross if wanted and restores, so the helpers can
 * leave line widths, caps and sources changed. Measures are mostly fractions of the box, with
 * lower limits on line widths so that small pictures keep visible lines. y grows downwards, so y +
 * h is the bottom edge.
 */
#include "Painter.h"

#include "Hash.h"
#include "Random.h"

#include <algorithm>
#include <cmath>

namespace content {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The share of a shape's box in which a label still lies on the shape.
double labelShare(Shape_e shape)
{
    // In a box 100 wide a label on a STAR gets 42 and one on an ELLIPSE 66. A shape without a case
    // gets 0.8, so a new narrow or pointed shape needs its own.
    switch (shape) {
    case Shape_e::STAR: return 0.42;
    case Shape_e::SPARKLE: return 0.2;
    case Shape_e::HEART:
    case Shape_e::DIAMOND:
    case Shape_e::TRIANGLE:
    case Shape_e::DROP: return 0.5;
    case Shape_e::ELLIPSE:
    case Shape_e::FLOWER:
    case Shape_e::CLOUD: return 0.66;
    default: return 0.8;
    }
}

// Works from back to front: gradient, spots, floor band, then the texts, which would be tinted if
// the spots or the band came after them.
void background(Canvas& canvas, const Style& style, double x, double y, double w, double h)
{
    cairo_t* cr = canvas.context();
    // The gradient starts at y and not at 0, because the box can lie anywhere on the canvas and
    // must still show the full run of colours.
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, y, 0, y + h);
    Colour top = style.colour.lighter(0.3), bottom = style.colour.darker(0.22);
    cairo_pattern_add_color_stop_rgb(sky, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(sky, 1, bottom.r, bottom.g, bottom.b);
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);

    // The seed comes from the style's name, so the scatter of spots belongs to that name. Each
    // draw moves the sequence on: adding or removing one changes the spots that follow.
    Random random(hashName(style.name));
    for (int i = 0; i < 24; ++i) {
        // The radius is 6 to 24 percent of the shorter side, so 12 to 48 for a side of 200.
        double r = random.range(0.03, 0.12) * std::min(w, h) * 2;
        // i % 3 is zero for 8 of the 24 spots, which are dark; the other 16 are light.
        Colour spot = (i % 3 ? style.colour.lighter(0.5) : style.colour.darker(0.3)).withAlpha(random.range(0.08, 0.2));
        canvas.setSource(spot);
        cairo_arc(cr, x + random.uniform() * w, y + random.uniform() * h, r, 0, 2 * kPi);
        cairo_fill(cr);
    }
    // A floor band, so up and down are plain to see.
    canvas.setSource(style.colour.darker(0.35).withAlpha(0.35));
    cairo_rectangle(cr, x, y + h * 0.82, w, h * 0.18);
    cairo_fill(cr);

    canvas.label(style.label, x + w / 2, y + h * 0.45, w * 0.6, h * 0.14, style.colour);
    // The x passed is the left margin plus half the width limit: w = 1000 gives a limit of
    // min(450, 400) = 400 and x + 20 + 200.
    canvas.caption(style.name, x + w * 0.02 + std::min(w * 0.45, 400.0) / 2, y + h * 0.96, std::min(w * 0.45, 400.0),
                 std::max(10.0, h * 0.03), style.colour.darker(0.3));
}

void sky(Canvas& canvas, const Style& style, double x, double y, double w, double h)
{
    cairo_t* cr = canvas.context();
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, y, 0, y + h);
    Colour top = style.colour.darker(0.12), horizon = style.colour.lighter(0.6);
    cairo_pattern_add_color_stop_rgb(gradient, 0, top.r, top.g, top.b);
    // The stops at 0.75 and 1 share one colour, so the lowest quarter is plain horizon.
    cairo_pattern_add_color_stop_rgb(gradient, 0.75, horizon.r, horizon.g, horizon.b);
    cairo_pattern_add_color_stop_rgb(gradient, 1, horizon.r, horizon.g, horizon.b);
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_source(cr, gradient);
    cairo_fill(cr);
    cairo_pattern_destroy(gradient);
}

// The order matters: the opening is cut after the body and the beads, so that nothing is left in
// it, and its edge is stroked after the cut, which would otherwise remove the inner half of the
// line.
void frame(Canvas& canvas, const Style& style, double x, double y, double w, double h)
{
    cairo_t* cr = canvas.context();
    canvas.body(Shape_e::ROUND, x, y, w, h, style.colour, false);
    // style.hole is the opening's share of each side. 200 by 100 with 0.8 gives an opening of 160
    // by 80, borders of 20 at the sides and 10 above and below; border takes the thinner, 10.
    double hw = w * style.hole, hh = h * style.hole;
    double border = std::min(w - hw, h - hh) / 2;
    double hx = x + (w - hw) / 2, hy = y + (h - hh) / 2;
    // Beads along the border, kept inside the rounded outline.
    cairo_save(cr);
    // Beads lie at least half a border inside the box with a radius of 0.18 borders, so along
    // straight edges they begin at 0.32 and clear this inset of 0.3. The clip matters at the
    // rounded corners.
    Shape::appendPath(cr, Shape_e::ROUND, x + border * 0.3, y + border * 0.3, w - border * 0.6, h - border * 0.6);
    cairo_clip(cr);
    canvas.setSource(style.colour.lighter(0.6));
    // One bead for each 1.5 borders of the perimeter, or for each 8 units if that is more: 200 by
    // 100 with border 10 gives 600 / 15 = 40.
    int beads = std::max(4, int((w + h) * 2 / std::max(8.0, border * 1.5)));
    for (int i = 0; i < beads; ++i) {
        // t runs round the box from the top left: top, right, bottom, left. With 200 by 100, t =
        // 250 is on the right at by = 50, and t = 400 is on the bottom at bx = 500 - 400 = 100.
        double t = double(i) / beads * 2 * (w + h);
        double bx = t < w ? t : t < w + h ? w : t < 2 * w + h ? 2 * w + h - t : 0;
        double by = t < w ? 0 : t < w + h ? t - w : t < 2 * w + h ? h : 2 * (w + h) - t;
        // Moves the point from the outer edge to the middle of the border. The limits stay in
        // order as long as style.hole is not negative, since border is then at most half the
        // shorter side.
        bx = std::clamp(x + bx, x + border / 2, x + w - border / 2);
        by = std::clamp(y + by, y + border / 2, y + h - border / 2);
        cairo_arc(cr, bx, by, border * 0.18, 0, 2 * kPi);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    cairo_save(cr);
    // CLEAR makes the covered pixels transparent whatever the source is, including anything
    // painted there earlier. The restore below brings back the normal operator; without it the
    // stroke would erase too.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    Shape::appendPath(cr, Shape_e::ROUND, hx, hy, hw, hh);
    cairo_fill(cr);
    cairo_restore(cr);
    canvas.setSource(style.colour.darker(0.45));
    cairo_set_line_width(cr, std::max(1.5, border / 10));
    Shape::appendPath(cr, Shape_e::ROUND, hx, hy, hw, hh);
    cairo_stroke(cr);
    canvas.label(style.label, x + w / 2, y + h - border / 2, w * 0.5, border * 0.6, style.colour);
}

void dot(Canvas& canvas, const Style& style, double x, double y, double w, double h)
{
    cairo_t* cr = canvas.context();
    double cx = x + w / 2, cy = y + h / 2;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Stretches a unit circle to the box, so the glow becomes an ellipse when the box is not
    // square. w and h must not be zero: cairo puts the context into an error state for such a
    // scale.
    cairo_scale(cr, w / 2, h / 2);
    cairo_pattern_t* glow = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    const Colour& c = style.colour;
    // White in the centre, the style's colour at 0.3 of the radius, then the same colour at alpha
    // 0, so the rim fades without a hard edge or a change of hue. The colour's own alpha scales
    // the whole glow.
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, c.a);
    cairo_pattern_add_color_stop_rgba(glow, 0.3, c.r, c.g, c.b, 0.85 * c.a);
    cairo_pattern_add_color_stop_rgba(glow, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, glow);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    cairo_restore(cr);
}

void eyes(Canvas& canvas, const Style& style, bool open, double x, double y, double w, double h)
{
    cairo_t* cr = canvas.context();
    double ew = w * 0.38, eh = h * 0.9;
    for (int side = 0; side < 2; ++side) {
        // The eyes span 0.04 to 0.42 and 0.58 to 0.96 of the width, which keeps the pair symmetric
        // in the box.
        double ex = x + (side == 0 ? w * 0.04 : w * 0.58), ey = y + (h - eh) / 2;
        if (open) {
            // White, iris, pupil and highlight are stacked in this order. Iris and pupil are
            // centred across the eye; the highlight sits right of the centre in both eyes and is
            // not mirrored, as if lit from one side.
            canvas.body(Shape_e::ELLIPSE, ex, ey, ew, eh, Colour{1, 1, 1, 1}, false, std::max(1.0, h / 16));
            canvas.body(Shape_e::ELLIPSE, ex + ew * 0.2, ey + eh * 0.22, ew * 0.6, eh * 0.7, style.colour, false, 0);
            canvas.setSource(Colour{0.08, 0.05, 0.1, 1});
            Shape::appendPath(cr, Shape_e::ELLIPSE, ex + ew * 0.34, ey + eh * 0.38, ew * 0.32, eh * 0.4);
            cairo_fill(cr);
            canvas.setSource(Colour{1, 1, 1, 0.9});
            Shape::appendPath(cr, Shape_e::ELLIPSE, ex + ew * 0.5, ey + eh * 0.36, ew * 0.16, eh * 0.16);
            cairo_fill(cr);
        } else {
            canvas.setSource(Colour{0.15, 0.08, 0.12, 1});
            cairo_set_line_width(cr, std::max(1.5, h / 9));
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_move_to(cr, ex + ew * 0.05, ey + eh * 0.5);
            // The control points lie below the ends, so the lid bows downwards, to 0.5 / 4 + 0.75
            // * 3 / 4 = 0.69 of the eye's height.
            cairo_curve_to(cr, ex + ew * 0.3, ey + eh * 0.75, ex + ew * 0.7, ey + eh * 0.75, ex + ew * 0.95, ey + eh * 0.5);
            cairo_stroke(cr);
        }
    }
}

void mouth(Canvas& canvas, const Style& style, Kind_e kind, double x, double y, double w, double h)
{
    cairo_t* cr = canvas.context();
    if (kind == Kind_e::MOUTH_OPEN) {
        canvas.body(Shape_e::ELLIPSE, x + w * 0.2, y + h * 0.05, w * 0.6, h * 0.9, style.colour.darker(0.45), false);
        canvas.setSource(Colour{0.95, 0.5, 0.55, 1});
        Shape::appendPath(cr, Shape_e::ELLIPSE, x + w * 0.33, y + h * 0.5, w * 0.34, h * 0.36);
        cairo_fill(cr);
        return;
    }
    canvas.setSource(style.colour.darker(0.25));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (kind == Kind_e::SMILE) {
        cairo_move_to(cr, x + w * 0.08, y + h * 0.2);
        // Goes out along a deep curve and back along a shallow one, so the fill is a crescent. In
        // the middle the curves are at 0.8 and 0.5 of the height, making it 0.3 thick.
        cairo_curve_to(cr, x + w * 0.3, y + h * 1.0, x + w * 0.7, y + h * 1.0, x + w * 0.92, y + h * 0.2);
        cairo_curve_to(cr, x + w * 0.7, y + h * 0.6, x + w * 0.3, y + h * 0.6, x + w * 0.08, y + h * 0.2);
        cairo_fill(cr);
        return;
    }
    cairo_set_line_width(cr, std::max(1.5, h / 6));
    cairo_move_to(cr, x + w * 0.2, y + h * 0.4);
    cairo_curve_to(cr, x + w * 0.4, y + h * 0.7, x + w * 0.6, y + h * 0.7, x + w * 0.8, y + h * 0.4);
    cairo_stroke(cr);
}

// Draws one diagonal from the upper left to the lower right, twice: first wide and white, then
// narrower and red. In a 100 by 100 box the widths are 16 and 10, which leaves a white rim of 3 on
// each side.
void cross(Canvas& canvas, double x, double y, double w, double h)
{
    cairo_t* cr = canvas.context();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    double line = std::max(2.0, std::min(w, h) / 10);
    for (int pass = 0; pass < 2; ++pass) {
        canvas.setSource(pass == 0 ? Colour{1, 1, 1, 0.9} : Colour{0.85, 0.15, 0.2, 1});
        cairo_set_line_width(cr, pass == 0 ? line * 1.6 : line);
        cairo_move_to(cr, x + w * 0.2, y + h * 0.2);
        cairo_line_to(cr, x + w * 0.8, y + h * 0.8);
        cairo_stroke(cr);
    }
}

} // namespace

void Painter::paint(Canvas& canvas, const Style& style, double x, double y, double w, double h)
{
    cairo_t* cr = canvas.context();
    cairo_save(cr);
    // On an atlas page the clip keeps the drawing from spilling into neighbouring regions.
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    const Colour& c = style.colour;
    switch (style.kind) {
    // Nothing is painted, though a cross can still be added after the switch.
    case Kind_e::BLANK:
        break;
    case Kind_e::SOLID:
        canvas.setSource(c);
        cairo_rectangle(cr, x, y, w, h);
        cairo_fill(cr);
        canvas.label(style.label, x + w / 2, y + h / 2, w * 0.8, h * 0.3, c);
        break;
    case Kind_e::BACKGROUND:
        background(canvas, style, x, y, w, h);
        break;
    case Kind_e::SKY:
        sky(canvas, style, x, y, w, h);
        break;
    case Kind_e::PANEL: {
        canvas.body(Shape_e::ROUND, x, y, w, h, c, false);
        // The inset leaves a rim of the base colour, 12 wide for a 400 by 200 panel. The label is
        // given the lighter inner colour, since that is what it lies on.
        double inset = std::min(w, h) * 0.06;
        canvas.body(Shape_e::ROUND, x + inset, y + inset, w - 2 * inset, h - 2 * inset, c.lighter(0.55), false, 0);
        canvas.label(style.label, x + w / 2, y + inset + std::min(h * 0.08, 40.0), w * 0.7, std::min(h * 0.12, 48.0),
                     c.lighter(0.55));
        break;
    }
    case Kind_e::BUTTON:
        // 170 by 100 becomes a capsule, 160 by 100 stays a rounded box.
        canvas.body(w > 1.6 * h ? Shape_e::CAPSULE : Shape_e::ROUND, x, y, w, h, c, style.shine);
        canvas.label(style.label, x + w / 2, y + h / 2, w * 0.8, h * 0.45, c);
        break;
    case Kind_e::ROUND:
        canvas.body(Shape_e::ELLIPSE, x, y, w, h, c, style.shine);
        canvas.label(style.label, x + w / 2, y + h / 2, w * 0.62, h * 0.4, c);
        break;
    case Kind_e::ICON:
        canvas.body(Shape_e::ROUND, x, y, w, h, c, style.shine);
        canvas.label(style.label, x + w / 2, y + h / 2, w * 0.8, h * 0.3, c);
        break;
    case Kind_e::FRAME:
        frame(canvas, style, x, y, w, h);
        break;
    case Kind_e::DOT:
        dot(canvas, style, x, y, w, h);
        break;
    case Kind_e::ITEM:
    case Kind_e::SHAPE: {
        canvas.body(style.shape, x, y, w, h, c, style.shine);
        double share = labelShare(style.shape);
        // The label moves to the broad part of the shape, above the middle for a heart and below
        // it for a drop.
        double cy = style.shape == Shape_e::HEART ? y + h * 0.42 : style.shape == Shape_e::DROP ? y + h * 0.6 : y + h / 2;
        // Half the share sets the height, up to 0.3 of the box: a STAR gets 0.21, while a share of
        // 0.8 would give 0.4 and is cut to 0.3.
        canvas.label(style.label, x + w / 2, cy, w * share, std::min(h * share * 0.5, h * 0.3), c);
        break;
    }
    case Kind_e::EYES:
    case Kind_e::EYES_CLOSED:
        eyes(canvas, style, style.kind == Kind_e::EYES, x, y, w, h);
        break;
    case Kind_e::MOUTH:
    case Kind_e::MOUTH_OPEN:
    case Kind_e::SMILE:
        mouth(canvas, style, style.kind, x, y, w, h);
        break;
    case Kind_e::ART:
        // A negative style.number is passed on as 0.
        ItemArt::paint(canvas, style.draw, ArtItem::make(style.family, std::max(style.number, 0), style.part), x, y, w,
                       h);
        break;
    }
    // Comes after the switch to lie on top of the picture, and before the restore to stay inside
    // the clip.
    if (style.cross)
        cross(canvas, x, y, w, h);
    cairo_restore(cr);
}

} // namespace content
