/*
 * Draws hats, hair, masks, gloves and other things to wear into a cairo context, in a box of about
 * 100 by 100 units. The item's variant and detail numbers pick the shape and trimmings, and its
 * colours paint them, though hair takes its colour from a table here. Headwear, hair and masks
 * also look at the item's part: a known part draws one piece alone and returns early, and any
 * other value gives the full picture. The remaining functions ignore the part. Shapes are painted
 * from back to front, so the order of the steps decides what stays visible.
 */
#include "ArtDrawings.h"

#include <cmath>

namespace content::art {

namespace {

// The band and points of a crown in the box, its points and tips chosen by the item.
void crownFront(cairo_t* cr, const ArtItem& item, double x, double y, double w, double h)
{
    int points = 3 + 2 * item.variant(3); // 3, 5 or 7
    int tips = item.detail(3);             // balls, hearts or plain points
    double base = y + h * 0.78, top = y + h * 0.12;
    // The outline climbs the left side, then adds one peak and one valley per point, and comes
    // down the right side to the base.
    cairo_move_to(cr, x + w * 0.06, base);
    cairo_line_to(cr, x + w * 0.02, y + h * 0.35);
    for (int i = 0; i < points; ++i) {
        double t0 = double(i) / points, t1 = double(i + 1) / points;
        // The number of points is odd, so points / 2 is the exact middle, which stands highest.
        // The others drop further the farther out they are: with 5 points the peaks lie at 0.12 h
        // in the middle, 0.276 h beside it and 0.312 h at the ends.
        double peak = (i == points / 2) ? top : top + h * 0.12 * (1 + std::abs(i - points / 2) * 0.3);
        cairo_line_to(cr, x + w * (0.02 + 0.96 * (t0 + t1) / 2), peak);
        // The last valley stops at 0.35 h, the height of the left corner, so both sides of the
        // crown match.
        cairo_line_to(cr, x + w * (0.02 + 0.96 * t1), y + h * (i == points - 1 ? 0.35 : 0.5));
    }
    cairo_line_to(cr, x + w * 0.94, base);
    cairo_close_path(cr);
    fillShaded(cr, item.accent, 2);
    roundRectPath(cr, x + w * 0.04, base - h * 0.14, w * 0.92, h * 0.2, h * 0.06);
    fillShaded(cr, item.accent.darker(0.12), 1.6);
    for (int i = 0; i < points; ++i) {
        double t = (i + 0.5) / points;
        // This repeats the peak formula of the outline. Change both together, or the tips will no
        // longer sit on the points.
        double peak = (i == points / 2) ? top : top + h * 0.12 * (1 + std::abs(i - points / 2) * 0.3);
        double px = x + w * (0.02 + 0.96 * t), r = std::min(w, h) * 0.06;
        if (tips == 0) {
            ellipsePath(cr, px, peak, r, r);
            fillShaded(cr, item.light, 1);
        } else if (tips == 1) {
            heart(cr, px, peak, r * 1.8, item.main);
        } else {
            sparkle(cr, px, peak - r * 0.5, r * 1.2);
        }
    }
    // The gems sit at 0.3, 0.5 and 0.7 of the width, on the middle line of the band. The middle
    // one is larger and takes the main colour.
    for (int i = 0; i < 3; ++i)
        gem(cr, x + w * (0.3 + 0.2 * i), base - h * 0.04, std::min(w, h) * (i == 1 ? 0.07 : 0.05),
            i == 1 ? item.main : item.second);
}

} // namespace

// Part "hat" lets the front fill the whole box, while the full picture insets it and adds a dark
// slab behind and one more gem.
void crown(cairo_t* cr, const ArtItem& item)
{
    if (item.part == "hath") {
        roundRectPath(cr, 6, 40, 88, 40, 14);
        fillShaded(cr, item.accent.darker(0.3).mixed(item.main, 0.35), 2);
        return;
    }
    if (item.part == "hatq") {
        gem(cr, 50, 50, 38, item.main);
        return;
    }
    if (item.part == "hat") {
        crownFront(cr, item, 0, 0, 100, 100);
        return;
    }
    // The slab goes first and shows under the crown: it reaches down to y 80, while the band drawn
    // over it ends near 75.8.
    roundRectPath(cr, 14, 58, 72, 22, 10);
    fillShaded(cr, item.accent.darker(0.3), 2);
    crownFront(cr, item, 8, 12, 84, 76);
    gem(cr, 50, 62, 9, item.main);
}

void hat(cairo_t* cr, const ArtItem& item)
{
    // Sun hat, witch's hat, top hat, beret, fascinator with a bow.
    int look = item.variant(5);
    auto brim = [&](double cy, double rx, double ry) {
        ellipsePath(cr, 50, cy, rx, ry);
        fillShaded(cr, item.main, 2);
    };
    // This piece is the same for every look, so it is handled before the look matters.
    if (item.part == "hath") {
        ellipsePath(cr, 50, 55, 48, 30);
        fillShaded(cr, item.dark, 2);
        return;
    }
    if (item.part == "hatq") {
        // Look 4 takes the bow whatever its detail, since its full drawing carries a bow too. The
        // other looks choose bow or flower by detail.
        if (look == 4 || item.detail(2))
            bow(cr, 50, 50, 40, item.second);
        else
            flower(cr, 50, 50, 40, item.second, item.accent);
        return;
    }
    // Anything but the whole item is drawn 15 percent larger about the centre (50, 50). A brim
    // edge at x 4 then moves to 50 - 46 * 1.15 = -2.9, slightly outside the box.
    double s = item.whole() ? 1.0 : 1.15;
    cairo_save(cr);
    cairo_translate(cr, 50, 50);
    cairo_scale(cr, s, s);
    cairo_translate(cr, -50, -50);
    // Leave each case with break, not return, because the restore after the switch must undo the
    // scaling.
    switch (look) {
    case 0:
        brim(70, 46, 14);
        ellipsePath(cr, 50, 55, 24, 22);
        fillShaded(cr, item.main, 2);
        roundRectPath(cr, 27, 58, 46, 9, 4);
        fillShaded(cr, item.second, 1.5);
        flower(cr, 68, 60, 10, item.second, item.accent);
        break;
    case 1: {
        brim(78, 44, 12);
        // The four corners give a blunt tip that leans to the right.
        const double cone[] = {30, 76, 50, 10, 58, 14, 70, 76};
        polygonPath(cr, cone, 4);
        fillShaded(cr, item.main, 2);
        roundRectPath(cr, 30, 64, 40, 9, 3);
        fillShaded(cr, item.accent, 1.5);
        star(cr, 50, 44, 8, item.accent);
        break;
    }
    case 2:
        brim(78, 40, 10);
        roundRectPath(cr, 28, 22, 44, 56, 4);
        fillShaded(cr, item.main, 2);
        roundRectPath(cr, 28, 62, 44, 10, 2);
        fillShaded(cr, item.second, 1.5);
        break;
    case 3:
        ellipsePath(cr, 50, 52, 44, 22);
        fillShaded(cr, item.main, 2);
        roundRectPath(cr, 26, 66, 48, 10, 5);
        fillShaded(cr, item.dark, 1.5);
        ellipsePath(cr, 50, 30, 6, 6);
        fillShaded(cr, item.dark, 1.5);
        break;
    default:
        ellipsePath(cr, 50, 62, 30, 16);
        fillShaded(cr, item.main, 2);
        bow(cr, 50, 46, 24, item.second);
        // The sparkles stand at x 28, 50 and 72, with the middle one 6 units lower.
        for (int i = 0; i < 3; ++i)
            sparkle(cr, 28 + 22 * i, 24 + 6 * (i % 2), 5);
        break;
    }
    cairo_restore(cr);
}

void cap(cairo_t* cr, const ArtItem& item)
{
    // The boys: a top hat, a cap, a prince's crown, a bowler, a feathered hat.
    int look = item.variant(5);
    // Only "hath" is a separate piece here; other parts draw the full hat.
    if (item.part == "hath") {
        roundRectPath(cr, 8, 30, 84, 44, 18);
        fillShaded(cr, item.dark, 2);
        return;
    }
    switch (look) {
    case 0:
        ellipsePath(cr, 50, 78, 42, 10);
        fillShaded(cr, item.dark, 2);
        roundRectPath(cr, 28, 18, 44, 60, 4);
        fillShaded(cr, item.dark, 2);
        roundRectPath(cr, 28, 62, 44, 9, 2);
        fillShaded(cr, item.main, 1.5);
        break;
    case 1:
        // The curve's control points lie at y 20, but the dome itself only rises to 31.5, a
        // quarter of the way from 20 back to the ends at 66.
        cairo_move_to(cr, 16, 66);
        cairo_curve_to(cr, 16, 20, 84, 20, 84, 66);
        cairo_close_path(cr);
        fillShaded(cr, item.main, 2);
        ellipsePath(cr, 74, 68, 24, 8);
        fillShaded(cr, item.dark, 2);
        ellipsePath(cr, 50, 26, 5, 4);
        fillShaded(cr, item.second, 1);
        break;
    case 2: {
        // Three tips, the middle one 10 units higher than those at the sides.
        const double band[] = {14, 78, 14, 34, 32, 52, 50, 24, 68, 52, 86, 34, 86, 78};
        polygonPath(cr, band, 7);
        fillShaded(cr, item.accent, 2);
        gem(cr, 50, 64, 9, item.main);
        break;
    }
    case 3:
        ellipsePath(cr, 50, 74, 44, 11);
        fillShaded(cr, item.main, 2);
        // The dome ends at y 72, within the brim around y 74, so no gap shows between them.
        cairo_move_to(cr, 24, 72);
        cairo_curve_to(cr, 24, 24, 76, 24, 76, 72);
        cairo_close_path(cr);
        fillShaded(cr, item.main, 2);
        roundRectPath(cr, 25, 60, 50, 8, 3);
        fillShaded(cr, item.second, 1.5);
        break;
    default:
        ellipsePath(cr, 50, 70, 44, 13);
        fillShaded(cr, item.main, 2);
        ellipsePath(cr, 48, 56, 26, 18);
        fillShaded(cr, item.main, 2);
        // The feather is a single thick stroke that starts on the hat and sweeps up to the right.
        cairo_move_to(cr, 60, 50);
        cairo_curve_to(cr, 80, 30, 88, 14, 92, 8);
        strokeLine(cr, item.second, 7);
        break;
    }
}

void hair(cairo_t* cr, const ArtItem& item)
{
    // Colour: blonde, brown, black, red, pink, lilac, blue, silver, ...; style by the number.
    static const Colour kHair[] = {{0.95, 0.80, 0.36, 1}, {0.55, 0.35, 0.22, 1}, {0.22, 0.2, 0.3, 1},
                                   {0.85, 0.38, 0.2, 1},  {0.96, 0.6, 0.78, 1},  {0.7, 0.55, 0.9, 1},
                                   {0.4, 0.6, 0.92, 1},   {0.85, 0.85, 0.9, 1}};
    // Steps of 3 through 8 colours visit each one before repeating, so neighbouring numbers differ
    // clearly: 0, 1, 2, 3 give blonde, red, blue, brown. The index must not be negative, or it
    // would reach outside the table.
    Colour colour = kHair[(item.index * 3) % 8];
    int style = item.variant(5);
    Colour skin{0.98, 0.86, 0.77, 1};
    // Worn by a character: the back hair fills its region, the fringe its own.
    if (item.part == "front") {
        // The lower edge is cut in two arches that meet at (50, 70), which leaves room for the
        // face on both sides.
        cairo_move_to(cr, 2, 98);
        cairo_curve_to(cr, -4, 0, 104, 0, 98, 98);
        cairo_curve_to(cr, 80, 56, 62, 52, 50, 70);
        cairo_curve_to(cr, 38, 52, 20, 56, 2, 98);
        cairo_close_path(cr);
        fillShaded(cr, colour, 2);
        return;
    }
    bool worn = item.part == "back";
    if (worn) {
        // Worn back hair grows by 1.3 about the centre, so a left edge at x 20 moves to 11. The
        // scaling stays in force for the whole switch below.
        cairo_translate(cr, 50, 50);
        cairo_scale(cr, 1.3, 1.3);
        cairo_translate(cr, -50, -50);
    }
    // Back hair.
    switch (style) {
    case 0: // long and straight
        roundRectPath(cr, 20, 22, 60, 70, 24);
        fillShaded(cr, colour, 2);
        break;
    case 1: // curls
        // The remainder picks the side, x 22 or 78, and the whole-number division picks the row, y
        // 36, 51, 66 or 81.
        for (int i = 0; i < 8; ++i) {
            ellipsePath(cr, 22 + (i % 2) * 56, 36 + (i / 2) * 15, 12, 10);
            fillShaded(cr, colour, 1.6);
        }
        break;
    case 2: // ponytail
        ellipsePath(cr, 82, 52, 12, 26);
        fillShaded(cr, colour, 2);
        break;
    case 3: // bun
        ellipsePath(cr, 50, 14, 16, 13);
        fillShaded(cr, colour, 2);
        break;
    default: // braids
        for (int side = -1; side <= 1; side += 2)
            for (int i = 0; i < 4; ++i) {
                ellipsePath(cr, 50 + side * 30, 52 + i * 11, 7, 7);
                fillShaded(cr, colour, 1.4);
            }
        break;
    }
    // A character has a face of its own, so the worn piece stops before the face, fringe and
    // ornament.
    if (worn)
        return;
    // The face must come between back hair and fringe: it covers the first and is partly covered
    // by the second.
    face(cr, 50, 52, 26, skin, Colour{0.3, 0.45, 0.8, 1});
    // Fringe.
    cairo_move_to(cr, 22, 50);
    cairo_curve_to(cr, 18, 18, 82, 18, 78, 50);
    cairo_curve_to(cr, 70, 36, 60, 34, 50, 40);
    cairo_curve_to(cr, 40, 33, 30, 38, 22, 50);
    cairo_close_path(cr);
    fillShaded(cr, colour, 2);
    if (item.detail(3) == 0)
        bow(cr, 72, 28, 9, item.main);
    else if (item.detail(3) == 1)
        flower(cr, 72, 28, 8, item.main, item.accent);
    else
        star(cr, 72, 28, 7, item.accent);
}

void mask(cairo_t* cr, const ArtItem& item)
{
    // A masquerade mask: two eye wings, decorated by the item.
    auto wings = [&](double y, double h) {
        // Each side starts its own sub-path, and both are filled at once after the loop.
        // Multiplying by side mirrors the wing about x 50, and the variant lifts its outer control
        // point by 0, 0.1 or 0.2 of h.
        for (int side = -1; side <= 1; side += 2) {
            cairo_move_to(cr, 50, y + h * 0.35);
            cairo_curve_to(cr, 50 + side * 18, y, 50 + side * 48, y - h * 0.1 * item.variant(3), 50 + side * 48,
                           y + h * 0.35);
            cairo_curve_to(cr, 50 + side * 46, y + h, 50 + side * 14, y + h, 50, y + h * 0.7);
            cairo_close_path(cr);
        }
        fillShaded(cr, item.main, 2);
        for (int side = -1; side <= 1; side += 2) {
            ellipsePath(cr, 50 + side * 22, y + h * 0.5, 10, 7);
            setColour(cr, Colour{0, 0, 0, 0});
            // The clear operator cuts real holes, so whatever lies behind the finished picture
            // shows through the eyes. It also erases anything painted there earlier on the same
            // surface. The restore brings back the former operator, without which the outline
            // below would erase as well.
            cairo_save(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            cairo_fill(cr);
            cairo_restore(cr);
            // cairo_fill used up the path, so the same ellipse is built again for the outline.
            ellipsePath(cr, 50 + side * 22, y + h * 0.5, 10, 7);
            strokeLine(cr, item.dark, 1.6);
        }
    };
    // One ornament chosen by detail and scaled by size, which lets the same code serve as a small
    // trim on the full mask and as a large piece alone.
    auto trim = [&](double cx, double cy, double size) {
        switch (item.detail(4)) {
        case 0: {
            cairo_move_to(cr, cx, cy + size * 0.4);
            cairo_curve_to(cr, cx - size * 0.4, cy - size * 0.4, cx + size * 0.2, cy - size, cx + size * 0.5, cy - size);
            cairo_curve_to(cr, cx + size * 0.3, cy - size * 0.4, cx + size * 0.2, cy, cx, cy + size * 0.4);
            fillShaded(cr, item.second, 1.4);
            break;
        }
        case 1: gem(cr, cx, cy, size * 0.4, item.second); break;
        case 2: flower(cr, cx, cy, size * 0.45, item.second, item.accent); break;
        default: butterfly(cr, cx, cy, size * 0.5, item.second, item.accent); break;
        }
    };
    if (item.part == "maskx" || item.part == "maskq") {
        trim(50, 55, 80);
        return;
    }
    if (item.part == "mask") {
        wings(20, 60);
        return;
    }
    wings(38, 40);
    trim(76, 34, 34);
    // The variant that lifts the wings also sets the number of sparkles, 3 to 5, the last at x 78
    // at most.
    for (int i = 0; i < 3 + item.variant(3); ++i)
        sparkle(cr, 22 + i * 14, 82, 3.5, item.accent);
}

void glove(cairo_t* cr, const ArtItem& item)
{
    int length = item.variant(3); // wrist, elbow, fingerless
    double cuffTop = length == 1 ? 62 : 72;
    const Colour skin{0.98, 0.85, 0.76, 1};
    // Only builds the path of palm, fingers and thumb and paints nothing, so it is called once for
    // the outline and once more for the fill.
    auto hand = [&] {
        roundRectPath(cr, 30, 40, 40, 38, 12);
        for (int f = 0; f < 4; ++f) {
            // The tops come out at 21, 15, 15 and 21, which makes the middle fingers longest. The
            // height is 52 - top, so all fingers end at y 52, well inside the palm that starts at
            // 40.
            double top = 12 + std::abs(f - 1.5) * 6;
            roundRectPath(cr, 31 + f * 10, top, 9, 48 - top + 4, 4.5);
        }
        // The thumb is turned about its root and leans left. The restore undoes only the turning:
        // cairo's path is not part of the saved state, so the thumb stays in it.
        cairo_save(cr);
        cairo_translate(cr, 28, 56);
        cairo_rotate(cr, -0.7);
        roundRectPath(cr, -5, -22, 10, 26, 5);
        cairo_restore(cr);
    };
    if (length == 2) { // the finger tips show
        for (int f = 0; f < 4; ++f) {
            double top = 12 + std::abs(f - 1.5) * 6;
            roundRectPath(cr, 31 + f * 10, top, 9, 20, 4.5);
        }
        fillShaded(cr, skin, 1.4);
    }
    hand();
    // The outline is stroked before the fill, which then hides the lines where fingers and palm
    // overlap. Only the outer half of the stroke, about 2 units, stays visible.
    strokeLine(cr, item.main.darker(0.5), 4);
    hand();
    fillShaded(cr, item.main, 0);
    // The bare tips must follow the fill, or the glove would cover them. They take the top 14
    // units of each finger.
    if (length == 2) {
        for (int f = 0; f < 4; ++f) {
            double top = 12 + std::abs(f - 1.5) * 6;
            roundRectPath(cr, 31 + f * 10, top, 9, 14, 4.5);
        }
        fillShaded(cr, skin, 1.4);
    }
    // The elbow glove adds a wider, longer sleeve to the same path, and one fill covers both. Both
    // end at y 98.
    roundRectPath(cr, 32, 70, 36, 98 - 70, 4);
    if (length == 1)
        roundRectPath(cr, 30, 62, 40, 36, 4);
    fillShaded(cr, item.main, 2);
    // The cuff band hides the upper edge of the sleeve, which starts at the same height, or 2
    // units higher than the band for the wrist and fingerless gloves.
    roundRectPath(cr, 28, cuffTop, 44, 10, 4);
    fillShaded(cr, item.second, 1.6);
    if (item.detail(2))
        bow(cr, 50, cuffTop + 5, 9, item.accent);
    else
        gem(cr, 50, cuffTop + 5, 5, item.accent);
}

void cape(cairo_t* cr, const ArtItem& item)
{
    int look = item.variant(3);
    cairo_move_to(cr, 38, 14);
    // The look draws the hem corners in by 4 units a step: x 8 and 92, then 12 and 88, then 16 and
    // 84.
    cairo_curve_to(cr, 30, 40, 14, 70, 8 + look * 4, 92);
    cairo_curve_to(cr, 36, 86, 64, 86, 92 - look * 4, 92);
    cairo_curve_to(cr, 86, 70, 70, 40, 62, 14);
    cairo_close_path(cr);
    fillShaded(cr, item.main, 2);
    cairo_move_to(cr, 40, 20);
    cairo_curve_to(cr, 36, 50, 26, 76, 20, 88);
    strokeLine(cr, item.dark.withAlpha(0.4), 2);
    cairo_move_to(cr, 60, 20);
    cairo_curve_to(cr, 64, 50, 74, 76, 80, 88);
    strokeLine(cr, item.dark.withAlpha(0.4), 2);
    // The collar spans y 8 to 20 and so covers the cape's straight top edge at 14.
    roundRectPath(cr, 30, 8, 40, 12, 6);
    fillShaded(cr, item.second, 1.6);
    // Only this look has stars, in a zigzag: x 24, 37, 50, 63, 76 with y 80 and 60 in turn.
    if (look == 1)
        for (int i = 0; i < 5; ++i)
            star(cr, 24 + i * 13, 80 - (i % 2) * 20, 4.5, item.accent);
    gem(cr, 50, 16, 6, item.accent);
}

void accessory(cairo_t* cr, const ArtItem& item)
{
    // Necklaces, earrings, handbags, hair clips and brooches.
    switch (item.variant(5)) {
    case 0:
        // With y growing downwards these angles trace the lower part of the circle, so the chain
        // hangs.
        cairo_arc(cr, 50, 30, 34, 0.15 * kPi, 0.85 * kPi);
        strokeLine(cr, item.accent, 3);
        for (int i = 0; i < 7; ++i) {
            // The beads share the chain's centre and radius and keep a little inside its ends,
            // from 0.2 to 0.8 of pi. The middle one falls at (50, 64), just above the pendant.
            double a = (0.2 + 0.6 * i / 6) * kPi;
            ellipsePath(cr, 50 + 34 * std::cos(a), 30 + 34 * std::sin(a), 4, 4);
            fillShaded(cr, Colour{0.97, 0.95, 0.98, 1}, 0.8);
        }
        gem(cr, 50, 72, 12, item.main);
        break;
    case 1:
        for (int side = -1; side <= 1; side += 2) {
            ellipsePath(cr, 50 + side * 20, 22, 5, 5);
            strokeLine(cr, item.accent, 2.5);
            // The rod starts at y 27, the bottom of the ring centred on 22 with radius 5.
            cairo_move_to(cr, 50 + side * 20, 27);
            cairo_line_to(cr, 50 + side * 20, 44);
            strokeLine(cr, item.accent, 2);
            heart(cr, 50 + side * 20, 60, 22, item.main);
        }
        break;
    case 2:
        // The upper half circle is the handle. Its ends at y 40 are covered by the bag, which
        // starts at 38 and is drawn afterwards.
        cairo_arc(cr, 50, 40, 18, kPi, 2 * kPi);
        strokeLine(cr, item.dark, 4);
        roundRectPath(cr, 20, 38, 60, 46, 10);
        fillShaded(cr, item.main, 2);
        bow(cr, 50, 52, 12, item.second);
        break;
    case 3:
        roundRectPath(cr, 14, 42, 72, 16, 8);
        fillShaded(cr, item.accent, 2);
        for (int i = 0; i < 3; ++i)
            flower(cr, 28 + 22 * i, 50, 11, item.main, item.second);
        break;
    default:
        flowerPath(cr, 50, 50, 34, 8, 0.2);
        fillShaded(cr, item.accent, 2);
        gem(cr, 50, 50, 20, item.main);
        break;
    }
}

void scarf(cairo_t* cr, const ArtItem& item)
{
    roundRectPath(cr, 14, 24, 72, 22, 11);
    fillShaded(cr, item.main, 2);
    // The hanging end starts inside the neck roll, which reaches down to y 46, so the two join.
    cairo_move_to(cr, 56, 40);
    cairo_line_to(cr, 72, 86);
    cairo_line_to(cr, 56, 90);
    cairo_line_to(cr, 46, 42);
    cairo_close_path(cr);
    fillShaded(cr, item.main, 2);
    // The stripes stop 2 units short of the roll's upper and lower edges, at x 20, 36, 52 and 68.
    for (int i = 0; i < 4; ++i) {
        cairo_move_to(cr, 20 + 16 * i, 26);
        cairo_line_to(cr, 20 + 16 * i, 44);
        strokeLine(cr, item.variant(2) ? item.second : item.light, 4);
    }
    for (int i = 0; i < 4; ++i) {
        cairo_move_to(cr, 57 + i * 4, 90);
        cairo_line_to(cr, 58 + i * 4, 97);
        strokeLine(cr, item.dark, 2);
    }
}

void wand(cairo_t* cr, const ArtItem& item)
{
    // The same line is drawn twice, wide and dark and then half as wide and light, which leaves a
    // dark edge of 1.75 units on each side.
    cairo_move_to(cr, 24, 90);
    cairo_line_to(cr, 58, 42);
    strokeLine(cr, item.dark, 7);
    cairo_move_to(cr, 24, 90);
    cairo_line_to(cr, 58, 42);
    strokeLine(cr, item.light, 3.5);
    // The head is painted after the stick, so it covers the stick's upper end.
    switch (item.variant(3)) {
    case 0: star(cr, 64, 32, 24, item.accent); break;
    case 1: heart(cr, 64, 32, 40, item.main); break;
    default: flower(cr, 64, 32, 22, item.main, item.accent); break;
    }
    sparkle(cr, 86, 14, 6);
    sparkle(cr, 36, 22, 4);
}

} // namespace content::art
