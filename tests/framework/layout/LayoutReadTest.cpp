/*
 * Builds the layouts from the resource folder and checks what the reader made of them: the class
 * of each node, the properties it was given and the table through which nodes are found by name.
 * LayoutReadTest loads the main test layout afresh for each test and hangs it in the fixture's
 * scene, so the tests only look things up in m_layout. Nested layouts keep tables of their own and
 * are checked through the layer that holds them. The last test loads the sample layout as well and
 * checks that its named nodes exist.
 */
#include "MVFramework/button/KXButton.h"
#include "MVFramework/layout/v2/KXLayerJson2x.h"
#include "MVFramework/scroll/KXHScrollLayer.h"
#include "MVFramework/scroll/KXVScrollLayer.h"
#include "MVFramework/skeleton/KXSkeletonAnimation.h"
#include "MVFramework/sprite/KXSpriteImageView.h"
#include "engine/label/Label.h"
#include "engine/particles/ParticleSystem.h"
#include "tests/framework/layout/LayoutFixture.h"
#include "tests/support/LogCapture.h"

namespace layout_test {
namespace {

class LayoutReadTest : public LayoutFixture {
protected:
    // An ASSERT that fails in the base SetUp only returns from that function, so the failure has
    // to be asked for here before the scene is used.
    void SetUp() override {
        LayoutFixture::SetUp();
        if (HasFatalFailure()) return;
        m_layout = KXLayerJson::create("game/json/layout_test_v2.json");
        ASSERT_NE(m_layout, nullptr);
        m_scene->addChild(m_layout);
    }
    // Comes from create and is then held by the scene, so the tests do not release it.
    KXLayerJson* m_layout = nullptr;
};

// The flags overlap because the classes do: a button is also an image view and a sprite, and
// scroll layers and nested layouts are also layers. A typed lookup gives null when the named node
// is of another class, so each row tries every lookup on one name.
TEST_F(LayoutReadTest, EveryBuiltKindHasItsClassAndLookupsByKind) {
    struct Case {
        const char* name;
        bool isSprite, isImageView, isButton, isLayer, isLabel, isSkeleton, isScroll, isParticle, isLayerJson;
    };
    const Case cases[] = {
        {"backdrop", false, false, false, true, false, false, false, false, false},
        {"red", true, false, false, false, false, false, false, false, false},
        {"green", true, true, false, false, false, false, false, false, false},
        {"ok", true, true, true, false, false, false, false, false, false},
        {"title", false, false, false, false, true, false, false, false, false},
        {"score", false, false, false, false, true, false, false, false, false},
        {"dorra", false, false, false, false, false, true, false, false, false},
        {"sparkle", false, false, false, false, false, false, false, true, false},
        {"badge", false, false, false, true, false, false, false, false, true},
        {"list", false, false, false, true, false, false, true, false, false},
        {"pages", false, false, false, true, false, false, true, false, false},
        {"scroll", false, false, false, true, false, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Node* node = m_layout->getSubNode(c.name);
        // Must stop the test on null, because the lines below use the node.
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getName(), c.name);
        EXPECT_TRUE(node->isCascadeOpacityEnabled());
        EXPECT_EQ(m_layout->getSubSprite(c.name) != nullptr, c.isSprite);
        EXPECT_EQ(m_layout->getSubImageView(c.name) != nullptr, c.isImageView);
        EXPECT_EQ(m_layout->getSubButton(c.name) != nullptr, c.isButton);
        EXPECT_EQ(m_layout->getSubLayer(c.name) != nullptr, c.isLayer);
        EXPECT_EQ(m_layout->getSubLabel(c.name) != nullptr, c.isLabel);
        EXPECT_EQ(m_layout->getSubSkeleton(c.name) != nullptr, c.isSkeleton);
        EXPECT_EQ(m_layout->getSubScrollLayer(c.name) != nullptr, c.isScroll);
        EXPECT_EQ(m_layout->getSubParticle(c.name) != nullptr, c.isParticle);
        EXPECT_EQ(m_layout->getSubLayerJson(c.name) != nullptr, c.isLayerJson);
        // No row is a tile map, so this lookup has to give null for all of them.
        EXPECT_EQ(m_layout->getSubTMXTiledMap(c.name), nullptr);
    }
    EXPECT_EQ(m_layout->getSubNode("unknown"), nullptr);
    EXPECT_EQ(m_layout->getSubNode("ghost"), nullptr);
    EXPECT_EQ(m_layout->getSubNode("ghostChild"), nullptr);
    EXPECT_EQ(m_layout->getSubNode("Root"), nullptr) << "the layer itself is never registered";
    EXPECT_EQ(m_layout->getJsonFileName(), "game/json/layout_test_v2.json");
    EXPECT_EQ(m_layout->getContentSize(), engine::Size(320, 240));
    EXPECT_EQ(m_layout->getTag(), 1);
}

TEST_F(LayoutReadTest, PropertiesOfEachKind) {
    // Children get z-orders 10, 20, ... with the unknown kind taking no number.
    EXPECT_EQ(m_layout->getSubNode("backdrop")->getLocalZOrder(), 10);
    EXPECT_EQ(m_layout->getSubNode("red")->getLocalZOrder(), 20);
    EXPECT_EQ(m_layout->getSubNode("green")->getLocalZOrder(), 30);

    KXSprite* red = m_layout->getSubSprite("red");
    EXPECT_EQ(red->getPosition(), engine::Vec2(60, 180));
    EXPECT_EQ(red->getTag(), 5);
    EXPECT_EQ(red->getUserString(), "u-red");
    // A sprite has a getter for its action tag; a plain node such as score below carries the
    // number in its user data.
    EXPECT_EQ(red->getAnimationActionTag(), 7);
    EXPECT_TRUE(red->isFlippedX());
    EXPECT_EQ(red->getContentSize(), engine::Size(40, 40));
    EXPECT_EQ(red->getSavedPosition(), engine::Vec2(60, 180)) << "properties saved after adding";

    KXLayer* backdrop = m_layout->getSubLayer("backdrop");
    ASSERT_TRUE(backdrop->hasProtectedNode());
    // The colour background is a protected child, so it is looked up by tag through the protected
    // node and has no name in the table. The gradient of pages is found with the same tag.
    engine::Node* fill = backdrop->getProtectedNode()->getChildByTag(32020);
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->getColor(), engine::Color3B(0, 0, 80));
    // Half of 320 by 240: the fill is placed by its centre, which matches the anchor of 0.5
    // checked next.
    EXPECT_EQ(fill->getPosition(), engine::Vec2(160, 120));
    EXPECT_EQ(fill->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));

    KXSpriteImageView* green = m_layout->getSubImageView("green");
    EXPECT_EQ(green->getContentSize(), engine::Size(80, 40));
    EXPECT_TRUE(green->isScale9Enabled());

    KXButton* ok = m_layout->getSubButton("ok");
    EXPECT_EQ(ok->getTag(), 3101);
    EXPECT_TRUE(ok->isClickAble()) << "CallBackName";
    EXPECT_FALSE(ok->getClickEffect()) << "a different pressed picture replaces the press effect";
    EXPECT_TRUE(ok->isEnabled());
    // The title is a label of its own inside the button and must exist before its text is read.
    ASSERT_NE(ok->getTitleControl(), nullptr);
    EXPECT_EQ(ok->getTitleControl()->getString(), "OK");

    engine::Label* title = m_layout->getSubLabel("title");
    EXPECT_EQ(title->getString(), "Hi");
    EXPECT_EQ(title->getHorizontalAlignment(), engine::TextHAlignment_e::RIGHT) << "any text but HT_Center";
    EXPECT_EQ(title->getVerticalAlignment(), engine::TextVAlignment_e::TOP) << "absent";
    EXPECT_EQ(title->getTTFConfig().fontFilePath, "fonts/default.ttf");
    EXPECT_EQ(title->getTTFConfig().fontSize, 20);
    EXPECT_TRUE(title->isShadowEnabled());
    EXPECT_EQ(title->getShadowOffset(), engine::Size(2, -2));
    EXPECT_EQ(title->getTextColor(), engine::Color4B(255, 255, 0, 255));

    engine::Label* score = m_layout->getSubLabel("score");
    EXPECT_EQ(score->getBMFontFilePath(), "fonts/textnum.fnt");
    EXPECT_EQ(score->getString(), "42");
    // The number itself is stored in the pointer, so it is cast back to an integer and must not be
    // followed as an address.
    EXPECT_EQ(reinterpret_cast<std::intptr_t>(score->getUserData()), 9) << "ActionTag of a plain node";

    KXSkeletonAnimation* dorra = m_layout->getSubSkeleton("dorra");
    EXPECT_FALSE(dorra->isVisible());
    EXPECT_FLOAT_EQ(dorra->getScaleX(), 0.2f);
    EXPECT_EQ(dorra->getAtlasFile(), "game/skeleton/p001/dorra.atlas");

    engine::ParticleSystem* sparkle = m_layout->getSubParticle("sparkle");
    EXPECT_EQ(sparkle->getBlendFunc().src, 770u);
    EXPECT_EQ(sparkle->getBlendFunc().dst, 1u);

    // getSubScrollLayer finds lists of either direction, so the cast to the concrete class is what
    // checks the direction. Whether it turns pages is a separate flag.
    auto* list = dynamic_cast<KXVScrollLayer*>(m_layout->getSubNode("list"));
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->isPageView());
    auto* pages = dynamic_cast<KXHScrollLayer*>(m_layout->getSubNode("pages"));
    ASSERT_NE(pages, nullptr);
    EXPECT_TRUE(pages->isPageView());
    EXPECT_NE(pages->getProtectedNode()->getChildByTag(32020), nullptr) << "gradient background";
    EXPECT_NE(dynamic_cast<KXVScrollLayer*>(m_layout->getSubNode("scroll")), nullptr);

    // A node marked this way still takes its position and its children, so inside hangs below
    // frame and not directly below the layout.
    engine::Node* frame = m_layout->getSubNode("frame");
    EXPECT_EQ(dynamic_cast<KXSprite*>(frame), nullptr) << "LayoutOnly gives a plain node";
    EXPECT_EQ(frame->getPosition(), engine::Vec2(5, 6));
    ASSERT_NE(m_layout->getSubNode("inside"), nullptr);
    EXPECT_EQ(m_layout->getSubNode("inside")->getParent(), frame);
}

// A node is entered in the table before its children and a lookup returns the first match, so the
// twin with tag 1 hides the one with tag 2. The hidden one can still be reached by index, here in
// the entry right after.
TEST_F(LayoutReadTest, DuplicateNamesFindTheOutermostFirst) {
    engine::Node* outer = m_layout->getSubNode("twin");
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->getTag(), 1);
    int index = m_layout->getSubNodeIndexByKey("twin");
    EXPECT_EQ(m_layout->getSubKeyByIndex(index + 1), std::string("twin"));
    EXPECT_EQ(m_layout->getSubNodeByIndex(index + 1)->getTag(), 2);
    EXPECT_EQ(m_layout->getSubKeyByNode(outer), std::string("twin"));
}

// Names inside a nested layout do not appear in the outer table, so innerSprite has to be asked of
// badge. This lets both layouts use the same name without a clash.
TEST_F(LayoutReadTest, NestedLayoutHasItsOwnTable) {
    KXLayerJson* badge = m_layout->getSubLayerJson("badge");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->getJsonFileName(), "game/json/layout_test_inner.json");
    EXPECT_EQ(badge->getPosition(), engine::Vec2(280, 60));
    EXPECT_EQ(m_layout->getSubNode("innerSprite"), nullptr);
    ASSERT_NE(badge->getSubSprite("innerSprite"), nullptr);
    EXPECT_EQ(badge->getSubSprite("innerSprite")->getTag(), 41);
}


TEST_F(LayoutReadTest, TheSampleLayoutOfTheContentBuilds) {
    KXLayerJson* sample = KXLayerJson::create("game/json/sample_v2.json");
    ASSERT_NE(sample, nullptr);
    m_scene->addChild(sample);
    // EXPECT lets the loop go on after a failure, so one run reports all the names that are not
    // found.
    for (const char* name : {"bg", "board", "star", "title", "score", "panel9", "ok", "dorra", "sparkle", "badge"}) {
        EXPECT_NE(sample->getSubNode(name), nullptr) << name;
    }
    // star is found directly from the layout although it is a child of board, because the table
    // lists nodes of every depth.
    EXPECT_EQ(sample->getSubSprite("star")->getParent(), sample->getSubNode("board"));
    EXPECT_EQ(sample->getSubBase("star")->getAnimationActionTag(), 101);
    ASSERT_NE(sample->getSubLayerJson("badge"), nullptr);
    EXPECT_NE(sample->getSubLayerJson("badge")->getSubSprite("heart"), nullptr);
}

} // namespace
} // namespace layout_test
