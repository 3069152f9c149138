/*
 * Draws three illustrations with cairo on a square of 100 by 100 units: a plain face, crossed
 * drawing tools and a framed landscape. The face is the same for every item, while the other two
 * take colours from theirs. Layers go from back to front. Where a drawing rotates or clips, it
 * does so between a save and a restore, so that what follows is placed in the plain square again.
 */
#include "ArtDrawings.h"

#include <cmath>

namespace content::art {

void bareface(cairo_t* cr, const ArtItem&)
{
    // A face with nothing on it: the look a make-up category starts from.
    const Colour skin{0.99, 0.9, 0.82, 1};
    const Colour hair{0.45, 0.28, 0.18, 1};
    // The hair is a larger disc behind the face and shows as a rim round it; the fringe has to
    // come after the skin to fall over the forehead.
    ellipsePath(cr, 50, 54, 40, 40);
    fillShaded(cr, hair, 2);
    ellipsePath(cr, 50, 58, 32, 33);
    fillShaded(cr, skin, 1.6);
    // The fringe.
    cairo_move_to(cr, 18, 50);
    // Over the top from one side of the face to the other, then back along a lower edge that dips
    // to (50, 32) in the middle.
    cairo_curve_to(cr, 22, 20, 78, 20, 82, 50);
    cairo_curve_to(cr, 70, 36, 58, 38, 50, 32);
    cairo_curve_to(cr, 42, 38, 30, 36, 18, 50);
    cairo_close_path(cr);
    fillShaded(cr, hair, 1.4);
    for (int side = -1; side <= 1; side += 2) {
        ellipsePath(cr, 50 + side * 12, 60, 3.6, 4.6);
        fillFlat(cr, Colour{0.22, 0.18, 0.25, 1});
        // The glint is shifted left in both eyes, not mirrored, so the light seems to come from
        // one side.
        ellipsePath(cr, 50 + side * 12 - 1.2, 58.4, 1.3, 1.3);
        fillFlat(cr, Colour{1, 1, 1, 0.95});
    }
    cairo_move_to(cr, 44, 74);
    cairo_curve_to(cr, 47, 78, 53, 78, 56, 74);
    strokeLine(cr, Colour{0.72, 0.45, 0.42, 1}, 2.2);
    sparkle(cr, 84, 18, 8);
}

void diy(cairo_t* cr, const ArtItem& item)
{
    // Make your own: a paintbrush and a pencil crossed over a paint splash.
    flowerPath(cr, 50, 56, 34, 7, 0.22);
    fillShaded(cr, item.light, 1.6);
    // The brush: handle, ferrule and a loaded tip.
    cairo_save(cr);
    // Moves the origin to the crossing point, so the brush is drawn upright around (0, 0) and the
    // turn swings its tip to the upper left.
    cairo_translate(cr, 50, 52);
    cairo_rotate(cr, -0.7);
    roundRectPath(cr, -5, -10, 10, 50, 5);
    fillShaded(cr, Colour{0.62, 0.4, 0.25, 1}, 1.6);
    roundRectPath(cr, -6, -22, 12, 14, 2);
    fillShaded(cr, Colour{0.8, 0.82, 0.88, 1}, 1.4);
    cairo_move_to(cr, -6, -22);
    cairo_curve_to(cr, -8, -34, -2, -42, 0, -46);
    cairo_curve_to(cr, 2, -42, 8, -34, 6, -22);
    cairo_close_path(cr);
    fillShaded(cr, item.main, 1.4);
    cairo_restore(cr);
    // The pencil the other way.
    cairo_save(cr);
    // Starts from the restored context; otherwise this shift and turn would add to the brush's.
    cairo_translate(cr, 50, 52);
    cairo_rotate(cr, 0.7);
    roundRectPath(cr, -5, -26, 10, 54, 2);
    fillShaded(cr, item.accent, 1.6);
    roundRectPath(cr, -5, 26, 10, 10, 3);
    fillShaded(cr, Colour{1, 0.65, 0.72, 1}, 1.4);
    const double wood[] = {-5, -26, 5, -26, 0, -40};
    polygonPath(cr, wood, 3);
    fillShaded(cr, Colour{0.96, 0.84, 0.64, 1}, 1.4);
    // At y -35 the wood is about 3.6 wide, so the lead's base meets its sides exactly.
    const double lead[] = {-1.8, -35, 1.8, -35, 0, -40};
    polygonPath(cr, lead, 3);
    fillFlat(cr, Colour{0.25, 0.22, 0.28, 1});
    cairo_restore(cr);
    sparkle(cr, 82, 20, 9);
    sparkle(cr, 18, 82, 6);
}

void landscape(cairo_t* cr, const ArtItem& item)
{
    // A small picture of the outdoors in a rounded frame: sky, sun, a cloud, hills and a tree.
    roundRectPath(cr, 6, 10, 88, 80, 14);
    // cairo_clip uses up the current path, so the outline is copied first for the white mount. The
    // copy is owned here and freed at the end.
    cairo_path_t* card = cairo_copy_path(cr);
    cairo_save(cr);
    cairo_clip(cr);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 10, 0, 90);
    // The remainder keeps the sky blue: a hue of 100 gives 195 + 10 = 205.
    Colour top = Colour::fromHsv(195 + std::fmod(item.hue, 30.0), 0.45, 0.95), low = Colour{0.92, 0.97, 1, 1};
    cairo_pattern_add_color_stop_rgb(sky, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(sky, 1, low.r, low.g, low.b);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    ellipsePath(cr, 72, 30, 10, 10);
    fillShaded(cr, Colour{1, 0.85, 0.3, 1}, 0);
    // Three overlapping puffs, the middle one 4 higher, filled as one path so the overlaps don't
    // look denser.
    for (double dx : {-8.0, 0.0, 8.0})
        ellipsePath(cr, 34 + dx, 30 - (dx == 0 ? 4 : 0), 9, 7);
    fillFlat(cr, Colour{1, 1, 1, 0.95});
    // Both hills are centred below the frame's bottom at 90; the clip leaves only their tops.
    ellipsePath(cr, 28, 96, 48, 36);
    fillShaded(cr, Colour{0.55, 0.82, 0.45, 1}, 0);
    ellipsePath(cr, 82, 100, 44, 34);
    fillShaded(cr, Colour{0.42, 0.72, 0.38, 1}, 0);
    cairo_rectangle(cr, 67, 56, 4, 14);
    fillFlat(cr, Colour{0.55, 0.36, 0.22, 1});
    ellipsePath(cr, 69, 52, 9, 10);
    fillShaded(cr, Colour{0.3, 0.62, 0.32, 1}, 0);
    for (int i = 0; i < 3; ++i)
        flower(cr, 20 + i * 12, 76 - (i % 2) * 4, 4, Colour::fromHsv(item.hue + i * 60, 0.5, 1), item.accent);
    // Ends the clip, which would otherwise cut off the outer half of the mount's stroke.
    cairo_restore(cr);
    // A white mount with a thin edge round it.
    cairo_append_path(cr, card);
    strokeLine(cr, Colour{1, 1, 1, 1}, 5);
    // The mount's stroke reaches 2.5 beyond the card, from 6 to 3.5 and from 10 to 7.5, so this
    // line follows its outer edge.
    roundRectPath(cr, 3.5, 7.5, 93, 85, 16);
    strokeLine(cr, top.darker(0.4), 1.4);
    cairo_path_destroy(card);
}

} // namespace content::art
