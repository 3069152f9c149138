/*
 * Writes the rows of P003 and P007. Each function sets up a few base rows with the shared columns,
 * then goes category by category: the none row, if there is one, the items, and last the values
 * that differ. A none row takes number 1, so the items behind it start at 2 and their icon files
 * are numbered one lower than their keys.
 */
#include "game/config/items/ItemPath.h"
#include "game/config/items/TemplateRowWriter.h"
#include "game/config/items/TemplateRows.h"

namespace {

using W = TemplateRowWriter;
using Row = ScrollItemTemplate;

const std::string P003 = "game/03_minigame/p003/";
const std::string P007 = "game/03_minigame/p007/icon/";

// A worn picture: the folder, "cloth", the file number and the suffix.
W::PathRule cloth(const std::string& folder, const std::string& suffix) {
    // The word is glued to the folder, so the number follows it directly: row 2 of the hats gives
    // "game/03_minigame/p003/hat/cloth001_hat.png".
    return W::numbered(folder + "cloth", -1, suffix);
}

// A skeleton without digit for the first item and with the file number as one digit after it.
W::PathRule faceSkeleton(const std::string& base) {
    // For the eyes, row 2 gives "eyes", row 3 "eyes2" and row 8 "eyes7". Row 1 would give "eyes0",
    // so the none row must not use this rule.
    return [base](int n) { return n == 2 ? base : base + std::to_string(n - 1); };
}

} // namespace

void TemplateRows::addP003(TemplateRowWriter& w) {
    const Row left = {.numberA = 1, .numberB = -8, .numberC = 1, .intB = 5};
    // Differs from `item` below in having flagB set in place of flagC.
    const Row none = {.numberA = 1, .numberB = -8, .numberC = 1, .flagB = true, .numberD = 1, .numberF = -10,
                      .numberG = 10, .intB = 5};
    const Row item = {.numberA = 1, .numberB = -8, .numberC = 1, .flagC = true, .numberD = 1, .numberF = -10,
                      .numberG = 10, .intB = 5};
    // intA is 1 where the image path is a skeleton, here for eyes and mouth; the picture rows keep
    // 0.
    Row faceItem = item;
    faceItem.intA = 1;

    w.rows("P003_left", 1, 8, left,
           W::listed(P003 + "icon/", {"eye", "nose", "mouth", "hand", "coat", "hat", "scarf", "wand"}));

    w.noneRow("P003_hat", none, "");
    w.rows("P003_hat", 2, 7, item, W::numbered(P003 + "icon/hat/", -1), cloth(P003 + "hat/", "_hat.png"));
    // The numbers are those of the keys, so 7 is the hat with icon 006.png.
    w.intC("P003_hat", {{7, 6}});

    w.noneRow("P003_eyes", none, "");
    w.rows("P003_eyes", 2, 8, faceItem, W::numbered(P003 + "icon/face/eye/", -1),
           faceSkeleton("game/skeleton/p003/eyes/eyes"));
    w.intC("P003_eyes", {{8, 3}});

    w.noneRow("P003_nose", none, "");
    w.rows("P003_nose", 2, 8, item, W::numbered(P003 + "icon/face/nose/", -1), cloth(P003 + "nose/", "_nose.png"));
    w.intC("P003_nose", {{8, 3}});

    w.noneRow("P003_mouth", none, "");
    w.rows("P003_mouth", 2, 8, faceItem, W::numbered(P003 + "icon/face/mouth/", -1),
           faceSkeleton("game/skeleton/p003/mouth/mouth"));
    w.intC("P003_mouth", {{8, 4}});

    w.noneRow("P003_scarf", none, "");
    w.rows("P003_scarf", 2, 6, item, W::numbered(P003 + "icon/scarf/", -1), cloth(P003 + "scarf/", "_scarf.png"));
    w.intC("P003_scarf", {{6, 5}});

    w.noneRow("P003_cloth", none, "");
    w.rows("P003_cloth", 2, 9, item, W::numbered(P003 + "icon/cloth/", -1), cloth(P003 + "cloth/", "_cloth.png"));
    w.intC("P003_cloth", {{9, 6}});

    w.noneRow("P003_hand", none, "");
    w.rows("P003_hand", 2, 6, item, W::numbered(P003 + "icon/hand/", -1),
           cloth(P003 + "handzuo/", "_handzuo.png"));
    // Must come before the copy below, so that P003_handL_006 takes over the 5.
    w.intC("P003_hand", {{6, 5}});

    // The left hand has no none row and repeats the hand's items.
    w.copyRows("P003_hand", "P003_handL", 2, 6);

    // The changed numberD reaches only rows 2 to 6, since the none row is still built from `none`
    // with 1.
    Row wand = item;
    wand.numberD = 0.7f;
    w.noneRow("P003_wand", none, "");
    w.rows("P003_wand", 2, 6, wand, W::numbered(P003 + "icon/wand/", -1), W::numbered(P003 + "wand/", -1));
    w.intC("P003_wand", {{6, 3}});

    // The characters are the pictures of group P005, one number up.
    Row people = item;
    people.numberD = 0.6f;
    // Row 1 shows 002.png and row 7 shows 008.png, the same file serving as icon and image.
    const W::PathRule character = W::numbered("game/03_minigame/p005/icon/character/", 1);
    w.rows("P003_people", 1, 7, people, character, character);
}

void TemplateRows::addP007(TemplateRowWriter& w) {
    const Row left = {.numberA = 1, .numberB = -8, .numberC = 1, .intB = 4};
    // Unlike in P003, flagA is set on none rows and items alike, and numberF and numberG stay 0.
    const Row none = {.numberA = 1, .numberB = -8, .numberC = 1, .flagA = true, .flagB = true, .numberD = 1,
                      .intB = 4};
    const Row item = {.numberA = 1, .numberB = -8, .numberC = 1, .flagA = true, .flagC = true, .numberD = 1,
                      .intB = 4};
    const W::PathRule defaultPicture = W::same(P007 + "default.png");

    w.rows("P007_left", 1, 5, left, W::listed(P007, {"eyebrow", "eyeshadow", "cheek", "rouge", "paster"}));

    // Without a none row, key and file numbers agree: row 1 has 001_a.png as icon and 001_b.png as
    // image.
    w.rows("P007_cheek", 1, 6, item, W::numbered(P007 + "cheek/", 0, "_a.png"),
           W::numbered(P007 + "cheek/", 0, "_b.png"));
    // Two columns change, so this goes through edit; the other rows of the group keep intB 4.
    w.edit("P007_cheek_006", [](Row& r) { r.intB = 2; r.intC = 4; });

    // Written with rows() because noneRow would set the cancel picture as the icon.
    w.rows("P007_eyebrow", 1, 1, none, defaultPicture, defaultPicture);
    w.rows("P007_eyebrow", 2, 7, item, W::numbered(P007 + "eyebrow/", -1, "_a.png"),
           W::numbered(P007 + "eyebrow/", -1, "_b.png"));
    w.intC("P007_eyebrow", {{7, 4}});

    w.rows("P007_eyeshadow", 1, 8, item, W::numbered(P007 + "eyeshadow/", 0, "_a.png"),
           W::numbered(P007 + "eyeshadow/", 0, "_b.png"));
    w.intC("P007_eyeshadow", {{8, 6}});

    w.rows("P007_mouth", 1, 1, none, defaultPicture, defaultPicture);
    w.rows("P007_mouth", 2, 9, item, W::numbered(P007 + "mouth/", -1), W::numbered(P007 + "mouth/", -1, "_b.png"));
    w.intC("P007_mouth", {{9, 4}});

    Row pasterNone = none;
    pasterNone.intA = 2;
    Row paster = item;
    paster.intA = 2;
    w.noneRow("P007_paster", pasterNone, ItemPath::CANCEL);
    const W::PathRule sticker = W::numbered(P007 + "paster/", -1);
    w.rows("P007_paster", 2, 15, paster, sticker, sticker);

    // The camera frames lie in the folder "frame".
    const W::PathRule frame = W::numbered(P007 + "frame/");
    w.rows("P007_carmera", 1, 6, item, frame, frame);
    w.intC("P007_carmera", {{5, 4}, {6, 4}});
}
