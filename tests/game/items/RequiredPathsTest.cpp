/*
 * Gathers the distinct picture and skeleton paths named by the two item tables and compares them
 * with four committed text files. Sets remove repeats and fix the order, so the text depends on
 * the paths alone. Any change to a path in the tables needs the lists written anew.
 */
#include "game/config/ConfigDataTemplate.h"
#include "tests/game/items/ItemsFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

namespace {

// The lists of files the content must hold for the item tables, one path per line in byte order. Run with
// ITEMS_WRITE_REQUIRED=1 to write them anew from the tables.
class RequiredPathsTest : public ItemsFixture {
protected:
    static std::string listPath(const std::string& name) {
        return std::string(TEST_SOURCE_DIR) + "/../content/required/" + name;
    }

    static void checkList(const std::string& name, const std::set<std::string>& paths) {
        std::string expected;
        for (const std::string& path : paths) expected += path + "\n";
        // Being set is enough, whatever the value, even "0". Such a run overwrites the lists and
        // compares nothing.
        if (std::getenv("ITEMS_WRITE_REQUIRED")) {
            std::ofstream(listPath(name)) << expected;
            return;
        }
        std::ifstream in(listPath(name));
        // Leaves this function only, so the caller still goes on to the other lists.
        ASSERT_TRUE(in.good()) << listPath(name);
        std::stringstream committed;
        committed << in.rdbuf();
        EXPECT_EQ(committed.str(), expected) << name << " differs from the table";
    }
};

TEST_F(RequiredPathsTest, ListsMatchTheTables) {
    ScrollItemsConfig::InitData();
    std::set<std::string> pickerPictures, pickerSkeletons;
    // Picture rows give their icon and the rest their skeleton, each to its own set.
    for (const auto& [key, row] : ConfigDataTemplate<ScrollItemsConfig>::mapdata)
        (row->kind == 0 ? pickerPictures : pickerSkeletons).insert(row->kind == 0 ? row->iconPath : row->skeletonPath);

    ScrollItemTemplate::InitData();
    std::set<std::string> templatePictures, templateSkeletons;
    for (const auto& [key, row] : ConfigDataTemplate<ScrollItemTemplate>::mapdata) {
        templatePictures.insert(row->iconPath);
        // The image column can hold a skeleton, a picture or nothing; its prefix decides the list,
        // and an empty one is left out.
        if (row->imagePath.rfind("game/skeleton/", 0) == 0)
            templateSkeletons.insert(row->imagePath);
        else if (!row->imagePath.empty())
            templatePictures.insert(row->imagePath);
    }

    checkList("items_picker.txt", pickerPictures);
    checkList("items_picker_skeletons.txt", pickerSkeletons);
    checkList("items_templates.txt", templatePictures);
    checkList("items_templates_skeletons.txt", templateSkeletons);
}

} // namespace
