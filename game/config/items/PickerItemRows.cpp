/*
 * Builds the picker's rows from compact tables. Each picture category expands to rows 1 to n
 * through addPicture, while characters and pets are listed singly and go through addCharacters;
 * both start from usualRow and key their rows with itemKey. The rows land in an ItemRowList, which
 * sorts them by key as text, so "dorra_hat_10" comes before "dorra_hat_2" and the build order only
 * decides which of two rows with the same key stays.
 */
#include "game/config/items/PickerItemRows.h"

#include "game/config/items/ItemPath.h"

#include <string>
#include <vector>

namespace {

constexpr int32_t FREE = 0;
// Goes with a stateParam that holds the price in hearts as text.
constexpr int32_t PRICED = 3;
constexpr int32_t DAILY_GIFT = 4;
constexpr int32_t TO_WIN = 5;

// Items of these numbers cost this many hearts.
struct Prices {
    // Row numbers counted from 1, not file numbers; the two differ where the category has a
    // fileShift.
    std::vector<int> numbers;
    int hearts;
};

// A category of picture rows. Row n shows the folder, n + fileShift in three digits and the suffix, except
// row 1 when the category names a picture of its own for it. Rows not priced and not the daily gift are free.
struct PictureCategory {
    const char* key = "";
    int rows = 0;
    std::string folder{};
    std::vector<Prices> prices{};
    // 0 means no daily gift, as no row has that number.
    int dailyGift = 0;
    const char* suffix = ".png";
    // With -1, row 2 shows file 001. Row 1 would then ask for file 000, which is why the
    // categories that shift also set firstRow.
    int fileShift = 0;
    const char* firstRow = nullptr;
};

// These strings are constructed during static initialisation, so fill must not be called from a
// static initialiser in another source file, where they may not exist yet.
const std::string P001 = "game/03_minigame/p001/icon/";
const std::string P002 = "game/03_minigame/p002/icon/";
const std::string P002_MALE = "game/03_minigame/p002/m_icon/";
const std::string P003 = "game/03_minigame/p003/icon/";
const std::string P004 = "game/03_minigame/p004/";
const std::string P005 = "game/03_minigame/p005/icon/";
const std::string P006 = "game/03_minigame/p006/icon/";
const char* const P003_DEFAULT = "game/03_minigame/p003/icon/default.png";

// In build order; the music stage's characters follow them, and row 1 of the nail colours comes last.
std::vector<PictureCategory> pictureCategories() {
    return {
        // princess dress-up
        {"dorra_mask", 8, P001 + "mask/", {{{3, 5}, 3}, {{7}, 5}}},
        {"dorra_hat", 11, P001 + "hat/", {{{3, 5}, 3}, {{7, 9}, 6}}, 11},
        {"dorra_dress", 11, P001 + "dress/", {{{3}, 8}, {{5}, 10}, {{8}, 12}}, 11},
        {"dorra_hair", 15, P001 + "hair/", {{{3}, 3}, {{5}, 4}, {{7}, 5}, {{9, 11}, 6}, {{13}, 8}}, 15},
        {"dorra_shoes", 10, P001 + "shoes/", {{{3, 5}, 3}, {{7, 9}, 6}}, 10},
        // guest dress-up
        {"fguest_hat", 10, P002 + "hat/", {{{9}, 5}, {{10}, 6}}},
        {"fguest_dress", 10, P002 + "dress/", {{{8}, 8}, {{9}, 9}, {{10}, 10}}},
        {"fguest_mask", 8, P002 + "mask/", {{{7}, 5}, {{8}, 6}}},
        {"fguest_shoes", 10, P002 + "shoes/", {{{10}, 6}}},
        {"mguest_hat", 5, P002_MALE + "hat/", {{{4}, 7}, {{5}, 8}}},
        {"mguest_dress", 5, P002_MALE + "dress/", {{{4, 5}, 8}}},
        {"mguest_shoes", 5, P002_MALE + "shoes/", {{{4}, 3}, {{5}, 6}}},
        {"mguest_mask", 8, P002_MALE + "mask/", {{{7}, 6}, {{8}, 8}}},
        // make-up
        {.key = "p003_cheek", .rows = 6, .folder = P003 + "cheek/", .prices = {{{5}, 5}, {{6}, 6}},
         .suffix = "_a.png"},
        {.key = "p003_eyebrow", .rows = 7, .folder = P003 + "eyebrow/", .prices = {{{6}, 3}, {{7}, 4}},
         .suffix = "_a.png", .fileShift = -1, .firstRow = P003_DEFAULT},
        {.key = "p003_eyeshadow", .rows = 8, .folder = P003 + "eyeshadow/", .prices = {{{7, 8}, 6}},
         .suffix = "_a.png"},
        {.key = "p003_mouth", .rows = 9, .folder = P003 + "mouth/", .prices = {{{8}, 4}, {{9}, 6}},
         .fileShift = -1, .firstRow = P003_DEFAULT},
        {.key = "p003_paster", .rows = 17, .folder = P003 + "paster/", .prices = {{{13, 15}, 3}, {{17}, 5}},
         .fileShift = -1, .firstRow = ItemPath::CANCEL},
        {"p003_frame", 6, P003 + "frame/", {{{5}, 6}, {{6}, 8}}},
        {"p003_dorraface", 5, P003 + "dorraface/", {{{4, 5}, 3}}},
        // guitar workshop
        {"p005_head", 8, P005 + "head/", {{{3, 5, 7}, 5}}},
        {"p005_paster", 14, P005 + "paster/", {{{3, 5, 7, 9}, 4}, {{11, 13}, 5}}},
        {"p005_stars", 21, P005 + "stars/", {{{3}, 3}, {{5, 7, 9, 11, 13, 15}, 5}, {{17, 19}, 6}}},
        // nail salon; the colours show their brush pictures
        {"p004_bracelet", 9, P004 + "icon/bracelet/", {{{2, 4, 6, 8}, 6}}},
        {"p004_style", 6, P004 + "icon/style/", {{{3}, 5}, {{5}, 6}}},
        {"p004_deco", 22, P004 + "icon/deco/", {{{3, 5, 7}, 3}, {{9, 11, 13, 15, 17, 19, 21}, 5}}},
        {"p004_pattern", 18, P004 + "icon/pattern/", {{{3, 5, 7}, 3}, {{9, 11, 13, 15}, 5}, {{17}, 6}}},
        {"p004_design", 14, P004 + "icon/design/", {{{2, 4, 6, 8, 10}, 6}, {{12}, 8}}},
        {"p004_normalcolor", 7, P004 + "normalcolorbrush/", {{{3, 5}, 4}}},
        {"p004_blinglcolor", 14, P004 + "blingcolorbrush/", {{{3, 5, 7, 9}, 4}, {{11}, 5}, {{13}, 6}}},
        // music stage
        {"p006_dorraguitar", 4, P006 + "dorraguitar/", {{{4}, 8}}},
        {"p006_bg", 6, P006 + "bg/", {{{4}, 6}, {{5}, 8}, {{6}, 10}}},
        {"p006_particle", 4, P006 + "particle/", {{{2, 4}, 3}}},
    };
}

// Has to equal the key in the category list; fill uses it to single out the category whose row 1
// is built last.
const char* const NORMAL_COLOUR = "p004_normalcolor";

// A character or pet of the music stage.
struct CharacterItem {
    int number;
    std::string name;
    std::string skeleton;
    int32_t state;
    const char* stateParam;
};

std::vector<CharacterItem> stageCharacters() {
    return {
        {1, "dorra", "game/skeleton/p001/dorra", FREE, "0"},
        {2, "tovi", "game/skeleton/tovi/tovi", FREE, "0"},
        {3, "fguest_a", "game/skeleton/p002/fguest/fguest", FREE, "0"},
        {4, "fguest_b", "game/skeleton/p002/fguest/fguest2", FREE, "0"},
        {5, "fguest_c", "game/skeleton/p002/fguest/fguest3", FREE, "0"},
        {6, "nina", "game/skeleton/p002/nina/nina", FREE, "0"},
        {7, "mguest_a", "game/skeleton/p002/mguest/mguest", FREE, "0"},
        {8, "mguest_b", "game/skeleton/p002/mguest/mguest2", FREE, "0"},
        {9, "bella", "game/skeleton/p002/bella/bella", FREE, "0"},
    };
}

std::vector<CharacterItem> stagePets() {
    std::vector<CharacterItem> pets = {
        {1, "purple", "game/skeleton/p006/pet009/pet009", FREE, "0"},
        {2, "yellow", "game/skeleton/p006/pet010/pet010", PRICED, "3"},
        {3, "white", "game/skeleton/p006/pet005/pet005", PRICED, "3"},
        {4, "pig", "game/skeleton/p006/pet006/pet006", TO_WIN, "6"},
        {5, "rabbit", "game/skeleton/p006/pet007/pet007", TO_WIN, "6"},
    };
    // Numbers 6 to 15 continue after the five pets above and map to monster001 to monster010.
    // Number 6 gives "game/skeleton/monster/monster001/monster001".
    for (int number = 6; number <= 15; ++number) {
        const std::string name = "monster" + ItemPath::number3(number - 5);
        pets.push_back({number, name, "game/skeleton/monster/" + name + "/" + name, TO_WIN, "6"});
    }
    return pets;
}

// Gives the values of a free picture row; callers overwrite what differs, so a change here reaches
// each row that does not set the field itself.
std::unique_ptr<ScrollItemsConfig> usualRow(const std::string& key) {
    auto row = std::make_unique<ScrollItemsConfig>();
    row->key = key;
    row->kind = 0;
    row->scale = 1.2f;
    row->offset = "{-30, 30}";
    row->state = FREE;
    row->stateParam = "0";
    return row;
}

void addPicture(ItemRowList<ScrollItemsConfig>& rows, const PictureCategory& category, int number) {
    auto row = usualRow(PickerItemRows::itemKey(category.key, number));
    // For p003_eyebrow, row 1 shows default.png and row 2 shows file 2 - 1 = 1,
    // "eyebrow/001_a.png". The shift affects the picture only, never the key.
    row->iconPath = number == 1 && category.firstRow
                        ? std::string(category.firstRow)
                        : ItemPath::picture(category.folder, number + category.fileShift, category.suffix);
    for (const Prices& prices : category.prices) {
        for (int priced : prices.numbers) {
            // A number found in no list stays free. One found in two lists would take the price of
            // the later list.
            if (priced != number) continue;
            row->state = PRICED;
            row->stateParam = std::to_string(prices.hearts);
        }
    }
    // Comes after the prices and so overrides them, but leaves stateParam as it is: row 11 of
    // dorra_hat keeps "0".
    if (number == category.dailyGift) row->state = DAILY_GIFT;
    rows.add(std::move(row));
}

// Unlike picture rows, these have kind 2, a name and an animation, and use one skeleton path for
// both icon and skeleton.
void addCharacters(ItemRowList<ScrollItemsConfig>& rows, const char* category, const char* animation,
                   const std::vector<CharacterItem>& characters) {
    for (const CharacterItem& character : characters) {
        auto row = usualRow(PickerItemRows::itemKey(category, character.number));
        row->kind = 2;
        row->name = character.name;
        row->animation = animation;
        row->scale = 0.4f;
        row->offset = "{0, 0}";
        row->iconPath = character.skeleton;
        row->skeletonPath = character.skeleton;
        row->state = character.state;
        row->stateParam = character.stateParam;
        rows.add(std::move(row));
    }
}

} // namespace

std::string PickerItemRows::itemKey(const std::string& category, int number) {
    // The number is not padded here, unlike in file names: row 7 of dorra_hat is "dorra_hat_7",
    // its picture 007.png.
    return category + "_" + std::to_string(number);
}

void PickerItemRows::fill(ItemRowList<ScrollItemsConfig>& rows) {
    const std::vector<PictureCategory> categories = pictureCategories();
    // Points into categories, which must therefore stay alive and unchanged until the last line of
    // this method.
    const PictureCategory* normalColour = nullptr;
    for (const PictureCategory& category : categories) {
        int first = 1;
        // One side is made a std::string so that the texts are compared and not the addresses of
        // two literals.
        if (category.key == std::string(NORMAL_COLOUR)) {
            normalColour = &category;
            // Skips row 1 for now: the loop builds rows 2 to 7, and the call at the end adds the
            // missing one.
            first = 2;
        }
        for (int number = first; number <= category.rows; ++number) addPicture(rows, category, number);
    }
    addCharacters(rows, "p006_npc", "aniGuitaridle", stageCharacters());
    addCharacters(rows, "p006_monster", "aniIdle", stagePets());
    // Stays null if no category has the key NORMAL_COLOUR; in that case no row was skipped either.
    if (normalColour) addPicture(rows, *normalColour, 1);
}
