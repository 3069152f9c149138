/*
 * Checks the contents of the scroll item table: how many rows each category has, which values each
 * column may hold, and the exact text of chosen rows. The fixture fills the table through
 * ScrollItemTemplate::InitData, after which the tests either walk Table::mapdata or fetch single
 * rows with templateRow. The fixture's categoryOf and numberOf split a key such as
 * "P003_handL_006" into its category and number, and describe turns a row into one line of text.
 * Broad rules come first and exact rows after them, so a changed table row usually needs a
 * matching change in several of the expected lists.
 */
#include "game/config/ConfigDataTemplate.h"
#include "game/config/items/ScrollItemTemplate.h"
#include "tests/game/items/ItemsFixture.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <vector>

namespace {

using Table = ConfigDataTemplate<ScrollItemTemplate>;

// The icon of the rows that stand for choosing nothing. Some of those rows, such as P004_deco_001,
// use it as their image as well, while others leave the image blank or name "base/none.png".
const std::string CANCEL = "game/03_minigame/common/ui/cancel.png";

class ItemTemplatesTest : public ItemsFixture {
protected:
    void SetUp() override {
        ItemsFixture::SetUp();
        // Called outright because several tests walk Table::mapdata directly, without a lookup
        // beforehand that could fill it.
        ScrollItemTemplate::InitData();
    }
};

TEST_F(ItemTemplatesTest, EveryGroupHasItsCategoriesNumberedWithoutGaps) {
    // Each entry pairs the row total of a group with the row count of each of its categories. The
    // total is redundant on purpose: a count mistyped in the list shows up as a wrong sum before
    // it is blamed on the table. For P011 the two categories give 12 + 6 = 18.
    const std::vector<std::pair<int, std::map<std::string, int>>> groups = {
        {82, {{"P004_style", 6}, {"P004_color", 16}, {"P004_patter", 14}, {"P004_decor", 16}, {"P004_left", 3},
              {"P004_bracelet", 11}, {"P004_deco", 12}, {"P004_particle", 4}}},
        {18, {{"P011_draw", 12}, {"P011_box", 6}}},
        {43, {{"P012_stick", 7}, {"P012_left", 3}, {"P012_ball", 14}, {"P012_decor", 13}, {"P012_under", 6}}},
        {71, {{"P002_circle", 8}, {"P002_color", 3}, {"P002_color1", 3}, {"P002_color2", 3}, {"P002_color3", 3},
              {"P002_color4", 3}, {"P002_color5", 3}, {"P002_color6", 3}, {"P002_color7", 3}, {"P002_drop", 26},
              {"P002_deco", 13}}},
        {78, {{"P003_left", 8}, {"P003_hat", 7}, {"P003_eyes", 8}, {"P003_nose", 8}, {"P003_mouth", 8},
              {"P003_scarf", 6}, {"P003_cloth", 9}, {"P003_hand", 6}, {"P003_handL", 5}, {"P003_wand", 6},
              {"P003_people", 7}}},
        {84, {{"P005_left", 10}, {"P005_sugar", 8}, {"P005_catcher", 8}, {"P005_people", 7}, {"P005_color", 8},
              {"P005_garland", 8}, {"P005_table", 9}, {"P005_wallpaper", 5}, {"P005_floor", 5}, {"P005_bottle", 8},
              {"P005_snowman", 8}}},
        {20, {{"P006_flower", 8}, {"P006_deco", 12}}},
        {56, {{"P007_left", 5}, {"P007_cheek", 6}, {"P007_eyebrow", 7}, {"P007_eyeshadow", 8}, {"P007_mouth", 9},
              {"P007_paster", 15}, {"P007_carmera", 6}}},
        {58, {{"P010_left", 5}, {"P010_basic", 6}, {"P010_lacework", 8}, {"P010_postmark", 6}, {"P010_littledeco", 13},
              {"P010_left2", 3}, {"P010_shoot", 3}, {"P010_coverlacework", 3}, {"P010_bigdeco", 11}}},
        {70, {{"P001_left", 6}, {"P001_acc", 16}, {"P001_crown", 13}, {"P001_dress", 11}, {"P001_glove", 7},
              {"P001_cappa", 7}, {"P001_hair", 10}}},
    };
    std::map<std::string, int> expected;
    for (const auto& [rows, categories] : groups) {
        int sum = 0;
        for (const auto& [category, count] : categories) {
            sum += count;
            expected[category] = count;
        }
        // The group is named in the message by its first category in key order, as the groups have
        // no name of their own.
        EXPECT_EQ(sum, rows) << categories.begin()->first;
    }

    // The ten totals add up to 580. This one is fatal because the checks below would only repeat a
    // wrong size in many forms.
    ASSERT_EQ(Table::mapdata.size(), 580u);
    // The rows are expected in the map alone; the table's list stays unused by this row type.
    EXPECT_TRUE(Table::arr.empty());
    EXPECT_EQ(expected.size(), 73u);
    // Comparing whole maps catches a category missing from the list as well as one with a wrong
    // count.
    EXPECT_EQ(rowsPerCategory(Table::mapdata), expected);

    // Screens 001 to 007 and 010 to 012 are allowed, then a category of letters and digits, then
    // exactly three digits. regex_match has to cover the whole key, so extra text at either end
    // fails too.
    const std::regex keyRule("P(00[1-7]|01[012])_[A-Za-z0-9]+_[0-9]{3}");
    std::map<std::string, std::set<int>> numbers;
    for (const auto& [key, row] : Table::mapdata) {
        ASSERT_NE(row, nullptr) << key;
        // The key is held twice, in the map and in the row, and the two must agree, or code that
        // starts from a row would look up a different one.
        EXPECT_EQ(row->key, key);
        EXPECT_TRUE(std::regex_match(key, keyRule)) << key;
        numbers[categoryOf(key)].insert(numberOf(key));
    }
    // Checking both ends is enough to rule out gaps. Keys are unique and their numbers have a
    // fixed width, so a category of n rows has n different numbers, and these fill the range when
    // the lowest is first and the highest is first + n - 1. P003_handL starts at 2, so its 5 rows
    // must end at 2 + 5 - 1 = 6.
    for (const auto& [category, set] : numbers) {
        const int first = category == "P003_handL" ? 2 : 1;
        EXPECT_EQ(*set.begin(), first) << category;
        EXPECT_EQ(*set.rbegin(), first + expected[category] - 1) << category;
    }

    // Keys order byte by byte.
    auto next = [](const char* key) {
        // Gives the key that follows in map order, or a blank text when the key is absent or is
        // the last one. The iterator moves on only after the first test has found the key, so the
        // end iterator is never advanced.
        auto it = Table::mapdata.find(key);
        return it == Table::mapdata.end() || ++it == Table::mapdata.end() ? std::string() : it->first;
    };
    // The order between similar categories depends on the character after the shared part. "L" has
    // a lower code than "_", so the handL rows come before the hand rows; "_" is lower than "r",
    // so deco comes before decor. A walk over the map therefore does not meet categories in the
    // order of their bare names.
    EXPECT_EQ(next("P003_handL_006"), "P003_hand_001");
    EXPECT_EQ(next("P004_deco_012"), "P004_decor_001");
}

TEST_F(ItemTemplatesTest, ColumnsHoldTheirValueSets) {
    // Members are matched by exact float equality. That works because table values and set members
    // come from the same literals with no arithmetic in between; a computed column would need a
    // tolerance instead.
    const std::set<float> numberD = {0, 0.3f, 0.5f, 0.6f, 0.65f, 0.7f, 0.8f, 1, 2};
    const std::set<int> intC = {0, 3, 4, 5, 6, 8, 10};
    int otherNumberC = 0, noneRows = 0;
    for (const auto& [key, r] : Table::mapdata) {
        // Adds the key to each failure message in this round of the loop, since the checks below
        // do not name the row themselves.
        SCOPED_TRACE(key);
        EXPECT_EQ(r->numberA, 1);
        // One category differs in sign from the rest of the table, so a new row copied from
        // P001_left into another category would fail here.
        EXPECT_EQ(r->numberB, categoryOf(key) == "P001_left" ? 8 : -8);
        // Rows that differ from 1 are counted as well as checked. The count pins them at nine in
        // all, so a further row set to 0.8 is noticed although the value itself is allowed.
        if (r->numberC != 1) {
            ++otherNumberC;
            EXPECT_TRUE(r->numberC == 0.8f || r->numberC == 1.1f);
        }
        EXPECT_TRUE(r->intA >= 0 && r->intA <= 2);
        EXPECT_TRUE(numberD.count(r->numberD));
        // Among the rows spelled out further down, the nail colours carry 17 and the P011_draw
        // rows carry -15.
        EXPECT_TRUE(r->numberE == 0 || r->numberE == 17 || r->numberE == -15);
        EXPECT_TRUE(r->numberF == 0 || r->numberF == -10);
        // G is the negative of F in each row, so the two change together: -10 goes with 10, and 0
        // with 0.
        EXPECT_EQ(r->numberG, -r->numberF);
        EXPECT_TRUE(r->intB >= 1 && r->intB <= 5);
        EXPECT_FALSE(r->flagD || r->flagE);
        EXPECT_TRUE(intC.count(r->intC));

        // Searching backwards from position 0 can match only at position 0, which makes this a
        // test for the beginning of the text without scanning the rest.
        EXPECT_EQ(r->iconPath.rfind("game/03_minigame/", 0), 0u);
        EXPECT_EQ(r->iconPath.substr(r->iconPath.size() - 4), ".png");
        const std::string& image = r->imagePath;
        // The ending is looked at only once the beginning has matched. The order matters because
        // the image may be blank, and substr would throw for a start beyond the end of the text.
        const bool picture = image.rfind("game/03_minigame/", 0) == 0 && image.substr(image.size() - 4) == ".png";
        // Skeleton images are named without a file extension, as in "game/skeleton/p002/drop/004",
        // so a dot anywhere in the path disqualifies them.
        const bool skeleton = image.rfind("game/skeleton/", 0) == 0 && image.find('.') == std::string::npos;
        // Four forms are accepted: no image, a picture of the minigames, a skeleton, or the shared
        // "base/none.png".
        EXPECT_TRUE(image.empty() || picture || skeleton || image == "base/none.png") << image;

        if (r->iconPath == CANCEL) {
            // A row with the cancel icon has to be number 1 of its category, so the choice of
            // nothing leads its list. The total of 28 also notices a category that gains or loses
            // such a row.
            ++noneRows;
            EXPECT_EQ(numberOf(key), 1);
        }
    }
    EXPECT_EQ(otherNumberC, 9);
    EXPECT_EQ(noneRows, 28);
}

TEST_F(ItemTemplatesTest, RowsWithAnIntC) {
    std::map<std::string, int> actual;
    // Rows whose value is 0 are left out, so the list below names just the exceptions. Because the
    // two maps are compared whole, a row that wrongly gains a value fails as surely as one that
    // loses it.
    for (const auto& [key, r] : Table::mapdata)
        if (r->intC != 0) actual[key] = r->intC;
    // The values belong to single rows and follow no rule that could be computed: P001_dress_003
    // has 8 and P001_dress_006 has 10, while P001_hair_006 has 6. A row added in the middle of a
    // category shifts the numbers after it, and the entries here have to move along.
    std::map<std::string, int> expected = {
        {"P004_style_006", 5}, {"P004_color_015", 3}, {"P004_color_016", 3}, {"P004_patter_013", 4},
        {"P004_patter_014", 6}, {"P004_decor_015", 6}, {"P004_decor_016", 6}, {"P004_bracelet_010", 6},
        {"P004_bracelet_011", 6}, {"P004_deco_011", 4}, {"P004_deco_012", 4}, {"P004_particle_004", 4},
        {"P011_draw_003", 3}, {"P011_draw_006", 3}, {"P011_draw_009", 3}, {"P011_box_003", 4},
        {"P012_stick_007", 4}, {"P012_ball_014", 5}, {"P012_decor_013", 4}, {"P012_under_006", 4},
        {"P002_circle_003", 3}, {"P002_circle_006", 5}, {"P002_drop_022", 4},
        {"P002_deco_003", 3}, {"P002_deco_006", 3}, {"P002_deco_009", 3},
        {"P003_hat_007", 6}, {"P003_eyes_008", 3}, {"P003_nose_008", 3}, {"P003_mouth_008", 4},
        {"P003_scarf_006", 5}, {"P003_cloth_009", 6}, {"P003_hand_006", 5}, {"P003_handL_006", 5},
        {"P003_wand_006", 3},
        {"P007_cheek_006", 4}, {"P007_eyebrow_007", 4}, {"P007_eyeshadow_008", 6}, {"P007_mouth_009", 4},
        {"P007_carmera_005", 4}, {"P007_carmera_006", 4},
        {"P005_table_003", 4}, {"P005_table_006", 4}, {"P005_wallpaper_003", 5}, {"P005_floor_003", 5},
        {"P006_flower_008", 6}, {"P006_deco_011", 4}, {"P006_deco_012", 4},
        {"P010_basic_003", 4}, {"P010_lacework_003", 4}, {"P010_lacework_006", 4}, {"P010_postmark_003", 4},
        {"P010_littledeco_004", 3}, {"P010_littledeco_007", 3}, {"P010_littledeco_010", 3}, {"P010_shoot_002", 3},
        {"P010_coverlacework_003", 4}, {"P010_bigdeco_004", 4}, {"P010_bigdeco_007", 4},
        {"P001_acc_004", 4}, {"P001_acc_007", 4}, {"P001_acc_010", 5}, {"P001_crown_004", 3},
        {"P001_crown_007", 3}, {"P001_crown_010", 5}, {"P001_dress_003", 8}, {"P001_dress_006", 10},
        {"P001_cappa_004", 4}, {"P001_hair_003", 4}, {"P001_hair_006", 6},
    };
    // Adds one key for each of the eight colour categories, such as "P002_color3_002", so the
    // middle row of the three in each has the value 3.
    for (const char* colour : {"", "1", "2", "3", "4", "5", "6", "7"})
        expected[std::string("P002_color") + colour + "_002"] = 3;
    // These are each third drop from 004 to 019. The next in that series, 022, is listed above
    // instead because its value is 4 and not 3.
    for (const char* drop : {"004", "007", "010", "013", "016", "019"}) expected[std::string("P002_drop_") + drop] = 3;
    EXPECT_EQ(actual, expected);
}

TEST_F(ItemTemplatesTest, SpotRows) {
    // Shortens the folder that most icon and image paths share. CANCEL is used as it stands
    // because it already includes the folder.
    const std::string m = "game/03_minigame/";
    // The columns after the paths: A B C, flags A B C, intA, D E F G, intB, flags D E, intC.
    const std::vector<std::pair<std::string, std::string>> cases = {
        // the nail styles, the only rows read
        {"P004_style_003", "icon=" + m + "p004/icon/style/003.png image=" + m + "p004/style/003.png A=1 B=-8 C=1 "
                           "flags=000 intA=0 D=1 E=0 F=-10 G=10 intB=3 flagsDE=00 intC=0"},
        {"P004_style_006", "icon=" + m + "p004/icon/style/006.png image=" + m + "p004/style/006.png A=1 B=-8 C=1 "
                           "flags=100 intA=0 D=1 E=0 F=-10 G=10 intB=3 flagsDE=00 intC=5"},
        // the folder changes case between colours 010 and 011
        {"P004_color_010", "icon=" + m + "p004/icon/nailcolor/010.png image=" + m + "p004/nailcolorbrush/010.png "
                           "A=1 B=-8 C=1 flags=101 intA=0 D=1 E=17 F=-10 G=10 intB=3 flagsDE=00 intC=0"},
        {"P004_color_011", "icon=" + m + "P004/icon/nailcolor/011.png image=" + m + "P004/nailcolorbrush/011.png "
                           "A=1 B=-8 C=1 flags=101 intA=0 D=1 E=17 F=-10 G=10 intB=3 flagsDE=00 intC=0"},
        {"P004_color_009", "icon=" + m + "p004/icon/nailcolor/009.png image=" + m + "p004/nailcolorbrush/009.png "
                           "A=1 B=-8 C=1 flags=001 intA=0 D=1 E=17 F=-10 G=10 intB=3 flagsDE=00 intC=0"},
        // none rows of every kind
        {"P004_patter_001", "icon=" + CANCEL + " image= A=1 B=-8 C=1 flags=010 intA=0 D=0.5 E=0 F=-10 G=10 intB=3 "
                            "flagsDE=00 intC=0"},
        {"P004_patter_002", "icon=" + m + "P004/icon/pattern/001.png image=" + m + "P004/pattern/001.png A=1 B=-8 "
                            "C=1 flags=001 intA=0 D=0.8 E=0 F=-10 G=10 intB=3 flagsDE=00 intC=0"},
        {"P004_decor_001", "icon=" + CANCEL + " image= A=1 B=-8 C=1 flags=010 intA=2 D=1 E=0 F=-10 G=10 intB=3 "
                           "flagsDE=00 intC=0"},
        {"P004_bracelet_001", "icon=" + CANCEL + " image= A=1 B=-8 C=1 flags=010 intA=0 D=0 E=0 F=-10 G=10 intB=3 "
                              "flagsDE=00 intC=0"},
        {"P004_deco_001", "icon=" + CANCEL + " image=" + CANCEL + " A=1 B=-8 C=1 flags=110 intA=2 D=1 E=0 F=0 G=0 "
                          "intB=2 flagsDE=00 intC=0"},
        {"P004_deco_012", "icon=" + m + "p004/icon/deco/011.png image=" + m + "p004/deco/011.png A=1 B=-8 C=1 "
                          "flags=101 intA=2 D=1 E=0 F=0 G=0 intB=2 flagsDE=00 intC=4"},
        {"P012_decor_001", "icon=" + CANCEL + " image= A=1 B=-8 C=1 flags=011 intA=2 D=0.5 E=0 F=-10 G=10 intB=3 "
                           "flagsDE=00 intC=0"},
        {"P002_deco_001", "icon=" + CANCEL + " image= A=1 B=-8 C=1 flags=010 intA=0 D=1 E=0 F=-10 G=10 intB=2 "
                          "flagsDE=00 intC=0"},
        {"P003_hat_001", "icon=" + CANCEL + " image= A=1 B=-8 C=1 flags=010 intA=0 D=1 E=0 F=-10 G=10 intB=5 "
                         "flagsDE=00 intC=0"},
        {"P007_paster_001", "icon=" + CANCEL + " image=" + CANCEL + " A=1 B=-8 C=1 flags=110 intA=2 D=1 E=0 F=0 G=0 "
                            "intB=4 flagsDE=00 intC=0"},
        {"P005_bottle_001", "icon=" + CANCEL + " image=base/none.png A=1 B=-8 C=0.8 flags=000 intA=0 D=1 E=0 F=-10 "
                            "G=10 intB=2 flagsDE=00 intC=0"},
        {"P005_snowman_001", "icon=" + CANCEL + " image=base/none.png A=1 B=-8 C=1 flags=000 intA=0 D=0.65 E=0 "
                             "F=-10 G=10 intB=2 flagsDE=00 intC=0"},
        {"P006_deco_001", "icon=" + CANCEL + " image= A=1 B=-8 C=1 flags=010 intA=2 D=0.5 E=0 F=-10 G=10 intB=4 "
                          "flagsDE=00 intC=0"},
        {"P010_littledeco_001", "icon=" + CANCEL + " image=" + CANCEL + " A=1 B=-8 C=1 flags=110 intA=2 D=1 E=0 "
                                "F=0 G=0 intB=2 flagsDE=00 intC=0"},
        {"P001_glove_001", "icon=" + CANCEL + " image=" + CANCEL + " A=1 B=-8 C=1 flags=110 intA=2 D=1 E=0 F=0 G=0 "
                           "intB=2 flagsDE=00 intC=0"},
        // default rows
        {"P007_mouth_001", "icon=" + m + "p007/icon/default.png image=" + m + "p007/icon/default.png A=1 B=-8 C=1 "
                           "flags=110 intA=0 D=1 E=0 F=0 G=0 intB=4 flagsDE=00 intC=0"},
        // left rows
        {"P004_left_002", "icon=" + m + "P004/icon/002.png image= A=1 B=-8 C=1 flags=000 intA=0 D=0 E=0 F=0 G=0 "
                          "intB=3 flagsDE=00 intC=0"},
        {"P003_left_005", "icon=" + m + "p003/icon/coat.png image= A=1 B=-8 C=1 flags=000 intA=0 D=0 E=0 F=0 G=0 "
                          "intB=5 flagsDE=00 intC=0"},
        {"P007_left_004", "icon=" + m + "p007/icon/rouge.png image= A=1 B=-8 C=1 flags=000 intA=0 D=0 E=0 F=0 G=0 "
                          "intB=4 flagsDE=00 intC=0"},
        {"P005_left_005", "icon=" + m + "p005/icon/ui01/010.png image= A=1 B=-8 C=1 flags=000 intA=0 D=0 E=0 F=0 "
                          "G=0 intB=2 flagsDE=00 intC=0"},
        {"P005_left_001", "icon=" + m + "p005/icon/ui01/03.png image= A=1 B=-8 C=1 flags=000 intA=0 D=0 E=0 F=0 "
                          "G=0 intB=2 flagsDE=00 intC=0"},
        {"P010_left_004", "icon=" + m + "p010/inside/icon/Signature.png image= A=1 B=-8 C=1.1 flags=000 intA=0 D=0 "
                          "E=0 F=0 G=0 intB=2 flagsDE=00 intC=0"},
        {"P001_left_001", "icon=" + m + "p001/ui/b_acc.png image= A=1 B=8 C=1 flags=000 intA=0 D=0 E=0 F=0 G=0 "
                          "intB=1 flagsDE=00 intC=0"},
        {"P012_left_003", "icon=" + m + "p012/icon/ui01/003.png image= A=1 B=-8 C=1 flags=000 intA=0 D=0 E=0 F=0 "
                          "G=0 intB=3 flagsDE=00 intC=0"},
        // path oddities of the item rows
        {"P011_draw_001", "icon=" + m + "p011/icon/normal/001.png image=" + m + "p011/nomal/001.png A=1 B=-8 C=1 "
                          "flags=001 intA=0 D=1 E=-15 F=-10 G=10 intB=2 flagsDE=00 intC=0"},
        {"P011_draw_007", "icon=" + m + "p011/icon/gradual/001.png image=" + m + "p011/gradual/001.png A=1 B=-8 C=1 "
                          "flags=001 intA=0 D=1 E=-15 F=-10 G=10 intB=2 flagsDE=00 intC=0"},
        {"P011_box_006", "icon=" + m + "p011/icon/box/006.png image=game/skeleton/p011/box A=1 B=-8 C=1 flags=001 "
                         "intA=1 D=1 E=0 F=-10 G=10 intB=2 flagsDE=00 intC=0"},
        {"P012_ball_012", "icon=" + m + "p012/icon/ball/012.png image=" + m + "p012/ball/012.png A=1 B=-8 C=1 "
                          "flags=101 intA=0 D=1 E=0 F=-10 G=10 intB=3 flagsDE=00 intC=0"},
        {"P012_decor_013", "icon=" + m + "p012/icon/deco/012.png image=" + m + "p012/deco/012.png A=1 B=-8 C=1 "
                           "flags=101 intA=2 D=1 E=0 F=-10 G=10 intB=3 flagsDE=00 intC=4"},
        {"P002_circle_002", "icon=" + m + "p002/ui/circle/002.png image=game/skeleton/p002/drop/004 A=1 B=-8 C=1 "
                            "flags=001 intA=1 D=1 E=0 F=-10 G=10 intB=2 flagsDE=00 intC=0"},
        {"P002_color1_001", "icon=" + m + "p002/ui/color/002_a.png image=game/skeleton/p002/drop/004 A=1 B=-8 C=1 "
                            "flags=001 intA=1 D=1 E=0 F=-10 G=10 intB=2 flagsDE=00 intC=0"},
        {"P002_color3_002", "icon=" + m + "p002/ui/color/004_b.png image=game/skeleton/p002/drop/011 A=1 B=-8 C=1 "
                            "flags=001 intA=1 D=1 E=0 F=-10 G=10 intB=2 flagsDE=00 intC=3"},
        {"P002_color7_003", "icon=" + m + "p002/ui/color/008_c.png image=game/skeleton/p002/drop/024 A=1 B=-8 C=1 "
                            "flags=001 intA=1 D=1 E=0 F=-10 G=10 intB=2 flagsDE=00 intC=0"},
        {"P002_drop_026", "icon=" + m + "p002/ui/drop/026.png image=game/skeleton/p002/pendant/026 A=1 B=-8 C=1 "
                          "flags=001 intA=1 D=1 E=0 F=-10 G=10 intB=2 flagsDE=00 intC=0"},
        {"P003_eyes_002", "icon=" + m + "p003/icon/face/eye/001.png image=game/skeleton/p003/eyes/eyes A=1 B=-8 C=1 "
                          "flags=001 intA=1 D=1 E=0 F=-10 G=10 intB=5 flagsDE=00 intC=0"},
        {"P003_mouth_008", "icon=" + m + "p003/icon/face/mouth/007.png image=game/skeleton/p003/mouth/mouth7 A=1 "
                           "B=-8 C=1 flags=001 intA=1 D=1 E=0 F=-10 G=10 intB=5 flagsDE=00 intC=4"},
        {"P003_hand_002", "icon=" + m + "p003/icon/hand/001.png image=" + m + "p003/handzuo/cloth001_handzuo.png "
                          "A=1 B=-8 C=1 flags=001 intA=0 D=1 E=0 F=-10 G=10 intB=5 flagsDE=00 intC=0"},
        {"P003_wand_006", "icon=" + m + "p003/icon/wand/005.png image=" + m + "p003/wand/005.png A=1 B=-8 C=1 "
                          "flags=001 intA=0 D=0.7 E=0 F=-10 G=10 intB=5 flagsDE=00 intC=3"},
        {"P003_people_007", "icon=" + m + "p005/icon/character/008.png image=" + m + "p005/icon/character/008.png "
                            "A=1 B=-8 C=1 flags=001 intA=0 D=0.6 E=0 F=-10 G=10 intB=5 flagsDE=00 intC=0"},
        {"P007_cheek_006", "icon=" + m + "p007/icon/cheek/006_a.png image=" + m + "p007/icon/cheek/006_b.png A=1 "
                           "B=-8 C=1 flags=101 intA=0 D=1 E=0 F=0 G=0 intB=2 flagsDE=00 intC=4"},
        {"P007_mouth_009", "icon=" + m + "p007/icon/mouth/008.png image=" + m + "p007/icon/mouth/008_b.png A=1 B=-8 "
                           "C=1 flags=101 intA=0 D=1 E=0 F=0 G=0 intB=4 flagsDE=00 intC=4"},
        {"P007_carmera_005", "icon=" + m + "p007/icon/frame/005.png image=" + m + "p007/icon/frame/005.png A=1 B=-8 "
                             "C=1 flags=101 intA=0 D=1 E=0 F=0 G=0 intB=4 flagsDE=00 intC=4"},
        {"P005_sugar_002", "icon=" + m + "p005/icon/cakepop/001.png image=" + m + "p005/cakepop/001.png A=1 B=-8 "
                           "C=1 flags=001 intA=0 D=1 E=0 F=-10 G=10 intB=2 flagsDE=00 intC=0"},
        {"P005_catcher_008", "icon=" + m + "p005/icon/diy.png image=" + m + "p005/dreamcatcher/001.png A=1 B=-8 C=1 "
                             "flags=001 intA=0 D=1 E=0 F=-10 G=10 intB=2 flagsDE=00 intC=0"},
        {"P005_people_001", "icon=" + m + "p005/icon/character/002.png image=" + m + "p005/icon/character/002.png "
                            "A=1 B=-8 C=1 flags=001 intA=0 D=0.6 E=0 F=-10 G=10 intB=2 flagsDE=00 intC=0"},
        {"P005_wallpaper_003", "icon=" + m + "p005/icon/wallpaper/003.png image=" + m + "p005/wallpaper/003.png A=1 "
                               "B=-8 C=1 flags=001 intA=0 D=0.3 E=0 F=-10 G=10 intB=2 flagsDE=00 intC=5"},
        {"P006_flower_003", "icon=" + m + "p006/icon/flower/003.png image=game/skeleton/p006/flower03 A=1 B=-8 C=1 "
                            "flags=001 intA=1 D=1 E=0 F=-10 G=10 intB=4 flagsDE=00 intC=0"},
        {"P006_deco_012", "icon=" + m + "p006/icon/deco/011.png image=" + m + "p006/deco/011.png A=1 B=-8 C=1 "
                          "flags=001 intA=2 D=1 E=0 F=-10 G=10 intB=4 flagsDE=00 intC=4"},
        {"P010_shoot_003", "icon=" + m + "p010/cover/icon/shoot/003.png image=" + m + "p010/cover/shoot/003.png A=1 "
                           "B=-8 C=1 flags=100 intA=0 D=1 E=0 F=0 G=0 intB=2 flagsDE=00 intC=0"},
        {"P010_bigdeco_011", "icon=" + m + "p010/cover/icon/bigdeco/010.png image=" + m + "p010/cover/bigdeco/010.png "
                             "A=1 B=-8 C=1 flags=101 intA=2 D=1 E=0 F=0 G=0 intB=2 flagsDE=00 intC=0"},
        {"P001_acc_002", "icon=" + m + "p001/ui/icon/acc/001.png image=" + m + "p001/clothes/acc/cloth001_acc.png "
                         "A=1 B=-8 C=1 flags=001 intA=0 D=0.5 E=0 F=0 G=0 intB=1 flagsDE=00 intC=0"},
        {"P001_crown_013", "icon=" + m + "p001/ui/icon/crown/012.png image=" + m + "p001/clothes/crown/cloth012_crown"
                           ".png A=1 B=-8 C=1 flags=101 intA=0 D=0.5 E=0 F=-10 G=10 intB=1 flagsDE=00 intC=0"},
        {"P001_dress_001", "icon=" + m + "p001/ui/icon/dress/001.png image= A=1 B=-8 C=1 flags=001 intA=0 D=2 E=0 "
                           "F=-10 G=10 intB=1 flagsDE=00 intC=0"},
        {"P001_hair_010", "icon=" + m + "p001/ui/icon/hair/010.png image= A=1 B=-8 C=1 flags=101 intA=0 D=2 E=0 "
                          "F=-10 G=10 intB=1 flagsDE=00 intC=0"},
    };
    for (const auto& [key, expected] : cases) {
        const ScrollItemTemplate* row = templateRow(key);
        // Fatal because the row is dereferenced next. The first key without a row therefore ends
        // the test, and the cases after it are not tried.
        ASSERT_NE(row, nullptr) << key;
        // Both sides are single lines of text, so a failure prints the whole row beside the
        // expected one and the differing column can be read off.
        EXPECT_EQ(describe(*row), expected) << key;
    }

    // The left hand repeats the hand's items in every column but the key.
    for (int n = 2; n <= 6; ++n) {
        // Two fixed zeros give the three digits of a key only while n has one digit, which holds
        // for 2 to 6.
        const std::string number = "00" + std::to_string(n);
        const ScrollItemTemplate* hand = templateRow("P003_hand_" + number);
        const ScrollItemTemplate* left = templateRow("P003_handL_" + number);
        // One check guards both pointers before they are dereferenced in the comparison.
        ASSERT_TRUE(hand && left) << number;
        // The texts can be equal although the keys differ because describe leaves the key out. A
        // change to a P003_hand row from 002 on has to be made to its left twin as well.
        EXPECT_EQ(describe(*left), describe(*hand)) << number;
    }
}

// The keys lie just outside what exists: P004_style has rows 1 to 6, so 000 and 007 miss on either
// side, and P003_handL misses at 001 and 007. Others test that a key is compared as plain text:
// "P004_style_1" and "P004_style_01" are not read as number 1, and a lower-case "p004" is not
// matched to "P004". "P004_decor" is a category without a number, which selects no row.
TEST_F(ItemTemplatesTest, UnknownKeysFindNoRowAndAddNone) {
    for (const char* key : {"P004_style_000", "P004_style_007", "P004_style_1", "P004_style_01", "p004_style_001",
                            "P003_handL_001", "P003_handL_007", "P005_left_011", "P002_color8_001", "P010_shoot_004",
                            "P004_deco_013", "P004_decor", ""}) {
        EXPECT_EQ(templateRow(key), nullptr) << key;
    }
    // The size is read after all the misses, so a lookup that left even one empty entry behind
    // would raise it above 580. Such an entry would also reach code that walks the map and expects
    // a row behind each key.
    EXPECT_EQ(Table::mapdata.size(), 580u);
}

} // namespace
