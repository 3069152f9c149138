/*
 * Draws a clipping node into a 64 × 64 window and reads pixels back to see where its content
 * shows. The fixture first writes a half-opaque stencil picture, which the tests then load by name
 * through RVClippingNode. Other tests look at the node's structure instead: who parents the
 * content layer, what a failed picture leaves behind, and what a clone takes from its source.
 */
#include "MVFramework/layer/KXLayer.h"
#include "MVFramework/sprite/KXSprite.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "game/common/nodes/RVClippingNode.h"
#include "tests/game/common/ServicesGLFixture.h"

namespace {

using testing_support::ImageCompare;

const engine::Color4B kGreen(0, 255, 0, 255);
// The director clears the window to opaque black.
const engine::Color4B kClear(0, 0, 0, 255);

class ClippingNodeTest : public services_test::ServicesGLFixture {
protected:
    void SetUp() override {
        ServicesGLFixture::SetUp();
        // A fatal failure in the base SetUp ends that function alone, so this one has to check
        // before it uses the window.
        if (HasFatalFailure()) return;
        runScene(64, 64);
        // A two-colour stencil, 16 × 16: the left half opaque white, the right half transparent blue.
        engine::Image* stencil = ImageCompare::solid(16, 16, engine::Color4B(255, 255, 255, 255));
        // The right half has a colour but zero alpha, so a stencil test that looked at colour
        // instead of alpha would fail.
        ImageCompare::fillRect(*stencil, 8, 0, 8, 16, engine::Color4B(0, 0, 255, 0));
        writePicture("stencil.png", stencil);
    }

    // A clipping node in the middle of the window whose content layer holds a green square over the window.
    RVClippingNode* clippedSquare(bool inverted) {
        RVClippingNode* node = RVClippingNode::create("stencil.png", inverted);
        EXPECT_NE(node, nullptr);
        node->setPosition(engine::Vec2(32, 32));
        engine::LayerColor* square = engine::LayerColor::create(engine::Color4B(kGreen), 64, 64);
        // Children are placed from the node's position, so 32 - 32 = 0 puts the square's corner at
        // the window's corner and its 64 × 64 covers the whole window. Any dark pixel is therefore
        // due to clipping.
        square->setPosition(engine::Vec2(-32, -32));
        node->getContentLayer()->addChild(square);
        m_scene->addChild(node);
        return node;
    }
};

TEST_F(ClippingNodeTest, ThePictureLetsContentThroughWhereItIsOpaqueOrInvertedElsewhere) {
    // Inverting swaps the result in all three regions. The area outside the picture behaves like
    // its transparent half.
    const struct {
        bool inverted;
        engine::Color4B insideOpaque, insideTransparent, outside;
    } cases[] = {
        {false, kGreen, kClear, kClear},
        {true, kClear, kGreen, kGreen},
    };
    for (const auto& c : cases) {
        RVClippingNode* node = clippedSquare(c.inverted);
        EXPECT_FLOAT_EQ(node->getAlphaThreshold(), 0.0f);
        step();
        engine::Image* frame = lastFrame();
        ASSERT_NE(frame, nullptr);
        // The stencil covers x 24..39 and y 24..39; its opaque half is x 24..31.
        EXPECT_TRUE(ImageCompare::pixelNear(*frame, 27, 32, c.insideOpaque)) << c.inverted;
        EXPECT_TRUE(ImageCompare::pixelNear(*frame, 36, 32, c.insideTransparent)) << c.inverted;
        EXPECT_TRUE(ImageCompare::pixelNear(*frame, 5, 5, c.outside)) << c.inverted;
        // The next row draws into the same scene, and a node left behind would show its green
        // there.
        node->removeFromParent();
    }
}

TEST_F(ClippingNodeTest, TheContentLayerIsAChildAndItsPointerCanBeReplaced) {
    RVClippingNode* node = RVClippingNode::create("stencil.png", false);
    ASSERT_NE(node, nullptr);
    KXLayer* layer = node->getContentLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getParent(), node);
    EXPECT_EQ(node->getStencil(), node->getStencilSprite());
    // Setting the pointer does not touch the tree: the old layer remains a child of the node, so
    // replacing it takes a separate removal.
    node->setContentLayer(nullptr);
    EXPECT_EQ(node->getContentLayer(), nullptr);
    EXPECT_EQ(layer->getParent(), node);

    // A picture that cannot be loaded leaves the node without a stencil.
    RVClippingNode* bare = RVClippingNode::create("missing.png", false);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->getStencilSprite(), nullptr);
    EXPECT_NE(bare->getContentLayer(), nullptr);
}

// The source is inverted so that the clone's plain state is visible as a difference. Picture and
// position come from the marker sprite, while the content comes from the source node.
TEST_F(ClippingNodeTest, ACloneTakesTheSpritesPictureAndPlaceAndCopiesTheContent) {
    RVClippingNode* node = clippedSquare(true);
    KXSprite* marker = KXSprite::create("stencil.png", true);
    marker->setPosition(engine::Vec2(10, 12));
    engine::Node* other = engine::Node::create();
    m_scene->addChild(other);

    RVClippingNode* copy = node->cloneToNode(other, marker, 7);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getParent(), other);
    EXPECT_EQ(copy->getLocalZOrder(), 7);
    EXPECT_EQ(copy->getPosition(), engine::Vec2(10, 12));
    EXPECT_FALSE(copy->isInverted());
    ASSERT_NE(copy->getContentLayer(), nullptr);
    // The clone has a content layer of its own, holding one child for the source's one square.
    EXPECT_NE(copy->getContentLayer(), node->getContentLayer());
    EXPECT_EQ(copy->getContentLayer()->getParent(), copy);
    EXPECT_EQ(copy->getContentLayer()->getChildrenCount(), 1u);

    // Without a sprite there is no picture or place to take, and the result is null.
    EXPECT_EQ(node->cloneToNode(other, nullptr, 0), nullptr);
}

} // namespace
