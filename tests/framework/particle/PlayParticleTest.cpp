/*
 * Checks KXUtils::playParticle, which builds a particle system from a plist file, adds it to a
 * parent and returns it, or returns null if it cannot. PlayParticleTest points FileUtils at the
 * built resources so that the plist is found. The tests cover explicit placement, centring on two
 * kinds of parent, and the calls that must give nothing.
 */
#include "MVFramework/utils/KXUtils.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/storage/FileUtils.h"
#include "tests/support/TestKXNode.h"
#include "tests/support/GLFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class PlayParticleTest : public testing_support::GLFixture {
protected:
    // FileUtils is shared by the whole test program, so the old root is saved here and put back in
    // TearDown; otherwise later tests would search the wrong folder.
    void SetUp() override {
        GLFixture::SetUp();
        m_savedRoot = FileUtils::getInstance()->getResourceRoot();
        FileUtils::getInstance()->setResourceRoot(RESOURCE_DIR);
    }
    void TearDown() override {
        FileUtils::getInstance()->setResourceRoot(m_savedRoot);
        GLFixture::TearDown();
    }
    std::string m_savedRoot;
};

TEST_F(PlayParticleTest, PlacesTheSystemAndNamesItByFile) {
    Node* plain = Node::create();
    plain->setContentSize(Size(200, 100));
    ParticleSystemQuad* p =
        KXUtils::playParticle("particles/hearts.plist", plain, 7, true, false, Vec2(30, 40), 2.0f, 45.0f);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getParent(), plain);
    EXPECT_EQ(p->getLocalZOrder(), 7);
    EXPECT_EQ(p->getName(), "particles/hearts.plist");
    EXPECT_EQ(p->getPosition(), Vec2(30, 40));
    EXPECT_FLOAT_EQ(p->getScale(), 2.0f);
    EXPECT_FLOAT_EQ(p->getRotation(), 45.0f);

    // At the centre: half the content size of a plain node, the content rectangle of a KXBase node.
    ParticleSystemQuad* centred = KXUtils::playParticle("particles/hearts.plist", plain, 0, false, true, Vec2(), 1, 0);
    ASSERT_NE(centred, nullptr);
    EXPECT_EQ(centred->getPosition(), Vec2(100, 50));
    testing_support::TestKXNode* touchable = testing_support::TestKXNode::create(Size(60, 20));
    ParticleSystemQuad* inBase = KXUtils::playParticle("particles/hearts.plist", touchable, 0, false, true, Vec2(), 1, 0);
    ASSERT_NE(inBase, nullptr);
    // The expected centre is taken from the node's own rectangle, so the test holds even if that
    // rectangle does not start at 0, 0.
    Rect content = touchable->getContentRectInNode();
    EXPECT_EQ(inBase->getPosition(), Vec2(content.getMidX(), content.getMidY()));
}

TEST_F(PlayParticleTest, AMissingListGivesNothing) {
    testing_support::LogCapture log;
    Node* parent = Node::create();
    EXPECT_EQ(KXUtils::playParticle("particles/none.plist", parent, 0, true, false, Vec2(), 1, 0), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    // The file exists this time, so the null result comes from the null parent.
    EXPECT_EQ(KXUtils::playParticle("particles/hearts.plist", nullptr, 0, true, false, Vec2(), 1, 0), nullptr);
}

} // namespace
