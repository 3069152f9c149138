#include "ArtDrawings.h"

#include <algorithm>
#include <cmath>

namespace content::art {

namespace {

// The outline of a guitar body of the item's look (classic, heart, star) about (cx, cy); each look
// stays within (cx, cy) ± 0.6 s, so the body and its rim lie whole inside their boxes.
void bodyOutline(cairo_t* cr, const ArtItem& item, double cx, double cy, double s)
{
    int look = item.variant(3);
    if (look == 1) {
        heartPath(cr, cx, cy - s * 0.09, s * 1.2);
    } else if (look == 2) {
        starPath(cr, cx, cy + s * 0.06, s * 0.62, 5, 0.55);
    } else {
        ellipsePath(cr, cx, cy + s * 0.2, s * 0.48, s * 0.4);
        ellipsePath(cr, cx, cy - s * 0.3, s * 0.36, s * 0.3);
    }
}

// The sound hole at (cx, cy) and the bridge below it, kept inside the body's narrowing bottom.
void bodyDetails(cairo_t* cr, const ArtItem& item, double cx, double cy, double s)
{
    ellipsePath(cr, cx, cy, s * 0.12, s * 0.12);
    fillFlat(cr, Colour{0.2, 0.12, 0.1, 1});
    const double bridge = item.variant(3) == 1 ? 0.2 : 0.3;
    roundRectPath(cr, cx - s * 0.2, cy + s * bridge, s * 0.4, s * 0.08, s * 0.03);
    fillShaded(cr, item.dark, 1);
}

void guitarBody(cairo_t* cr, const ArtItem& item, double cx, double cy, double s)
{
    auto outline = [&] { bodyOutline(cr, item, cx, cy, s); };
    // Stroked first, then filled over: one outline round the joined curves.
    outline();
    strokeLine(cr, item.main.darker(0.5), 4);
    outline();
    fillShaded(cr, item.main, 0);
    bodyDetails(cr, item, cx, cy, s);
}

} // namespace

void guitar(cairo_t* cr, const ArtItem& item)
{
    // The pieces the workshop puts together: the body alone filling the box, its rim, the neck.
    if (item.part == "body") {
        guitarBody(cr, item, 50, 50, 78);
        return;
    }
    if (item.part == "rim") {
        bodyOutline(cr, item, 50, 50, 78);
        strokeLine(cr, item.main.darker(0.5), 5);
        // Only the outer half of the stroke stays: the inside (and the outlines' crossings) is cleared.
        bodyOutline(cr, item, 50, 50, 78);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        bodyDetails(cr, item, 50, 50, 78);
        return;
    }
    if (item.part == "neck") {
        roundRectPath(cr, 40, 0, 20, 100, 3);
        fillShaded(cr, Colour{0.55, 0.35, 0.2, 1}, 1.4);
        for (int i = 1; i < 10; ++i) {
            cairo_move_to(cr, 40, i * 10);
            cairo_line_to(cr, 60, i * 10);
            strokeLine(cr, Colour{0.85, 0.8, 0.6, 1}, 0.8);
        }
        for (int i = -1; i <= 1; ++i) {
            cairo_move_to(cr, 50 + i * 5, 0);
            cairo_line_to(cr, 50 + i * 5, 100);
            strokeLine(cr, Colour{0.95, 0.95, 0.9, 0.9}, 0.6);
        }
        return;
    }
    cairo_save(cr);
    cairo_translate(cr, 50, 50);
    cairo_rotate(cr, -0.5);
    cairo_translate(cr, -50, -50);
    roundRectPath(cr, 46, 2, 8, 50, 2);
    fillShaded(cr, Colour{0.55, 0.35, 0.2, 1}, 1.4);
    roundRectPath(cr, 42, 0, 16, 12, 3);
    fillShaded(cr, item.dark, 1.2);
    guitarBody(cr, item, 50, 66, 56);
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, 50 + i * 2, 8);
        cairo_line_to(cr, 50 + i * 2, 82);
        strokeLine(cr, Colour{0.95, 0.95, 0.9, 0.9}, 0.6);
    }
    if (item.detail(2))
        star(cr, 64, 76, 6, item.accent);
    cairo_restore(cr);
}

void guitarhead(cairo_t* cr, const ArtItem& item)
{
    // The head of a guitar: its outline by the item, with the tuning pegs.
    int look = item.variant(4);
    roundRectPath(cr, 42, 60, 16, 40, 2);
    fillShaded(cr, Colour{0.55, 0.35, 0.2, 1}, 1.4);
    switch (look) {
    case 0: roundRectPath(cr, 30, 8, 40, 58, 12); break;
    case 1: heartPath(cr, 50, 36, 70); break;
    case 2: starPath(cr, 50, 36, 32, 5, 0.5); break;
    default: {
        const double arrow[] = {50, 4, 76, 40, 62, 66, 38, 66, 24, 40};
        polygonPath(cr, arrow, 5);
        break;
    }
    }
    fillShaded(cr, item.main, 2);
    for (int i = 0; i < 3; ++i)
        for (int side = -1; side <= 1; side += 2) {
            cairo_move_to(cr, 50 + side * 12, 22 + i * 14);
            cairo_line_to(cr, 50 + side * 26, 22 + i * 14);
            strokeLine(cr, Colour{0.55, 0.55, 0.6, 1}, 2.5);
            ellipsePath(cr, 50 + side * 28, 22 + i * 14, 5, 4);
            fillShaded(cr, item.accent, 1);
        }
    gem(cr, 50, 32, 6, item.second);
}

void guitarstar(cairo_t* cr, const ArtItem& item)
{
    // A star pattern to paint on the guitar: a few stars in a cluster; the "pattern" part covers the
    // whole box with them, over a tint of the pen's colour.
    int count = 1 + item.variant(4);
    Random random = item.random();
    if (item.part == "pattern") {
        cairo_rectangle(cr, 0, 0, 100, 100);
        fillFlat(cr, item.main.lighter(0.55));
        for (int row = 0; row < 6; ++row)
            for (int column = 0; column < 6; ++column) {
                double x = 8 + column * 17 + (row % 2) * 8 + random.range(-2, 2);
                double y = 8 + row * 17 + random.range(-2, 2);
                const Colour& colour = (row + column) % 3 == 0 ? item.main : (row + column) % 3 == 1 ? item.second : item.accent;
                star(cr, x, y, 4 + count, colour);
            }
        return;
    }
    star(cr, 50, 50, 34 - count * 3, item.main);
    for (int i = 1; i < count + 1; ++i) {
        double a = 2 * kPi * i / (count + 1) + random.range(0, 0.5);
        star(cr, 50 + 34 * std::sin(a), 50 - 34 * std::cos(a), 10, i % 2 ? item.second : item.accent);
    }
    if (item.detail(2))
        sparkle(cr, 82, 18, 7);
}

void pen(cairo_t* cr, const ArtItem& item)
{
    // A felt pen; "gradual" pens show their fade along the barrel.
    cairo_save(cr);
    cairo_translate(cr, 50, 50);
    cairo_rotate(cr, 0.6);
    cairo_translate(cr, -50, -50);
    roundRectPath(cr, 40, 14, 20, 60, 6);
    if (item.part == "gradual") {
        cairo_pattern_t* fade = cairo_pattern_create_linear(0, 14, 0, 74);
        Colour b = Colour::fromHsv(item.hue + 70, 0.6, 0.95);
        cairo_pattern_add_color_stop_rgb(fade, 0, item.main.r, item.main.g, item.main.b);
        cairo_pattern_add_color_stop_rgb(fade, 1, b.r, b.g, b.b);
        cairo_set_source(cr, fade);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(fade);
        strokeLine(cr, item.dark, 2);
    } else {
        fillShaded(cr, item.main, 2);
    }
    roundRectPath(cr, 38, 6, 24, 18, 6);
    fillShaded(cr, item.dark, 1.8);
    const double tip[] = {42, 74, 58, 74, 53, 92, 47, 92};
    polygonPath(cr, tip, 4);
    fillShaded(cr, Colour{0.96, 0.94, 0.9, 1}, 1.4);
    cairo_restore(cr);
    cairo_move_to(cr, 10, 90);
    cairo_curve_to(cr, 20, 80, 26, 96, 36, 86);
    strokeLine(cr, item.main, 3.5);
}

void cleaner(cairo_t* cr, const ArtItem& item)
{
    // A cleaning sponge with its scrubbing side and a few soap bubbles.
    (void)item;
    roundRectPath(cr, 14, 34, 72, 44, 12);
    fillShaded(cr, Colour{1.0, 0.86, 0.35, 1}, 2);
    roundRectPath(cr, 14, 66, 72, 14, 6);
    fillShaded(cr, Colour{0.35, 0.7, 0.4, 1}, 1.5);
    const double holes[][3] = {{30, 46, 3}, {50, 52, 4}, {68, 44, 3}, {40, 60, 2.5}, {62, 60, 2}};
    for (const auto& hole : holes) {
        ellipsePath(cr, hole[0], hole[1], hole[2], hole[2]);
        fillFlat(cr, Colour{0.85, 0.65, 0.2, 1});
    }
    const double bubbles[][3] = {{24, 22, 8}, {44, 14, 6}, {70, 20, 9}};
    for (const auto& bubble : bubbles) {
        ellipsePath(cr, bubble[0], bubble[1], bubble[2], bubble[2]);
        fillFlat(cr, Colour{0.85, 0.95, 1.0, 0.6});
        ellipsePath(cr, bubble[0], bubble[1], bubble[2], bubble[2]);
        strokeLine(cr, Colour{0.6, 0.8, 1.0, 0.9}, 1.2);
    }
}

void pet(cairo_t* cr, const ArtItem& item)
{
    // Cats, bunnies, bears, piglets and little monsters: the body, ears and face by the item.
    int look = item.variant(5);
    Colour fur = Colour::fromHsv(item.hue, look == 4 ? 0.55 : 0.3, 0.96);
    for (double side = -1; side <= 1; side += 2) {
        switch (look) {
        case 0: {
            const double ear[] = {50 + side * 14, 30, 50 + side * 34, 8, 50 + side * 38, 40};
            polygonPath(cr, ear, 3);
            fillShaded(cr, fur, 2);
            break;
        }
        case 1:
            ellipsePath(cr, 50 + side * 14, 18, 8, 20);
            fillShaded(cr, fur, 2);
            break;
        case 2:
            ellipsePath(cr, 50 + side * 28, 26, 11, 11);
            fillShaded(cr, fur, 2);
            break;
        case 3: {
            const double ear[] = {50 + side * 18, 30, 50 + side * 32, 18, 50 + side * 34, 38};
            polygonPath(cr, ear, 3);
            fillShaded(cr, fur, 2);
            break;
        }
        default:
            cairo_move_to(cr, 50 + side * 14, 28);
            cairo_line_to(cr, 50 + side * 22, 6);
            strokeLine(cr, fur.darker(0.3), 3);
            ellipsePath(cr, 50 + side * 22, 6, 5, 5);
            fillShaded(cr, item.accent, 1.2);
            break;
        }
    }
    ellipsePath(cr, 50, 78, 28, 18);
    fillShaded(cr, fur, 2);
    face(cr, 50, 50, 32, fur, Colour{0.2, 0.2, 0.3, 1});
    if (look == 3) {
        ellipsePath(cr, 50, 60, 10, 7);
        fillShaded(cr, fur.darker(0.15), 1.2);
    } else if (look == 0) {
        for (int side = -1; side <= 1; side += 2)
            for (int k = 0; k < 2; ++k) {
                cairo_move_to(cr, 50 + side * 14, 58 + k * 4);
                cairo_line_to(cr, 50 + side * 30, 56 + k * 8);
                strokeLine(cr, Colour{0.3, 0.25, 0.3, 1}, 1);
            }
    }
    if (item.detail(2))
        bow(cr, 50, 86, 8, item.main);
}

void npc(cairo_t* cr, const ArtItem& item)
{
    // A character's round portrait. The stage's picker lists, in this order, Dorra, Prince Tovi, the
    // three girl guests, Nina, the two boy guests and Bella: each icon shows its own character, in the
    // hair colour of its skin.
    enum Head { CROWN, CAP, BOW, BARE };
    struct Look {
        Colour hair;
        bool longHair;
        Head head;
    };
    static const Look kLooks[] = {
        {{0.85, 0.38, 0.2, 1}, true, BARE},    // Dorra, in the red hair she starts with
        {{0.55, 0.35, 0.22, 1}, false, CROWN}, // Tovi
        {{0.95, 0.81, 0.36, 1}, true, BOW},    // the first girl guest
        {{0.89, 0.33, 0.23, 1}, true, BARE},   // the second
        {{0.23, 0.25, 0.45, 1}, true, BOW},    // the third
        {{0.35, 0.22, 0.16, 1}, true, BARE},   // Nina
        {{0.29, 0.19, 0.13, 1}, false, CAP},   // the first boy guest
        {{0.88, 0.69, 0.25, 1}, false, CAP},   // the second
        {{0.63, 0.32, 0.18, 1}, true, CROWN},   // Bella
    };
    static const Colour kHair[] = {{0.95, 0.8, 0.36, 1}, {0.55, 0.35, 0.22, 1}, {0.22, 0.2, 0.3, 1},
                                   {0.85, 0.38, 0.2, 1},  {0.96, 0.6, 0.78, 1}};
    const bool cast = item.family == "p006_npc" && item.index >= 1 && item.index <= 9;
    const Look look = cast ? kLooks[item.index - 1]
                           : Look{kHair[item.index % 5], true, item.variant(2) == 0 ? CROWN : CAP};
    ellipsePath(cr, 50, 50, 47, 47);
    fillShaded(cr, item.light, 2);
    if (look.longHair) {
        ellipsePath(cr, 50, 58, 30, 32);
        fillShaded(cr, look.hair, 1.6);
    }
    face(cr, 50, 56, 22, Colour{0.98, 0.86, 0.77, 1}, Colour{0.3, 0.45, 0.8, 1});
    cairo_move_to(cr, 28, 52);
    cairo_curve_to(cr, 26, 24, 74, 24, 72, 52);
    cairo_curve_to(cr, 62, 40, 40, 40, 28, 52);
    cairo_close_path(cr);
    fillShaded(cr, look.hair, 1.6);
    switch (look.head) {
    case CROWN: {
        const double crownPoints[] = {38, 30, 36, 16, 44, 24, 50, 12, 56, 24, 64, 16, 62, 30};
        polygonPath(cr, crownPoints, 7);
        fillShaded(cr, Colour{1, 0.84, 0.3, 1}, 1.4);
        break;
    }
    case CAP:
        ellipsePath(cr, 50, 30, 22, 9);
        fillShaded(cr, item.main, 1.4);
        ellipsePath(cr, 66, 34, 12, 4);
        fillShaded(cr, item.main.darker(0.2), 1.2);
        break;
    case BOW:
        bow(cr, 66, 30, 9, item.accent);
        break;
    case BARE:
        break;
    }
    roundRectPath(cr, 34, 84, 32, 12, 6);
    fillShaded(cr, item.main, 1.4);
}

void stage(cairo_t* cr, const ArtItem& item)
{
    // A stage: a dark backdrop with stars, spotlights, a wooden floor and curtains in the item's colour.
    cairo_rectangle(cr, 0, 0, 100, 100);
    fillShaded(cr, Colour::fromHsv(item.hue + 200, 0.55, 0.3), 0);
    Random random = item.random();
    for (int i = 0; i < 14; ++i)
        sparkle(cr, random.range(18, 82), random.range(10, 60), random.range(1.2, 3));
    int lights = 2 + item.variant(3);
    for (int i = 0; i < lights; ++i) {
        double px = 28 + i * 44.0 / std::max(1, lights - 1);
        const double beam[] = {px - 2, 8, px + 2, 8, px + 12, 74, px - 12, 74};
        polygonPath(cr, beam, 4);
        fillFlat(cr, Colour::fromHsv(item.hue + i * 50, 0.35, 1, 0.2));
        ellipsePath(cr, px, 74, 13, 3.5);
        fillFlat(cr, Colour::fromHsv(item.hue + i * 50, 0.35, 1, 0.35));
    }
    // The floor reaches up to where the band stands (feet 200 points above the bottom).
    cairo_rectangle(cr, 0, 70, 100, 30);
    fillShaded(cr, Colour{0.72, 0.5, 0.32, 1}, 0);
    for (int i = 1; i < 5; ++i) {
        cairo_move_to(cr, 0, 70 + i * 6);
        cairo_line_to(cr, 100, 70 + i * 6);
    }
    strokeLine(cr, Colour{0.5, 0.32, 0.2, 0.6}, 0.8);
    for (int side = 0; side < 2; ++side) {
        double edge = side ? 100 : 0, inner = side ? 78 : 22, foot = side ? 90 : 10;
        cairo_move_to(cr, edge, 0);
        cairo_line_to(cr, inner, 0);
        cairo_curve_to(cr, inner, 30, foot, 50, foot, 84);
        cairo_line_to(cr, edge, 84);
        cairo_close_path(cr);
        fillShaded(cr, item.main.darker(0.15), 1.2);
        for (int k = 1; k < 3; ++k) {
            double x = edge + (inner - edge) * k / 3;
            cairo_move_to(cr, x, 2);
            cairo_line_to(cr, x + (foot - inner) * 0.3, 82);
        }
        strokeLine(cr, item.main.darker(0.4).withAlpha(0.5), 1.2);
    }
    for (int i = 0; i < 6; ++i) {
        cairo_move_to(cr, i * 20 - 4, 0);
        cairo_curve_to(cr, i * 20 + 2, 12, i * 20 + 14, 12, i * 20 + 20, 0);
    }
    fillFlat(cr, item.main);
    if (item.detail(2))
        star(cr, 50, 18, 6, item.accent);
}

void particle(cairo_t* cr, const ArtItem& item)
{
    // Stage effects: falling stars, hearts, bubbles, confetti.
    Random random = item.random();
    int look = item.variant(4);
    for (int i = 0; i < 9; ++i) {
        double px = random.range(14, 86), py = random.range(14, 86), s = random.range(6, 14);
        Colour c = Colour::fromHsv(item.hue + i * 35, 0.55, 1);
        switch (look) {
        case 0: star(cr, px, py, s, c); break;
        case 1: heart(cr, px, py, s * 1.8, c); break;
        case 2:
            ellipsePath(cr, px, py, s, s);
            fillShaded(cr, c.withAlpha(0.45), 1.2);
            sparkle(cr, px - s * 0.3, py - s * 0.3, s * 0.3);
            break;
        default:
            cairo_save(cr);
            cairo_translate(cr, px, py);
            cairo_rotate(cr, random.range(0, kPi));
            cairo_rectangle(cr, -s * 0.4, -s * 0.2, s * 0.8, s * 0.4);
            fillShaded(cr, c, 0.8);
            cairo_restore(cr);
            break;
        }
    }
}

void stageeffect(cairo_t* cr, const ArtItem& item)
{
    // The stage's four particle effects as they look on stage, by number: pink hearts falling, yellow
    // stars twinkling, a fountain of blue sparkles, a purple glow.
    Random random = item.random();
    switch (item.variant(4)) {
    case 0:
        for (int i = 0; i < 7; ++i)
            heart(cr, 18 + (i % 4) * 21 + (i / 4) * 10, 16 + i * 11, 15 + (i % 3) * 3, Colour{1, 0.56, 0.69, 1});
        break;
    case 1:
        for (int i = 0; i < 7; ++i)
            star(cr, random.range(18, 82), random.range(18, 82), random.range(7, 12), Colour{1, 0.89, 0.42, 1});
        sparkle(cr, 50, 50, 10);
        break;
    case 2:
        for (int i = 0; i < 11; ++i) {
            const double t = i / 10.0, side = i % 2 ? 1 : -1;
            const double x = 50 + side * t * 34, y = 86 - 4 * 60 * t * (1 - t) - 10 * t;
            sparkle(cr, x, y, 5 + 3 * (1 - t), Colour{0.56, 0.85, 1, 1});
        }
        ellipsePath(cr, 50, 88, 14, 4);
        fillFlat(cr, Colour{0.56, 0.85, 1, 0.6});
        break;
    default:
        for (int ring = 3; ring >= 1; --ring) {
            ellipsePath(cr, 50, 50, ring * 12, ring * 12);
            fillFlat(cr, Colour{0.85, 0.66, 1, 0.22 + 0.18 * (3 - ring)});
        }
        for (int i = 0; i < 6; ++i)
            sparkle(cr, random.range(20, 80), random.range(20, 80), 4, Colour{0.95, 0.85, 1, 0.95});
        break;
    }
}

void musicnote(cairo_t* cr, const ArtItem& item)
{
    // A music note: one or two filled heads on stems, a flag or a beam, in the item's colour.
    Colour c = item.main;
    bool pair = item.variant(2) == 1;
    double heads[2][2] = {{34, 74}, {70, 66}};
    int count = pair ? 2 : 1;
    if (!pair) heads[0][0] = 42;
    for (int i = 0; i < count; ++i) {
        cairo_save(cr);
        cairo_translate(cr, heads[i][0], heads[i][1]);
        cairo_rotate(cr, -0.45);
        ellipsePath(cr, 0, 0, 15, 10.5);
        cairo_restore(cr);
        fillShaded(cr, c, 1.6);
        roundRectPath(cr, heads[i][0] + 10, heads[i][1] - 56, 6, 56, 2);
        fillShaded(cr, c.darker(0.1), 0.8);
    }
    if (pair) {
        const double beam[] = {44, 10, 82, 2, 82, 14, 44, 22};
        polygonPath(cr, beam, 4);
        fillShaded(cr, c.darker(0.1), 1);
    } else {
        cairo_move_to(cr, 58, 18);
        cairo_curve_to(cr, 76, 26, 84, 38, 74, 54);
        cairo_curve_to(cr, 76, 40, 68, 34, 58, 32);
        cairo_close_path(cr);
        fillShaded(cr, c.darker(0.1), 1);
    }
    sparkle(cr, heads[0][0] - 6, heads[0][1] - 4, 3);
}

void bomb(cairo_t* cr, const ArtItem& item)
{
    // A round black bomb with a cap, a curled fuse and a spark.
    (void)item;
    ellipsePath(cr, 46, 60, 32, 32);
    fillShaded(cr, Colour{0.18, 0.18, 0.22, 1}, 1.8);
    ellipsePath(cr, 36, 50, 9, 6);
    fillFlat(cr, Colour{1, 1, 1, 0.35});
    roundRectPath(cr, 52, 22, 18, 14, 3);
    fillShaded(cr, Colour{0.45, 0.45, 0.5, 1}, 1);
    cairo_move_to(cr, 62, 22);
    cairo_curve_to(cr, 66, 10, 78, 16, 80, 8);
    strokeLine(cr, Colour{0.62, 0.45, 0.25, 1}, 3);
    star(cr, 82, 8, 9, Colour{1, 0.7, 0.15, 1});
    sparkle(cr, 82, 8, 4);
}

} // namespace content::art
