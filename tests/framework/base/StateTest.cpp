#include "engine/base/Ref.h"
#include "tests/framework/base/KXTouchFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace kxbase_test {
namespace {

using StateTest = KXTouchFixture;

KXBase::TouchCallback noop() {
    return [](engine::Node*, KXTouchEvent*) {};
}

// Callbacks switch their abilities: click or double click make a node click-able, moving, will-move-to
// or move end move-able; zoom makes it click-able and shares the pivot flag with rotation.
TEST_F(StateTest, CallbacksSwitchAbilities) {
    TestKXNode* node = addNode(0, 0);
    node->setOnClick(noop());
    EXPECT_TRUE(node->isClickAble());
    EXPECT_FALSE(node->isMoveAble());
    node->setOnMoving(noop());
    EXPECT_TRUE(node->isMoveAble());
    node->setOnDoubleClick(noop());
    node->setOnClick({});
    EXPECT_TRUE(node->isClickAble());
    node->setOnDoubleClick({});
    EXPECT_FALSE(node->isClickAble());
    node->setOnMoving({});
    EXPECT_FALSE(node->isMoveAble());

    node->setZoomAble(true, true);
    EXPECT_TRUE(node->isClickAble());
    EXPECT_TRUE(node->isPinchAtFingers());
    node->setZoomAble(false, false);
    EXPECT_FALSE(node->isPinchAtFingers());
    node->setRotateAble(false, true);
    EXPECT_TRUE(node->isPinchAtFingers());
}

// Start values and the two press-look presets (the preset's opacity is 180, a new node's 200).
TEST_F(StateTest, PressLookPresets) {
    TestKXNode* node = addNode(0, 0);
    EXPECT_EQ(node->getEffectOpacity(), 200);
    EXPECT_EQ(node->getEffectColor(), engine::Color3B(166, 166, 166));
    EXPECT_EQ(node->getDoubleClickSpeed(), 250);
    EXPECT_FLOAT_EQ(node->getUserTag(), -1.0f);
    node->noClickMoveEffect();
    EXPECT_FALSE(node->getClickEffect() || node->getMoveEffect() || node->getEffectColorEnabled() ||
                 node->getEffectOpacityEnabled());
    EXPECT_EQ(node->getEffectColor(), engine::Color3B::WHITE);
    node->defaultClickMoveEffect();
    EXPECT_EQ(node->getEffectOpacity(), 180);
    EXPECT_TRUE(node->getClickEffect() && node->getMoveEffect() && node->getEffectColorEnabled() &&
                node->getEffectOpacityEnabled());
}

// The press look reaches plain children one level and KXBase children by their own rule, and stops at
// a node that cascades opacity itself; a suffix swaps the picture (the suffix text is the node's own copy).
TEST_F(StateTest, PressLookWalkAndSuffix) {
    TestKXNode* node = addNode(0, 0);
    engine::Node* plain = engine::Node::create();
    engine::Node* plainChild = engine::Node::create();
    plain->addChild(plainChild);
    node->addChild(plain);
    TestKXNode* kxChild = TestKXNode::create();
    node->addChild(kxChild);
    engine::Node* kxGrandchild = engine::Node::create();
    kxChild->addChild(kxGrandchild);

    node->setIsSelected(true);
    for (engine::Node* n : {static_cast<engine::Node*>(node), plain, static_cast<engine::Node*>(kxChild), kxGrandchild}) {
        EXPECT_EQ(n->getOpacity(), 200);
        EXPECT_EQ(n->getColor(), engine::Color3B::GRAY);
    }
    EXPECT_EQ(plainChild->getOpacity(), 255);
    node->setIsSelected(false);
    EXPECT_EQ(kxGrandchild->getOpacity(), 255);

    kxChild->setCascadeOpacityEnabled(true);
    node->setEffect(true);
    EXPECT_EQ(kxGrandchild->getOpacity(), 255);
    node->setEffect(false);

    {
        std::string suffix = "_pressed";
        node->setSelectedSpriteSuffix(suffix.c_str(), ".png", true);
        suffix.assign(64, 'x');
    }
    bool selected = false;
    node->setOnSelected([&](engine::Node*, bool on) { selected = on; });
    node->setIsSelected(true);
    node->setIsSelected(false);
    EXPECT_EQ(node->pictures, (std::vector<std::string>{"add _pressed .png async", "remove _pressed async"}));
    EXPECT_FALSE(selected);
    node->setSelectedFileName("button/on.png");
    EXPECT_STREQ(node->getSelectedSuffix(), "|");
    EXPECT_EQ(node->getSelectedExtra(), "button/on.png");
}

// The user object is retained while set and released when replaced, cleared or the node goes.
TEST_F(StateTest, UserRefIsRetained) {
    engine::Node* object = engine::Node::create();
    object->retain();
    step();
    const unsigned base = object->getReferenceCount();
    TestKXNode* node = TestKXNode::create();
    node->retain();
    node->setUserRef(object);
    EXPECT_EQ(object->getReferenceCount(), base + 1);
    node->setUserRef(nullptr);
    EXPECT_EQ(object->getReferenceCount(), base);
    node->setUserRef(object);
    node->release();
    step();
    EXPECT_EQ(object->getReferenceCount(), base);
    object->release();
}

// Snapshots: saved and restored at once or by an action; the global z-order is kept as a whole number.
TEST_F(StateTest, SavedProperties) {
    TestKXNode* node = addNode(10, 20);
    node->setScale(2.0f, 3.0f);
    node->setRotation(45);
    node->setLocalZOrder(4);
    node->setGlobalZOrder(2.7f);
    node->setOpacity(128);
    node->saveCurrentProperties();
    node->setPosition(0, 0);
    node->setScale(1.0f);
    node->setRotation(0);
    node->setOpacity(255);
    node->setGlobalZOrder(0);
    node->restoreSavedGlobalZOrder();
    EXPECT_FLOAT_EQ(node->getGlobalZOrder(), 2.0f);
    node->setGlobalZOrder(-2.7f);
    node->saveCurrentGlobalZOrder();
    EXPECT_EQ(node->getSavedGlobalZOrder(), -2);

    node->restoreSavedPosition(0);
    EXPECT_EQ(node->getPosition(), engine::Vec2(10, 20));
    node->setPosition(0, 0);
    node->restoreSavedPosition(0.5f);
    node->restoreSavedScale(0.5f);
    node->restoreSavedRotation(0.5f);
    node->restoreSavedOpacity(0.5f);
    EXPECT_EQ(node->getPosition(), engine::Vec2::ZERO);
    stepSeconds(0.6f);
    EXPECT_EQ(node->getPosition(), engine::Vec2(10, 20));
    EXPECT_FLOAT_EQ(node->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 3.0f);
    EXPECT_FLOAT_EQ(node->getRotation(), 45.0f);
    EXPECT_EQ(node->getOpacity(), 128);
}

// Enabled snapshots: saveCurrentEnabled(true) reaches every level, setSavedEnabled(…, true) only the
// direct KXBase children.
TEST_F(StateTest, EnabledSnapshotsAndRecursion) {
    TestKXNode* node = addNode(0, 0);
    TestKXNode* child = TestKXNode::create();
    TestKXNode* grandchild = TestKXNode::create();
    node->addChild(child);
    child->addChild(grandchild);

    node->setSavedEnabled(false, true);
    EXPECT_FALSE(child->getSavedEnabled());
    EXPECT_TRUE(grandchild->getSavedEnabled());
    node->saveCurrentEnabled(true);
    EXPECT_TRUE(grandchild->getSavedEnabled());
    node->setEnabled(false, true);
    EXPECT_FALSE(grandchild->isEnabled());
    node->restoreSavedEnabled(true);
    EXPECT_TRUE(grandchild->isEnabled());
}

// Node identity: the mix-in of a node and back; nodes without one give null and kind 0.
TEST_F(StateTest, Identity) {
    TestKXNode* node = addNode(0, 0);
    KXBase* base = KXBase::convertToKXBase(node);
    ASSERT_EQ(base, static_cast<KXBase*>(node));
    EXPECT_EQ(base->nodeInstance(), static_cast<engine::Node*>(node));
    EXPECT_EQ(KXBase::convertToKXBase(m_scene), nullptr);
    EXPECT_EQ(KXBase::convertToKXBase(nullptr), nullptr);
    EXPECT_EQ(KXBase::nodeKXInstanceType(nullptr), 0);
    EXPECT_EQ(KXBase::nodeKXInstanceType(m_scene), 0);
    EXPECT_EQ(node->getKXInstanceType(), 0);
}

// Listeners come with the first ability on a running node and go when it leaves; a node added later
// registers on entering.
TEST_F(StateTest, ListenersFollowTheSceneGraph) {
    TestKXNode* node = TestKXNode::create();
    node->setOnClick(logger("n", "click"));
    node->setPosition(100, 100);
    tap(1, 150, 150);
    m_scene->addChild(node);
    tap(1, 150, 150);
    node->retain();
    node->removeFromParent();
    tap(1, 150, 150);
    m_scene->addChild(node);
    node->release();
    tap(1, 150, 150);
    EXPECT_EQ(takeLog(), (Lines{"n click", "n click"}));
}

// Without automatic registration the node keeps its listeners when it leaves; a clean-up that drops
// them does not keep a later registration from working.
TEST_F(StateTest, ManualRegistrationSurvivesACleanUp) {
    TestKXNode* node = addNode(100, 100);
    node->setAutoRegisterTouchEventListener(false, false);
    node->setOnClick(logger("n", "click"));
    tap(1, 150, 150);
    node->addTouchEventListener(true, false);
    tap(1, 150, 150);
    node->retain();
    node->removeFromParentAndCleanup(true);
    m_scene->addChild(node);
    node->release();
    tap(1, 150, 150);
    node->addTouchEventListener(true, false);
    tap(1, 150, 150);
    EXPECT_EQ(takeLog(), (Lines{"n click", "n click"}));
}

} // namespace
} // namespace kxbase_test
