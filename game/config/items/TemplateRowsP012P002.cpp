/*
 * Fills the scroll item rows of the P012 and P002 games, one category at a time. Each block builds
 * a sample row, has the writer repeat it over a range of row numbers with path makers that turn
 * the number into picture or skeleton paths, and then changes single rows through edit or intC.
 * Those changes come after the rows they name, so they refine values the sample has already set.
 */
#include "game/config/items/ItemPath.h"
#include "game/config/items/TemplateRowWriter.h"
#include "game/config/items/TemplateRows.h"

namespace {

using W = TemplateRowWriter;
using Row = ScrollItemTemplate;

// Built during static initialisation, so neither function may run from another unit's static
// initialiser.
const std::string P012 = "game/03_minigame/p012/";
const std::string P002 = "game/03_minigame/p002/ui/";
const std::string DROP = "game/skeleton/p002/drop/";

} // namespace

void TemplateRows::addP012(TemplateRowWriter& w) {
    // Designated initialisers must follow the declaration order of ScrollItemTemplate; fields left
    // out keep its defaults.
    const Row stick = {.numberA = 1, .numberB = -8, .numberC = 1, .flagC = true, .numberD = 1, .numberF = -10,
                       .numberG = 10, .intB = 3};
    w.rows("P012_stick", 1, 7, stick, W::numbered(P012 + "icon/stick/"), W::numbered(P012 + "stick/"));
    w.intC("P012_stick", {{7, 4}});

    const Row left = {.numberA = 1, .numberB = -8, .numberC = 1, .intB = 3};
    w.rows("P012_left", 1, 3, left, W::numbered(P012 + "icon/ui01/"));

    const Row ball = stick;
    w.rows("P012_ball", 1, 14, ball, W::numbered(P012 + "icon/ball/"), W::numbered(P012 + "ball/"));
    w.edit("P012_ball", {12, 13, 14}, [](Row& r) { r.flagA = true; });
    w.intC("P012_ball", {{14, 5}});

    // The decorations lie in folders named "deco".
    const Row decor = {.numberA = 1, .numberB = -8, .numberC = 1, .flagC = true, .intA = 2, .numberD = 1,
                       .numberF = -10, .numberG = 10, .intB = 3};
    w.noneRow("P012_decor", decor, "");
    // The none row takes place 001, so the numbered rows start at 2 and the offset -1 pairs row 2
    // with picture 1 and row 13 with picture 12.
    w.rows("P012_decor", 2, 13, decor, W::numbered(P012 + "icon/deco/", -1), W::numbered(P012 + "deco/", -1));
    w.edit("P012_decor_001", [](Row& r) { r.flagB = true; r.numberD = 0.5f; });
    w.edit("P012_decor_013", [](Row& r) { r.flagA = true; r.intC = 4; });

    const Row under = {.numberA = 1, .numberB = -8, .numberC = 1, .flagC = true, .numberD = 0.5, .numberF = -10,
                       .numberG = 10, .intB = 3};
    w.rows("P012_under", 1, 6, under, W::numbered(P012 + "icon/under/"), W::numbered(P012 + "under/"));
    w.edit("P012_under_006", [](Row& r) { r.flagA = true; r.intC = 4; });
}

void TemplateRows::addP002(TemplateRowWriter& w) {
    const Row item = {.numberA = 1, .numberB = -8, .numberC = 1, .flagC = true, .intA = 1, .numberD = 1,
                      .numberF = -10, .numberG = 10, .intB = 2};

    // Circle n names the skeleton of row 001 of colour n.
    w.rows("P002_circle", 1, 8, item, W::numbered(P002 + "circle/"),
           [](int n) { return DROP + ItemPath::number3(3 * n - 2); });
    w.intC("P002_circle", {{3, 3}, {6, 5}});

    // Eight colour categories of three rows: colour c names the drop skeletons 3c-2 to 3c.
    for (int colour = 1; colour <= 8; ++colour) {
        // Colour 1 has no number: the names run P002_color, P002_color1 and so on to P002_color7
        // for colour 8.
        const std::string category = colour == 1 ? "P002_color" : "P002_color" + std::to_string(colour - 1);
        // Colour 3, row 2 gives 3 * 2 + 2 = 8; colour 8, row 3 gives 24, the last.
        w.rows(
            category, 1, 3, item,
            [colour](int n) { return ItemPath::picture(P002 + "color/", colour, n == 1 ? "_a.png" : n == 2 ? "_b.png" : "_c.png"); },
            [colour](int n) { return DROP + ItemPath::number3(3 * (colour - 1) + n); });
        w.intC(category, {{2, 3}});
    }

    w.rows("P002_drop", 1, 26, item, W::numbered(P002 + "drop/"), W::numbered("game/skeleton/p002/pendant/", 0, ""));
    // Rows 4 to 22 in steps of three.
    w.intC("P002_drop", {{4, 3}, {7, 3}, {10, 3}, {13, 3}, {16, 3}, {19, 3}, {22, 4}});

    Row deco = item;
    deco.intA = 0;
    w.noneRow("P002_deco", deco, "");
    w.rows("P002_deco", 2, 13, deco, W::numbered(P002 + "deco/", -1),
           W::numbered("game/03_minigame/p002/deco/", -1));
    w.edit("P002_deco_001", [](Row& r) { r.flagB = true; r.flagC = false; });
    w.intC("P002_deco", {{3, 3}, {6, 3}, {9, 3}});
}
