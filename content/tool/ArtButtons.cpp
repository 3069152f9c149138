/*
 * Paints round buttons and two badges into a cairo context, in a box of about 100 by 100 units
 * with y growing downwards. A button function first lays its disc with buttonFace, passing on the
 * item so that its part can darken the colour, and then puts the symbol on top in flat or shaded
 * shapes. Order matters throughout, because later shapes cover earlier ones. The parents' badge
 * and the app badge ignore the item and look the same for every part.
 */
#include "ArtDrawings.h"

#include <cmath>

// The scene frame's corner and menu buttons, the photo viewer's buttons, the info dialog's buttons and
// the app's badge. Each button is a glossy disc with a white symbol; the part "pressed" draws it darker.
namespace content::art {

namespace {

const Colour kWhite{1, 1, 1, 1};

// The rim colour is derived from the colour already chosen for the part, so disc and rim darken
// together. The rim has radius 39 against the disc's 46, which leaves a 7 unit border outside it.
void buttonFace(cairo_t* cr, const ArtItem& item, const Colour& colour)
{
    const Colour c = item.part == "pressed" ? colour.darker(0.25) : colour;
    ellipsePath(cr, 50, 50, 46, 46);
    fillShaded(cr, c, 3);
    ellipsePath(cr, 50, 50, 39, 39);
    strokeLine(cr, c.lighter(0.45).withAlpha(0.7), 2.2);
}

// Cap and join are set on the context itself and are not put back here.
void stroke(cairo_t* cr, double width)
{
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    strokeLine(cr, kWhite, width);
}

// A camera body with its lens, centred a little low.
void cameraShape(cairo_t* cr, const Colour& lens)
{
    // The hump spans y 27 to 37 and the body starts at 33, so the two white shapes overlap and
    // read as one outline.
    roundRectPath(cr, 38, 27, 18, 10, 2.5);
    fillFlat(cr, kWhite);
    roundRectPath(cr, 22, 33, 56, 38, 7);
    fillFlat(cr, kWhite);
    ellipsePath(cr, 50, 52, 14, 14);
    // Radius 14 under radius 9 leaves a dark ring 5 units wide around the lens.
    fillFlat(cr, lens.darker(0.5));
    ellipsePath(cr, 50, 52, 9, 9);
    fillFlat(cr, lens);
    ellipsePath(cr, 46.5, 48.5, 3, 3);
    fillFlat(cr, Colour{1, 1, 1, 0.9});
}

// Everything scales from the width w, and (cx, cy) is the middle of the outline. With w = 54 at
// (50, 52), h is 33.48, so the outline runs from x 23 to 77 and from y 35.26 to 68.74. The ball on
// the middle point reaches 0.09 w above that, so leave room over the crown.
void crownShape(cairo_t* cr, double cx, double cy, double w, const Colour& gold)
{
    const double h = w * 0.62;
    const double x = cx - w / 2, y = cy - h / 2;
    // Seven x, y pairs: up the left side, down and up through the points, and down the right side.
    // The count given to polygonPath must match.
    const double outline[] = {x, y + h, x, y + h * 0.25, x + w * 0.25, y + h * 0.6, x + w * 0.5, y,
                              x + w * 0.75, y + h * 0.6, x + w, y + h * 0.25, x + w, y + h};
    polygonPath(cr, outline, 7);
    fillShaded(cr, gold, 1.5);
    gem(cr, cx, y + h * 0.72, w * 0.08, Colour{0.95, 0.25, 0.45, 1});
    ellipsePath(cr, x, y + h * 0.22, w * 0.06, w * 0.06);
    fillFlat(cr, gold.lighter(0.4));
    ellipsePath(cr, x + w, y + h * 0.22, w * 0.06, w * 0.06);
    fillFlat(cr, gold.lighter(0.4));
    ellipsePath(cr, cx, y - w * 0.02, w * 0.07, w * 0.07);
    fillFlat(cr, gold.lighter(0.4));
}

void envelope(cairo_t* cr)
{
    roundRectPath(cr, 24, 32, 52, 36, 4);
    fillFlat(cr, kWhite);
    // The flap is a grey V, because a white line would vanish on the white body.
    cairo_move_to(cr, 27, 35);
    cairo_line_to(cr, 50, 53);
    cairo_line_to(cr, 73, 35);
    strokeLine(cr, Colour{0.55, 0.6, 0.7, 1}, 3);
}

} // namespace

void homebutton(cairo_t* cr, const ArtItem& item)
{
    // A little house with a heart in its door.
    buttonFace(cr, item, Colour{1.0, 0.55, 0.7, 1});
    // The roof ends at y 47 and the walls begin at 45, so the overlap leaves no seam.
    const double roof[] = {50, 22, 78, 47, 22, 47};
    polygonPath(cr, roof, 3);
    fillFlat(cr, kWhite);
    cairo_rectangle(cr, 30, 45, 40, 30);
    fillFlat(cr, kWhite);
    heart(cr, 50, 61, 11, Colour{1.0, 0.45, 0.6, 1});
}

void nextbutton(cairo_t* cr, const ArtItem& item)
{
    // A fat arrow to the right.
    buttonFace(cr, item, Colour{0.4, 0.8, 0.35, 1});
    // The shaft is 16 units thick and the head 44, both centred on y 50. Keep the seven pairs in
    // step with the count below.
    const double arrow[] = {26, 42, 52, 42, 52, 28, 76, 50, 52, 72, 52, 58, 26, 58};
    polygonPath(cr, arrow, 7);
    fillFlat(cr, kWhite);
}

void photobutton(cairo_t* cr, const ArtItem& item)
{
    buttonFace(cr, item, Colour{0.32, 0.66, 0.98, 1});
    cameraShape(cr, Colour{0.45, 0.7, 0.98, 1});
}

void musicbutton(cairo_t* cr, const ArtItem& item)
{
    // A pair of quavers; the part "off" greys the disc and strikes them through.
    const bool off = item.part == "off";
    buttonFace(cr, item, off ? Colour{0.66, 0.7, 0.76, 1} : Colour{0.45, 0.75, 1.0, 1});
    ellipsePath(cr, 36, 66, 9, 7);
    fillFlat(cr, kWhite);
    ellipsePath(cr, 64, 60, 9, 7);
    fillFlat(cr, kWhite);
    // One line makes both stems and the beam. Each stem stands 7 units right of its note head's
    // centre, just inside the head's radius of 9, so they join.
    cairo_move_to(cr, 43, 66);
    cairo_line_to(cr, 43, 30);
    cairo_line_to(cr, 71, 24);
    cairo_line_to(cr, 71, 60);
    stroke(cr, 5);
    // The strike comes last so that it crosses the notes. Its ends lie about 36.8 units from the
    // centre, inside the rim at 39.
    if (off) {
        cairo_move_to(cr, 24, 24);
        cairo_line_to(cr, 76, 76);
        strokeLine(cr, Colour{0.9, 0.25, 0.3, 1}, 7);
    }
}

void ratebutton(cairo_t* cr, const ArtItem& item)
{
    buttonFace(cr, item, Colour{1.0, 0.62, 0.2, 1});
    star(cr, 50, 52, 26, Colour{1.0, 0.92, 0.4, 1});
}

void moregamebutton(cairo_t* cr, const ArtItem& item)
{
    // A game pad.
    buttonFace(cr, item, Colour{0.62, 0.45, 0.95, 1});
    // The corner radius is half the height of 32, which makes the ends full half circles.
    roundRectPath(cr, 20, 36, 60, 32, 16);
    fillFlat(cr, kWhite);
    const Colour ink{0.5, 0.38, 0.85, 1};
    // This bar and the upright one below share the centre (36, 52), which makes an even cross.
    cairo_rectangle(cr, 28, 49, 16, 6);
    fillFlat(cr, ink);
    cairo_rectangle(cr, 33, 44, 6, 16);
    fillFlat(cr, ink);
    ellipsePath(cr, 62, 47, 3.5, 3.5);
    fillFlat(cr, Colour{0.95, 0.35, 0.45, 1});
    ellipsePath(cr, 69, 55, 3.5, 3.5);
    fillFlat(cr, Colour{0.3, 0.75, 0.45, 1});
}

void crownbutton(cairo_t* cr, const ArtItem& item)
{
    buttonFace(cr, item, Colour{0.95, 0.4, 0.55, 1});
    crownShape(cr, 50, 52, 54, Colour{1.0, 0.82, 0.25, 1});
}

void forparentsbutton(cairo_t* cr, const ArtItem&)
{
    // A grown-up and a child hand in hand on a soft green badge: wider than tall.
    roundRectPath(cr, 2, 8, 96, 84, 30);
    fillShaded(cr, Colour{0.4, 0.78, 0.62, 1}, 2.5);
    const Colour people{1, 1, 1, 1};
    ellipsePath(cr, 38, 30, 8, 9);
    fillFlat(cr, people);
    roundRectPath(cr, 29, 40, 18, 36, 8);
    fillFlat(cr, people);
    ellipsePath(cr, 64, 44, 6, 7);
    fillFlat(cr, people);
    roundRectPath(cr, 57, 52, 14, 24, 6);
    fillFlat(cr, people);
    // The arm starts 1 unit inside the adult's body, whose edge is at 47, and ends 1 unit inside
    // the child's, whose edge is at 57, so it bridges the gap.
    cairo_move_to(cr, 46, 56);
    cairo_line_to(cr, 58, 60);
    strokeLine(cr, people, 4);
    heart(cr, 82, 26, 10, Colour{1.0, 0.45, 0.6, 1});
}

void emailbutton(cairo_t* cr, const ArtItem& item)
{
    buttonFace(cr, item, Colour{0.35, 0.62, 0.95, 1});
    envelope(cr);
}

void contestbutton(cairo_t* cr, const ArtItem& item)
{
    // A trophy cup with a star.
    buttonFace(cr, item, Colour{0.95, 0.35, 0.5, 1});
    const Colour gold{1.0, 0.82, 0.25, 1};
    cairo_move_to(cr, 30, 26);
    cairo_line_to(cr, 70, 26);
    cairo_curve_to(cr, 70, 50, 60, 58, 50, 58);
    cairo_curve_to(cr, 40, 58, 30, 50, 30, 26);
    cairo_close_path(cr);
    fillShaded(cr, gold, 1.5);
    // With y growing downwards, this arc runs round the left side and the next one round the
    // right.
    cairo_arc(cr, 28, 36, 8, kPi * 0.5, kPi * 1.5);
    // Without a new sub-path cairo would join the two handles with a straight line across the cup.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 72, 36, 8, -kPi * 0.5, kPi * 0.5);
    strokeLine(cr, gold, 3.5);
    cairo_rectangle(cr, 46, 58, 8, 10);
    fillFlat(cr, gold.darker(0.2));
    roundRectPath(cr, 36, 68, 28, 8, 2);
    fillFlat(cr, gold.darker(0.2));
    star(cr, 50, 40, 8, kWhite);
}

void likebutton(cairo_t* cr, const ArtItem& item)
{
    buttonFace(cr, item, Colour{0.98, 0.45, 0.6, 1});
    heart(cr, 50, 52, 40, kWhite);
}

void appicon(cairo_t* cr, const ArtItem&)
{
    // The app's badge: a crown over a heart on a pink tile.
    roundRectPath(cr, 3, 3, 94, 94, 20);
    fillShaded(cr, Colour{1.0, 0.6, 0.78, 1}, 2.5);
    heart(cr, 50, 64, 38, Colour{1, 1, 1, 1});
    // The crown is painted after the heart, so it stays in front where they meet.
    crownShape(cr, 50, 30, 46, Colour{1.0, 0.82, 0.25, 1});
    sparkle(cr, 80, 18, 7);
    sparkle(cr, 20, 82, 5);
}

} // namespace content::art
