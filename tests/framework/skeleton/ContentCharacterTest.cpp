/*
 * Loads real skeletons from the built resource folder and checks that nodes share cached data and
 * that a bound node keeps up with a moving bone. The fixture puts the folder on the search path
 * for the length of a test, on top of the running scene and the emptied skeleton cache that
 * PuppetFixture provides.
 */
#include "engine/skeleton/animation/Animation.h"
#include "engine/storage/FileUtils.h"
#include "tests/framework/skeleton/PuppetFixture.h"

#include <filesystem>
#include <vector>

namespace kxskeleton_test {
namespace {

// The game's own skeletons from the built resource folder, found through the search path.
class ContentCharacterTest : public PuppetFixture {
protected:
    void SetUp() override {
        PuppetFixture::SetUp();
        // A fatal failure here keeps the test body from running, so a folder that was not built
        // shows up as this message and not as null nodes.
        ASSERT_TRUE(std::filesystem::exists(std::string(RESOURCE_DIR) + "/game/skeleton/p001/dorra.json"))
            << "the resource folder is built with the default target";
        // The list is saved before the folder is added, or TearDown would put the folder back as
        // well.
        m_paths = engine::FileUtils::getInstance()->getSearchPaths();
        engine::FileUtils::getInstance()->addSearchPath(RESOURCE_DIR, true);
    }
    void TearDown() override {
        engine::FileUtils::getInstance()->setSearchPaths(m_paths);
        PuppetFixture::TearDown();
    }

    std::vector<std::string> m_paths;
};

TEST_F(ContentCharacterTest, TwoNodesOfOneBasePathShareOneHolder) {
    KXSkeletonAnimation* first = KXSkeletonAnimation::createWithFile("game/skeleton/common/air/air", 1);
    KXSkeletonAnimation* second = KXSkeletonAnimation::createWithFile("game/skeleton/common/air/air", 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Both nodes must point at the very same holder; the count of 1 relies on the cache having
    // been emptied in SetUp.
    EXPECT_EQ(first->getCachedSkeletonData(), second->getCachedSkeletonData());
    EXPECT_EQ(cache()->getSkeletonDataCount(), 1u);
}

// The example character has an identity root, so root-relative positions are the bones' own; a node
// bound to the wand stays on it while the character plays.
TEST_F(ContentCharacterTest, AFollowerStaysOnTheCharactersWandWhileItPlays) {
    KXSkeletonAnimation* dorra = KXSkeletonAnimation::createWithFile("game/skeleton/p001/dorra", 1);
    ASSERT_NE(dorra, nullptr);
    // Position and scale set skeleton space apart from the scene: a bone at (100, 200) belongs at
    // (450, 200), so a follower that skipped the conversion would be seen.
    dorra->setPosition(400, 100);
    dorra->setScale(0.5f);
    m_scene->addChild(dorra);
    engine::skeleton::Bone* wand = dorra->findBone("wand");
    ASSERT_NE(wand, nullptr);
    ASSERT_NE(dorra->getAnimation("aniWand"), nullptr);

    engine::Node* star = engine::Node::create();
    m_scene->addChild(star);
    ASSERT_TRUE(dorra->bindNodeToBone(star, "wand"));
    ASSERT_NE(dorra->playAnimation("aniWand", true), nullptr);
    std::vector<engine::Vec2> seen;
    // Six rounds of 7 frames check the star at frames 7 to 42. It is a direct child of the scene,
    // so its position is compared with the bone's world position as it is.
    for (int i = 0; i < 6; ++i) {
        step(7);
        seen.push_back(star->getPosition());
        EXPECT_EQ(dorra->getBonePosition(wand), engine::Vec2(wand->getWorldX(), wand->getWorldY()));
        const engine::Vec2 expected = dorra->getBoneWorldPosition("wand");
        EXPECT_NEAR(star->getPosition().x, expected.x, 1e-3) << "frame " << (i + 1) * 7;
        EXPECT_NEAR(star->getPosition().y, expected.y, 1e-3) << "frame " << (i + 1) * 7;
    }
    // The wand did move.
    EXPECT_NE(seen.front(), seen.back());
}

} // namespace
} // namespace kxskeleton_test
