// The item pictures: within one category (a folder and a file-name pattern, such as
// "p003/icon/eyeshadow/NNN_a.png") no two items share a picture. The pickers' tab pictures and
// the talk icons keep the sizes the layouts place them at, and no two of one folder look alike.

#include "tests/content/PictureLooks.h"
#include "tests/content/ResourceChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <vector>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

using namespace resource_audit;

namespace {

// "game/03_minigame/p003/icon/eyeshadow/004_a.png" -> "game/03_minigame/p003/icon/eyeshadow/#_a.png"
std::string categoryOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    std::string out = path.substr(0, slash + 1);
    bool inNumber = false;
    for (char c : path.substr(slash + 1)) {
        bool digit = std::isdigit(static_cast<unsigned char>(c)) != 0;
        if (!digit)
            out += c;
        else if (!inNumber)
            out += '#';
        inNumber = digit;
    }
    return out;
}

TEST(ItemPictures, TwoItemsOfOneCategoryNeverShareAPicture)
{
    // Every numbered picture the tables name under the mini-games' folders, by category.
    std::map<std::string, std::map<std::string, std::string>> categories; // category -> path -> bytes
    for (const auto& [path, where] : requiredPaths()) {
        if (path.rfind("game/03_minigame/", 0) != 0 || path.size() < 4 || path.compare(path.size() - 4, 4, ".png"))
            continue;
        std::string file = path.substr(path.rfind('/') + 1);
        if (file.find_first_of("0123456789") == std::string::npos)
            continue;
        std::string full = resolve(path);
        ASSERT_FALSE(full.empty()) << where << ": " << path << " is missing";
        categories[categoryOf(path)][path] = fileBytes(full);
    }
    ASSERT_GT(categories.size(), 50u);
    size_t compared = 0;
    for (const auto& [category, pictures] : categories) {
        std::map<std::string, std::string> seen; // bytes -> first path
        for (const auto& [path, bytes] : pictures) {
            auto [at, fresh] = seen.emplace(bytes, path);
            EXPECT_TRUE(fresh) << category << ": " << path << " is the same picture as " << at->second;
        }
        compared += pictures.size() > 1 ? 1 : 0;
    }
    EXPECT_GT(compared, 50u);
}

// "game/03_minigame/p003/icon/hat.png" and "game/03_minigame/p002/m_icon/dress.png" are tabs;
// "game/03_minigame/p001/icon/hat/001.png" is an item and "P004/icon/001.png" a numbered tab,
// which the test above already compares.
bool isTabPicture(const std::string& path)
{
    if (path.rfind("game/03_minigame/", 0) != 0)
        return false;
    size_t slash = path.rfind('/');
    size_t parent = path.rfind('/', slash - 1);
    std::string folder = path.substr(parent + 1, slash - parent - 1);
    std::string file = path.substr(slash + 1);
    return (folder == "icon" || folder == "m_icon") && file.find_first_of("0123456789") == std::string::npos;
}

TEST(ItemPictures, TabsAndTalkIconsKeepTheirSizeAndDifferWithinAFolder)
{
    std::map<std::string, std::map<std::string, std::string>> folders; // folder -> bytes -> first path
    std::set<std::string> done; // a name may be required by several lists
    size_t tabs = 0, talks = 0;
    for (const auto& [path, where] : requiredPaths()) {
        bool talk = path.rfind("game/01_common/animeicon/", 0) == 0;
        if ((!talk && !isTabPicture(path)) || !done.insert(path).second)
            continue;
        // The daily gift's star marks sit beside the tabs but are not tabs.
        if (path.find("/bonus_") != std::string::npos)
            continue;
        std::string full = resolve(path);
        ASSERT_FALSE(full.empty()) << where << ": " << path << " is missing";
        int width = 0, height = 0;
        ASSERT_EQ(loadPng(full, &width, &height), "") << path;
        const int side = talk ? 150 : 110;
        EXPECT_TRUE(width == side && height == side) << path << " is " << width << "x" << height;
        auto [at, fresh] = folders[path.substr(0, path.rfind('/'))].emplace(fileBytes(full), path);
        EXPECT_TRUE(fresh) << path << " is the same picture as " << at->second;
        ++(talk ? talks : tabs);
    }
    EXPECT_GT(tabs, 50u);
    EXPECT_GT(talks, 0u);
}

} // namespace

namespace {

// A scene's starting background is no priced choice of its picker: buying one must change the picture.
TEST(ItemPictures, AStartingBackgroundDiffersFromEveryPricedChoice)
{
    const struct {
        const char* start;
        const char* folder;
        std::vector<int> priced; // file numbers of the priced items
    } rows[] = {
        {"game/03_minigame/p006/bg.png", "game/03_minigame/p006/bg/", {3, 4, 5}},
    };
    for (const auto& row : rows) {
        const std::string start = resolve(row.start);
        ASSERT_FALSE(start.empty()) << row.start;
        for (int number : row.priced) {
            char name[16];
            std::snprintf(name, sizeof name, "%03d.png", number);
            const std::string choice = resolve(std::string(row.folder) + name);
            ASSERT_FALSE(choice.empty()) << row.folder << name;
            EXPECT_NE(fileBytes(start), fileBytes(choice)) << row.start << " is the same picture as " << row.folder << name;
        }
    }
}

} // namespace

namespace {

// A picker icon is a small picture of what its item gives: it is made from that picture, and of the
// pictures its category can give, it looks most like its own.
TEST(ItemPictures, AnIconLooksLikeWhatItsItemGives)
{
    const struct {
        const char* icons;   // %03d: the item index
        const char* targets; // %03d: the picture number
        int first, last;     // item indices
        int shift;           // picture number = index + shift
    } categories[] = {
        {"game/03_minigame/p006/icon/bg/%03d.png", "game/03_minigame/p006/bg/%03d.png", 2, 6, -1},
        {"game/03_minigame/p006/icon/dorraguitar/%03d.png", "game/03_minigame/p006/dorraguitar/%03d.png", 2, 4, -1},
    };
    auto named = [](const char* pattern, int n) {
        char name[160];
        std::snprintf(name, sizeof name, pattern, n);
        return std::string(name);
    };
    const std::map<std::string, Thumbnail> made = thumbnails();
    for (const auto& category : categories) {
        std::vector<std::vector<double>> targets;
        for (int index = category.first; index <= category.last; ++index)
            targets.push_back(lookOf(named(category.targets, index + category.shift)));
        for (int index = category.first; index <= category.last; ++index) {
            const std::string icon = named(category.icons, index);
            auto thumbnail = made.find(icon);
            EXPECT_TRUE(thumbnail != made.end() && thumbnail->second.target == named(category.targets, index + category.shift))
                << icon << " is not made from " << named(category.targets, index + category.shift);
            const std::vector<double> look = lookOf(icon);
            const size_t own = size_t(index - category.first);
            for (size_t other = 0; other < targets.size(); ++other) {
                if (other == own)
                    continue;
                EXPECT_LT(lookDistance(look, targets[own]), lookDistance(look, targets[other]))
                    << icon << " looks more like " << named(category.targets, int(other) + category.first + category.shift);
            }
            EXPECT_LT(lookDistance(look, targets[own]), 40) << icon << " does not look like what it gives";
        }
    }
}

} // namespace
