/*
 * Copying a node tree is checked at three levels here: the children of one node, a single node
 * moved under another parent, and a whole layer. Each test builds a source with telling values,
 * calls the clone function, then finds the copies by tag and compares them with the source. The
 * tag is the link between source and copy, so the sources get distinct tags among siblings. A pair
 * of helpers sets and compares placement for the framework and plain nodes alike. The sprite test
 * runs on a GL fixture of its own, while the others use the virtual clock's scene fixture.
 */
#include "tests/framework/actions/ActionFixture.h"

#include "MVFramework/layer/KXLayer.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/LayerGradient.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "tests/support/GLFixture.h"
#include "tests/support/ImageCompare.h"

#include <gtest/gtest.h>

namespace actions_test {
namespace {

// Gives a node placement values that mostly differ from one another, so a copy that mixes up x and
// y or the two skews fails the comparison. The anchor is fixed at (0.25, 0.75) for the same
// reason: a node that kept a centred anchor would show up.
void place(engine::Node* node, float x, float y, float scaleX, float scaleY, float skewX, float skewY, bool visible) {
    node->setPosition(x, y);
    node->setScaleX(scaleX);
    node->setScaleY(scaleY);
    node->setRotationSkewX(skewX);
    node->setRotationSkewY(skewY);
    node->setVisible(visible);
    node->setAnchorPoint(engine::Vec2(0.25f, 0.75f));
}

// Compares floats exactly, which works because a child copied to the same kind of parent should
// take over the local values unchanged, with no arithmetic between. Z-order and tag are compared
// too, although place() does not set them: they come from the addChild call on the source.
void expectSamePlacement(const engine::Node* copy, const engine::Node* source) {
    EXPECT_EQ(copy->getPosition(), source->getPosition());
    EXPECT_EQ(copy->getScaleX(), source->getScaleX());
    EXPECT_EQ(copy->getScaleY(), source->getScaleY());
    EXPECT_EQ(copy->getRotationSkewX(), source->getRotationSkewX());
    EXPECT_EQ(copy->getRotationSkewY(), source->getRotationSkewY());
    EXPECT_EQ(copy->isVisible(), source->isVisible());
    EXPECT_EQ(copy->getAnchorPoint(), source->getAnchorPoint());
    EXPECT_EQ(copy->getLocalZOrder(), source->getLocalZOrder());
    EXPECT_EQ(copy->getTag(), source->getTag());
}

class KXBaseClone : public ActionFixture {};

// The source has four children: a framework node (tag 9), a colour layer (5), a gradient (6) and a
// bare engine node (7). The last is of a kind that is left out even when the others are asked for.
TEST_F(KXBaseClone, SubNodesKeepTheirPlaceAndOnlyKnownPlainKindsComeWithOthers) {
    TestKXNode* from = TestKXNode::create();
    TestKXNode* framework = TestKXNode::create(engine::Size(30, 40));
    framework->setUserTag(8);
    // This grandchild, tag 77, shows that a framework child is cloned with its subtree, unlike the
    // colour layer's child below.
    framework->addChild(TestKXNode::create(), 0, 77);
    from->addChild(framework, 3, 9);
    // Hidden on purpose: a new node is visible, so a copy that missed the flag would differ.
    place(framework, 1, 2, 1.5f, 0.5f, 10, 12, false);

    engine::LayerColor* colour = engine::LayerColor::create(engine::Color4B(10, 20, 30, 140), 50, 60);
    colour->addChild(engine::LayerColor::create(engine::Color4B(1, 1, 1, 1), 5, 5));
    from->addChild(colour, -2, 5);
    place(colour, 3, 4, 2, 2, 0, 5, true);
    engine::LayerGradient* gradient = engine::LayerGradient::create(engine::Color4B(255, 0, 0, 200),
                                                                    engine::Color4B(0, 0, 255, 100), engine::Vec2(1, 1));
    gradient->setContentSize(engine::Size(70, 80));
    from->addChild(gradient, 1, 6);
    from->addChild(engine::Node::create(), 4, 7);

    // The source is reused for both passes and must stay unchanged by cloning; the target is new
    // each time so the counts start at zero. Without others just tag 9 arrives, giving 1; with
    // them tags 5 and 6 join it, giving 3.
    for (bool others : {false, true}) {
        SCOPED_TRACE(others);
        TestKXNode* to = TestKXNode::create();
        KXBase::cloneSubNodes(from, to, true, others);
        ASSERT_EQ(to->getChildrenCount(), others ? 3u : 1u);

        auto* frameworkCopy = dynamic_cast<TestKXNode*>(to->getChildByTag(9));
        ASSERT_NE(frameworkCopy, nullptr);
        expectSamePlacement(frameworkCopy, framework);
        EXPECT_EQ(frameworkCopy->getContentSize(), engine::Size(30, 40));
        EXPECT_EQ(frameworkCopy->getUserTag(), 8);
        // A KXBase child brings its own children through its clone.
        EXPECT_NE(frameworkCopy->getChildByTag(77), nullptr);
        EXPECT_EQ(to->getChildByTag(7), nullptr);
        if (!others) continue;

        auto* colourCopy = dynamic_cast<engine::LayerColor*>(to->getChildByTag(5));
        ASSERT_NE(colourCopy, nullptr);
        // A gradient is also a colour layer, so the cast above would accept one. This check makes
        // sure that the copy has the plain kind.
        EXPECT_EQ(dynamic_cast<engine::LayerGradient*>(colourCopy), nullptr);
        expectSamePlacement(colourCopy, colour);
        EXPECT_EQ(colourCopy->getContentSize(), engine::Size(50, 60));
        EXPECT_EQ(colourCopy->getColor(), engine::Color3B(10, 20, 30));
        EXPECT_EQ(colourCopy->getOpacity(), 140);
        // Grandchildren of plain children are not copied.
        EXPECT_EQ(colourCopy->getChildrenCount(), 0u);

        // The gradient must come back as its own kind, with both ends' colours and opacities kept
        // apart: 200 at the start and 100 at the end.
        auto* gradientCopy = dynamic_cast<engine::LayerGradient*>(to->getChildByTag(6));
        ASSERT_NE(gradientCopy, nullptr);
        expectSamePlacement(gradientCopy, gradient);
        EXPECT_EQ(gradientCopy->getContentSize(), engine::Size(70, 80));
        EXPECT_EQ(gradientCopy->getStartColor(), engine::Color3B(255, 0, 0));
        EXPECT_EQ(gradientCopy->getStartOpacity(), 200);
        EXPECT_EQ(gradientCopy->getEndColor(), engine::Color3B(0, 0, 255));
        EXPECT_EQ(gradientCopy->getEndOpacity(), 100);
        EXPECT_EQ(gradientCopy->getVector(), engine::Vec2(1, 1));
    }
}

// The copy hangs under a parent with another transform, so its local values must change for its
// world values to stay. The source's world rotation is 30 + 15 = 45 degrees and its world scale 2
// * 0.5 = 1. Under a target turned by -10 and scaled by 0.25 the copy therefore needs a local
// rotation of 55 and a local scale of 4.
TEST_F(KXBaseClone, CloneToNodeLooksTheSameOnScreenInAnotherLayer) {
    engine::Node* parent = add(engine::Node::create());
    parent->setPosition(100, 50);
    parent->setScale(2);
    parent->setRotation(30);
    TestKXNode* node = TestKXNode::create();
    node->setPosition(10, 5);
    node->setRotation(15);
    node->setScale(0.5f);
    node->setUserTag(3);
    parent->addChild(node, 4);
    engine::Node* target = add(engine::Node::create());
    target->setPosition(-20, 10);
    target->setScale(0.25f);
    target->setRotation(-10);

    // The sentinel takes the z-order from the source, which was added to its parent at 4.
    KXBase* copy = node->cloneToNode(target, KXBase::CLONE_OWN_Z_ORDER, true, false);
    ASSERT_NE(copy, nullptr);
    engine::Node* copyNode = copy->nodeInstance();
    EXPECT_EQ(copyNode->getParent(), target);
    EXPECT_EQ(copyNode->getLocalZOrder(), 4);
    EXPECT_EQ(copy->getUserTag(), 3);
    // The position goes through one parent's transform and back through the other's inverse, so
    // rounding makes an exact comparison too strict.
    const engine::Vec2 world = node->getPositionWorld(), copyWorld = copy->getPositionWorld();
    EXPECT_NEAR(copyWorld.x, world.x, 1e-3f);
    EXPECT_NEAR(copyWorld.y, world.y, 1e-3f);
    EXPECT_FLOAT_EQ(KXUtils::getNodeToWorldRotation(copyNode), KXUtils::getNodeToWorldRotation(node));
    EXPECT_FLOAT_EQ(KXUtils::getNodeToWorldScale(copyNode).x, KXUtils::getNodeToWorldScale(node).x);
    // Two opposite edges of the world rectangle also catch an error in size or anchor that the
    // position alone would not show.
    const engine::Rect a = node->getContentRectInWorld(), b = copy->getContentRectInWorld();
    EXPECT_NEAR(a.getMinX(), b.getMinX(), 1e-3f);
    EXPECT_NEAR(a.getMaxY(), b.getMaxY(), 1e-3f);

    // A given z-order replaces the source's 4. A null target yields null, and the final count of
    // 2, one for each successful clone, shows that the failed call added nothing.
    EXPECT_EQ(node->cloneToNode(target, 7, false, false)->nodeInstance()->getLocalZOrder(), 7);
    EXPECT_EQ(node->cloneToNode(nullptr), nullptr);
    EXPECT_EQ(target->getChildrenCount(), 2u);
}

TEST_F(KXBaseClone, ALayerSubclassClonesAsAPlainLayerWithItsProtectedChildren) {
    // Panel has no clone of its own, so the call goes to the inherited one, which knows nothing of
    // the subclass. That is why the copy is a KXLayer and the cast to Panel fails.
    class Panel : public KXLayer {
    public:
        static Panel* create() {
            auto* panel = new Panel();
            panel->init();
            panel->autorelease();
            return panel;
        }
    };
    Panel* panel = Panel::create();
    panel->setContentSize(engine::Size(300, 200));
    panel->setIgnoreAnchorPointForPosition(false);
    // Protected children sit under a separate node, so the copy has to be searched there for tag
    // 1, while tags 2 and 3 are found among the layer's ordinary children.
    panel->getProtectedNode()->addChild(TestKXNode::create(), 0, 1);
    panel->addChild(TestKXNode::create(), 2, 2);
    panel->addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), 4, 4), 0, 3);

    KXBase* copy = panel->clone(true, true);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getKXInstanceType(), KXBase::KX_INSTANCE_LAYER);
    EXPECT_EQ(dynamic_cast<Panel*>(copy), nullptr);
    auto* layer = dynamic_cast<KXLayer*>(copy);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getContentSize(), engine::Size(300, 200));
    EXPECT_FALSE(layer->isIgnoreAnchorPointForPosition());
    ASSERT_TRUE(layer->hasProtectedNode());
    EXPECT_NE(layer->getProtectedNode()->getChildByTag(1), nullptr);
    EXPECT_NE(layer->getChildByTag(2), nullptr);
    EXPECT_NE(layer->getChildByTag(3), nullptr);
    // A layer without a protected node must not gain one by being cloned.
    EXPECT_FALSE(dynamic_cast<KXLayer*>(KXLayer::create()->clone(true, true))->hasProtectedNode());
}

// Plain sprites and nine-slice sprites need textures, so GL.
class KXBaseCloneSprites : public testing_support::GLFixture {};

TEST_F(KXBaseCloneSprites, SpritesAndNineSlicesComeOnTheSameTexture) {
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(
        testing_support::ImageCompare::solid(16, 12, engine::Color4B(0, 255, 0, 255)), "green");
    ASSERT_NE(texture, nullptr);
    engine::Node* from = engine::Node::create();

    // The sprite shows an 8 by 8 part of the 16 by 12 texture, so that a copied rectangle can be
    // told from the whole texture.
    engine::Sprite* sprite = engine::Sprite::createWithTexture(texture, engine::Rect(0, 0, 8, 8));
    sprite->setBlendFunc(engine::BlendFunc::ADDITIVE);
    place(sprite, 5, 6, 2, 3, 4, 5, true);
    from->addChild(sprite, 2, 1);

    engine::Scale9Sprite* nine = engine::Scale9Sprite::create();
    // The cap rectangle starts at 2 and is 4 wide inside an 8 wide sprite, which leaves a border
    // of 2 on either side. The sprite's own rectangle starts at (4, 2), away from the texture's
    // corner, so losing the offset would be noticed.
    ASSERT_TRUE(nine->init(engine::Sprite::createWithTexture(texture, engine::Rect(4, 2, 8, 8)), engine::Rect::ZERO,
                           engine::Rect(2, 2, 4, 4)));
    nine->setContentSize(engine::Size(40, 30));
    // Slicing is switched off after the size is set; the copy must end with both the 40 by 30 size
    // and the switch off.
    nine->setScale9Enabled(false);
    place(nine, 7, 8, 1, 1, 0, 0, false);
    from->addChild(nine, -1, 2);

    engine::Node* to = engine::Node::create();
    // Both ends are plain engine nodes here: the function does not need a KXBase as source parent
    // or target parent.
    KXBase::cloneSubNodes(from, to, false, true);
    auto* spriteCopy = dynamic_cast<engine::Sprite*>(to->getChildByTag(1));
    ASSERT_NE(spriteCopy, nullptr);
    expectSamePlacement(spriteCopy, sprite);
    EXPECT_EQ(spriteCopy->getTexture(), texture);
    // The whole texture, with the source's blending.
    EXPECT_EQ(spriteCopy->getTextureRect(), engine::Rect(0, 0, 16, 12));
    EXPECT_EQ(spriteCopy->getBlendFunc(), engine::BlendFunc::ADDITIVE);

    auto* nineCopy = dynamic_cast<engine::Scale9Sprite*>(to->getChildByTag(2));
    ASSERT_NE(nineCopy, nullptr);
    expectSamePlacement(nineCopy, nine);
    ASSERT_NE(nineCopy->getSprite(), nullptr);
    EXPECT_EQ(nineCopy->getSprite()->getTexture(), texture);
    // Unlike the plain sprite's copy, the nine-slice keeps its part of the texture. Its caps are
    // measured within that part, so the two have to travel together.
    EXPECT_EQ(nineCopy->getSprite()->getTextureRect(), engine::Rect(4, 2, 8, 8));
    EXPECT_EQ(nineCopy->getCapInsets(), engine::Rect(2, 2, 4, 4));
    EXPECT_EQ(nineCopy->getContentSize(), engine::Size(40, 30));
    EXPECT_FALSE(nineCopy->isScale9Enabled());
}

} // namespace
} // namespace actions_test
