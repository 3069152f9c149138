/*
 * Checks that a folder listing comes from one of two sources, a single Java request for packaged
 * folders or a direct read for paths under the local folder prefix, and that both append full
 * paths to a list the caller may already have filled. The chosen order then applies to the whole
 * list.
 */
#include "tests/framework/services/ServicesFixture.h"

#include "engine/storage/FileUtils.h"

#include <gtest/gtest.h>

namespace services_test {
namespace {

using List = std::vector<std::string>;

class KXUtilsFolderFiles : public ServicesFixture {};

TEST_F(KXUtilsFolderFiles, PackagedFoldersAreListedByTheJavaSide) {
    m_java.setReturn(28, "b.png|a.png|c.png|tail");
    const struct {
        int order;
        List expected;
    } cases[] = {
        {0, {"zz", "res/pics/b.png", "res/pics/a.png", "res/pics/c.png"}},
        {1, {"res/pics/a.png", "res/pics/b.png", "res/pics/c.png", "zz"}}, // what out held is sorted too
        {2, {"res/pics/c.png", "res/pics/a.png", "res/pics/b.png", "zz"}},
    };
    for (const auto& c : cases) {
        List out{"zz"};
        m_java.clearRequests();
        // Names end at a bar, so the unfinished piece "tail" is dropped. Order 0 keeps the arrival
        // order, 1 sorts upward, and 2 reverses the gathered list: zz, b, a, c becomes c, a, b,
        // zz.
        KXUtils::getFolderFiles("res/pics", out, ".png", c.order);
        EXPECT_EQ(out, c.expected) << c.order;
        ASSERT_EQ(m_java.requests().size(), 1u);
        EXPECT_EQ(m_java.requests()[0].text, "res/pics|.png");
    }

    m_java.setReturn(28, "");
    List out;
    KXUtils::getFolderFiles("res", out, nullptr, 1);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(m_java.last()->text, "res|");
}

TEST_F(KXUtilsFolderFiles, TheAppsOwnFoldersAreReadDirectly) {
    KXSettings::setLocalFolderPrefix(writablePath());
    std::string folder = writablePath() + "shots";
    ASSERT_TRUE(engine::FileUtils::createDirectory(folder));
    // Only the first two names qualify: the others are hidden, have another ending, or are too
    // short to hold the dot.
    for (const char* name : {"b.png", "a.png", ".hidden.png", "x.jpg", "png"})
        ASSERT_TRUE(engine::FileUtils::writeStringToFile("x", folder + "/" + name));
    ASSERT_TRUE(engine::FileUtils::createDirectory(folder + "/dir.png"));

    List out{"zz"};
    KXUtils::getFolderFiles(folder.c_str(), out, ".png", 1);
    EXPECT_EQ(out, (List{folder + "/a.png", folder + "/b.png", "zz"}));
    EXPECT_TRUE(m_java.requests().empty());

    // A folder that cannot be opened adds nothing and orders nothing.
    List kept{"b", "a"};
    KXUtils::getFolderFiles((writablePath() + "missing").c_str(), kept, ".png", 1);
    EXPECT_EQ(kept, (List{"b", "a"}));
    EXPECT_TRUE(m_java.requests().empty());
}

} // namespace
} // namespace services_test
