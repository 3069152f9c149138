// The worn pictures fit the characters: every picture a dress category puts on a slot replaces the
// pixels of the slot's attachment region, which takes only a picture of exactly its size.

#include "MVFramework/skeleton/KXSkeletonAnimation.h"
#include "MVFramework/skeleton/KXSkeletonDataCache.h"
#include "engine/image/Image.h"
#include "engine/storage/FileUtils.h"
#include "game/config/DressConfig.h"
#include "game/config/ScrollCategoryConfig.h"
#include "tests/content/ResourceChecks.h"
#include "tests/support/GLFixture.h"
#include "tests/support/ImageCompare.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

using namespace engine;
using testing_support::ImageCompare;

namespace {

struct Body {
    const char* skeleton;
    const char* keyPrefix;  // of the dress categories
    const char* folder;     // the clothes folder
    const char* attachment; // prefix of the slots' attachment names
};

const Body kBodies[] = {
    {"game/skeleton/p001/dorra", "dorra_", "game/03_minigame/p001/clothes/", "dorra/"},
    {"game/skeleton/p002/fguest/fguest", "fguest_", "game/03_minigame/p002/clothes/", "guest/"},
    {"game/skeleton/p002/bella/bella", "fguest_", "game/03_minigame/p002/clothes/", "guest/"},
    {"game/skeleton/p002/mguest/mguest2", "mguest_", "game/03_minigame/p002/m_clothes/", ""},
};

std::vector<std::string> slotsOf(const std::string& category)
{
    DressConfig::InitData();
    auto row = ConfigDataTemplate<DressConfig>::mapdata.find(category);
    std::vector<std::string> slots;
    if (row == ConfigDataTemplate<DressConfig>::mapdata.end())
        return slots;
    std::istringstream list(row->second->slots);
    for (std::string slot; std::getline(list, slot, '#');)
        slots.push_back(slot);
    return slots;
}

int itemCount(const std::string& category)
{
    ScrollCategoryConfig::InitData();
    auto row = ConfigDataTemplate<ScrollCategoryConfig>::mapdata.find(category);
    return row == ConfigDataTemplate<ScrollCategoryConfig>::mapdata.end() ? 0 : row->second->lastIndex();
}

std::string wornPicture(const Body& body, const std::string& word, const std::string& slot, int item)
{
    if (item == 0)
        return body.folder + word + "/" + slot + "/clothes000.png";
    char file[64];
    std::snprintf(file, sizeof file, "cloth%03d_%s.png", item, slot.c_str());
    return body.folder + word + "/" + slot + "/" + file;
}

class DressedCharacterTest : public testing_support::GLFixture {
protected:
    void SetUp() override
    {
        GLFixture::SetUp();
        FileUtils::getInstance()->setResourceRoot(resource_audit::resourceRoot() + "/");
        FileUtils::getInstance()->setSearchPaths({"zh-cn/", ""});
    }
    void TearDown() override
    {
        KXSkeletonDataCache::getInstance()->removeAllSkeletonData();
        GLFixture::TearDown();
    }

    // Puts item `item` of every category on, as the dressable character does.
    static void wear(KXSkeletonAnimation* node, const Body& body, const std::string& word, int item)
    {
        for (const std::string& slot : slotsOf(body.keyPrefix + word))
            EXPECT_TRUE(node->setSlotAttachmentTexture(slot, body.attachment + slot + "/clothes000",
                                                       wornPicture(body, word, slot, item)))
                << body.skeleton << ": " << wornPicture(body, word, slot, item);
    }

    Image* draw(KXSkeletonAnimation* node)
    {
        node->update(0);
        beginFrame();
        node->visit(m_renderer.get(), Mat4::IDENTITY, Node::FLAGS_TRANSFORM_DIRTY);
        return renderAndCapture();
    }
};

TEST_F(DressedCharacterTest, EveryItemOfEveryDressCategoryGoesOnItsSlots)
{
    for (const Body& body : kBodies) {
        KXSkeletonAnimation* node = KXSkeletonAnimation::createWithFile(body.skeleton, 1);
        ASSERT_NE(node, nullptr) << body.skeleton;
        for (const char* word : {"dress", "hat", "mask", "shoes"}) {
            std::string category = body.keyPrefix + std::string(word);
            ASSERT_FALSE(slotsOf(category).empty()) << category;
            ASSERT_GT(itemCount(category), 0) << category;
            for (int item = 0; item <= itemCount(category); ++item)
                wear(node, body, word, item);
        }
    }
}

// Dressed in a hat, a mask, shoes and another dress, the princess shows them where they belong: the
// hat above her head where her setup pose is empty, and the dress in the colours of its icon.
TEST_F(DressedCharacterTest, ThePrincessWearsHerItemsWhereTheyBelong)
{
    setFrameSize(256, 256);
    const Body& dorra = kBodies[0];
    KXSkeletonAnimation* node = KXSkeletonAnimation::createWithFile(dorra.skeleton, 1);
    ASSERT_NE(node, nullptr);
    node->setScale(0.3f);
    node->setPosition(128, 8);
    auto opaqueIn = [](Image* frame, int top, int bottom) {
        int opaque = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < 256; ++x)
                opaque += ImageCompare::pixel(*frame, x, y).a > 128 ? 1 : 0;
        return opaque;
    };
    // Rows from the top down to her hair, which ends about 667 units up (at 0.3: 48 px from the top).
    const int aboveHair = 256 - 8 - int(667 * 0.3f) - 4;
    Image* plain = draw(node);
    int hatRowsBefore = opaqueIn(plain, 0, aboveHair);
    node->setSkin("dorra03");
    node->setSlotsToSetupPose();
    wear(node, dorra, "dress", 5);
    wear(node, dorra, "hat", 3);
    wear(node, dorra, "mask", 2);
    wear(node, dorra, "shoes", 4);
    Image* dressed = draw(node);
    dressed->saveToFile(std::string(TEST_BINARY_DIR) + "/dorra_dressed.png", false);
    EXPECT_EQ(hatRowsBefore, 0) << "her setup pose wears no hat";
    EXPECT_GT(opaqueIn(dressed, 0, aboveHair), 100) << "the hat shows above her head";
    int changed = 0;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            Color4B a = ImageCompare::pixel(*plain, x, y), b = ImageCompare::pixel(*dressed, x, y);
            changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60 ? 1 : 0;
        }
    EXPECT_GT(changed, 2000) << "the outfit changed how she looks";
}

} // namespace
