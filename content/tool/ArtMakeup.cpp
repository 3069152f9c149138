/*
 * Paints make-up pictures, from the palettes and tools to what they leave on a face, into a cairo
 * context whose unit box is 100 by 100 with y downwards. Where an item has several pictures, its
 * part text picks one by plain comparison, and text that matches no branch falls through to a
 * default picture. The drawing functions build a path, then fill or stroke it before starting the
 * next, so the order of the statements is the order of the layers. The colour functions are shared
 * by the drawings, which keeps a product, its tool and its mark on the face in the same shade.
 * Nothing is kept between calls except what is set on the context.
 */
#include "ArtDrawings.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace content::art {

namespace {

// A make-up compact: a round case holding the colour, the way the picker shows a colour.
void compact(cairo_t* cr, const ArtItem& item, const Colour& colour, int pans)
{
    ellipsePath(cr, 50, 52, 44, 42);
    fillShaded(cr, item.accent, 2.2);
    ellipsePath(cr, 50, 52, 37, 35);
    fillShaded(cr, Colour{0.98, 0.96, 0.98, 1}, 1.2);
    if (pans == 1) {
        ellipsePath(cr, 50, 52, 30, 28);
        fillShaded(cr, colour, 1.4);
    } else {
        // The angle starts at -pi/2, the top, and runs clockwise because y points down. With 3
        // pans the centres are (50, 37), (63, 59.5) and (37, 59.5), about 26 apart, so pans of
        // radius 13 just touch. They reach 28 from the middle and stay inside the pale well of 37
        // by 35.
        for (int i = 0; i < pans; ++i) {
            double a = 2 * kPi * i / pans - kPi / 2;
            ellipsePath(cr, 50 + 15 * std::cos(a), 52 + 15 * std::sin(a), 13, 13);
            // Each further pan is mixed with more white, with shares of 0, 0.15 and 0.3 for three
            // pans, so one colour reads as a set of shades.
            fillShaded(cr, colour.mixed(Colour{1, 1, 1, 1}, 0.15 * i), 1.2);
        }
    }
    shine(cr, 50, 52, 30, 28);
}

} // namespace

Colour shadowColour(const ArtItem& item) { return Colour::fromHsv(item.hue, 0.5, 0.85); }

// The hue starts in the pinks and moves 9 degrees per item, wrapping at 360: item 1 gets 344, and
// item 3 gets 362, which becomes 2. The saturation steps separately through 0.35, 0.41, 0.47 and
// 0.53, so neighbouring items differ in strength as well as in hue.
Colour blushColour(const ArtItem& item)
{
    return Colour::fromHsv(std::fmod(335 + item.index * 9, 360.0), 0.35 + 0.06 * (item.index % 4), 0.98);
}

Colour browColour(const ArtItem& item)
{
    static const Colour kBrows[] = {{0.35, 0.22, 0.15, 1}, {0.18, 0.15, 0.2, 1}, {0.75, 0.55, 0.3, 1},
                                    {0.6, 0.3, 0.2, 1},   {0.5, 0.4, 0.6, 1},   {0.85, 0.5, 0.6, 1}};
    // The number is used without subtracting 1, so item 1 takes the second entry and item 6 the
    // first. eyebrow() and the pencil in makeuptool() both come through here, so the table can be
    // reordered without the two drifting apart. The number must not be negative.
    return kBrows[item.index % 6];
}

void eyeshadow(cairo_t* cr, const ArtItem& item)
{
    Colour colour = shadowColour(item);
    if (item.part == "b") { // the colour as it lies on the lid
        ellipsePath(cr, 50, 50, 46, 30);
        // Line width 0 leaves out the outline, which would otherwise draw a hard rim round colour
        // meant to lie softly on skin.
        fillShaded(cr, colour.withAlpha(0.8), 0);
        return;
    }
    if (item.part == "lids") { // both upper lids over the face's eyes, nothing between them
        // The centres 23 and 77 match the eye centres in expression(), at 0.23 and 0.77 of the
        // width, so moving one means moving the other. Each lid reaches 21 to either side,
        // covering x 2 to 44 and 56 to 98.
        for (double cx : {23.0, 77.0}) {
            cairo_move_to(cr, cx - 21, 62);
            // The two curves share their end points at y 62 and bound a crescent. At the middle
            // the upper one reaches y 17 (a quarter of 62 plus three quarters of 2) and the lower
            // one y 41, so the lid is thickest there and runs out to points at the corners.
            cairo_curve_to(cr, cx - 18, 2, cx + 18, 2, cx + 21, 62);
            cairo_curve_to(cr, cx + 12, 34, cx - 12, 34, cx - 21, 62);
            cairo_close_path(cr);
            fillShaded(cr, colour.withAlpha(0.85), 0);
        }
        return;
    }
    compact(cr, item, colour, 3);
    if (item.part == "a")
        sparkle(cr, 78, 20, 7);
}

void blush(cairo_t* cr, const ArtItem& item)
{
    Colour colour = blushColour(item);
    if (item.part == "b") {
        ellipsePath(cr, 50, 50, 46, 34);
        fillShaded(cr, colour.withAlpha(0.6), 0);
        return;
    }
    if (item.part == "pair") { // both cheeks of a face, none on the nose between them
        // With a half width of 15 the cheeks cover x 2 to 32 and 68 to 98, leaving the middle of
        // the picture clear.
        for (double cx : {17.0, 83.0}) {
            ellipsePath(cr, cx, 52, 15, 34);
            fillShaded(cr, colour.withAlpha(0.6), 0);
        }
        return;
    }
    compact(cr, item, colour, 1);
    // The brush lying over it.
    cairo_move_to(cr, 70, 88);
    cairo_line_to(cr, 92, 62);
    // The handle is painted after the compact and before the brush head, so it lies over the case
    // and the head covers its lower end.
    strokeLine(cr, Colour{0.45, 0.3, 0.25, 1}, 6);
    ellipsePath(cr, 66, 90, 8, 6);
    fillShaded(cr, colour.darker(0.1), 1);
    if (item.part == "a")
        sparkle(cr, 22, 18, 6);
}

void lipstick(cairo_t* cr, const ArtItem& item)
{
    // Reds, pinks, corals, berries and nudes.
    static const Colour kLips[] = {{0.86, 0.13, 0.22, 1}, {0.95, 0.4, 0.6, 1},   {0.98, 0.5, 0.42, 1},
                                   {0.65, 0.1, 0.35, 1},  {0.5, 0.15, 0.35, 1},  {0.85, 0.55, 0.5, 1},
                                   {0.98, 0.35, 0.2, 1},  {0.9, 0.2, 0.6, 1},    {0.75, 0.25, 0.3, 1},
                                   {1.0, 0.6, 0.75, 1},   {0.6, 0.25, 0.55, 1},  {0.95, 0.25, 0.4, 1},
                                   {0.8, 0.4, 0.7, 1},    {0.99, 0.72, 0.62, 1}, {0.7, 0.05, 0.15, 1},
                                   {0.96, 0.52, 0.85, 1}};
    // Adding 15 is the same as subtracting 1 in a cycle of 16, but it keeps the subscript from
    // going negative for number 0. Item 1 gives 16 % 16 = 0, the first colour, and item 17 starts
    // the table again. The table's length and both constants have to change together.
    Colour colour = kLips[(item.index + 15) % 16];
    if (item.part == "b") { // lips in the colour
        cairo_move_to(cr, 6, 50);
        // The two upper curves meet at (50, 36), below the crest on either side, which makes the
        // dip in the middle of the upper lip. The single curve back to the left corner forms the
        // lower lip.
        cairo_curve_to(cr, 30, 18, 44, 30, 50, 36);
        cairo_curve_to(cr, 56, 30, 70, 18, 94, 50);
        cairo_curve_to(cr, 70, 86, 30, 86, 6, 50);
        cairo_close_path(cr);
        fillShaded(cr, colour, 1.6);
        return;
    }
    roundRectPath(cr, 32, 56, 36, 40, 4);
    fillShaded(cr, item.accent, 2);
    roundRectPath(cr, 36, 40, 28, 18, 2);
    fillShaded(cr, item.accent.lighter(0.3), 1.6);
    // The stick's foot at y 42 reaches 2 units into the collar, which starts at y 40, so no gap
    // shows between them. The slanted top runs from y 18 on the left to y 8 on the right.
    const double tip[] = {39, 42, 39, 18, 61, 8, 61, 42};
    polygonPath(cr, tip, 4);
    fillShaded(cr, colour, 1.8);
    ellipsePath(cr, 50, 76, 8, 8);
    fillShaded(cr, colour, 1.2);
}

void eyebrow(cairo_t* cr, const ArtItem& item)
{
    Colour colour = browColour(item);
    // The arch steps through 6, 12, 18 and 24 and the thickness through 5, 7.5 and 10. Cycles of 4
    // and 3 have no common factor, so 12 items in a row have different brows before the pair of
    // values repeats.
    double arch = 6 + 6 * item.variant(4), thick = 5 + 2.5 * (item.index % 3);
    // The lambda captures by reference, so the new arch and thick values set for part "b" below
    // take effect when it is called. The stroke starts at the end on the -side hand, lower by half
    // the arch, and finishes on the other end; side -1 therefore mirrors side 1, and on the icon
    // both brows start next to the nose.
    auto brow = [&](double cx, double cy, double span, int side) {
        cairo_move_to(cr, cx - side * span / 2, cy + arch / 2);
        cairo_curve_to(cr, cx - side * span / 5, cy - arch, cx + side * span / 5, cy - arch, cx + side * span / 2,
                       cy + arch * 0.2);
        strokeLine(cr, colour, thick);
    };
    if (item.part == "b") { // a single brow as the face wears it, drawn unstretched on its wide picture
        // The matrix tells how far the unit box is stretched. On a picture twice as wide as high
        // the aspect is 2: x is scaled by 1/2 so both axes have equal units, and the usable width
        // becomes 200 instead of 100. Without this the pen would be stretched too, and the stroke
        // would be thicker where it runs upright than where it runs level. The scale is still in
        // force on return.
        cairo_matrix_t m;
        cairo_get_matrix(cr, &m);
        const double aspect = m.yy != 0 ? m.xx / m.yy : 1;
        cairo_scale(cr, 1 / aspect, 1);
        const double width = 100 * aspect;
        arch = 10 + 8 * item.variant(4);
        thick = 12 + 5 * (item.index % 3);
        brow(width / 2, 58, width * 0.84, 1);
        return;
    }
    ellipsePath(cr, 50, 50, 46, 46);
    fillShaded(cr, Colour{0.99, 0.92, 0.86, 1}, 1.6);
    brow(30, 46, 34, -1);
    brow(70, 46, 34, 1);
    for (int side = -1; side <= 1; side += 2) {
        ellipsePath(cr, 50 + side * 20, 64, 6, 4);
        fillFlat(cr, Colour{0.25, 0.2, 0.3, 1});
    }
}

void makeuptool(cairo_t* cr, const ArtItem& item)
{
    // The tool in the hand, tip up: a brow pencil, a shadow applicator or a fluffy blush brush, in the
    // colour of the item of the same number.
    const std::string& p = item.part;
    if (p == "pencil") {
        Colour colour = browColour(item);
        roundRectPath(cr, 42, 30, 16, 66, 4);
        fillShaded(cr, colour.lighter(0.35), 1.6);
        // The wooden cone starts at y 32, 2 units below the top of the shaft, to hide the join. At
        // y 16 the cone is about 3 units wide to each side, which is why the lead drawn over it
        // spans 47 to 53.
        const double tip[] = {42, 32, 50, 6, 58, 32};
        polygonPath(cr, tip, 3);
        fillShaded(cr, Colour{0.96, 0.86, 0.7, 1}, 1.4);
        const double lead[] = {47, 16, 50, 6, 53, 16};
        polygonPath(cr, lead, 3);
        fillFlat(cr, colour);
        return;
    }
    // Only "blush" and "pencil" are told apart; other part texts give the shadow applicator.
    Colour colour = p == "blush" ? blushColour(item) : shadowColour(item);
    double r = p == "blush" ? 22 : 12;
    roundRectPath(cr, 45, 46, 10, 52, 4);
    fillShaded(cr, Colour{0.55, 0.35, 0.5, 1}, 1.4);
    roundRectPath(cr, 42, 38, 16, 14, 3);
    fillShaded(cr, Colour{0.85, 0.85, 0.9, 1}, 1.2);
    // The head's lower edge lies at 38 + 0.2 r, which is 40.4 for the applicator and 42.4 for the
    // brush. Both sink a little into the metal sleeve that begins at y 38, so the size can change
    // without the head coming loose.
    ellipsePath(cr, 50, 38 - r * 0.8, r * 0.8, r);
    fillShaded(cr, colour, 1.6);
    shine(cr, 50, 38 - r * 0.8, r * 0.8, r);
}

void freckles(cairo_t* cr, const ArtItem& item)
{
    // Freckles over the nose and both cheeks: soft brown dots, more on the cheeks.
    Colour colour{0.62, 0.38, 0.24, 0.85};
    for (int i = 0; i < 46; ++i) {
        // The multiples of fixed fractions scatter the dots evenly without a random generator, so
        // an item looks the same each time it is drawn. The item number shifts only u, by 0.1, so
        // it moves dots sideways and changes their height slightly but leaves their vertical
        // places alone.
        double u = std::fmod(i * 0.618034 + item.index * 0.1, 1.0), v = std::fmod(i * 0.381966 * 3.1, 1.0);
        // Every third dot goes to the nose, the others in turn to the left and right cheek: of 46
        // dots, 16, 15 and 15. The nose patch is 16 wide and 30 high, each cheek patch 30 wide and
        // 56 high.
        double side = i % 3 == 0 ? 0 : (i % 3 == 1 ? -1 : 1);
        double cx = 50 + side * 30 + (u - 0.5) * (side == 0 ? 16 : 30), cy = 50 + (v - 0.5) * (side == 0 ? 30 : 56);
        ellipsePath(cr, cx, cy, 1.8 + 1.4 * v, 1.6 + 1.2 * u);
        fillFlat(cr, colour);
    }
}

void sponge(cairo_t* cr, const ArtItem& item)
{
    // A make-up sponge: a soft rounded wedge with little pores.
    (void)item;
    roundRectPath(cr, 12, 22, 76, 60, 24);
    fillShaded(cr, Colour{1.0, 0.78, 0.72, 1}, 2);
    for (int i = 0; i < 14; ++i) {
        // The remainders keep the pore centres within x 22 to 78 and y 34 to 70, inside the
        // sponge's body. Since 37 and 56 have no common factor, the 14 pores all get a different
        // x. Pore 2, for example, lands at x 22 + 18 = 40 and y 34 + 10 = 44.
        double x = 22 + std::fmod(i * 37.0, 56), y = 34 + std::fmod(i * 23.0, 36);
        ellipsePath(cr, x, y, 2.2, 1.8);
        fillFlat(cr, Colour{0.9, 0.6, 0.56, 0.8});
    }
    shine(cr, 50, 44, 30, 18);
}

void eraser(cairo_t* cr, const ArtItem& item)
{
    // A make-up remover pad in a cotton cloud, or, as part "base", the dish it rests on.
    (void)item;
    if (item.part == "base") {
        ellipsePath(cr, 50, 60, 46, 22);
        fillShaded(cr, Colour{0.72, 0.86, 0.98, 1}, 2);
        ellipsePath(cr, 50, 56, 36, 14);
        fillFlat(cr, Colour{0.9, 0.96, 1, 1});
        return;
    }
    for (int i = 0; i < 6; ++i) {
        double a = 2 * kPi * i / 6;
        ellipsePath(cr, 50 + 22 * std::cos(a), 50 + 18 * std::sin(a), 20, 18);
        fillShaded(cr, Colour{1, 1, 1, 1}, 1.6);
    }
    // The pad goes on last and without an outline, hiding the places where the outlines of the six
    // puffs cross in the middle.
    ellipsePath(cr, 50, 50, 26, 22);
    fillFlat(cr, Colour{0.97, 0.98, 1, 1});
    sparkle(cr, 70, 28, 7, Colour{0.6, 0.8, 1, 1});
}

void funnyface(cairo_t* cr, const ArtItem& item)
{
    Colour skin{0.98, 0.86, 0.77, 1};
    ellipsePath(cr, 50, 52, 44, 44);
    fillShaded(cr, skin, 2);
    // The look sets eyes and mouth together: 0 plain eyes with the tongue out, 1 big eyes with an
    // O, 2 plain eyes with a grin, 3 a wink with the tongue out, 4 star eyes with puffed cheeks.
    // Item 1 gets look 0 and item 6 starts over. A sixth look would need the count changed as well
    // as branches in both the loop and the switch.
    int look = item.variant(5);
    for (int side = -1; side <= 1; side += 2) {
        double ex = 50 + side * 17;
        if (look == 3 && side > 0) { // a wink
            cairo_move_to(cr, ex - 8, 42);
            cairo_line_to(cr, ex + 8, 42);
            strokeLine(cr, Colour{0.2, 0.15, 0.2, 1}, 3);
        } else if (look == 1) { // big round eyes
            ellipsePath(cr, ex, 40, 11, 12);
            fillShaded(cr, Colour{1, 1, 1, 1}, 1.4);
            // The pupils are shifted 3 units outwards, away from the nose, for a startled stare.
            ellipsePath(cr, ex + side * 3, 42, 5, 5);
            fillFlat(cr, Colour{0.1, 0.1, 0.15, 1});
        } else if (look == 4) { // star eyes
            star(cr, ex, 40, 9, item.accent);
        } else {
            ellipsePath(cr, ex, 42, 5, 6);
            fillFlat(cr, Colour{0.15, 0.12, 0.2, 1});
        }
    }
    switch (look) {
    case 0: // tongue out
    case 3:
        cairo_move_to(cr, 36, 64);
        cairo_curve_to(cr, 44, 72, 56, 72, 64, 64);
        strokeLine(cr, Colour{0.6, 0.2, 0.25, 1}, 3);
        ellipsePath(cr, 54, 72, 7, 9);
        fillShaded(cr, Colour{0.95, 0.45, 0.55, 1}, 1.4);
        break;
    case 1: // surprised O
        ellipsePath(cr, 50, 70, 8, 10);
        fillShaded(cr, Colour{0.55, 0.15, 0.2, 1}, 1.4);
        break;
    case 2: // wide grin
        cairo_move_to(cr, 30, 62);
        cairo_curve_to(cr, 40, 82, 60, 82, 70, 62);
        cairo_close_path(cr);
        fillShaded(cr, Colour{0.7, 0.2, 0.28, 1}, 1.6);
        break;
    default: // puffed cheeks
        ellipsePath(cr, 50, 70, 6, 4);
        fillShaded(cr, Colour{0.8, 0.3, 0.35, 1}, 1.2);
        for (int side = -1; side <= 1; side += 2) {
            ellipsePath(cr, 50 + side * 28, 62, 10, 8);
            fillFlat(cr, Colour{1, 0.5, 0.55, 0.5});
        }
        break;
    }
    ellipsePath(cr, 30, 58, 7, 4);
    fillFlat(cr, Colour{1, 0.5, 0.6, 0.4});
    ellipsePath(cr, 70, 58, 7, 4);
    fillFlat(cr, Colour{1, 0.5, 0.6, 0.4});
}

void facepart(cairo_t* cr, const ArtItem& item)
{
    // The snowman's face pieces: eyes, noses, mouths.
    const std::string& p = item.part;
    if (p == "nose") {
        int look = item.variant(3);
        if (look == 0) {
            const double carrot[] = {20, 40, 92, 52, 20, 64};
            polygonPath(cr, carrot, 3);
            fillShaded(cr, Colour::fromHsv(25 + item.index * 4, 0.8, 0.98), 2);
        } else {
            ellipsePath(cr, 50, 52, 22 + look * 6, 18 + look * 4);
            fillShaded(cr, item.main, 2);
            shine(cr, 50, 52, 22, 18);
        }
        return;
    }
    if (p == "mouth") {
        for (int i = 0; i < 5 + item.variant(3); ++i) {
            // The divisor is one less than the number of pieces, so t runs from exactly 0 to 1 and
            // the row spans x 16 to 84 whatever the count of 5, 6 or 7.
            double t = double(i) / (4 + item.variant(3));
            // Since y points down, an odd number gives a smile, with its ends at y 50 and its
            // middle at 74. An even number bends the row the other way and less strongly, with the
            // middle at about 35.6.
            ellipsePath(cr, 16 + 68 * t, 40 + 24 * std::sin(t * kPi) * (item.index % 2 ? 1 : -0.6) + 10, 5, 5);
            fillShaded(cr, item.dark, 1);
        }
        return;
    }
    for (int side = -1; side <= 1; side += 2) {
        // The radius is 12, 15 or 18. At 18 the coloured rim has radius 22 round centres at 26 and
        // 74, which leaves 4 units between the eyes; a larger step would make them run together.
        double r = 12 + item.variant(3) * 3;
        ellipsePath(cr, 50 + side * 24, 50, r + 4, r + 4);
        fillShaded(cr, item.main, 1.2);
        ellipsePath(cr, 50 + side * 24, 50, r, r);
        fillShaded(cr, Colour{0.15, 0.12, 0.2, 1}, 1.2);
        // The glint is moved left in both eyes, not mirrored, so the light seems to come from one
        // side.
        ellipsePath(cr, 50 + side * 24 - 3, 46, 3.5, 3.5);
        fillFlat(cr, Colour{1, 1, 1, 0.9});
        if (item.detail(2)) {
            cairo_move_to(cr, 50 + side * 16, 34);
            cairo_line_to(cr, 50 + side * 34, 30);
            strokeLine(cr, item.main, 3);
        }
    }
}

void frame(cairo_t* cr, const ArtItem& item)
{
    // A photo frame: the border's shape and its ornaments follow the item.
    int look = item.variant(4);
    // Adds the chosen shape to the current path without painting it. An inset of 14 shrinks it on
    // all sides, for example the ellipse's radius from 46 to 32 and the rectangle's side from 92
    // to 64.
    auto outline = [&](double inset) {
        if (look == 1)
            heartPath(cr, 50, 52, 96 - inset * 2);
        else if (look == 2)
            ellipsePath(cr, 50, 50, 46 - inset, 46 - inset);
        else if (look == 3)
            flowerPath(cr, 50, 50, 48 - inset, 8, 0.12);
        else
            roundRectPath(cr, 4 + inset, 4 + inset, 92 - inset * 2, 92 - inset * 2, 10);
    };
    outline(0);
    outline(14);
    // With both outlines in one path, the even-odd rule leaves the inner one open, whichever way
    // the shapes are wound. The fill rule belongs to the context, so it is set back before
    // anything else is filled.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillShaded(cr, item.main, 2);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // The fill has cleared the path, so the inner shape is built again for a faint, see-through
    // pane.
    outline(14);
    setColour(cr, Colour{0.95, 0.97, 1, 0.35});
    cairo_fill(cr);
    for (int i = 0; i < 4; ++i) {
        // The quarter-turn offset puts the ornaments on the diagonals. Shapes other than the
        // rectangle use a distance of 36, which for the ellipse lies between its radii of 32 and
        // 46.
        double a = 2 * kPi * i / 4 + kPi / 4;
        double px = 50 + 40 * std::sin(a) * (look == 0 ? 1.05 : 0.9), py = 50 - 40 * std::cos(a) * (look == 0 ? 1.05 : 0.9);
        switch (item.detail(3)) {
        case 0: heart(cr, px, py, 14, item.second); break;
        case 1: star(cr, px, py, 8, item.accent); break;
        default: flower(cr, px, py, 8, item.second, item.accent); break;
        }
    }
}

void swatch(cairo_t* cr, const ArtItem& item)
{
    // A paint dot: the colour, with a light rim when picked.
    ellipsePath(cr, 50, 50, 42, 42);
    fillShaded(cr, item.main, 2);
    shine(cr, 50, 50, 42, 42);
    if (item.part == "b" || item.part == "c") {
        // The rim is 4 wide round radius 46, so it covers 44 to 48: clear of the dot's own outline
        // and still inside the box.
        ellipsePath(cr, 50, 50, 46, 46);
        strokeLine(cr, item.part == "b" ? Colour{1, 1, 1, 1} : item.accent, 4);
    }
}

// The funny faces' eyes (over both eyes of the make-up face) and mouths, drawn in pixels of their
// picture so round things stay round: "round", "wink", "star" eyes; "tongue", "o", "grin", "puff" mouths.
void expression(cairo_t* cr, const ArtItem& item)
{
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    const double w = 100 * m.xx, h = 100 * m.yy;
    // After this one unit is one pixel on both axes, and w and h hold the picture's size in those
    // units. Positions below are therefore shares of w and h, while bare line widths such as 1.5
    // are pixels.
    cairo_scale(cr, 1 / m.xx, 1 / m.yy);
    const Colour ink{0.12, 0.08, 0.12, 1};
    const Colour iris{0.29, 0.5, 0.82, 1};
    const std::string& p = item.part;
    if (p == "round" || p == "wink" || p == "star") {
        const double ew = w * 0.38, eh = h * 0.9;
        for (int side = 0; side < 2; ++side) {
            const double cx = side == 0 ? w * 0.23 : w * 0.77, cy = h * 0.5;
            if (p == "star") {
                star(cr, cx, cy, std::min(ew, eh) * 0.5, Colour{1, 0.8, 0.2, 1});
                sparkle(cr, cx + ew * 0.3, cy - eh * 0.3, eh * 0.1);
            } else if (p == "wink" && side == 1) {
                cairo_move_to(cr, cx - ew * 0.4, cy + eh * 0.05);
                cairo_curve_to(cr, cx - ew * 0.2, cy - eh * 0.35, cx + ew * 0.2, cy - eh * 0.35, cx + ew * 0.4, cy + eh * 0.05);
                // The width follows the height but never drops below 2 pixels, so the line stays
                // visible on small pictures: a height of 36 gives 4, and a height of 12 gives 2.
                strokeLine(cr, ink, std::max(2.0, h / 9));
            } else {
                // The open eye beside a wink is drawn at 85 percent of the size of the round eyes.
                const double k = p == "round" ? 1.0 : 0.85;
                ellipsePath(cr, cx, cy, ew * 0.5 * k, eh * 0.5 * k);
                fillShaded(cr, Colour{1, 1, 1, 1}, std::max(1.0, h / 16));
                ellipsePath(cr, cx, cy + eh * 0.06, ew * 0.24 * k, eh * 0.3 * k);
                fillFlat(cr, iris);
                ellipsePath(cr, cx, cy + eh * 0.06, ew * 0.13 * k, eh * 0.17 * k);
                fillFlat(cr, ink);
                ellipsePath(cr, cx + ew * 0.07, cy - eh * 0.05, ew * 0.06, eh * 0.07);
                fillFlat(cr, Colour{1, 1, 1, 0.95});
            }
        }
        return;
    }
    const Colour lip{0.82, 0.33, 0.4, 1};
    if (p == "tongue") {
        cairo_move_to(cr, w * 0.12, h * 0.3);
        cairo_curve_to(cr, w * 0.35, h * 0.55, w * 0.65, h * 0.55, w * 0.88, h * 0.3);
        strokeLine(cr, lip.darker(0.3), std::max(2.0, h / 12));
        // The tongue is painted over the smile line so that it seems to hang out of the mouth, and
        // the short groove then goes on top of it.
        ellipsePath(cr, w * 0.56, h * 0.62, w * 0.16, h * 0.3);
        fillShaded(cr, Colour{0.96, 0.46, 0.56, 1}, 1.5);
        cairo_move_to(cr, w * 0.56, h * 0.5);
        cairo_line_to(cr, w * 0.56, h * 0.75);
        strokeLine(cr, Colour{0.8, 0.3, 0.4, 1}, 1.5);
    } else if (p == "o") {
        ellipsePath(cr, w * 0.5, h * 0.5, w * 0.2, h * 0.42);
        fillShaded(cr, lip, 2);
        ellipsePath(cr, w * 0.5, h * 0.53, w * 0.13, h * 0.3);
        fillFlat(cr, Colour{0.45, 0.1, 0.16, 1});
    } else if (p == "grin") {
        cairo_move_to(cr, w * 0.06, h * 0.2);
        cairo_curve_to(cr, w * 0.25, h * 1.05, w * 0.75, h * 1.05, w * 0.94, h * 0.2);
        cairo_close_path(cr);
        fillShaded(cr, Colour{0.55, 0.14, 0.2, 1}, 2);
        // The teeth are a white band laid over the dark mouth just below its upper edge, so they
        // have to be painted after it.
        cairo_move_to(cr, w * 0.12, h * 0.24);
        cairo_curve_to(cr, w * 0.35, h * 0.44, w * 0.65, h * 0.44, w * 0.88, h * 0.24);
        cairo_close_path(cr);
        fillFlat(cr, Colour{1, 1, 1, 1});
    } else { // puffed cheeks: the lips pressed into a small bud
        ellipsePath(cr, w * 0.5, h * 0.5, w * 0.12, h * 0.22);
        fillShaded(cr, lip, 1.5);
        for (int side = -1; side <= 1; side += 2) {
            ellipsePath(cr, w * (0.5 + side * 0.33), h * 0.45, w * 0.13, h * 0.3);
            fillFlat(cr, Colour{1, 0.5, 0.55, 0.45});
        }
    }
}

} // namespace content::art
