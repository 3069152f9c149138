/*
 * Small actions that change one thing at once, plus a delay of random length, are run inside
 * sequences on the virtual clock. The common pattern is a delay before the action, with one check
 * shortly before its turn and one shortly after, so that acting too early fails as well as not
 * acting. Some actions work on a node given at creation and others on the node that runs them,
 * which is why the test world keeps both kinds apart. The sound action has its own fixture and
 * scene.
 */
#include "tests/framework/actions/ActionFixture.h"

#include "MVFramework/base/actions/KXActionDelayTimeRandom.h"
#include "MVFramework/base/actions/KXActionHide.h"
#include "MVFramework/base/actions/KXActionSetEnabled.h"
#include "MVFramework/base/actions/KXActionSetUserTag.h"
#include "MVFramework/base/actions/KXActionSetZOrder.h"
#include "MVFramework/base/actions/KXActionShow.h"
#include "MVFramework/base/actions/KXActionStopEffect.h"
#include "engine/actions/composite/Sequence.h"
#include "engine/actions/interval/DelayTime.h"
#include "tests/framework/sound/SoundFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>

namespace actions_test {
namespace {

// A running KXBase node with a KXBase child, and a plain node beside it.
struct World {
    // The pointers are not owned here: the scene holds runner and other, and runner holds child.
    // They are valid until the test removes the nodes.
    TestKXNode* runner;
    TestKXNode* child;
    engine::Node* other;
};

class KXInstantActions : public ActionFixture {
protected:
    World makeWorld() {
        // The child is made off the scene and attached to the runner afterwards, so removing the
        // runner takes it along.
        World w{add(TestKXNode::create()), TestKXNode::create(), add(engine::Node::create())};
        w.runner->addChild(w.child);
        return w;
    }
};

TEST_F(KXInstantActions, EachActsOnceItsTurnComesInASequence) {
    // make is called once the world exists, so it can prepare the nodes and pass them to the
    // action. done must be false before the action's turn, so the first case hides both nodes
    // first; otherwise the show would prove nothing. Where it can, done also looks at a node that
    // must stay untouched.
    const struct {
        const char* name;
        std::function<engine::FiniteTimeAction*(World&)> make;
        std::function<bool(const World&)> done;
    } cases[] = {
        {"show the given node, not the runner",
         [](World& w) {
             w.other->setVisible(false);
             w.runner->setVisible(false);
             return KXActionShow::create(w.other);
         },
         [](const World& w) { return w.other->isVisible() && !w.runner->isVisible(); }},
        {"hide the given node, not the runner", [](World& w) { return KXActionHide::create(w.other); },
         [](const World& w) { return !w.other->isVisible() && w.runner->isVisible(); }},
        {"z-order of the runner", [](World&) { return KXActionSetZOrder::create(7); },
         [](const World& w) { return w.runner->getLocalZOrder() == 7 && w.other->getLocalZOrder() == 0; }},
        {"disable with the children", [](World&) { return KXActionSetEnabled::create(false, true); },
         [](const World& w) { return !w.runner->isEnabled() && !w.child->isEnabled(); }},
        {"disable the runner only", [](World&) { return KXActionSetEnabled::create(false, false); },
         [](const World& w) { return !w.runner->isEnabled() && w.child->isEnabled(); }},
        {"user tag", [](World&) { return KXActionSetUserTag::create(2.5f); },
         [](const World& w) { return w.runner->getUserTag() == 2.5f && w.child->getUserTag() == -1.0f; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World w = makeWorld();
        w.runner->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), c.make(w)));
        // The delay is 0.5 seconds; the checks fall at about 0.45 and 0.55, a few frames to either
        // side.
        stepSeconds(0.45f);
        EXPECT_FALSE(c.done(w));
        stepSeconds(0.1f);
        EXPECT_TRUE(c.done(w));
        w.runner->removeFromParent();
        w.other->removeFromParent();
    }
}

// Two ways to have nothing to act on: show and hide get a null node, while the enabled and user
// tag actions run on a node that is no KXBase. The sequence must still run to its end, which the
// zero count of running actions shows.
TEST_F(KXInstantActions, NoNodeOrNoKXBaseDoesNothing) {
    engine::Node* plain = add(engine::Node::create());
    plain->runAction(engine::Sequence::create(KXActionShow::create(nullptr), KXActionHide::create(nullptr),
                                              KXActionSetEnabled::create(false, true), KXActionSetUserTag::create(3)));
    step(2);
    EXPECT_TRUE(plain->isVisible());
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0u);
}

TEST_F(KXInstantActions, TheShownNodeIsKeptAliveUntilTheActionGoes) {
    bool destroyed = false;
    TestKXNode* shown = add(TestKXNode::create());
    // The node writes to this flag when it is destroyed, so the flag has to be declared before the
    // node and outlive it.
    shown->destroyed = &destroyed;
    shown->setVisible(false);
    engine::Node* runner = add(engine::Node::create());
    runner->runAction(engine::Sequence::create(engine::DelayTime::create(0.2f), KXActionShow::create(shown)));
    // The scene gives up its reference here, and the action's own keeps the node alive. The runner
    // is another node, so the removal does not stop the action.
    shown->removeFromParent();
    stepSeconds(0.15f);
    EXPECT_FALSE(destroyed);
    // Shown and let go when its turn comes.
    stepSeconds(0.1f);
    EXPECT_EQ(runner->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(destroyed);
}

TEST_F(KXInstantActions, RandomDelayIsDrawnAgainAtEveryStartInSteps) {
    // A fixed seed makes the std::rand sequence repeat from run to run.
    std::srand(7);
    // The lower bound is included and the upper one is not, except when both are equal and the
    // value is fixed. With the ends swapped, 2 and 1.5, the draw starts at the first value and
    // spans the size of the difference, so it falls between 2 and 2.5.
    const struct {
        float min, max, low, high;
    } ranges[] = {{1, 2, 1, 2}, {0.5f, 0.5f, 0.5f, 0.5f}, {2, 1.5f, 2, 2.5f}};
    engine::Node* node = add(engine::Node::create());
    for (const auto& r : ranges) {
        SCOPED_TRACE(r.min);
        KXActionDelayTimeRandom* delay = KXActionDelayTimeRandom::create(r.min, r.max);
        ASSERT_NE(delay, nullptr);
        std::set<float> seen;
        for (int start = 0; start < 20; ++start) {
            // The first value is the draw at creation.
            if (start > 0) delay->startWithTarget(node);
            const float d = delay->getDuration();
            EXPECT_GE(d, r.low);
            if (r.high > r.low) {
                EXPECT_LT(d, r.high);
            } else {
                EXPECT_EQ(d, r.low);
            }
            // Draws lie on steps of a ten-thousandth of a second: 1.2345 with a minimum of 1 gives
            // 2345. The tolerance absorbs the rounding of the float.
            const double steps = (static_cast<double>(d) - r.min) * 10000.0;
            EXPECT_NEAR(steps, std::round(steps), 0.02);
            seen.insert(d);
        }
        if (r.high > r.low) {
            // More than 10 different values in 20 starts leaves room for repeats, yet fails if the
            // first draw were kept.
            EXPECT_GT(seen.size(), 10u);
        }
    }
}

TEST_F(KXInstantActions, RandomDelayRunAloneWaitsItsDrawnTime) {
    std::srand(11);
    engine::Node* node = add(engine::Node::create());
    KXActionDelayTimeRandom* delay = KXActionDelayTimeRandom::create(0.5f, 1.0f);
    // A finished action is let go by the node that ran it. This reference keeps it for the next
    // run, and the release at the end balances it.
    delay->retain();
    for (int run = 0; run < 3; ++run) {
        node->runAction(delay);
        // Read after runAction, because starting the action replaces the earlier draw.
        const float drawn = delay->getDuration();
        int frames = 0;
        // The longest draw takes about 60 frames, so the limit of 200 just keeps a delay that does
        // not end from hanging the test.
        while (node->getNumberOfRunningActions() > 0 && frames < 200) {
            step();
            ++frames;
        }
        // The first frame after the start counts no time.
        EXPECT_NEAR((frames - 1) / 60.0f, drawn, 1.0f / 60.0f + 1e-4f);
        EXPECT_GE(drawn, 0.5f);
        EXPECT_LT(drawn, 1.0f);
    }
    delay->release();
}

class KXActionStopEffectTest : public sound_test::SoundFixture {};

TEST_F(KXActionStopEffectTest, StopsThePlayIdWhenItsTurnComes) {
    registerEffects();
    // This fixture is not the one with a ready scene, so the test starts one; actions need a
    // running node to advance.
    engine::Scene* scene = engine::Scene::create();
    director()->runWithScene(scene);
    step();
    // Both effects loop, so neither can end by itself. The second shows that the action stops the
    // given play id and not all effects.
    const int looped = KXUtils::playEffect("click", true);
    const int other = KXUtils::playEffect("button", true);
    // Checked before the cast below, since a negative id would turn into a large unsigned number.
    ASSERT_GT(looped, 0);
    engine::Node* node = engine::Node::create();
    scene->addChild(node);
    node->runAction(engine::Sequence::create(engine::DelayTime::create(0.3f),
                                             KXActionStopEffect::create(static_cast<unsigned>(looped))));
    stepSeconds(0.25f);
    EXPECT_TRUE(KXUtils::isEffectPlaying(looped));
    stepSeconds(0.1f);
    EXPECT_FALSE(KXUtils::isEffectPlayingOrPaused(looped));
    EXPECT_TRUE(KXUtils::isEffectPlaying(other));
}

} // namespace
} // namespace actions_test
