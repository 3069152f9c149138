// Every picture with words drawn into it has a twin under "zh-cn/" with the words in Chinese, so a
// screen in Chinese shows no English word. The content tool lists the pictures it drew Latin words
// into (two letters in a row); a Chinese twin may keep a name ("Dorra公主"), but never all its words.

#include "tests/content/ResourceChecks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace resource_audit;

namespace {


TEST(LanguageTwins, EveryPictureWithWordsHasAChineseTwinWithoutThem)
{
    std::ifstream list(RESOURCE_WORDS_LIST);
    ASSERT_TRUE(list.good()) << RESOURCE_WORDS_LIST << " is missing: the content tool writes it";
    const std::string folder = "zh-cn/";
    std::ostringstream missing, same;
    size_t pictures = 0;
    for (std::string path; std::getline(list, path);) {
        if (path.rfind(folder, 0) == 0)
            continue;
        ++pictures;
        const std::string twin = resourceRoot() + "/" + folder + path;
        if (!std::filesystem::is_regular_file(twin))
            missing << "\n  " << path;
        else if (fileBytes(twin) == fileBytes(resourceRoot() + "/" + path))
            same << "\n  " << path;
    }
    EXPECT_GT(pictures, 10u);
    EXPECT_EQ(missing.str(), "") << "pictures with words and no Chinese twin (give their lines zh=\"...\"):";
    EXPECT_EQ(same.str(), "") << "Chinese twins drawn with the same words as the picture:";
}

} // namespace
