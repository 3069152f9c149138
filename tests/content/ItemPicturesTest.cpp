// The item pictures: within one category (a folder and a file-name pattern, such as
// "p003/icon/eyeshadow/NNN_a.png") no two items share a picture.

#include "tests/content/ResourceChecks.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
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

std::string fileBytes(const std::string& fullPath)
{
    std::ifstream in(fullPath, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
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

} // namespace
