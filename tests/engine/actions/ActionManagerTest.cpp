/*
 * Checks how actions are scheduled and ended: their order on a node, waiting while the node is
 * outside the running scene, and stopping by pointer, by tag or from inside a callback. Nodes
 * leave the tree in two ways here: removal without clean-up pauses their actions for later,
 * removal with clean-up ends them. Frame counts allow for an action's first step, which counts no
 * time. Tests that take a node out of the tree hold a reference to it whenever they still need it.
 */
#include "ActionFixture.h"
#include "tests/support/LogCapture.h"

#include <algorithm>

using namespace engine;
using actions_test::ActionFixture;
using Notes = std::vector<std::string>;

using ActionManagement = ActionFixture;

TEST_F(ActionManagement, ActionsOfOneNodeRunInTheOrderTheyWereAddedAndMovesStack) {
    m_node->runAction(Sequence::create(DelayTime::create(0.1f), note("first")));
    m_node->runAction(Sequence::create(DelayTime::create(0.1f), note("second")));
    m_node->runAction(note("third"));
    m_node->runAction(MoveBy::create(1, Vec2(100, 0)));
    m_node->runAction(MoveBy::create(1, Vec2(0, 50)));
    m_node->runAction(MoveTo::create(1, Vec2(10, 0)));
    // This frame is longer than the 0.1 s delays, yet they do not end, because their first step
    // counts no time. Only the bare note fires.
    frames(1, 0.5f);
    EXPECT_EQ(m_log, (Notes{"third"}));
    // The first of these frames ends both delays, in the order they were added; the second
    // completes the moves. They add up: x is 100 + 10, y is 50.
    frames(2, 0.5f);
    EXPECT_EQ(m_log, (Notes{"third", "first", "second"}));
    // Every move adds its own part.
    EXPECT_EQ(m_node->getPosition(), Vec2(110, 50));
}

TEST_F(ActionManagement, ActionsOfANodeOutsideTheRunningSceneWaitForIt) {
    Node* node = Node::create();
    node->retain(); // outside any tree only this reference keeps it
    node->runAction(MoveBy::create(1, Vec2(100, 0)));
    // Two seconds pass, twice the length of the move, without any effect.
    frames(8, 0.25f);
    EXPECT_EQ(node->getPositionX(), 0.0f);
    EXPECT_TRUE(director()->getActionManager()->isTargetPaused(node));
    m_scene->addChild(node);
    // The first frame starts the move and two count: 0.5 s, half of 100.
    frames(3, 0.25f);
    EXPECT_EQ(node->getPositionX(), 50.0f);
    // Out again without clean-up: paused where it was, then on again.
    node->removeFromParentAndCleanup(false);
    frames(4, 0.25f);
    EXPECT_EQ(node->getPositionX(), 50.0f);
    m_node->addChild(node);
    node->release();
    // The move had already started before the pause, so both frames count and complete the second
    // half.
    frames(2, 0.25f);
    EXPECT_EQ(node->getPositionX(), 100.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    // A parent that is not running keeps the actions of its new children waiting too.
    Node* offstage = Node::create();
    // This parent never joins the scene, so the test's reference is the only one holding it and,
    // through it, the child.
    offstage->retain();
    Node* child = Node::create();
    offstage->addChild(child);
    child->runAction(MoveBy::create(0.5f, Vec2(10, 0)));
    frames(4, 0.25f);
    EXPECT_EQ(child->getPositionX(), 0.0f);
    offstage->release();
}

TEST_F(ActionManagement, ANodeMovedToAnotherParentInsideItsOwnCallbackGoesOn) {
    Node* from = Node::create();
    Node* to = Node::create();
    m_scene->addChild(from);
    m_scene->addChild(to);
    Node* node = Node::create();
    from->addChild(node);
    int moves = 0;
    node->runAction(Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), CallFuncN::create([&](Node* n) {
                                         ++moves;
                                         // Removal drops the old parent's reference; without this
                                         // one the node could be destroyed inside its own
                                         // callback.
                                         n->retain();
                                         // Passing false keeps the running sequence, whose second
                                         // move is still to come.
                                         n->removeFromParentAndCleanup(false);
                                         to->addChild(n);
                                         n->release();
                                     }),
                                     MoveBy::create(0.5f, Vec2(10, 0))));
    node->runAction(RotateBy::create(1, 90));
    // Nine counted frames make 1.125 s, a little more than the one second the actions need.
    frames(10, 0.125f);
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(node->getParent(), to);
    EXPECT_EQ(node->getPositionX(), 20.0f);
    EXPECT_EQ(node->getRotation(), 90.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagement, StoppingFromInsideAnActionIsSafe) {
    // The node stops everything, itself included, from a callback.
    m_node->runAction(Sequence::create(note("stop all"), CallFunc::create([this] { m_node->stopAllActions(); }),
                                       MoveBy::create(1, Vec2(100, 0))));
    m_node->runAction(MoveBy::create(1, Vec2(0, 100)));
    frames(1, 0.25f);
    // Either move would show in these frames if it had survived the stop.
    frames(5, 0.25f);
    EXPECT_EQ(m_node->getPosition(), Vec2(0, 0));
    EXPECT_EQ(m_node->getNumberOfRunningActions(), 0u);

    // A node removed with clean-up, and released, by its own action.
    Node* doomed = Node::create();
    m_scene->addChild(doomed);
    // The note after the removal is still logged: the sequence carries on through its instant
    // actions in the same step, although its node has just been cleaned up.
    doomed->runAction(Sequence::create(DelayTime::create(0.25f), RemoveSelf::create(), note("after removal")));
    doomed->runAction(RepeatForever::create(RotateBy::create(1, 10)));
    frames(3, 0.25f);
    // Only the fixture's own node is left.
    EXPECT_EQ(m_scene->getChildrenCount(), 1u);
    EXPECT_EQ(m_log, (Notes{"stop all", "after removal"}));

    // An action that stops itself by tag.
    auto* self = Repeat::create(Sequence::create(DelayTime::create(0.25f), note("tick"),
                                                 CallFunc::create([this] { m_node->stopActionByTag(7); })),
                                5);
    self->setTag(7);
    m_node->runAction(self);
    // Five counted frames of 0.25 s would be enough for all five rounds, so a single tick shows
    // that the stop took hold in the first.
    frames(6, 0.25f);
    EXPECT_EQ(std::count(m_log.begin(), m_log.end(), "tick"), 1);
}

TEST_F(ActionManagement, TagsFindCountAndStopActions) {
    auto tagged = [](Action* a, int tag) {
        a->setTag(tag);
        return a;
    };
    Action* a = m_node->runAction(tagged(DelayTime::create(1), 5));
    m_node->runAction(tagged(DelayTime::create(1), 5));
    m_node->runAction(tagged(DelayTime::create(1), 9));
    m_node->runAction(DelayTime::create(1));
    EXPECT_EQ(m_node->getActionByTag(5), a);
    EXPECT_EQ(m_node->getActionByTag(4), nullptr);
    EXPECT_EQ(m_node->getNumberOfRunningActions(), 4u);
    EXPECT_EQ(m_node->getNumberOfRunningActionsByTag(5), 2u);
    // Stops one action only, the one added first; the other with the same tag goes on.
    m_node->stopActionByTag(5);
    EXPECT_EQ(m_node->getNumberOfRunningActionsByTag(5), 1u);
    EXPECT_NE(m_node->getActionByTag(5), a);
    // Makes two with this tag again, so that the next call has more than one to stop.
    m_node->runAction(tagged(DelayTime::create(1), 5));
    m_node->stopAllActionsByTag(5);
    EXPECT_EQ(m_node->getNumberOfRunningActionsByTag(5), 0u);
    EXPECT_EQ(m_node->getNumberOfRunningActions(), 2u);
    frames(1, 0.5f);
    Action* nine = m_node->getActionByTag(9);
    m_node->stopAction(nine);
    EXPECT_EQ(m_node->getNumberOfRunningActions(), 1u);
    // The manager counts over all nodes; here only this one has any actions.
    EXPECT_EQ(director()->getActionManager()->getNumberOfRunningActions(), 1u);
    m_node->stopAllActions();
    EXPECT_EQ(director()->getActionManager()->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagement, ActionsRunOnANodeOnlyOnceAtATime) {
    auto* move = MoveBy::create(1, Vec2(10, 0));
    testing_support::LogCapture log;
    m_node->runAction(move);
    m_node->runAction(move);
    EXPECT_EQ(m_node->getNumberOfRunningActions(), 1u);
    EXPECT_TRUE(log.contains("already runs"));
    // One second counts, and the node moves 10, not 20: the refused second start added nothing.
    frames(5, 0.25f);
    EXPECT_EQ(m_node->getPositionX(), 10.0f);
}

namespace {

// A delay that notes when it is taken off early.
class NotingDelay : public DelayTime {
public:
    // The list is written to through a bare pointer, so it must outlive the action.
    static NotingDelay* create(float duration, Notes* notes, std::string name) {
        auto* a = new NotingDelay();
        a->initWithDuration(duration);
        a->m_notes = notes;
        a->m_name = std::move(name);
        a->autorelease();
        return a;
    }
    void onInterrupted() override { m_notes->push_back(m_name); }

private:
    Notes* m_notes = nullptr;
    std::string m_name;
};

} // namespace

TEST_F(ActionManagement, ActionsTakenOffEarlyAreToldUnlessTheirNodeGoes) {
    Notes notes;
    auto run = [&](Node* node, const char* name, int tag) {
        Action* a = node->runAction(NotingDelay::create(1.0f, &notes, name));
        a->setTag(tag);
    };
    run(m_node, "byTag", 1);
    run(m_node, "all", 2);
    run(m_node, "finished", 3);
    frames(1, 0.1f);
    m_node->stopActionByTag(1);
    EXPECT_EQ(notes, Notes({"byTag"}));

    // One that ends by itself is not interrupted.
    Node* other = Node::create();
    m_scene->addChild(other);
    other->runAction(NotingDelay::create(0.2f, &notes, "ended"));
    // After the uncounted step, two frames of 0.1 s complete the 0.2 s delay, and it leaves no
    // note.
    frames(3, 0.1f);
    // Only 0.3 s of the one-second delays has counted by now, so the one named "finished" is in
    // fact cut short and is noted too.
    m_node->stopAllActions();
    EXPECT_EQ(notes, Notes({"byTag", "all", "finished"}));

    // Clean-up tells; destruction does not.
    run(other, "cleanup", 4);
    other->removeFromParent();
    EXPECT_EQ(notes.back(), "cleanup");
    Node* dying = Node::create();
    // Keeps the node alive through its removal, so that the release below is what destroys it.
    dying->retain();
    m_scene->addChild(dying);
    run(dying, "destroyed", 5);
    // Removal without clean-up leaves the action in place, so that it is still running when the
    // node is destroyed.
    dying->removeFromParentAndCleanup(false);
    dying->release();
    frames(1, 0.1f);
    // The last note is unchanged, so the destroyed node's action added none.
    EXPECT_EQ(notes.back(), "cleanup");
}
