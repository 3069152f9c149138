/*
 * Checks the easing wrappers, which take an interval action and feed it a bent progress. Each
 * wrapper is driven frame by frame and compared with the plain curve function of the tween
 * library, so the curves' own values are left to that library's tests. The second test covers what
 * wrappers do as objects: which type reverse gives, how parameters survive clone and reverse, and
 * which arguments create refuses.
 */
#include "ActionFixture.h"

using namespace engine;
using actions_test::ActionFixture;
namespace tf = engine::tweenfunc;

using EaseActions = ActionFixture;

TEST_F(EaseActions, WrappersBendTheProgressOfTheirAction) {
    struct Case {
        const char* name;
        // The lambdas spell out their return type because every create returns its own class,
        // while the table needs one function pointer type.
        ActionInterval* (*make)(ActionInterval*);
        // Curves with a further parameter are wrapped in a lambda, since a function pointer does
        // not carry default arguments.
        float (*curve)(float);
    };
    const Case cases[] = {
        {"sine in", [](ActionInterval* a) -> ActionInterval* { return EaseSineIn::create(a); }, tf::sineEaseIn},
        {"sine out", [](ActionInterval* a) -> ActionInterval* { return EaseSineOut::create(a); }, tf::sineEaseOut},
        {"sine in-out", [](ActionInterval* a) -> ActionInterval* { return EaseSineInOut::create(a); }, tf::sineEaseInOut},
        {"quad out", [](ActionInterval* a) -> ActionInterval* { return EaseQuadraticActionOut::create(a); }, tf::quadEaseOut},
        {"expo in", [](ActionInterval* a) -> ActionInterval* { return EaseExponentialIn::create(a); }, tf::expoEaseIn},
        {"back in", [](ActionInterval* a) -> ActionInterval* { return EaseBackIn::create(a); }, tf::backEaseIn},
        {"back out", [](ActionInterval* a) -> ActionInterval* { return EaseBackOut::create(a); }, tf::backEaseOut},
        {"back in-out", [](ActionInterval* a) -> ActionInterval* { return EaseBackInOut::create(a); }, tf::backEaseInOut},
        {"bounce out", [](ActionInterval* a) -> ActionInterval* { return EaseBounceOut::create(a); }, tf::bounceEaseOut},
        {"elastic in", [](ActionInterval* a) -> ActionInterval* { return EaseElasticIn::create(a); },
         [](float t) { return tf::elasticEaseIn(t); }},
        {"rate in 1", [](ActionInterval* a) -> ActionInterval* { return EaseIn::create(a, 1); }, tf::linear},
        {"rate out 1", [](ActionInterval* a) -> ActionInterval* { return EaseOut::create(a, 1); }, tf::linear},
        {"rate in-out 2", [](ActionInterval* a) -> ActionInterval* { return EaseInOut::create(a, 2); },
         [](float t) { return tf::easeInOut(t, 2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new node for each case starts at x = 0, so the position reads directly as 100 times
        // the bent progress.
        Node* node = Node::create();
        m_scene->addChild(node);
        node->runAction(c.make(MoveBy::create(1, Vec2(100, 0))));
        // Passes no time, so the three frames of the loop stand at 0.25, 0.5 and 0.75.
        frames(1, 0.25f);
        for (float t : {0.25f, 0.5f, 0.75f}) {
            frames(1, 0.25f);
            EXPECT_NEAR(node->getPositionX(), 100 * c.curve(t), 1e-3f) << t;
        }
        frames(1, 0.25f);
        // The end is compared exactly, unlike the points on the way: the node must land on its
        // target whatever rounding the curve has at 1.
        EXPECT_EQ(node->getPositionX(), 100.0f);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        node->removeFromParent();
    }
}

TEST_F(EaseActions, ReverseMirrorsTheCurveAndParametersCarryOver) {
    // A reversed action runs its path backwards, and an ease-in seen backwards is an ease-out, so
    // reverse changes the wrapper's class as well as the inner move.
    ActionInterval* reversed = EaseSineIn::create(MoveBy::create(1, Vec2(10, 0)))->reverse();
    EXPECT_NE(dynamic_cast<EaseSineOut*>(reversed), nullptr);
    EXPECT_NE(dynamic_cast<EaseBounceIn*>(EaseBounceOut::create(DelayTime::create(1))->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<EaseOut*>(EaseIn::create(DelayTime::create(1), 2)->reverse()), nullptr);
    auto* elastic = EaseElasticOut::create(DelayTime::create(1), 0.45f);
    EXPECT_EQ(EaseElasticIn::create(DelayTime::create(1))->getPeriod(), 0.3f);
    // A period other than the default of 0.3 is used, so a clone or reverse that fell back to the
    // default would be noticed.
    EXPECT_EQ(elastic->clone()->getPeriod(), 0.45f);
    auto* back = dynamic_cast<EaseElasticIn*>(elastic->reverse());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getPeriod(), 0.45f);
    // A rate of zero and a missing inner action both make create return null.
    EXPECT_EQ(EaseIn::create(DelayTime::create(1), 0), nullptr);
    EXPECT_EQ(EaseSineIn::create(nullptr), nullptr);

    // An overshooting curve takes a sequence past its seam and back without repeating its instants.
    int calls = 0;
    // The back curve t * t * (2.70158 * t - 1.70158) is negative for t below about 0.63; at 0.5 it
    // gives about -0.088. The sequence is thus driven before its start and then forward over the
    // callback again, which must still count once.
    m_node->runAction(EaseBackIn::create(
        Sequence::create(CallFunc::create([&] { ++calls; }), MoveBy::create(1, Vec2(100, 0)))));
    // One frame without time and eight of 0.125 s make up the full second.
    frames(9, 0.125f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(m_node->getPositionX(), 100.0f);
}
