/*
 * Writes P010 and P001, whose none rows are copies of one constant row. P010 takes its pictures
 * from two folders, inside and cover, each with its own set of left rows. P001 ends with a pass
 * that sets flagA on the last row of six categories, naming them by full key, so those keys must
 * follow the ranges above them.
 */
#include "game/config/items/ItemPath.h"
#include "game/config/items/TemplateRowWriter.h"
#include "game/config/items/TemplateRows.h"

namespace {

using W = TemplateRowWriter;
using Row = ScrollItemTemplate;

// These strings and the NONE row are built during static initialization, so the table must not be
// filled from another file's static initializer.
const std::string INSIDE = "game/03_minigame/p010/inside/";
const std::string COVER = "game/03_minigame/p010/cover/";
const std::string P001 = "game/03_minigame/p001/";

// The none row of both groups.
const Row NONE = {.numberA = 1, .numberB = -8, .numberC = 1, .flagA = true, .flagB = true, .intA = 2,
                  .numberD = 1, .intB = 2};

} // namespace

void TemplateRows::addP010(TemplateRowWriter& w) {
    const Row left = {.numberA = 1, .numberB = -8, .numberC = 1, .intB = 2};
    const Row item = {.numberA = 1, .numberB = -8, .numberC = 1, .flagA = true, .flagC = true, .numberD = 1,
                      .intB = 2};
    // Gives the deco items the same intA as their none row.
    Row deco = item;
    deco.intA = 2;

    // The words are file names and keep their case: row 4 is "Signature.png".
    w.rows("P010_left", 1, 5, left,
           W::listed(INSIDE + "icon/", {"basic", "lacework", "postmark", "Signature", "littledeco"}));
    w.edit("P010_left_004", [](Row& r) { r.numberC = 1.1f; });

    w.rows("P010_basic", 1, 6, item, W::numbered(INSIDE + "icon/basic/"), W::numbered(INSIDE + "basic/"));
    w.intC("P010_basic", {{3, 4}});

    w.rows("P010_lacework", 1, 8, item, W::numbered(INSIDE + "icon/lacework/"), W::numbered(INSIDE + "lacework/"));
    // There is no none row, so keys 3 and 6 are files 003.png and 006.png.
    w.intC("P010_lacework", {{3, 4}, {6, 4}});

    w.rows("P010_postmark", 1, 6, item, W::numbered(INSIDE + "icon/postmark/"), W::numbered(INSIDE + "postmark/"));
    w.intC("P010_postmark", {{3, 4}});

    w.noneRow("P010_littledeco", NONE, ItemPath::CANCEL);
    w.rows("P010_littledeco", 2, 13, deco, W::numbered(INSIDE + "icon/littledeco/", -1),
           W::numbered(INSIDE + "littledeco/", -1));
    // The none row moves the keys by one: 4, 7 and 10 are files 003.png, 006.png and 009.png.
    w.intC("P010_littledeco", {{4, 3}, {7, 3}, {10, 3}});

    w.rows("P010_left2", 1, 3, left, W::listed(COVER + "icon/", {"lacework", "bigdeco", "shoot"}));

    w.rows("P010_shoot", 1, 3, item, W::numbered(COVER + "icon/shoot/"), W::numbered(COVER + "shoot/"));
    // Clears what `item` set, so row 3 differs from rows 1 and 2 in flagC.
    w.edit("P010_shoot_003", [](Row& r) { r.flagC = false; });
    w.intC("P010_shoot", {{2, 3}});

    // The key says "coverlacework" to stay distinct from "P010_lacework", since the picture folder
    // is called "lacework" in both parts.
    w.rows("P010_coverlacework", 1, 3, item, W::numbered(COVER + "icon/lacework/"), W::numbered(COVER + "lacework/"));
    w.intC("P010_coverlacework", {{3, 4}});

    w.noneRow("P010_bigdeco", NONE, ItemPath::CANCEL);
    w.rows("P010_bigdeco", 2, 11, deco, W::numbered(COVER + "icon/bigdeco/", -1), W::numbered(COVER + "bigdeco/", -1));
    w.intC("P010_bigdeco", {{4, 4}, {7, 4}});
}

void TemplateRows::addP001(TemplateRowWriter& w) {
    // numberB is positive here, while the other base rows of both groups have -8.
    const Row left = {.numberA = 1, .numberB = 8, .numberC = 1, .intB = 1};
    const Row acc = {.numberA = 1, .numberB = -8, .numberC = 1, .flagC = true, .numberD = 0.5, .intB = 1};
    const Row crown = {.numberA = 1, .numberB = -8, .numberC = 1, .flagC = true, .numberD = 0.5, .numberF = -10,
                       .numberG = 10, .intB = 1};
    const Row worn = {.numberA = 1, .numberB = -8, .numberC = 1, .flagC = true, .numberD = 2, .numberF = -10,
                      .numberG = 10, .intB = 1};
    const std::string icon = P001 + "ui/icon/";

    // The folder argument is only a prefix: "ui/b_" and "acc" give "ui/b_acc.png".
    w.rows("P001_left", 1, 6, left, W::listed(P001 + "ui/b_", {"acc", "cappa", "crown", "dress", "glove", "hair"}));

    w.noneRow("P001_acc", NONE, ItemPath::CANCEL);
    // Row 2 gets the icon "acc/001.png" and the image "clothes/acc/cloth001_acc.png".
    w.rows("P001_acc", 2, 16, acc, W::numbered(icon + "acc/", -1), W::numbered(P001 + "clothes/acc/cloth", -1, "_acc.png"));
    w.intC("P001_acc", {{4, 4}, {7, 4}, {10, 5}});

    w.noneRow("P001_crown", NONE, ItemPath::CANCEL);
    w.rows("P001_crown", 2, 13, crown, W::numbered(icon + "crown/", -1),
           W::numbered(P001 + "clothes/crown/cloth", -1, "_crown.png"));
    w.intC("P001_crown", {{4, 3}, {7, 3}, {10, 5}});

    // Without an image rule the image path stays empty, as on the glove, cappa and hair items
    // below.
    w.rows("P001_dress", 1, 11, worn, W::numbered(icon + "dress/"));
    w.intC("P001_dress", {{3, 8}, {6, 10}});

    w.noneRow("P001_glove", NONE, ItemPath::CANCEL);
    w.rows("P001_glove", 2, 7, worn, W::numbered(icon + "glove/", -1));

    w.noneRow("P001_cappa", NONE, ItemPath::CANCEL);
    w.rows("P001_cappa", 2, 7, worn, W::numbered(icon + "cappa/", -1));
    w.intC("P001_cappa", {{4, 4}});

    // Row 10 is named again in the list of last rows below; a longer range needs that key changed
    // too.
    w.rows("P001_hair", 1, 10, worn, W::numbered(icon + "hair/"));
    w.intC("P001_hair", {{3, 4}, {6, 6}});

    // The last item of each category is marked.
    for (const char* last : {"P001_acc_016", "P001_crown_013", "P001_dress_011", "P001_glove_007", "P001_cappa_007",
                             "P001_hair_010"})
        w.edit(last, [](Row& r) { r.flagA = true; });
}
