/*
 * Checks what a KXLayer does without drawing to a window: its hit area, the picture calls it hands
 * to its KXBase children, and its protected node, which is no child yet shares the layer's running
 * state, opacity, colour and place in the draw order. Tests change one layer step by step, so
 * later expectations rest on the earlier calls. For draw order, the probe classes append names to
 * one shared list, and the sequence in that list is the result.
 */
#include "MVFramework/layer/KXLayer.h"

#include "engine/actions/interval/DelayTime.h"
#include "engine/events/Touch.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/TestKXNode.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FrameworkFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kxlayer_test {
namespace {

using testing_support::TestKXNode;
using Strings = std::vector<std::string>;

// Logs its draws (and those of the layer subclass below) into a shared list.
class DrawProbe : public engine::Node {
public:
    // The node keeps a bare pointer to the list, so the list must outlive every visit. m_name is
    // inherited, not declared here.
    static DrawProbe* create(Strings* log, const std::string& name) {
        auto* probe = new DrawProbe();
        probe->init();
        probe->m_log = log;
        probe->m_name = name;
        probe->autorelease();
        return probe;
    }
    // Logs during the visit itself and ignores the renderer, which is why the draw-order test can
    // pass null for it.
    void draw(engine::Renderer*, const engine::Mat4&, std::uint32_t) override { m_log->push_back(m_name); }

private:
    Strings* m_log = nullptr;
};

class DrawnLayer : public KXLayer {
public:
    static DrawnLayer* create(Strings* log) {
        auto* layer = new DrawnLayer();
        layer->init();
        // Set only here, after init(), so a layer made in another way would have no list to draw
        // into.
        layer->m_log = log;
        layer->autorelease();
        return layer;
    }
    void draw(engine::Renderer*, const engine::Mat4&, std::uint32_t) override { m_log->push_back("layer"); }

private:
    Strings* m_log = nullptr;
};

class KXLayerTest : public testing_support::FrameworkFixture<testing_support::EngineFixture> {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        // Leaves a running m_scene; the protected-node test attaches layers to it to start them.
        runFreshScene(1.0f / 60.0f);
    }
    static KXLayer* sizedLayer(float w, float h) {
        KXLayer* layer = KXLayer::create();
        layer->setContentSize(engine::Size(w, h));
        return layer;
    }
    static bool hits(KXLayer* layer, float x, float y) {
        // The touch is a local whose address is valid only during this call.
        engine::Touch touch(0, engine::Vec2(x, y), engine::Vec2(x, y));
        return layer->containsTouchLocation(&touch);
    }
};

// The first KXBase child replaces the layer's own size instead of adding to it, so (150, 80) hits
// at first and misses later.
TEST_F(KXLayerTest, HitAreaIsTheKXBaseChildrenOrElseTheLayersOwnSize) {
    KXLayer* layer = sizedLayer(200, 100);
    EXPECT_EQ(layer->getContentRectInNode(), engine::Rect(0, 0, 200, 100));
    EXPECT_TRUE(hits(layer, 150, 80));

    // Plain children do not count.
    layer->addChild(engine::Sprite::create());
    EXPECT_EQ(layer->getContentRectInWorld(), engine::Rect(0, 0, 200, 100));

    TestKXNode* square = TestKXNode::create(engine::Size(20, 20));
    square->setPosition(50, 50);
    // A hidden child still counts towards the hit area.
    square->setVisible(false);
    layer->addChild(square);
    EXPECT_EQ(layer->getContentRectInWorld(), engine::Rect(50, 50, 20, 20));
    EXPECT_EQ(layer->getContentScaleSize(), engine::Size(20, 20));
    EXPECT_TRUE(hits(layer, 60, 60));
    EXPECT_FALSE(hits(layer, 150, 80));

    TestKXNode* other = TestKXNode::create(engine::Size(10, 10));
    other->setPosition(100, 0);
    layer->addChild(other);
    // The squares span 50 to 70 both ways, and 100 to 110 across by 0 to 10 up. Together that is
    // 50 to 110 across and 0 to 70 up.
    EXPECT_EQ(layer->getContentRectInWorld(), engine::Rect(50, 0, 60, 70));

    // Moved and scaled: the world rectangles follow, the node-space one maps back.
    layer->setAnchorPoint(engine::Vec2::ZERO);
    // With the anchor at zero, a point p of the layer lands at 2 * p + (10, 20): the left edge 50
    // becomes 110 and the width 60 becomes 120.
    layer->setPosition(10, 20);
    layer->setScale(2);
    EXPECT_EQ(layer->getSelfRectInWorld(), engine::Rect(10, 20, 400, 200));
    EXPECT_EQ(layer->getContentRectInWorld(), engine::Rect(110, 20, 120, 140));
    EXPECT_EQ(layer->getContentRectInNode(), engine::Rect(50, 0, 60, 70));
}

TEST_F(KXLayerTest, ASubclassMayMoveTheStartingEdges) {
    class Framed : public KXLayer {
    public:
        static Framed* create() {
            auto* layer = new Framed();
            layer->init();
            layer->autorelease();
            return layer;
        }
        // The edges set here are where the search starts, and children can only widen them. From 0
        // to 5 and a child at 50 to 70 comes 0 to 70; the child alone would give 50 to 70.
        void initContentRectInWorldEdge(float* minX, float* minY, float* maxX, float* maxY) const override {
            *minX = 0;
            *minY = 0;
            *maxX = 5;
            *maxY = 5;
        }
    };
    Framed* layer = Framed::create();
    TestKXNode* square = TestKXNode::create(engine::Size(20, 20));
    square->setPosition(50, 50);
    layer->addChild(square);
    EXPECT_EQ(layer->getContentRectInWorld(), engine::Rect(0, 0, 70, 70));
    // The reported type stays that of a layer although the class is derived.
    EXPECT_EQ(KXBase::nodeKXInstanceType(layer), KXBase::KX_INSTANCE_LAYER);
}

TEST_F(KXLayerTest, PictureCallsGoToTheKXBaseChildrenAndLoadingShowsTheLayer) {
    KXLayer* layer = KXLayer::create();
    TestKXNode* a = TestKXNode::create();
    TestKXNode* b = TestKXNode::create();
    layer->addChild(a);
    // A plain node between the two others: the calls must pass over it and still reach b.
    layer->addChild(engine::Node::create());
    layer->addChild(b);

    // Unloading hides the layer as well, so the visibility checked after the load can only come
    // from the load itself.
    layer->unloadSpriteTexture();
    EXPECT_FALSE(layer->isVisible());
    layer->loadSpriteTexture(true);
    EXPECT_TRUE(layer->isVisible());
    layer->loadSpriteTextureAddSuffix("_s", "x.png", true);
    layer->loadSpriteTextureRemoveSuffix("_s", false);
    const Strings expected{"unload", "load", "add _s x.png async", "remove _s"};
    EXPECT_EQ(a->pictures, expected);
    EXPECT_EQ(b->pictures, expected);
}

TEST_F(KXLayerTest, TheProtectedNodeRunsWithTheLayerButIsNoChild) {
    KXLayer* layer = KXLayer::create();
    EXPECT_FALSE(layer->hasProtectedNode());
    // The first request makes the node and later ones return the same one, so merely asking
    // changes hasProtectedNode().
    engine::Node* early = layer->getProtectedNode();
    ASSERT_NE(early, nullptr);
    EXPECT_EQ(layer->getProtectedNode(), early);
    // Without a parent it is not reached by the engine's walk over children, so the layer has to
    // pass on entering, leaving and clean-up itself.
    EXPECT_EQ(early->getParent(), nullptr);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    EXPECT_TRUE(early->isCascadeOpacityEnabled());
    EXPECT_TRUE(early->isCascadeColorEnabled());

    engine::Node* background = engine::Node::create();
    early->addChild(background);
    m_scene->addChild(layer);
    EXPECT_TRUE(early->isRunning());
    EXPECT_TRUE(background->isRunning());

    // Ten seconds is far longer than the test, so the action count falls to 0 only through
    // clean-up.
    background->runAction(engine::DelayTime::create(10));
    // This reference keeps the layer alive while the scene does not hold it. It is given back only
    // after the layer has been added again.
    layer->retain();
    layer->removeFromParent();
    EXPECT_FALSE(early->isRunning());
    // The clean-up reached the protected node's children.
    EXPECT_EQ(background->getNumberOfRunningActions(), 0u);
    m_scene->addChild(layer);
    layer->release();
    EXPECT_TRUE(early->isRunning());

    // Made on a running layer, it runs at once.
    KXLayer* running = KXLayer::create();
    m_scene->addChild(running);
    EXPECT_TRUE(running->getProtectedNode()->isRunning());
}

TEST_F(KXLayerTest, DisplayedOpacityAndColourReachTheProtectedNode) {
    KXLayer* layer = KXLayer::create();
    engine::Node* below = engine::Node::create();
    layer->getProtectedNode()->addChild(below);
    layer->setOpacity(100);
    layer->setColor(engine::Color3B(255, 128, 0));
    EXPECT_EQ(layer->getProtectedNode()->getDisplayedOpacity(), 100);
    EXPECT_EQ(below->getDisplayedOpacity(), 100);
    EXPECT_EQ(below->getDisplayedColor(), engine::Color3B(255, 128, 0));

    // Only the protected branch returns to full opacity and white; the layer keeps its own opacity
    // of 100, which counts again further down.
    layer->setCascadeOpacityEnabled(false);
    layer->setCascadeColorEnabled(false);
    EXPECT_EQ(below->getDisplayedOpacity(), 255);
    EXPECT_EQ(below->getDisplayedColor(), engine::Color3B::WHITE);

    // A parent's change passes through the layer's own displayed value.
    layer->setCascadeOpacityEnabled(true);
    engine::Node* parent = engine::Node::create();
    parent->setCascadeOpacityEnabled(true);
    parent->addChild(layer);
    // The layer shows 100 * 51 / 255 = 20, and that product, not the parent's 51, is what the
    // protected node receives.
    parent->setOpacity(51);
    EXPECT_EQ(layer->getDisplayedOpacity(), 20);
    EXPECT_EQ(below->getDisplayedOpacity(), 20);
}

TEST_F(KXLayerTest, TheProtectedNodeDrawsBetweenTheLayerAndItsOtherChildren) {
    Strings log;
    DrawnLayer* layer = DrawnLayer::create(&log);
    // The children are added out of order, so the list comes out right only if they are sorted by
    // z order.
    layer->addChild(DrawProbe::create(&log, "above"), 1);
    layer->addChild(DrawProbe::create(&log, "below"), -1);
    layer->addChild(DrawProbe::create(&log, "level"), 0);
    layer->getProtectedNode()->addChild(DrawProbe::create(&log, "protected"));

    layer->visit(nullptr, engine::Mat4::IDENTITY, 0);
    // The protected node comes straight after the layer's own drawing, ahead of ordinary children
    // even at z order 0.
    EXPECT_EQ(log, (Strings{"below", "layer", "protected", "level", "above"}));

    // Invisible: nothing, negative children included.
    log.clear();
    layer->setVisible(false);
    layer->visit(nullptr, engine::Mat4::IDENTITY, 0);
    EXPECT_TRUE(log.empty());
}

} // namespace
} // namespace kxlayer_test
