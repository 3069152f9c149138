/*
 * Writes P004 and P011, and in functions of their own the two P004 categories that the table adds
 * later. Each category starts from a base row with its usual values, and edits then adjust single
 * rows by key. A none row is copied from the same base row as its items, so an edit has to follow
 * that switches flagB on and flagC off.
 */
#include "game/config/items/ItemPath.h"
#include "game/config/items/TemplateRowWriter.h"
#include "game/config/items/TemplateRows.h"

namespace {

using W = TemplateRowWriter;
using Row = ScrollItemTemplate;

// Both spellings of the nail salon's folder are file names.
const std::string LOWER = "game/03_minigame/p004/";
const std::string UPPER = "game/03_minigame/P004/";
const std::string P011 = "game/03_minigame/p011/";

} // namespace

void TemplateRows::addP004(TemplateRowWriter& w) {
    const Row style = {.numberA = 1, .numberB = -8, .numberC = 1, .numberD = 1, .numberF = -10, .numberG = 10,
                       .intB = 3};
    w.rows("P004_style", 1, 6, style, W::numbered(LOWER + "icon/style/"), W::numbered(LOWER + "style/"));
    w.edit("P004_style_006", [](Row& r) { r.flagA = true; r.intC = 5; });

    const Row color = {.numberA = 1, .numberB = -8, .numberC = 1, .flagC = true, .numberD = 1, .numberE = 17,
                       .numberF = -10, .numberG = 10, .intB = 3};
    w.rows("P004_color", 1, 10, color, W::numbered(LOWER + "icon/nailcolor/"), W::numbered(LOWER + "nailcolorbrush/"));
    // The numbering runs on across the two folders: color 10 is 010.png under "p004", color 11 is
    // 011.png under "P004". The letter case matters on file systems that distinguish it.
    w.rows("P004_color", 11, 16, color, W::numbered(UPPER + "icon/nailcolor/"), W::numbered(UPPER + "nailcolorbrush/"));
    // Starts at 10, so the last row from the lower-case folder gets flagA as well.
    w.edit("P004_color", {10, 11, 12, 13, 14, 15, 16}, [](Row& r) { r.flagA = true; });
    w.intC("P004_color", {{15, 3}, {16, 3}});

    // The literal 0.8 is a double; braces accept it for a float because it is a constant within
    // range.
    const Row patter = {.numberA = 1, .numberB = -8, .numberC = 1, .flagC = true, .numberD = 0.8, .numberF = -10,
                        .numberG = 10, .intB = 3};
    w.noneRow("P004_patter", patter, "");
    w.rows("P004_patter", 2, 14, patter, W::numbered(UPPER + "icon/pattern/", -1), W::numbered(UPPER + "pattern/", -1));
    // Touches only the none row; patterns 2 to 14 keep numberD 0.8.
    w.edit("P004_patter_001", [](Row& r) { r.flagB = true; r.flagC = false; r.numberD = 0.5f; });
    w.intC("P004_patter", {{13, 4}, {14, 6}});

    const Row decor = {.numberA = 1, .numberB = -8, .numberC = 1, .flagC = true, .intA = 2, .numberD = 1,
                       .numberF = -10, .numberG = 10, .intB = 3};
    w.noneRow("P004_decor", decor, "");
    w.rows("P004_decor", 2, 16, decor, W::numbered(UPPER + "icon/deco/", -1), W::numbered(UPPER + "deco/", -1));
    // numberD stays 1 here, unlike on the none rows of patter and bracelet.
    w.edit("P004_decor_001", [](Row& r) { r.flagB = true; r.flagC = false; });
    w.intC("P004_decor", {{15, 6}, {16, 6}});

    const Row left = {.numberA = 1, .numberB = -8, .numberC = 1, .intB = 3};
    w.rows("P004_left", 1, 3, left, W::numbered(UPPER + "icon/"));

    const Row bracelet = {.numberA = 1, .numberB = -8, .numberC = 1, .flagC = true, .numberD = 0.5, .numberF = -10,
                          .numberG = 10, .intB = 3};
    w.noneRow("P004_bracelet", bracelet, "");
    w.rows("P004_bracelet", 2, 11, bracelet, W::numbered(UPPER + "icon/bracelet/", -1),
           W::numbered(UPPER + "bracelet/", -1));
    // numberD drops to 0 on the none row, against 0.5 on the bracelets.
    w.edit("P004_bracelet_001", [](Row& r) { r.flagB = true; r.flagC = false; r.numberD = 0; });
    w.intC("P004_bracelet", {{10, 6}, {11, 6}});
}

void TemplateRows::addP011(TemplateRowWriter& w) {
    const Row draw = {.numberA = 1, .numberB = -8, .numberC = 1, .flagC = true, .numberD = 1, .numberE = -15,
                      .numberF = -10, .numberG = 10, .intB = 2};
    // The normal pictures lie in the folder "nomal", beside "normal" for their icons.
    w.rows("P011_draw", 1, 6, draw, W::numbered(P011 + "icon/normal/"), W::numbered(P011 + "nomal/"));
    // File numbers restart in the second folder: row 7 minus 6 is 001.png, and row 12 is 006.png.
    w.rows("P011_draw", 7, 12, draw, W::numbered(P011 + "icon/gradual/", -6), W::numbered(P011 + "gradual/", -6));
    w.intC("P011_draw", {{3, 3}, {6, 3}, {9, 3}});

    const Row box = {.numberA = 1, .numberB = -8, .numberC = 1, .flagC = true, .intA = 1, .numberD = 1,
                     .numberF = -10, .numberG = 10, .intB = 2};
    // All six boxes share one skeleton and differ by icon. Their intA is 1, as on the other rows
    // with a skeleton path.
    w.rows("P011_box", 1, 6, box, W::numbered(P011 + "icon/box/"), W::same("game/skeleton/p011/box"));
    w.intC("P011_box", {{3, 4}});
}

void TemplateRows::addP004Deco(TemplateRowWriter& w) {
    // A category apart from "P004_decor": these rows read the lower-case folder, have flagA set
    // and use intB 2.
    const Row deco = {.numberA = 1, .numberB = -8, .numberC = 1, .flagA = true, .flagC = true, .intA = 2,
                      .numberD = 1, .intB = 2};
    w.noneRow("P004_deco", deco, ItemPath::CANCEL);
    w.rows("P004_deco", 2, 12, deco, W::numbered(LOWER + "icon/deco/", -1), W::numbered(LOWER + "deco/", -1));
    w.edit("P004_deco_001", [](Row& r) { r.flagB = true; r.flagC = false; });
    w.intC("P004_deco", {{11, 4}, {12, 4}});
}

void TemplateRows::addP004Particle(TemplateRowWriter& w) {
    const Row particle = {.numberA = 1, .numberB = -8, .numberC = 1, .numberD = 2, .numberF = -10, .numberG = 10,
                          .intB = 1};
    // No image rule is given, so the image path stays empty; the icons 001.png to 004.png lie
    // directly in the "p004" folder.
    w.rows("P004_particle", 1, 4, particle, W::numbered(LOWER));
    w.edit("P004_particle_004", [](Row& r) { r.flagA = true; r.intC = 4; });
}
