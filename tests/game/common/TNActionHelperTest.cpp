/*
 * Runs the canned actions on nodes in a live scene and checks where they end, how long they take
 * and whether their callbacks run. addLayer() supplies a layer with a known saved state, the test
 * starts an action, frames are stepped by hand, and the node is compared with the saved state or a
 * target. Further tests cover interruptions: slides that stop each other, early stops that must
 * make the node touchable again, and restores. The parabola velocities, the drifting clouds and
 * the scroll demo have tests of their own.
 */
#include "MVFramework/layer/KXLayer.h"
#include "MVFramework/scroll/KXScrollItem.h"
#include "MVFramework/scroll/KXVScrollLayer.h"
#include "engine/actions/Actions.h"
#include "engine/base/RefPtr.h"
#include "game/common/motion/ParabolaMove.h"
#include "game/common/motion/TNActionHelper.h"
#include "tests/support/TestKXNode.h"
#include "tests/game/common/NodeHelpersFixture.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

namespace services_test {
namespace {

using engine::Node;
using engine::Vec2;

class CannedActions : public NodeHelpersFixture {
protected:
    // A framework layer of 100 x 100 at (800, 400), saved with scale 2, rotation 10 and z-order 3.
    KXLayer* addLayer() {
        KXLayer* layer = KXLayer::create();
        layer->setContentSize(engine::Size(100, 100));
        // Makes the position refer to the anchor point, here the centre, so the positions below
        // compare directly with the targets passed to the actions.
        layer->setIgnoreAnchorPointForPosition(false);
        layer->setAnchorPoint(Vec2(0.5f, 0.5f));
        layer->setPosition(800, 400);
        layer->setScale(2);
        layer->setRotation(10);
        layer->setLocalZOrder(3);
        m_scene->addChild(layer);
        // Must follow the setters: this snapshot is what the restore and several actions return
        // to.
        layer->saveCurrentProperties();
        return layer;
    }

    // Frames until no action of the tag runs (any action with tag -2); the seconds they took.
    float secondsUntilDone(Node* node, int tag, float limit = 20) {
        int frames = 0;
        // With tag -2 all running actions count, which suits the restore over time, for which the
        // table names no tag of its own.
        auto running = [&] {
            return tag == -2 ? node->getNumberOfRunningActions() > 0 : node->getActionByTag(tag) != nullptr;
        };
        // The limit keeps an action that never ends from hanging the test: after 20 × 60 = 1200
        // frames the loop gives up and the duration check fails instead.
        while (running() && frames < limit * 60) {
            step(1, 1.0f / 60);
            ++frames;
        }
        return frames / 60.0f;
    }
};

constexpr float s_frame = 1.0f / 60;

TEST_F(CannedActions, FinalStatesAndDurations) {
    // One row per action: start() launches it and may check the state right after the call,
    // seconds is the whole running time including any delay, and check() looks at the end state.
    // Callbacks count through the calls pointer.
    struct Case {
        const char* name;
        int tag;
        float seconds;
        std::function<void(KXLayer*, int* calls)> start;
        std::function<void(KXLayer*)> check;
    };
    const Vec2 saved(800, 400);
    const Vec2 target(600, 300);
    auto atSaved = [saved](KXLayer* n) {
        expectNear(n->getPosition(), saved);
        EXPECT_FLOAT_EQ(n->getScaleX(), 2);
        EXPECT_FLOAT_EQ(n->getScaleY(), 2);
    };
    // Delays and repeats show in the seconds: two bounces take 2 × 3.6 = 7.2, two swings of 0.8
    // take 1.6, and a slide in with a 0.2 s delay takes 0.2 + 0.5 = 0.7.
    const Case cases[] = {
        {"bounce once", TNActionHelper::TAG_BOUNCE, 3.6f,
         [](KXLayer* n, int*) { TNActionHelper::playBounceAction(n, 1, false); }, atSaved},
        {"bounce twice", TNActionHelper::TAG_BOUNCE, 7.2f,
         [](KXLayer* n, int*) { TNActionHelper::playBounceAction(n, 2, false); }, atSaved},
        {"whereabouts", TNActionHelper::TAG_WHEREABOUTS, 0.5f,
         [](KXLayer* n, int*) { TNActionHelper::playWhereaboutsAction(n); }, atSaved},
        {"jump deformation", TNActionHelper::TAG_JUMP_DEFORMATION, 3.9f,
         [](KXLayer* n, int*) { TNActionHelper::playJumpDeformationAction(n, 1, nullptr); }, atSaved},
        {"clock swing", TNActionHelper::TAG_CLOCK_SWING, 1.6f,
         [](KXLayer* n, int*) { TNActionHelper::playClockSwingAction(n, 0.8f, 2); },
         [](KXLayer* n) { EXPECT_NEAR(n->getRotation(), 10, 1e-3f); }},
        {"jump in situ", TNActionHelper::TAG_JUMP_IN_SITU, 1.0f,
         [](KXLayer* n, int*) { TNActionHelper::playJumpInSituAction(n, 30, 2); },
         [saved](KXLayer* n) { expectNear(n->getPosition(), saved); }},
        {"scale and rotate in", TNActionHelper::TAG_SCALE_ROTATE_IN, 1.1f,
         [](KXLayer* n, int* calls) {
             TNActionHelper::playScaleRotateInAction(n, 0.5f, engine::CallFunc::create([calls] { ++*calls; }));
         },
         [](KXLayer* n) {
             // Ends at scale 1, not at the saved 2, and the rotation isn't wrapped: 1080 degrees
             // are three full turns.
             EXPECT_FLOAT_EQ(n->getScaleX(), 1);
             EXPECT_NEAR(n->getRotation(), 1080, 1e-2f);
         }},
        {"fall from the sky", TNActionHelper::TAG_FALL_FROM_SKY, 0.7f,
         [target](KXLayer* n, int* calls) {
             TNActionHelper::playFallFromSkyAction(n, target, 0.3f, [calls] { ++*calls; });
             // Touches go off within the call, before any frame has run, and come back when the
             // action has finished.
             EXPECT_FALSE(n->isEnabled());
             EXPECT_GT(n->getPositionY(), VISIBLE_SIZE);
         },
         [target](KXLayer* n) {
             expectNear(n->getPosition(), target);
             EXPECT_TRUE(n->isEnabled());
         }},
        {"move in from the left", TNActionHelper::TAG_MOVE_IN_SCREEN, 0.7f,
         [target](KXLayer* n, int* calls) {
             TNActionHelper::playEaseMoveInScreenAction(n, DIRECTION_LEFT, target, 0.2f, [calls] { ++*calls; }, false);
             EXPECT_FALSE(n->isEnabled());
             EXPECT_LT(n->getPositionX(), VISIBLE_X);
         },
         [target](KXLayer* n) {
             expectNear(n->getPosition(), target);
             EXPECT_TRUE(n->isEnabled());
         }},
        {"move out to the right", TNActionHelper::TAG_MOVE_OUT_SCREEN, 0.6f,
         [saved](KXLayer* n, int* calls) {
             TNActionHelper::playEaseMoveOutScreenAction(n, DIRECTION_RIGHT, 0.1f, [calls] { ++*calls; }, false);
             // The layer keeps its place during the delay; nothing may jump when the call is made.
             expectNear(n->getPosition(), saved);
         },
         [](KXLayer* n) { EXPECT_FLOAT_EQ(n->getPositionX(), VISIBLE_X + VISIBLE_SIZE + 200 + 100); }},
        {"move and rotate in", TNActionHelper::TAG_MOVE_ROTATE_IN, 0.7f,
         [](KXLayer* n, int* calls) {
             // Starts away from the saved position to show that the move ends there, whatever the
             // place it began from. The rotation ends at 0, not at the saved 10.
             n->setPosition(100, 100);
             n->setRotation(50);
             TNActionHelper::moveRotateInAction(n, 0.5f, 0.2f, [calls] { ++*calls; });
         },
         [saved](KXLayer* n) {
             expectNear(n->getPosition(), saved);
             EXPECT_FLOAT_EQ(n->getRotation(), 0);
         }},
        {"restore over time", -2, 0.4f,
         [](KXLayer* n, int* calls) {
             // Changes each property that the check looks at, so a restore that forgets one of
             // them can't pass.
             n->setPosition(10, 10);
             n->setScale(0.5f);
             n->setRotation(90);
             n->setOpacity(40);
             n->setLocalZOrder(9);
             TNActionHelper::restoreNodeToSavedProperty(n, 0.4f, [calls] { ++*calls; });
         },
         [atSaved](KXLayer* n) {
             atSaved(n);
             EXPECT_NEAR(n->getRotation(), 10, 1e-3f);
             EXPECT_EQ(n->getOpacity(), 255);
             EXPECT_EQ(n->getLocalZOrder(), 3);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh layer, and it is removed at the end so that no leftover action or
        // state reaches the next case.
        KXLayer* layer = addLayer();
        int calls = 0;
        c.start(layer, &calls);
        // The first frame of an action counts no time.
        EXPECT_NEAR(secondsUntilDone(layer, c.tag), c.seconds + s_frame, 1.5f * s_frame);
        c.check(layer);
        // The expected callback count is derived from words in the case name, so renaming a case
        // or adding one with a callback has to keep to "move", "fall", "restore" or "scale and".
        const bool hasCallback = std::string(c.name).find("move") != std::string::npos ||
                                 std::string(c.name).find("fall") != std::string::npos ||
                                 std::string(c.name).find("restore") != std::string::npos ||
                                 std::string(c.name).find("scale and") != std::string::npos;
        EXPECT_EQ(calls, hasCallback ? 1 : 0);
        layer->removeFromParent();
    }
}

TEST_F(CannedActions, EndlessLoopsAndARestart) {
    KXLayer* layer = addLayer();
    TNActionHelper::playBreathAction(layer, true, 0.95f);
    // Spends the first frame, which counts no time, on a step of zero length; the seconds stepped
    // afterwards are then action time.
    step(1, 0);
    stepSeconds(1);
    // The axes take turns: X shrinks to 2 × 0.95 = 1.9 in the first second while Y stands at 2,
    // then they swap.
    EXPECT_NEAR(layer->getScaleX(), 1.9f, 1e-3f);
    EXPECT_NEAR(layer->getScaleY(), 2.0f, 1e-3f);
    stepSeconds(1);
    EXPECT_NEAR(layer->getScaleX(), 2.0f, 1e-3f);
    EXPECT_NEAR(layer->getScaleY(), 1.9f, 1e-3f);
    // Calling again restarts under the same tag.
    TNActionHelper::playBreathAction(layer, false, 0.5f);
    EXPECT_EQ(layer->getNumberOfRunningActionsByTag(TNActionHelper::TAG_BREATH), 1u);
    step(1, 0);
    stepSeconds(1);
    // Both axes shrink together when the flag is false. Y stood at 1.9 at the restart but still
    // ends at 2 × 0.5 = 1.0 and not at 0.95, so the factor applies to the layer's own scale of 2
    // and not to the scale of the moment.
    EXPECT_NEAR(layer->getScaleX(), 1.0f, 1e-3f);
    EXPECT_NEAR(layer->getScaleY(), 1.0f, 1e-3f);

    KXLayer* floating = addLayer();
    TNActionHelper::playSuspenAction(floating);
    step(1, 0);
    stepSeconds(1);
    // The float rises 15 points in one second and comes back in the next.
    expectNear(floating->getPosition(), {800, 415});
    stepSeconds(1);
    expectNear(floating->getPosition(), {800, 400});

    Node* blinking = addNode(0, 0, 10, 10);
    TNActionHelper::playBlinkForeverAction(blinking);
    step(1, 0);
    stepSeconds(4.5f);
    EXPECT_FALSE(blinking->isVisible());
    stepSeconds(1.4f);
    EXPECT_FALSE(blinking->isVisible());
    stepSeconds(10);
    EXPECT_NE(blinking->getActionByTag(TNActionHelper::TAG_BLINK_FOREVER), nullptr);
}

TEST_F(CannedActions, ThrowFollowsTheParabolaAndRemovesTheNode) {
    // The extra reference keeps the node alive after the action takes it out of the scene, so its
    // parent can still be read.
    engine::RefPtr<Node> node(addNode(100, 100, 10, 10));
    TNActionHelper::playThrowAction(node.get(), Vec2(300, 600), 1);
    step(1, 0);
    stepSeconds(1.1f);
    // Matches one second of flight from (100, 100) at the given velocity: x is 100 + 300 = 400,
    // and y is 100 + 600 less a fall of 245, which makes 455.
    expectNear(node->getPosition(), {400, 455}, 1e-2f);
    EXPECT_EQ(node->getParent(), m_scene);
    stepSeconds(0.5f);
    step(1);
    EXPECT_EQ(node->getParent(), nullptr);
}

TEST_F(CannedActions, ParabolaVelocityTable) {
    // For a pair the larger part decides the factor and must end between 500 and 1000: (2000, 500)
    // is halved to (1000, 250), (100, 200) grows by 2.5 to (250, 500), and (600, 300) is already
    // within the range. A part as small as 0.05 counts as zero, which leaves a single axis.
    struct Case {
        Vec2 given;
        Vec2 used;
    };
    // A single axis is clamped by magnitude and keeps its sign; pairs scale together.
    for (const Case& c : {Case{{0, 200}, {0, 500}}, Case{{0, -700}, {0, -700}}, Case{{0, 1200}, {0, 1000}},
                          Case{{0, -1200}, {0, -1000}}, Case{{0, -200}, {0, -500}}, Case{{0.05f, 750}, {0, 750}},
                          Case{{-700, 0}, {-700, 0}}, Case{{-200, 0.05f}, {-500, 0}}, Case{{1000, 0}, {1000, 0}},
                          Case{{2000, 500}, {1000, 250}}, Case{{-2000, 500}, {-1000, 250}}, Case{{100, 200}, {250, 500}},
                          Case{{600, 300}, {600, 300}}, Case{{-100, -200}, {-250, -500}}}) {
        SCOPED_TRACE(testing::Message() << c.given.x << ", " << c.given.y);
        ParabolaMove* move = ParabolaMove::create(1, c.given);
        ASSERT_NE(move, nullptr);
        expectNear(move->getVelocity(), c.used);
    }
    std::srand(7);
    // A zero velocity asks for a random one: each axis gets a magnitude from 300 up to but not
    // including 800, with either sign.
    for (int i = 0; i < 50; ++i) {
        const Vec2 v = ParabolaMove::create(1, Vec2(0, 0))->getVelocity();
        EXPECT_GE(std::fabs(v.x), 300);
        EXPECT_LT(std::fabs(v.x), 800);
        EXPECT_GE(std::fabs(v.y), 300);
        EXPECT_LT(std::fabs(v.y), 800);
    }
    // A negative duration gives no action at all, so callers have to expect null.
    EXPECT_EQ(ParabolaMove::create(-1, Vec2(300, 600)), nullptr);
}

TEST_F(CannedActions, MovingInAndOutStopEachOtherAndGiveTouchesBack) {
    // Out while still coming in: the slide in stops (its callback never runs) and touches come back.
    KXLayer* layer = addLayer();
    int inCalls = 0, outCalls = 0;
    TNActionHelper::playEaseMoveInScreenAction(layer, DIRECTION_LEFT, {600, 300}, 0, [&] { ++inCalls; }, false);
    // Ten frames in, the slide is still under way, which the interruption needs.
    step(10);
    TNActionHelper::playEaseMoveOutScreenAction(layer, DIRECTION_BOTTOM, 0, [&] { ++outCalls; }, false);
    // Touches return as soon as the slide out takes over, not when it ends.
    EXPECT_TRUE(layer->isEnabled());
    EXPECT_EQ(layer->getActionByTag(TNActionHelper::TAG_MOVE_IN_SCREEN), nullptr);
    stepSeconds(1);
    EXPECT_EQ(inCalls, 0);
    EXPECT_EQ(outCalls, 1);
    EXPECT_FLOAT_EQ(layer->getPositionY(), -200 - 100);

    // In while going out: the slide out stops and the node ends at the target.
    TNActionHelper::playEaseMoveOutScreenAction(layer, DIRECTION_RIGHT, 0, [&] { ++outCalls; }, false);
    // Five frames don't finish this second slide out, so its callback is dropped and outCalls
    // stays at 1 from the first one.
    step(5);
    TNActionHelper::playEaseMoveInScreenAction(layer, DIRECTION_TOP, {500, 500}, 0, [&] { ++inCalls; }, false);
    EXPECT_EQ(layer->getActionByTag(TNActionHelper::TAG_MOVE_OUT_SCREEN), nullptr);
    stepSeconds(1);
    expectNear(layer->getPosition(), {500, 500});
    EXPECT_EQ(inCalls, 1);
    EXPECT_EQ(outCalls, 1);

    // Any early stop gives the touches back: all actions, a tag, the saved-property restore.
    using Stop = std::function<void(KXLayer*)>;
    for (const Stop& stop : {Stop([](KXLayer* n) { n->stopAllActions(); }),
                             Stop([](KXLayer* n) { n->stopActionByTag(TNActionHelper::TAG_FALL_FROM_SKY); }),
                             Stop([](KXLayer* n) { TNActionHelper::restoreNodeToSavedProperty(n, 0, {}); })}) {
        KXLayer* falling = addLayer();
        TNActionHelper::playFallFromSkyAction(falling, {600, 300}, 0.5f, {});
        step(3);
        // Without a disabled layer at this point, the check after the stop would prove nothing.
        ASSERT_FALSE(falling->isEnabled());
        stop(falling);
        EXPECT_TRUE(falling->isEnabled());
        falling->removeFromParent();
    }
    // A node that leaves the scene with clean-up goes back to being touchable too.
    KXLayer* leaving = addLayer();
    TNActionHelper::playEaseMoveInScreenAction(leaving, DIRECTION_RIGHT, {600, 300}, 0.5f, {}, false);
    // Holds the layer past its removal so that it can still be asked; the release below pairs with
    // it.
    leaving->retain();
    leaving->removeFromParent();
    EXPECT_TRUE(leaving->isEnabled());
    leaving->release();
}

TEST_F(CannedActions, RestoringAtOnceAlsoSetsTheSavedZOrder) {
    KXLayer* layer = addLayer();
    layer->setLocalZOrder(12);
    layer->setScale(1);
    layer->setPosition(0, 0);
    // A five-second move is left running on purpose: the restore has to stop it, or the layer
    // would drift away from the saved position.
    layer->runAction(engine::MoveBy::create(5, Vec2(100, 0)));
    int calls = 0;
    TNActionHelper::restoreNodeToSavedProperty(layer, 0, [&] { ++calls; });
    // With a time of 0 the callback runs inside the call, before any frame is stepped.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(layer->getLocalZOrder(), 3);
    EXPECT_EQ(layer->getNumberOfRunningActions(), 0u);
    expectNear(layer->getPosition(), {800, 400});
    EXPECT_FLOAT_EQ(layer->getScaleY(), 2);
    // A node without KXBase stays as it is and hears nothing.
    Node* plain = addNode(5, 5, 1, 1);
    TNActionHelper::restoreNodeToSavedProperty(plain, 0, [&] { ++calls; });
    TNActionHelper::moveRotateInAction(plain, 1, 0, [&] { ++calls; });
    // Still 1 from the layer's restore: neither call on the plain node ran its callback.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0u);
}

TEST_F(CannedActions, CloudsDriftInsideTheWidenedScreenAndWaitWithoutRoom) {
    // Room on both sides ends at 147.5 and 1515.5 (300 beyond the visible square), less 400 each way.
    std::srand(3);
    Node* cloud = addNode(300, 600, 10, 10); // no room to the left: it goes right
    TNActionHelper::playCloudMoveAction(cloud);
    step(1, 0);
    stepSeconds(2);
    // Going left would reach 300 - 400 = -100, beyond 147.5, while going right reaches 700. Two
    // seconds bring 40 points, a drift of 20 a second at constant height.
    EXPECT_NEAR(cloud->getPositionX(), 340, 0.5f);
    EXPECT_FLOAT_EQ(cloud->getPositionY(), 600);

    // Exactly no room to the left: no move, and a second's wait before it looks again.
    Node* stuck = addNode(547.5f, 600, 10, 10);
    TNActionHelper::playCloudMoveAction(stuck);
    // Holding the first action keeps its address from being reused; otherwise a new action could
    // land on the same address and the comparison below would mistake it for the old one.
    engine::RefPtr<engine::Action> first(stuck->getActionByTag(TNActionHelper::TAG_CLOUD_MOVE));
    ASSERT_TRUE(first);
    step(1, 0);
    stepSeconds(0.9f);
    // The same action is still waiting at 0.9 s; at 1.1 s another one has taken its place under
    // the same tag.
    EXPECT_EQ(stuck->getActionByTag(TNActionHelper::TAG_CLOUD_MOVE), first.get());
    stepSeconds(0.2f);
    EXPECT_NE(stuck->getActionByTag(TNActionHelper::TAG_CLOUD_MOVE), first.get());
    EXPECT_NE(stuck->getActionByTag(TNActionHelper::TAG_CLOUD_MOVE), nullptr);
    EXPECT_FLOAT_EQ(stuck->getPositionX(), 547.5f);
}

class ScrollDemo : public CannedActions {
protected:
    // A vertical list of 100-point cells in a 400-point window.
    KXVScrollLayer* addList(int cells, float cellHeight) {
        KXScrollLayer::ItemList items;
        for (int i = 0; i < cells; ++i)
            items.pushBack(KXScrollItem::create(testing_support::TestKXNode::create({100, cellHeight}), 100, cellHeight));
        KXVScrollLayer* list = KXVScrollLayer::create();
        list->initWithItems(items, engine::Rect(0, 0, 100, 400), nullptr, false, 255, engine::Color3B::WHITE, false,
                            false, false, 0, 0);
        m_scene->addChild(list);
        return list;
    }
};

TEST_F(ScrollDemo, ShowsTheFarEndOncePerKeyAndTimesTheWayBack) {
    // The way back is the height of the cells less the 400-point window: 4 × 130 - 400 = 120, 16 ×
    // 100 - 400 = 1200 and 10 × 100 - 400 = 600. At 600 points a second that gives the times below
    // before clamping.
    struct Case {
        int cells;
        float cellHeight;
        float seconds;
    };
    // 120 points back takes 0.2 s, clamped to 0.3; 1200 takes 2.0, clamped to 1.5; 600 takes 1.
    for (const Case& c : {Case{4, 130, 0.3f}, Case{16, 100, 1.5f}, Case{10, 100, 1.0f}}) {
        SCOPED_TRACE(c.cells);
        KXVScrollLayer* list = addList(c.cells, c.cellHeight);
        const float start = list->getMinPosition();
        // The return value is the full length, the hold at the far end plus the way back, and the
        // frames counted below must agree with it.
        EXPECT_FLOAT_EQ(TNActionHelper::playScrollBarDemoAction(list, 0.5f, nullptr), 0.5f + c.seconds);
        EXPECT_TRUE(list->isScrollPaused());
        // The jump to the far end happens within the call, before any frame.
        EXPECT_NE(list->getPositionY(), start);
        EXPECT_NEAR(secondsUntilDone(list, TNActionHelper::TAG_SCROLL_DEMO), 0.5f + c.seconds + s_frame, 1.5f * s_frame);
        EXPECT_FLOAT_EQ(list->getPositionY(), start);
        list->removeFromParent();
    }
    KXVScrollLayer* list = addList(10, 100);
    const float first = TNActionHelper::playScrollBarDemoAction(list, 0.25f, "geometry_demo");
    EXPECT_FLOAT_EQ(first, 1.25f);
    step(5);
    // The key was used a moment ago, so the demo isn't shown again: the call returns just the 0.25
    // s, stops the demo still running and puts the list at its start. The lists above pass a null
    // key and each of them gets its demo.
    EXPECT_FLOAT_EQ(TNActionHelper::playScrollBarDemoAction(list, 0.25f, "geometry_demo"), 0.25f);
    EXPECT_FLOAT_EQ(list->getPositionY(), list->getMinPosition());
    EXPECT_EQ(list->getActionByTag(TNActionHelper::TAG_SCROLL_DEMO), nullptr);
}

} // namespace
} // namespace services_test
