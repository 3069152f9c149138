/*
 * Checks the built picker table from several sides: which keys exist, how states and prices are
 * spread, what chosen rows hold in full, which columns go with which kind, and what a lookup of an
 * unknown key does. The fixture builds the table before each test, and most checks then walk the
 * static map directly. Expected values are written out by hand, so a change to the table's data
 * needs a matching change here, often in more than one test.
 */
#include "game/config/ConfigDataTemplate.h"
#include "game/config/items/ScrollItemsConfig.h"
#include "tests/game/items/ItemsFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using Table = ConfigDataTemplate<ScrollItemsConfig>;

class PickerItemsTest : public ItemsFixture {
protected:
    void SetUp() override {
        ItemsFixture::SetUp();
        // The base setup releases the tables, so the build has to come after it. The tests that
        // read the map directly rely on this call.
        ScrollItemsConfig::InitData();
    }
};

// The row count of a category, its lowest number and its highest number together prove that its
// numbering has no gaps.
TEST_F(PickerItemsTest, EverySceneHasItsCategoriesNumberedWithoutGaps) {
    const std::vector<std::pair<int, std::map<std::string, int>>> scenes = {
        {55, {{"dorra_mask", 8}, {"dorra_hat", 11}, {"dorra_dress", 11}, {"dorra_hair", 15}, {"dorra_shoes", 10}}},
        {61, {{"fguest_hat", 10}, {"fguest_dress", 10}, {"fguest_mask", 8}, {"fguest_shoes", 10}, {"mguest_hat", 5},
              {"mguest_dress", 5}, {"mguest_shoes", 5}, {"mguest_mask", 8}}},
        {58, {{"p003_eyebrow", 7}, {"p003_eyeshadow", 8}, {"p003_cheek", 6}, {"p003_mouth", 9}, {"p003_paster", 17},
              {"p003_dorraface", 5}, {"p003_frame", 6}}},
        {43, {{"p005_stars", 21}, {"p005_paster", 14}, {"p005_head", 8}}},
        {90, {{"p004_bracelet", 9}, {"p004_style", 6}, {"p004_deco", 22}, {"p004_pattern", 18}, {"p004_design", 14},
              {"p004_normalcolor", 7}, {"p004_blinglcolor", 14}}},
        {38, {{"p006_dorraguitar", 4}, {"p006_bg", 6}, {"p006_particle", 4}, {"p006_npc", 9}, {"p006_monster", 15}}},
    };
    // Flattens the scenes into one map from category to count, checking each scene's hand-written
    // total on the way: 8 + 11 + 11 + 15 + 10 = 55 for the first.
    std::map<std::string, int> expected;
    for (const auto& [rows, categories] : scenes) {
        int sum = 0;
        for (const auto& [category, count] : categories) {
            sum += count;
            expected[category] = count;
        }
        // The inner map is sorted, so a failure in the first scene is labelled "dorra_dress", not
        // the category written first.
        EXPECT_EQ(sum, rows) << categories.begin()->first;
    }

    // The six scene totals add up to this: 55 + 61 + 58 + 43 + 90 + 38 = 345.
    ASSERT_EQ(Table::mapdata.size(), 345u);
    // The rows are expected in the keyed map alone, with nothing in the table's array.
    EXPECT_TRUE(Table::arr.empty());
    // A category listed under two scenes would overwrite its first count and leave fewer than 35
    // entries.
    EXPECT_EQ(expected.size(), 35u);
    EXPECT_EQ(rowsPerCategory(Table::mapdata), expected);

    std::map<std::string, std::set<int>> numbers;
    for (const auto& [key, row] : Table::mapdata) {
        // A fatal check, because the lines below dereference the row.
        ASSERT_NE(row, nullptr) << key;
        EXPECT_EQ(row->key, key);
        // Turning the number back into text must give the same characters. Otherwise "_01" and
        // "_1" would fall together in the set below and could hide a gap.
        EXPECT_EQ(std::to_string(numberOf(key)), key.substr(key.rfind('_') + 1)) << "no leading zero: " << key;
        numbers[categoryOf(key)].insert(numberOf(key));
    }
    // With 8 distinct numbers in "dorra_mask", a lowest of 1 and a highest of 8 leave room for
    // nothing but 1 to 8. The distinct count comes from the rows per category compared above.
    for (const auto& [category, set] : numbers) {
        EXPECT_EQ(*set.begin(), 1) << category;
        EXPECT_EQ(*set.rbegin(), expected[category]) << category;
    }

    // Keys order byte by byte.
    auto it = Table::mapdata.find("dorra_hat_1");
    // Stepping on from end() would be undefined, so the test stops here if the key is missing.
    // After it, "1" sorts before "10" as its prefix, and "11" before "2" because the first
    // differing character decides.
    ASSERT_NE(it, Table::mapdata.end());
    EXPECT_EQ((++it)->first, "dorra_hat_10");
    EXPECT_EQ((++it)->first, "dorra_hat_11");
    EXPECT_EQ((++it)->first, "dorra_hat_2");
}

// One pass over the table counts the states and gathers the keys or prices of the special ones;
// the comparisons follow once the whole table has been seen.
TEST_F(PickerItemsTest, StateTotalsAndPriceLists) {
    std::map<int, int> states;
    std::set<std::string> gifts, toWin;
    std::map<std::string, std::string> prices;
    // The inner key is an int so that prices are listed in number order: 9 comes before 10, which
    // text keys would turn round.
    std::map<std::string, std::map<int, std::string>> priced;
    for (const auto& [key, row] : Table::mapdata) {
        ++states[row->state];
        if (row->state == 0 || row->state == 4) {
            EXPECT_EQ(row->stateParam, "0") << key;
        }
        if (row->state == 3) {
            priced[categoryOf(key)][numberOf(key)] = row->stateParam;
            // Only the range is checked here. The exact text of the price is compared through the
            // lists built below.
            const int hearts = std::stoi(row->stateParam);
            EXPECT_TRUE(hearts >= 3 && hearts <= 12) << key;
        }
        if (row->state == 4) gifts.insert(key);
        if (row->state == 5) {
            toWin.insert(key);
            EXPECT_EQ(row->stateParam, "6") << key;
        }
    }
    // Joins each category's prices into one string, so that a mismatch shows the whole list:
    // "dorra_mask" with rows 3, 5 and 7 priced becomes "3:3 5:3 7:5".
    for (const auto& [category, list] : priced) {
        std::string text;
        for (const auto& [number, price] : list) text += (text.empty() ? "" : " ") + std::to_string(number) + ":" + price;
        prices[category] = text;
    }

    // The four counts add up to 345, the whole table. Comparing the full map also fails on a state
    // outside these four.
    EXPECT_EQ(states, (std::map<int, int>{{0, 214}, {3, 115}, {4, 4}, {5, 12}}));
    EXPECT_EQ(gifts, (std::set<std::string>{"dorra_hat_11", "dorra_hair_15", "dorra_dress_11", "dorra_shoes_10"}));
    std::set<std::string> pets;
    // Numbers 4 to 15 make the 12 rows counted under state 5. Of the remaining pets, 2 and 3
    // appear in the price list and 1 is free.
    for (int n = 4; n <= 15; ++n) pets.insert("p006_monster_" + std::to_string(n));
    EXPECT_EQ(toWin, pets);

    // Item number and price in hearts; the other items are free (or the daily gift).
    const std::map<std::string, std::string> expected = {
        {"dorra_mask", "3:3 5:3 7:5"},
        {"dorra_hat", "3:3 5:3 7:6 9:6"},
        {"dorra_dress", "3:8 5:10 8:12"},
        {"dorra_hair", "3:3 5:4 7:5 9:6 11:6 13:8"},
        {"dorra_shoes", "3:3 5:3 7:6 9:6"},
        {"fguest_hat", "9:5 10:6"},
        {"fguest_dress", "8:8 9:9 10:10"},
        {"fguest_mask", "7:5 8:6"},
        {"fguest_shoes", "10:6"},
        {"mguest_hat", "4:7 5:8"},
        {"mguest_dress", "4:8 5:8"},
        {"mguest_shoes", "4:3 5:6"},
        {"mguest_mask", "7:6 8:8"},
        {"p003_eyebrow", "6:3 7:4"},
        {"p003_eyeshadow", "7:6 8:6"},
        {"p003_cheek", "5:5 6:6"},
        {"p003_mouth", "8:4 9:6"},
        {"p003_paster", "13:3 15:3 17:5"},
        {"p003_dorraface", "4:3 5:3"},
        {"p003_frame", "5:6 6:8"},
        {"p005_stars", "3:3 5:5 7:5 9:5 11:5 13:5 15:5 17:6 19:6"},
        {"p005_paster", "3:4 5:4 7:4 9:4 11:5 13:5"},
        {"p005_head", "3:5 5:5 7:5"},
        {"p004_bracelet", "2:6 4:6 6:6 8:6"},
        {"p004_style", "3:5 5:6"},
        {"p004_deco", "3:3 5:3 7:3 9:5 11:5 13:5 15:5 17:5 19:5 21:5"},
        {"p004_pattern", "3:3 5:3 7:3 9:5 11:5 13:5 15:5 17:6"},
        {"p004_design", "2:6 4:6 6:6 8:6 10:6 12:8"},
        {"p004_normalcolor", "3:4 5:4"},
        {"p004_blinglcolor", "3:4 5:4 7:4 9:4 11:5 13:6"},
        {"p006_dorraguitar", "4:8"},
        {"p006_bg", "4:6 5:8 6:10"},
        {"p006_particle", "2:3 4:3"},
        {"p006_monster", "2:3 3:3"},
    };
    // Comparing whole maps also catches a priced row in a category that has no entry above, such
    // as "p006_npc".
    EXPECT_EQ(prices, expected);
}

TEST_F(PickerItemsTest, SpotRows) {
    // The columns shared by the picture rows, in the order describe() prints them. It ends at
    // "icon=" so that each case adds its path and the remaining columns.
    const std::string usual = "kind=0 name= animation= skin= scale=1.2 offset={-30, 30} icon=";
    const std::string m = "game/03_minigame/";
    // Picture numbers do not follow one rule across the make-up rows: eyebrow 7 shows 006_a and
    // paster 17 shows 016, while eyeshadow 8 shows 008_a and frame 6 shows 006. Take the number
    // from the table, not from the key.
    const std::vector<std::pair<std::string, std::string>> cases = {
        // dress-up: the drag-out picture is the icon
        {"dorra_mask_1", usual + m + "p001/icon/mask/001.png skeleton= state=0 param=0 owner=dorra_mask_1"},
        {"dorra_hat_11", usual + m + "p001/icon/hat/011.png skeleton= state=4 param=0 owner=dorra_hat_11"},
        {"dorra_dress_8", usual + m + "p001/icon/dress/008.png skeleton= state=3 param=12 owner=dorra_dress_8"},
        {"dorra_hair_15", usual + m + "p001/icon/hair/015.png skeleton= state=4 param=0 owner=dorra_hair_15"},
        {"dorra_shoes_10", usual + m + "p001/icon/shoes/010.png skeleton= state=4 param=0 owner=dorra_shoes_10"},
        {"fguest_hat_1", usual + m + "p002/icon/hat/001.png skeleton= state=0 param=0 owner=fguest_hat_1"},
        {"mguest_mask_8", usual + m + "p002/m_icon/mask/008.png skeleton= state=3 param=8 owner=mguest_mask_8"},
        // make-up: pictures of their own on row 1, one number down after it, "_a" but not for mouths
        {"p003_eyebrow_1", usual + m + "p003/icon/default.png skeleton= state=0 param=0 owner=p003_eyebrow_1"},
        {"p003_eyebrow_7", usual + m + "p003/icon/eyebrow/006_a.png skeleton= state=3 param=4 owner=p003_eyebrow_7"},
        {"p003_mouth_1", usual + m + "p003/icon/default.png skeleton= state=0 param=0 owner=p003_mouth_1"},
        {"p003_mouth_9", usual + m + "p003/icon/mouth/008.png skeleton= state=3 param=6 owner=p003_mouth_9"},
        {"p003_cheek_1", usual + m + "p003/icon/cheek/001_a.png skeleton= state=0 param=0 owner=p003_cheek_1"},
        {"p003_eyeshadow_8",
         usual + m + "p003/icon/eyeshadow/008_a.png skeleton= state=3 param=6 owner=p003_eyeshadow_8"},
        {"p003_paster_1", usual + m + "common/ui/cancel.png skeleton= state=0 param=0 owner=p003_paster_1"},
        {"p003_paster_16", usual + m + "p003/icon/paster/015.png skeleton= state=0 param=0 owner=p003_paster_16"},
        {"p003_paster_17", usual + m + "p003/icon/paster/016.png skeleton= state=3 param=5 owner=p003_paster_17"},
        {"p003_frame_6", usual + m + "p003/icon/frame/006.png skeleton= state=3 param=8 owner=p003_frame_6"},
        // guitar workshop
        {"p005_head_1", usual + m + "p005/icon/head/001.png skeleton= state=0 param=0 owner=p005_head_1"},
        {"p005_stars_19", usual + m + "p005/icon/stars/019.png skeleton= state=3 param=6 owner=p005_stars_19"},
        {"p005_paster_14", usual + m + "p005/icon/paster/014.png skeleton= state=0 param=0 owner=p005_paster_14"},
        // nail salon: the colours show their brushes; row 1 of the nail colours is built last
        {"p004_normalcolor_1",
         usual + m + "p004/normalcolorbrush/001.png skeleton= state=0 param=0 owner=p004_normalcolor_1"},
        {"p004_normalcolor_3",
         usual + m + "p004/normalcolorbrush/003.png skeleton= state=3 param=4 owner=p004_normalcolor_3"},
        {"p004_blinglcolor_14",
         usual + m + "p004/blingcolorbrush/014.png skeleton= state=0 param=0 owner=p004_blinglcolor_14"},
        {"p004_deco_7", usual + m + "p004/icon/deco/007.png skeleton= state=3 param=3 owner=p004_deco_7"},
        {"p004_design_12", usual + m + "p004/icon/design/012.png skeleton= state=3 param=8 owner=p004_design_12"},
        // music stage pictures
        {"p006_bg_6", usual + m + "p006/icon/bg/006.png skeleton= state=3 param=10 owner=p006_bg_6"},
        {"p006_particle_3", usual + m + "p006/icon/particle/003.png skeleton= state=0 param=0 owner=p006_particle_3"},
        {"p006_dorraguitar_4",
         usual + m + "p006/icon/dorraguitar/004.png skeleton= state=3 param=8 owner=p006_dorraguitar_4"},
        // characters and pets, owned under their names
        {"p006_npc_2", "kind=2 name=tovi animation=aniGuitaridle skin= scale=0.4 offset={0, 0} "
                       "icon=game/skeleton/tovi/tovi skeleton=game/skeleton/tovi/tovi state=0 param=0 owner=tovi"},
        {"p006_npc_9", "kind=2 name=bella animation=aniGuitaridle skin= scale=0.4 offset={0, 0} "
                       "icon=game/skeleton/p002/bella/bella skeleton=game/skeleton/p002/bella/bella state=0 param=0 "
                       "owner=bella"},
        {"p006_monster_1", "kind=2 name=purple animation=aniIdle skin= scale=0.4 offset={0, 0} "
                           "icon=game/skeleton/p006/pet009/pet009 skeleton=game/skeleton/p006/pet009/pet009 "
                           "state=0 param=0 owner=purple"},
        {"p006_monster_2", "kind=2 name=yellow animation=aniIdle skin= scale=0.4 offset={0, 0} "
                           "icon=game/skeleton/p006/pet010/pet010 skeleton=game/skeleton/p006/pet010/pet010 "
                           "state=3 param=3 owner=yellow"},
        {"p006_monster_4", "kind=2 name=pig animation=aniIdle skin= scale=0.4 offset={0, 0} "
                           "icon=game/skeleton/p006/pet006/pet006 skeleton=game/skeleton/p006/pet006/pet006 "
                           "state=5 param=6 owner=pig"},
        {"p006_monster_15", "kind=2 name=monster010 animation=aniIdle skin= scale=0.4 offset={0, 0} "
                            "icon=game/skeleton/monster/monster010/monster010 "
                            "skeleton=game/skeleton/monster/monster010/monster010 state=5 param=6 owner=monster010"},
    };
    for (const auto& [key, expected] : cases) {
        const ScrollItemsConfig* row = pickerRow(key);
        ASSERT_NE(row, nullptr) << key;
        EXPECT_EQ(describe(*row), expected) << key;
        // Describing a copy as well shows that copying a row keeps the printed columns, the
        // ownership key included.
        const ScrollItemsConfig copy = *row;
        EXPECT_EQ(describe(copy), expected) << key;
    }
}

// Covers every row where the spot checks take samples. Kind 0 has a picture and no skeleton
// columns; the other rows must be kind 2, with a name, an animation and a skeleton.
TEST_F(PickerItemsTest, ColumnsKeepToTheirKinds) {
    for (const auto& [key, row] : Table::mapdata) {
        EXPECT_TRUE(row->skin.empty()) << key;
        if (row->kind == 0) {
            // Joining the three columns tests them at once, since the result is empty only if each
            // part is.
            EXPECT_EQ(row->name + row->animation + row->skeletonPath, "") << key;
            // The float suffix matters: a float holding 1.2 equals 1.2f exactly, but not the
            // double 1.2.
            EXPECT_EQ(row->scale, 1.2f) << key;
            EXPECT_EQ(row->offset, "{-30, 30}") << key;
            // rfind with position 0 looks at the start of the string alone, so it acts as a prefix
            // test.
            EXPECT_EQ(row->iconPath.rfind("game/03_minigame/", 0), 0u) << key;
            // Needs a path of at least four characters; with a shorter one the unsigned
            // subtraction wraps and substr throws.
            EXPECT_EQ(row->iconPath.substr(row->iconPath.size() - 4), ".png") << key;
        } else {
            ASSERT_EQ(row->kind, 2) << key;
            // At least three characters, which the shortest name in the spot rows, "pig", just
            // meets.
            EXPECT_GT(row->name.size(), 2u) << key;
            EXPECT_EQ(row->animation, categoryOf(key) == "p006_npc" ? "aniGuitaridle" : "aniIdle") << key;
            EXPECT_EQ(row->iconPath, row->skeletonPath) << key;
            EXPECT_EQ(row->skeletonPath.rfind("game/skeleton/", 0), 0u) << key;
        }
    }
}

// The keys miss in different ways: a number below 1 or past the category's last, a leading zero,
// no number, an absent category, other letter case, and the empty key.
TEST_F(PickerItemsTest, UnknownKeysFindNoRowAndAddNone) {
    for (const char* key : {"dorra_hat_0", "dorra_hat_01", "dorra_hat_12", "dorra_hat_", "dorra_hat", "dorra_mask_9",
                            "fguest_cancel_1", "fguest_mask_9", "mguest_hat_6", "p003_eyebrow_0", "p003_eyebrow_8",
                            "p003_paster_18", "p004_deco_0", "p004_deco_23", "p004_normalcolor_8", "p005_stars_22",
                            "p006_dorraguitar_5", "p006_monster_16", "DORRA_HAT_1", ""}) {
        EXPECT_EQ(pickerRow(key), nullptr) << key;
    }
    // A lookup through the map's operator[] would leave a null row behind for each missed key, and
    // the size would grow.
    EXPECT_EQ(Table::mapdata.size(), 345u);
}

} // namespace
