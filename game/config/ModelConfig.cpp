/*
 * Builds the table of skeletal characters from two sources: a constant list of named people and
 * pets, and a loop that derives the numbered monsters from a pattern. Both describe a character as
 * a Character and pass it to makeRow, which adds the values shared by all of them. The table then
 * owns the rows and replaces them after a language change, even though their contents do not
 * depend on the language.
 */
#include "game/config/ModelConfig.h"

#include <cstdio>

namespace {

// Holds only pointers to text, so one can be filled from literals or from short-lived buffers, as
// long as makeRow runs while the buffers exist.
struct Character {
    const char* key;
    bool isAnimal;
    const char* icon;
    const char* skeleton;
    const char* skin;
    const char* highPoint;
    const char* bubblePosition;
    const char* lowPoint;
    const char* rect;
    const char* autoAnimations;
    const char* clickAnimations; // null: the same as autoAnimations
};

const char* const kGuestAnimations =
    "aniSalute#aniShock#aniSmile#aniNod#aniFunnyface002#aniFunnyface004#aniFunnyface005#aniClick";
const char* const kPetAnimations = "aniIdle#aniClick#aniHungry#aniSad#aniWalk";

// Keys must differ from each other and from the "monster" keys built below, because addRow keeps
// only the first row of a key.
const Character kPeopleAndPets[] = {
    {"dorra", false, "/game/03_minigame/p006/icon/npc/001.png", "game/skeleton/p001/dorra", "", "{0, 450}", "{82, 638}",
     "{0,400}", "0,0,180,730", "aniHair#aniLookup#aniNod#aniSalute#aniSmile#aniWow",
     "aniSmile#aniHair#aniWand#aniSalute#aniWow#aniLookup#aniNod#aniFunnyface002#aniFunnyface005"},
    {"fguest_a", false, "/game/03_minigame/p006/icon/npc/002.png", "game/skeleton/p002/fguest/fguest", "fguesta",
     "{0, 470}", "{143, 606}", "{0,410}", "0,0,180,730", kGuestAnimations, nullptr},
    {"fguest_b", false, "/game/03_minigame/p006/icon/npc/003.png", "game/skeleton/p002/fguest/fguest", "fguestb",
     "{0, 470}", "{143, 606}", "{0,400}", "0,0,180,730", kGuestAnimations, nullptr},
    {"fguest_c", false, "/game/03_minigame/p006/icon/npc/004.png", "game/skeleton/p002/fguest/fguest", "fguestc",
     "{0, 470}", "{143, 606}", "{0,400}", "0,0,180,730", kGuestAnimations, nullptr},
    {"nina", false, "/game/03_minigame/p006/icon/npc/005.png", "game/skeleton/p002/nina/nina", "", "{0, 530}",
     "{143, 606}", "{0,420}", "0,0,180,790", "aniNod#aniSalute#aniSmile#aniClick#aniShock", nullptr},
    {"mguest_a", false, "/game/03_minigame/p006/icon/npc/006.png", "game/skeleton/p002/mguest/mguest", "mguesta",
     "{0, 500}", "{143, 606}", "{0,430}", "0,0,180,730", kGuestAnimations,
     "aniSalute#aniShock#aniSmile#aniNod#aniFunnyface004#aniFunnyface005#aniSad#aniClick"},
    {"mguest_b", false, "/game/03_minigame/p006/icon/npc/007.png", "game/skeleton/p002/mguest/mguest", "mguestb",
     "{0, 500}", "{143, 606}", "{0,430}", "0,0,180,730", kGuestAnimations,
     "aniSalute#aniShock#aniSmile#aniNod#aniFunnyface004#aniFunnyface005#aniSad#aniClick"},
    {"bella", false, "/game/03_minigame/p006/icon/npc/008.png", "game/skeleton/p002/bella/bella", "01", "{0, 510}",
     "{143, 606}", "{0,450}", "0,0,180,790", "aniSalute#aniShock#aniSmile#aniNod#aniSad#aniClick", nullptr},
    {"tovi", false, "/game/03_minigame/p006/icon/npc/009.png", "game/skeleton/tovi/tovi", "", "{0, 470}", "{143, 606}",
     "{0,400}", "0,0,180,790", "aniIdle#aniClick#aniSalute#aniSmile", "aniGuitarclick001#aniGuitarclick002"},
    {"purple", true, "/game/03_minigame/p006/icon/monster/001.png", "game/skeleton/p006/pet009/pet009", "", "{0, 110}",
     "{90, 350}", "{0,110}", "-190,-6,330,390", "aniIdle#aniClick#aniHungry#aniSad#aniWalk#aniSpell", nullptr},
    {"yellow", true, "/game/03_minigame/p006/icon/monster/002.png", "game/skeleton/p006/pet010/pet010", "", "{0, 110}",
     "{90, 350}", "{0,110}", "-170,-6,330,390", "aniIdle#aniClick#aniHungry#aniSad#aniWalk#", nullptr},
    {"white", true, "/game/03_minigame/p006/icon/monster/003.png", "game/skeleton/p006/pet005/pet005", "", "{0, 110}",
     "{90, 350}", "{0,110}", "-150,-6,300,400", "aniIdle#aniClick#aniWalk#aniMagic", nullptr},
    {"pig", true, "/game/03_minigame/p006/icon/monster/004.png", "game/skeleton/p006/pet006/pet006", "", "{0, 110}",
     "{90, 350}", "{0,110}", "-155,-6,300,420", kPetAnimations, nullptr},
    {"rabbit", true, "/game/03_minigame/p006/icon/monster/005.png", "game/skeleton/p006/pet007/pet007", "", "{0, 110}",
     "{90, 350}", "{0,110}", "-140,-10,270,330", kPetAnimations, nullptr},
};

// Boxes of monster001 to monster005; monster006 to monster010 share the last entry.
const char* const kMonsterRects[] = {"-150,-6,300,390", "-170,-6,340,390", "-130,-6,290,390",
                                     "-140,-10,270,370", "-140,-10,280,370", "-190,-6,330,390"};

// Raising this needs matching icons and skeletons; the box needs no new entry, since numbers above
// 5 share the last one.
const int kMonsterCount = 10;
const int kBlankRows = 16;

// Returns a new row that the caller must hand to the table. Every text is copied into the row's
// own strings, so nothing in it points back into the Character.
ModelConfig* makeRow(const Character& c) {
    auto* row = new ModelConfig();
    row->key = c.key;
    row->isAnimal = c.isAnimal;
    row->icon = c.icon;
    row->skeleton = c.skeleton;
    row->skin = c.skin;
    // From here to bubbleScale, and again for the two bubble times, the values are the same for
    // every character and so have no field in Character.
    row->idleAnimation = "aniIdle";
    row->startAnimation = "aniIdle";
    row->bubbleScale = "{-1.0, 1.0}";
    row->highPoint = c.highPoint;
    row->bubblePosition = c.bubblePosition;
    row->lowPoint = c.lowPoint;
    row->bubbleShowTime = 101.0f;
    row->bubblePauseTime = 8.0f;
    row->autoAnimations = c.autoAnimations;
    // The null test is needed because building a std::string from a null pointer is undefined. For
    // "nina" both lists end up equal; "dorra" has a separate click list.
    row->clickAnimations = c.clickAnimations ? c.clickAnimations : c.autoAnimations;
    row->rect = c.rect;
    return row;
}

} // namespace

void ModelConfig::InitData() {
    using Table = ConfigDataTemplate<ModelConfig>;
    if (!Table::beginBuild()) return;
    for (const Character& c : kPeopleAndPets) Table::addRow(makeRow(c));
    // Numbering starts at 1 to match the resource names. For n = 3 the key is "monster003", the
    // icon is "008.png", the skeleton is "game/skeleton/monster/monster003/monster003" and the box
    // is "-130,-6,290,390".
    for (int n = 1; n <= kMonsterCount; ++n) {
        char key[16];
        char icon[64];
        char skeleton[64];
        std::snprintf(key, sizeof(key), "monster%03d", n);
        // Icons 001 to 005 of this folder belong to the five named pets, purple to rabbit, so the
        // monsters use 006 to 015.
        std::snprintf(icon, sizeof(icon), "/game/03_minigame/p006/icon/monster/%03d.png", n + 5);
        // Folder and file both carry the key, so the key must be formatted first.
        std::snprintf(skeleton, sizeof(skeleton), "game/skeleton/monster/%s/%s", key, key);
        // n = 5 takes index 4, its own box; n = 6 to 10 all take index 5.
        const char* rect = kMonsterRects[n <= 5 ? n - 1 : 5];
        // The buffers live for one pass of the loop only, which is enough because makeRow copies
        // them. The null makes the click list the same "aniIdle" as the automatic one.
        Table::addRow(makeRow({key, true, icon, skeleton, "", "{0, 110}", "{90, 350}", "{0,110}", rect, "aniIdle", nullptr}));
    }
    // These rows all have the empty key, so addRow keeps the first and deletes the other fifteen.
    // The table gains one blank row, which a lookup of the empty key finds.
    for (int i = 0; i < kBlankRows; ++i) Table::addRow(new ModelConfig());
}
