/*
 * Writes P005 and P006 from base rows that are copied and altered where a category needs other
 * values. Six P005 categories share one layout of eight rows, which diyCategory writes from a
 * folder word; the others state their ranges and folders directly.
 */
#include "game/config/items/ItemPath.h"
#include "game/config/items/TemplateRowWriter.h"
#include "game/config/items/TemplateRows.h"

namespace {

using W = TemplateRowWriter;
using Row = ScrollItemTemplate;

const std::string P005 = "game/03_minigame/p005/";
const std::string P006 = "game/03_minigame/p006/";

// A do-it-yourself category: a none row with the placeholder image, one item with its own pictures and six
// that show the do-it-yourself icon, all of them worn as the first picture.
void diyCategory(W& w, const std::string& category, const std::string& word, const Row& item) {
    // Copied from the category's own item, so a changed numberC or numberD, as for bottle and
    // snowman, reaches the none row too.
    Row none = item;
    none.flagC = false;
    w.noneRow(category, none, "base/none.png");
    // With the word "cakepop", rows 2 to 8 all get "game/03_minigame/p005/cakepop/001.png" as
    // image; only row 2 has an icon of its own.
    const W::PathRule image = W::same(P005 + word + "/001.png");
    w.rows(category, 2, 2, item, W::same(P005 + "icon/" + word + "/001.png"), image);
    w.rows(category, 3, 8, item, W::same(P005 + "icon/diy.png"), image);
}

} // namespace

void TemplateRows::addP005(TemplateRowWriter& w) {
    const Row item = {.numberA = 1, .numberB = -8, .numberC = 1, .flagC = true, .numberD = 1, .numberF = -10,
                      .numberG = 10, .intB = 2};

    // The icon files do not follow the key numbers, and the fifth has three digits.
    const Row left = {.numberA = 1, .numberB = -8, .numberC = 1, .intB = 2};
    // The order of the words is the order of the rows: row 1 gets 03.png and row 5 gets 010.png.
    w.rows("P005_left", 1, 10, left,
           W::listed(P005 + "icon/ui01/", {"03", "02", "01", "07", "010", "06", "09", "05", "04", "08"}));

    diyCategory(w, "P005_sugar", "cakepop", item);
    diyCategory(w, "P005_catcher", "dreamcatcher", item);

    Row people = item;
    people.numberD = 0.6f;
    // Row 1 uses 002.png. P003_people reads the same files with the same numberD.
    const W::PathRule character = W::numbered(P005 + "icon/character/", 1);
    w.rows("P005_people", 1, 7, people, character, character);

    diyCategory(w, "P005_color", "tuse", item);
    diyCategory(w, "P005_garland", "garland", item);

    w.rows("P005_table", 1, 9, item, W::numbered(P005 + "icon/table/"), W::numbered(P005 + "table/"));
    w.intC("P005_table", {{3, 4}, {6, 4}});

    Row room = item;
    // Holds for wallpaper and floor; the tables above keep 1.
    room.numberD = 0.3f;
    w.rows("P005_wallpaper", 1, 5, room, W::numbered(P005 + "icon/wallpaper/"), W::numbered(P005 + "wallpaper/"));
    w.intC("P005_wallpaper", {{3, 5}});
    w.rows("P005_floor", 1, 5, room, W::numbered(P005 + "icon/floor/"), W::numbered(P005 + "floor/"));
    w.intC("P005_floor", {{3, 5}});

    Row bottle = item;
    bottle.numberC = 0.8f;
    diyCategory(w, "P005_bottle", "bottle", bottle);

    Row snowman = item;
    snowman.numberD = 0.65f;
    diyCategory(w, "P005_snowman", "snowman", snowman);
}

void TemplateRows::addP006(TemplateRowWriter& w) {
    // intA is 1 for the skeleton image; the deco rows start as a copy of this one and must set
    // their own value.
    Row flower = {.numberA = 1, .numberB = -8, .numberC = 1, .flagC = true, .intA = 1, .numberD = 1,
                  .numberF = -10, .numberG = 10, .intB = 4};
    // Skeletons numbered with two digits and no file extension.
    w.rows("P006_flower", 1, 8, flower, W::numbered(P006 + "icon/flower/"),
           [](int n) { return "game/skeleton/p006/flower" + ItemPath::number2(n); });
    w.intC("P006_flower", {{8, 6}});

    Row deco = flower;
    deco.intA = 2;
    w.noneRow("P006_deco", deco, "");
    w.rows("P006_deco", 2, 12, deco, W::numbered(P006 + "icon/deco/", -1), W::numbered(P006 + "deco/", -1));
    // The none row came from `deco` with an item's flags, so they are swapped here; rows 2 to 12
    // keep numberD 1.
    w.edit("P006_deco_001", [](Row& r) { r.flagB = true; r.flagC = false; r.numberD = 0.5f; });
    w.intC("P006_deco", {{11, 4}, {12, 4}});
}
