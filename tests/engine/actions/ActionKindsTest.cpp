/*
 * Runs actions on nodes of a live scene and checks the node's state after a counted number of
 * frames. A table drives the timed kinds through one shared loop, while separate tests cover
 * instant actions, removal from the tree, and cloning and reversing. The timing rests on one rule:
 * an action's first step counts no time, so a one-second action needs one frame more than its
 * duration suggests. Frames of 0.125 s are exact in binary, which lets most results be compared
 * for equality.
 */
#include "ActionFixture.h"
#include "tests/support/LogCapture.h"

#include <functional>

using namespace engine;
using actions_test::ActionFixture;

namespace {

// A node that can be mirrored, standing for a sprite.
class FlippableNode : public Node, public Flippable {
public:
    // The new node is handed to the autorelease pool, so a caller that wants to keep it must add
    // it to a parent or retain it.
    static FlippableNode* create() {
        auto* n = new FlippableNode();
        n->init();
        n->autorelease();
        return n;
    }
    void setFlippedX(bool f) override { m_x = f; }
    void setFlippedY(bool f) override { m_y = f; }
    bool isFlippedX() const override { return m_x; }
    bool isFlippedY() const override { return m_y; }

private:
    bool m_x = false;
    bool m_y = false;
};

// One row of the table: prepare sets the node's starting state before the action is made and run,
// and the two checks look at it midway and after the end.
struct KindCase {
    const char* name;
    std::function<void(Node*)> prepare;
    std::function<Action*()> make;
    std::function<void(Node*)> atHalf; // after 0.5 s of a 1 s action
    std::function<void(Node*)> atEnd;
};

} // namespace

using ActionKinds = ActionFixture;

TEST_F(ActionKinds, EachKindAtHalfTimeAndAtTheEnd) {
    auto none = [](Node*) {};
    // Some expected values need working out. The curve's half-way point weighs its two control
    // points by 3/8 each and its end by 1/8: x is 37.5 + 12.5 = 50, y is 37.5 + 37.5 = 75. Half of
    // 255 is 127.5 and rounds to 128. A turn from 350 to 10 passes 360, and one from 730 to -30
    // starts from the equal angle 10, so its middle is -10. The tint adding 200 to 100 is at 200
    // midway and is held at 255 at the end.
    const KindCase cases[] = {
        {"MoveTo", none, [] { return MoveTo::create(1, Vec2(100, 50)); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(50, 25)); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(100, 50)); }},
        {"JumpBy", none, [] { return JumpBy::create(1, Vec2(100, 0), 50, 2); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(50, 0)); }, // between two hops
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(100, 0)); }},
        {"JumpTo", [](Node* n) { n->setPosition(10, 10); }, [] { return JumpTo::create(1, Vec2(110, 10), 40, 1); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(60, 50)); }, // top of the hop
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(110, 10)); }},
        {"BezierTo", none,
         [] { return BezierTo::create(1, BezierConfig{Vec2(100, 0), Vec2(0, 100), Vec2(100, 100)}); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(50, 75)); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(100, 0)); }},
        {"BezierBy", [](Node* n) { n->setPosition(10, 0); },
         [] { return BezierBy::create(1, BezierConfig{Vec2(100, 0), Vec2(0, 100), Vec2(100, 100)}); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(60, 75)); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(110, 0)); }},
        {"ScaleTo", none, [] { return ScaleTo::create(1, 2); }, [](Node* n) { EXPECT_EQ(n->getScale(), 1.5f); },
         [](Node* n) { EXPECT_EQ(n->getScaleY(), 2.0f); }},
        {"ScaleTo x y", none, [] { return ScaleTo::create(1, 3, 0); },
         [](Node* n) { EXPECT_EQ(n->getScaleX(), 2.0f); EXPECT_EQ(n->getScaleY(), 0.5f); },
         [](Node* n) { EXPECT_EQ(n->getScaleX(), 3.0f); EXPECT_EQ(n->getScaleY(), 0.0f); }},
        {"ScaleBy", [](Node* n) { n->setScale(2); }, [] { return ScaleBy::create(1, 2); },
         [](Node* n) { EXPECT_EQ(n->getScale(), 3.0f); }, [](Node* n) { EXPECT_EQ(n->getScaleY(), 4.0f); }},
        {"RotateTo", none, [] { return RotateTo::create(1, 90); }, [](Node* n) { EXPECT_EQ(n->getRotation(), 45.0f); },
         [](Node* n) { EXPECT_EQ(n->getRotationSkewY(), 90.0f); }},
        {"RotateTo the short way up", [](Node* n) { n->setRotation(350); }, [] { return RotateTo::create(1, 10); },
         [](Node* n) { EXPECT_EQ(n->getRotation(), 360.0f); }, [](Node* n) { EXPECT_EQ(n->getRotation(), 10.0f); }},
        {"RotateTo the short way down", [](Node* n) { n->setRotation(730); }, [] { return RotateTo::create(1, -30); },
         [](Node* n) { EXPECT_EQ(n->getRotation(), -10.0f); }, [](Node* n) { EXPECT_EQ(n->getRotation(), -30.0f); }},
        {"RotateBy", none, [] { return RotateBy::create(1, 720); }, [](Node* n) { EXPECT_EQ(n->getRotation(), 360.0f); },
         [](Node* n) { EXPECT_EQ(n->getRotation(), 720.0f); }},
        {"SkewTo", none, [] { return SkewTo::create(1, 20, -40); },
         [](Node* n) { EXPECT_EQ(n->getSkewX(), 10.0f); EXPECT_EQ(n->getSkewY(), -20.0f); },
         [](Node* n) { EXPECT_EQ(n->getSkewY(), -40.0f); }},
        {"SkewBy", [](Node* n) { n->setSkewX(10); }, [] { return SkewBy::create(1, 20, 0); },
         [](Node* n) { EXPECT_EQ(n->getSkewX(), 20.0f); }, [](Node* n) { EXPECT_EQ(n->getSkewX(), 30.0f); }},
        {"FadeTo", none, [] { return FadeTo::create(1, 55); }, [](Node* n) { EXPECT_EQ(n->getOpacity(), 155); },
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 55); }},
        {"FadeIn", [](Node* n) { n->setOpacity(0); }, [] { return FadeIn::create(1); },
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 128); }, [](Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
        {"FadeOut", none, [] { return FadeOut::create(1); }, [](Node* n) { EXPECT_EQ(n->getOpacity(), 128); },
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
        {"TintTo", none, [] { return TintTo::create(1, 55, 0, 255); },
         [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(155, 128, 255)); },
         [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(55, 0, 255)); }},
        {"TintBy", [](Node* n) { n->setColor(Color3B(100, 100, 100)); }, [] { return TintBy::create(1, -100, 50, 200); },
         [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(50, 125, 200)); },
         [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(0, 150, 255)); }},
        {"Blink", none, [] { return Blink::create(1, 2); }, [](Node* n) { EXPECT_FALSE(n->isVisible()); },
         [](Node* n) { EXPECT_TRUE(n->isVisible()); }},
        {"Blink keeps hidden", [](Node* n) { n->setVisible(false); }, [] { return Blink::create(1, 4); },
         [](Node* n) { EXPECT_FALSE(n->isVisible()); }, [](Node* n) { EXPECT_FALSE(n->isVisible()); }},
        {"DelayTime", none, [] { return DelayTime::create(1); }, [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2()); },
         [](Node* n) { EXPECT_EQ(n->getNumberOfRunningActions(), 0u); }},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a fresh node, so no state is carried over from the row before.
        Node* node = Node::create();
        m_scene->addChild(node);
        c.prepare(node);
        node->runAction(c.make());
        // Four of the five frames count: 4 x 0.125 = 0.5 s. The four frames after the check bring
        // it to exactly 1 s.
        frames(5, 0.125f); // the first step counts no time
        c.atHalf(node);
        frames(4, 0.125f);
        c.atEnd(node);
        // A finished action must also have left its node, not merely have reached its last value.
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        node->removeFromParent();
    }
}

TEST_F(ActionKinds, InstantActions) {
    FlippableNode* sprite = FlippableNode::create();
    m_scene->addChild(sprite);
    Node* caller = nullptr;
    // Instant actions take no time, so the whole sequence is done within the single frame below.
    // The callback writes to a local variable, which is still alive when that frame runs.
    sprite->runAction(Sequence::create(Place::create(Vec2(3, 4)), Hide::create(), FlipX::create(true),
                                       FlipY::create(true), CallFuncN::create([&](Node* n) { caller = n; })));
    // The flip must neither fail nor stop the sequence on a node that is not Flippable; the node
    // being hidden afterwards proves that the next action ran.
    m_node->runAction(Sequence::create(FlipX::create(true), ToggleVisibility::create())); // a plain node: no flip
    frames(1, 0.1f);
    EXPECT_EQ(sprite->getPosition(), Vec2(3, 4));
    EXPECT_FALSE(sprite->isVisible());
    EXPECT_TRUE(sprite->isFlippedX());
    EXPECT_TRUE(sprite->isFlippedY());
    EXPECT_EQ(caller, sprite);
    EXPECT_FALSE(m_node->isVisible());
    // The reverse of flipping to true is flipping to false, not a toggle.
    sprite->runAction(Sequence::create(Show::create(), FlipX::create(true)->reverse()));
    frames(1, 0.1f);
    EXPECT_TRUE(sprite->isVisible());
    EXPECT_FALSE(sprite->isFlippedX());
}

TEST_F(ActionKinds, RemoveSelfWithAndWithoutCleanup) {
    Node* kept = Node::create();
    Node* cleaned = Node::create();
    m_scene->addChild(kept);
    m_scene->addChild(cleaned);
    // Removal drops the scene's reference, so the test holds its own on both nodes to look at them
    // afterwards.
    kept->retain();
    cleaned->retain();
    // The two sequences differ only in the clean-up flag: without clean-up the rest of the actions
    // stay with the node, with it they are dropped.
    kept->runAction(Sequence::create(RemoveSelf::create(false), MoveBy::create(1, Vec2(10, 0))));
    cleaned->runAction(Sequence::create(RemoveSelf::create(true), MoveBy::create(1, Vec2(10, 0))));
    kept->runAction(MoveBy::create(1, Vec2(0, 10)));
    frames(1, 0.1f);
    EXPECT_EQ(kept->getParent(), nullptr);
    EXPECT_EQ(cleaned->getParent(), nullptr);
    EXPECT_EQ(cleaned->getNumberOfRunningActions(), 0u);
    // The interrupted sequence and the separate upward move are both still there.
    EXPECT_EQ(kept->getNumberOfRunningActions(), 2u);
    // Kept actions wait while the node is out of the scene, and go on when it is back; the second one
    // had not stepped yet when the first paused the node.
    m_scene->addChild(kept);
    // The sequence had begun its move before the pause, so ten frames of 0.1 s complete it at x =
    // 10. The upward move spends the first of them on its uncounted step and gets nine, which
    // makes y = 9; one more frame finishes it.
    frames(10, 0.1f);
    EXPECT_EQ(kept->getPosition(), Vec2(10, 9));
    frames(1, 0.1f);
    EXPECT_EQ(kept->getPosition(), Vec2(10, 10));
    kept->release();
    cleaned->release();
}

TEST_F(ActionKinds, ClonesAreIndependentAndReversesUndo) {
    auto* move = Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), MoveBy::create(0.5f, Vec2(0, 20)));
    // The copy and the reverse are taken before the original runs, so neither can depend on its
    // progress.
    auto* copy = move->clone();
    auto* back = move->reverse();
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(back, nullptr);
    back->retain(); // outlives the frames' autorelease
    EXPECT_EQ(copy->getDuration(), 1.0f);
    m_node->runAction(move);
    Node* other = Node::create();
    m_scene->addChild(other);
    other->runAction(copy);
    // One uncounted frame and eight of 0.125 s: the full second for both nodes.
    frames(9, 0.125f);
    EXPECT_EQ(m_node->getPosition(), Vec2(10, 20));
    EXPECT_EQ(other->getPosition(), Vec2(10, 20));
    m_node->runAction(back);
    // The running action no longer needs the test's own reference.
    back->release();
    // Half a second undoes only the last move: y goes from 20 back to 0 while x stays at 10.
    frames(5, 0.125f);
    EXPECT_EQ(m_node->getPosition(), Vec2(10, 0)); // the vertical move is undone first
    frames(4, 0.125f);
    EXPECT_EQ(m_node->getPosition(), Vec2(0, 0));
    // An action towards an absolute target does not know where it came from, so it has no reverse,
    // and a sequence holding one has none either.
    EXPECT_EQ(MoveTo::create(1, Vec2())->reverse(), nullptr);
    EXPECT_EQ(Sequence::create(MoveTo::create(1, Vec2()), DelayTime::create(1))->reverse(), nullptr);
    // Capturing starts after the failed reversals, so whatever they may log stays out of the count
    // below.
    testing_support::LogCapture log;
    // A null between actions makes the sequence fail, while a null at the end is accepted.
    EXPECT_EQ(Sequence::create(DelayTime::create(1), nullptr, DelayTime::create(1)), nullptr);
    EXPECT_NE(Sequence::create(DelayTime::create(1), nullptr), nullptr);
    EXPECT_EQ(MoveBy::create(-1, Vec2()), nullptr);
    // Two creations were refused, the sequence with the gap and the negative duration, and two
    // lines were logged.
    EXPECT_EQ(log.lines().size(), 2u);
}
