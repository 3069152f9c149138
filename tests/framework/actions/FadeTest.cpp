/*
 * Fades have to reach children by one of two routes: the engine's opacity cascade, or separate
 * actions given to the children when the parent does not cascade. These tests pin down which nodes
 * get an action, what opacity they end at and whether they are shown or hidden on the way.
 * Starting values are checked right after the call, then the virtual clock is stepped past the
 * delay and duration. The last test covers the immediate setters, which walk down the tree by the
 * same rule and need no clock.
 */
#include "tests/framework/actions/ActionFixture.h"

#include "MVFramework/layer/KXLayer.h"
#include "engine/actions/composite/RepeatForever.h"
#include "engine/actions/interval/DelayTime.h"

#include <gtest/gtest.h>

namespace actions_test {
namespace {

class KXBaseFades : public ActionFixture {
protected:
    // A child that is not a KXBase. The fades treat such a node as an end point: it is faded
    // itself, but the walk does not go on to its children.
    static engine::Node* plainChild(engine::Node* parent, std::uint8_t opacity, bool visible = true) {
        engine::Node* child = engine::Node::create();
        child->setOpacity(opacity);
        child->setVisible(visible);
        parent->addChild(child);
        return child;
    }
    // With the cascade off, the layer's opacity has no effect on its children, so a fade must be
    // given to them one by one.
    static KXLayer* flatLayer() {
        KXLayer* layer = KXLayer::create();
        layer->setCascadeOpacityEnabled(false);
        return layer;
    }
};

// The tree has a plain and a framework child, each with a child below, to separate two limits: how
// far the fade goes and how far the show step goes.
TEST_F(KXBaseFades, FadeInThroughAFlatLayerShowsDownToTheDepth) {
    KXLayer* layer = add(flatLayer());
    layer->setVisible(false);
    engine::Node* plain = plainChild(layer, 200, false);
    engine::Node* underPlain = plainChild(plain, 77);
    KXLayer* inner = flatLayer();
    inner->setVisible(false);
    layer->addChild(inner);
    engine::Node* underInner = plainChild(inner, 50, false);

    layer->runActionFadeIn(0.3f, 0, true, 1, false);
    // The start opacity is set by the call itself, before any frame, so a node made visible in the
    // first frame does not flash at its old opacity.
    EXPECT_EQ(plain->getOpacity(), 0);
    EXPECT_EQ(underInner->getOpacity(), 0);
    step();
    EXPECT_TRUE(layer->isVisible());
    EXPECT_TRUE(plain->isVisible());
    EXPECT_TRUE(inner->isVisible());
    // Depth 1 ends at the layer's children: the inner layer's own child gets no show step.
    EXPECT_FALSE(underInner->isVisible());

    stepSeconds(0.15f);
    // Halfway through 0.3 seconds the opacity is near 127; the window leaves room for a few frames
    // either way.
    EXPECT_GT(plain->getOpacity(), 100);
    EXPECT_LT(plain->getOpacity(), 160);
    stepSeconds(0.2f);
    EXPECT_EQ(plain->getOpacity(), 255);
    // The fade passed through the inner layer to its child, which stays hidden all the same: the
    // depth limits the show step, not the fade.
    EXPECT_EQ(underInner->getOpacity(), 255);
    EXPECT_FALSE(underInner->isVisible());
    // The child of the plain node keeps its 77 and gets no action.
    EXPECT_EQ(underPlain->getOpacity(), 77);
    EXPECT_EQ(underPlain->getNumberOfRunningActions(), 0u);
    // The flat layers draw nothing of their own and are not faded.
    EXPECT_EQ(layer->getOpacity(), 0);
    EXPECT_EQ(layer->getNumberOfRunningActions(), 0u);
}

TEST_F(KXBaseFades, FadeToTargetsBySentinel) {
    // A row gives the requested opacity, whether the fade first drops to zero, and the final
    // values of node and child. The current-opacity row returns to 90 and 60, the values before
    // the call. In the saved-opacity row a plain child has nothing saved and gets 255. The row
    // with -56 ends at 200, which is 256 - 56, the value left when it is cut to an unsigned byte.
    const struct {
        int opacity;
        bool fromZero;
        std::uint8_t node, child;
    } rows[] = {
        {255, false, 255, 255},
        {KXBase::FADE_TO_CURRENT_OPACITY, true, 90, 60},
        {KXBase::FADE_TO_SAVED_OPACITY, true, 40, 255},
        {-56, true, 200, 200},
        {0, false, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.opacity);
        TestKXNode* node = add(TestKXNode::create());
        node->setOpacity(90);
        node->setSavedOpacity(40);
        engine::Node* child = plainChild(node, 60);
        node->runActionFadeTo(0.2f, row.opacity, 0.1f);
        EXPECT_EQ(node->getOpacity(), row.fromZero ? 0 : 90);
        EXPECT_EQ(child->getOpacity(), row.fromZero ? 0 : 60);
        // Delay and duration add up to 0.3 seconds; the rest is slack for the frames at the start.
        stepSeconds(0.35f);
        EXPECT_EQ(node->getOpacity(), row.node);
        EXPECT_EQ(child->getOpacity(), row.child);
        node->removeFromParent();
    }
}

TEST_F(KXBaseFades, FadeInToTheSavedOpacityGivesPlainChildrenFull) {
    TestKXNode* node = add(TestKXNode::create());
    node->setSavedOpacity(128);
    engine::Node* child = plainChild(node, 255);
    node->runActionFadeInSavedOpacity(0.3f);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(child->getOpacity(), 0);
    stepSeconds(0.4f);
    EXPECT_EQ(node->getOpacity(), 128);
    EXPECT_EQ(child->getOpacity(), 255);
}

// Because the node cascades, one action on it is enough. The child's own opacity is not faded; its
// displayed opacity falls to 0 with the parent's.
TEST_F(KXBaseFades, FadeOutOfACascadingNodeIsOneSequence) {
    TestKXNode* node = add(TestKXNode::create());
    node->setCascadeOpacityEnabled(true);
    engine::Node* child = plainChild(node, 255);
    EXPECT_NE(node->runActionFadeOut(0.5f, 0.2f, true, 0, false), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    // The fade ends at 0.2 + 0.5 = 0.7 seconds, so the checks at 0.65 and 0.75 stand on either
    // side of the hide step.
    stepSeconds(0.65f);
    EXPECT_TRUE(node->isVisible());
    stepSeconds(0.1f);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(child->getDisplayedOpacity(), 0);
}

// The layer runs just the delayed hide and keeps its opacity of 255, while its visible children do
// the fading. A child that is already hidden is passed over, so it keeps 255 and is ready to be
// shown again.
TEST_F(KXBaseFades, FadeOutOfAFlatLayerHidesItAndFadesVisiblePlainChildren) {
    KXLayer* layer = add(flatLayer());
    engine::Node* shown = plainChild(layer, 255);
    engine::Node* hidden = plainChild(layer, 255, false);
    TestKXNode* framework = TestKXNode::create();
    layer->addChild(framework);

    layer->runActionFadeOut(0.5f, 0.2f, true, 0, false);
    EXPECT_EQ(hidden->getNumberOfRunningActions(), 0u);
    stepSeconds(0.65f);
    EXPECT_TRUE(layer->isVisible());
    stepSeconds(0.1f);
    EXPECT_FALSE(layer->isVisible());
    EXPECT_EQ(layer->getOpacity(), 255);
    // Depth 0: the children fade without the hide step.
    EXPECT_EQ(shown->getOpacity(), 0);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(framework->getOpacity(), 0);
    EXPECT_TRUE(framework->isVisible());
    EXPECT_EQ(hidden->getOpacity(), 255);
}

TEST_F(KXBaseFades, StoppingActionsFirstReachesTheChildrenToo) {
    for (bool stop : {false, true}) {
        SCOPED_TRACE(stop);
        TestKXNode* node = add(TestKXNode::create());
        engine::Node* child = plainChild(node, 255);
        for (engine::Node* n : {static_cast<engine::Node*>(node), child}) {
            // Endless and tagged, so that it can be missing afterwards only because it was
            // stopped, not because it ran out.
            engine::Action* busy = engine::RepeatForever::create(engine::DelayTime::create(1));
            busy->setTag(42);
            n->runAction(busy);
        }
        node->runActionFadeOut(0.1f, 0, false, 0, stop);
        // Checked without a step: the stop takes effect during the call. Child and node must
        // agree, since a leftover action on a child could work against the new fade.
        EXPECT_EQ(node->getActionByTag(42) == nullptr, stop);
        EXPECT_EQ(child->getActionByTag(42) == nullptr, stop);
        node->removeFromParent();
    }
}

TEST_F(KXBaseFades, OpacityAndColourPassDownUnlessTheNodeCascadesOpacity) {
    for (bool cascades : {false, true}) {
        SCOPED_TRACE(cascades);
        TestKXNode* node = TestKXNode::create();
        node->setCascadeOpacityEnabled(cascades);
        engine::Node* plain = plainChild(node, 255);
        engine::Node* underPlain = plainChild(plain, 255);
        TestKXNode* framework = TestKXNode::create();
        node->addChild(framework);
        engine::Node* underFramework = plainChild(framework, 255);

        node->setOpacityAndChildren(90);
        // The colour walk stops on the opacity switch too, whatever the colour switch says.
        node->setColorAndChildren(engine::Color3B(10, 20, 30));
        EXPECT_EQ(node->getOpacity(), 90);
        EXPECT_EQ(node->getColor(), engine::Color3B(10, 20, 30));
        // These are the plain child, the framework child and the latter's own child. With the
        // cascade on they keep their values, since the engine already carries the node's opacity
        // down to them.
        for (engine::Node* reached : {plain, static_cast<engine::Node*>(framework), underFramework}) {
            EXPECT_EQ(reached->getOpacity(), cascades ? 255 : 90);
            EXPECT_EQ(reached->getColor(), cascades ? engine::Color3B::WHITE : engine::Color3B(10, 20, 30));
        }
        // Below a plain child nothing changes in either pass, the same limit as for the fades.
        EXPECT_EQ(underPlain->getOpacity(), 255);
        EXPECT_EQ(underPlain->getColor(), engine::Color3B::WHITE);
    }
}

} // namespace
} // namespace actions_test
