/*
 * Tests the path of a touch from TouchInput through the dispatcher to the listeners. Its beginning
 * is offered to one-by-one listeners in order, and one that returns true claims the touch and
 * hears its later events. If the claimer also swallows, listeners after it do not get the touch.
 * All-at-once listeners come last and get what is left as one batch. Further tests change
 * priorities, lists, nodes or swallowing between events or inside callbacks.
 */
#include "EventFixture.h"
#include "tests/support/LogCapture.h"

using namespace engine;
using events_test::EventFixture;

using TouchDispatch = EventFixture;

TEST_F(TouchDispatch, FixedNegativeThenSceneGraphFrontToBackThenFixedPositive) {
    // scene ── layer ── a (z 0), b (z 1) ── c (z -1, drawn before b)
    //       ── top (z 0, arrived after layer)
    //       ── g (z -5, global z 10: drawn last of all)
    Node* layer = addNode(m_scene);
    Node* a = addNode(layer, 0);
    Node* b = addNode(layer, 1);
    Node* c = addNode(b, -1);
    Node* top = addNode(m_scene);
    Node* g = addNode(m_scene, -5);
    g->setGlobalZOrder(10);
    // Listeners are registered in another order than the one expected, so the result has to come
    // from sorting.
    m_dispatcher->addEventListenerWithFixedPriority(oneByOne("f7"), 7);
    m_dispatcher->addEventListenerWithFixedPriority(oneByOne("f1"), 1);
    m_dispatcher->addEventListenerWithSceneGraphPriority(oneByOne("L"), layer);
    m_dispatcher->addEventListenerWithSceneGraphPriority(oneByOne("A"), a);
    m_dispatcher->addEventListenerWithSceneGraphPriority(oneByOne("C"), c);
    m_dispatcher->addEventListenerWithSceneGraphPriority(oneByOne("B"), b);
    m_dispatcher->addEventListenerWithSceneGraphPriority(oneByOne("T"), top);
    m_dispatcher->addEventListenerWithSceneGraphPriority(oneByOne("G"), g);
    m_dispatcher->addEventListenerWithFixedPriority(oneByOne("f-1"), -1);
    m_dispatcher->addEventListenerWithFixedPriority(oneByOne("f-5"), -5);
    Log order = tap();
    // Ten listeners each claim the touch and log a beginning and an end. The first ten lines are
    // the beginnings, which show the order.
    ASSERT_EQ(order.size(), 20u);
    order.resize(10);
    EXPECT_EQ(order, (Log{"f-5 began 1", "f-1 began 1", "G began 1", "T began 1", "B began 1", "C began 1",
                          "A began 1", "L began 1", "f1 began 1", "f7 began 1"}));

    // Z-orders changed later are followed.
    a->setLocalZOrder(5);
    // Now a, at 5, is in front of b, at 1. Without its global order g falls back to its local -5,
    // behind the layer and everything in it.
    g->setGlobalZOrder(0);
    order = tap();
    order.resize(10);
    EXPECT_EQ(order, (Log{"f-5 began 1", "f-1 began 1", "T began 1", "A began 1", "B began 1", "C began 1",
                          "L began 1", "G began 1", "f1 began 1", "f7 began 1"}));
}

TEST_F(TouchDispatch, ASwallowedTouchStopsTheListenersAfterAndSwallowingChangesLive) {
    Node* back = addNode(m_scene);
    Node* front = addNode(m_scene, 1);
    auto* frontListener = oneByOne("front", true, true);
    m_dispatcher->addEventListenerWithSceneGraphPriority(frontListener, front);
    m_dispatcher->addEventListenerWithSceneGraphPriority(oneByOne("back"), back);
    m_dispatcher->addEventListenerWithFixedPriority(allAtOnce("all"), 3);
    // The swallowed touch leaves nothing for "all", and an empty batch makes no call.
    EXPECT_EQ(tap(), (Log{"front began 1", "front ended 1"}));

    frontListener->setSwallowTouches(false);
    EXPECT_EQ(tap(), (Log{"front began 1", "back began 1", "all began 1", "front ended 1", "back ended 1",
                          "all ended 1"}));

    // Switched during a touch: the claimed touch's later events are swallowed again.
    began(2);
    // Swallowing is read at each event, not fixed when the touch began: "back" claimed touch 2 as
    // well, yet it does not hear the move.
    frontListener->setSwallowTouches(true);
    m_log.clear();
    moved(2);
    EXPECT_EQ(m_log, (Log{"front moved 2"}));
}

TEST_F(TouchDispatch, OnlyClaimersHearTheRestOfATouchAndAllAtOnceGetsWhatIsLeft) {
    Node* node = addNode(m_scene);
    auto* picky = EventListenerTouchOneByOne::create();
    picky->setSwallowTouches(true);
    picky->onTouchBegan = [this](Touch* t, Event*) {
        m_log.push_back("picky began " + std::to_string(t->getId()));
        // Claims touch 1 alone, so touch 2 goes on to the listeners behind it.
        return t->getId() == 1;
    };
    picky->onTouchMoved = [this](Touch* t, Event*) { m_log.push_back("picky moved " + std::to_string(t->getId())); };
    m_dispatcher->addEventListenerWithSceneGraphPriority(picky, node);
    m_dispatcher->addEventListenerWithFixedPriority(oneByOne("refuser", false), 5);
    // All-at-once listeners come after every one-by-one listener, whatever their priority.
    m_dispatcher->addEventListenerWithFixedPriority(allAtOnce("all"), -10);

    input()->touchesBegan({{1, {0, 0}}, {2, {5, 5}}}, TouchInput::Space_e::DESIGN);
    // Each touch of the batch goes through the one-by-one listeners by itself. Touch 1 is
    // swallowed at once; touch 2 is refused twice and so is the only one left for "all".
    EXPECT_EQ(m_log, (Log{"picky began 1", "picky began 2", "refuser began 2", "all began 2"}));
    m_log.clear();
    input()->touchesMoved({{1, {1, 1}}, {2, {6, 6}}}, TouchInput::Space_e::DESIGN);
    EXPECT_EQ(m_log, (Log{"picky moved 1", "all moved 2"}));
    m_log.clear();
    input()->touchesEnded({{1, {1, 1}}}, TouchInput::Space_e::DESIGN);
    // With no ended callback set, the claimer logs nothing, but the touch is still swallowed and
    // does not fall through to "all".
    EXPECT_EQ(m_log, (Log{}));
}

TEST_F(TouchDispatch, PriorityChangesApplyFromTheNextDispatch) {
    auto* one = oneByOne("one");
    auto* two = oneByOne("two");
    m_dispatcher->addEventListenerWithFixedPriority(one, 1);
    m_dispatcher->addEventListenerWithFixedPriority(two, 2);
    one->onTouchBegan = [this, two](Touch*, Event*) {
        m_log.push_back("one began");
        // Moves the other listener ahead while the list is being walked. It must be neither
        // skipped nor called twice in this pass.
        m_dispatcher->setPriority(two, -1);
        return false;
    };
    EXPECT_EQ(tap(), (Log{"one began", "two began 1", "two ended 1"}));
    // The new order, -1 before 1, holds from this tap on. Listener "one" returns false and so has
    // no end to hear.
    EXPECT_EQ(tap(), (Log{"two began 1", "one began", "two ended 1"}));
    testing_support::LogCapture log;
    m_dispatcher->setPriority(one, 0);
    // Zero is refused as a fixed priority, and the old value stays.
    EXPECT_EQ(one->getFixedPriority(), 1);
    EXPECT_FALSE(m_dispatcher->addEventListenerWithFixedPriority(oneByOne("zero"), 0));
    EXPECT_FALSE(m_dispatcher->addEventListenerWithFixedPriority(one, 4));
    EXPECT_FALSE(m_dispatcher->addEventListenerWithFixedPriority(EventListenerTouchOneByOne::create(), 4));
    // One line for each refusal: the change to zero, the new listener with zero, the listener
    // already registered, and the one without a began callback.
    EXPECT_EQ(log.lines().size(), 4u);
}

TEST_F(TouchDispatch, ListenersAddedOrRemovedDuringADispatchTakeEffectSafely) {
    auto* first = oneByOne("first");
    auto* second = oneByOne("second");
    auto* third = oneByOne("third");
    m_dispatcher->addEventListenerWithFixedPriority(first, 1);
    m_dispatcher->addEventListenerWithFixedPriority(second, 2);
    m_dispatcher->addEventListenerWithFixedPriority(third, 3);
    EventListenerTouchOneByOne* added = oneByOne("added");
    // Nothing registers this listener until the first tap, so without a reference it could be gone
    // before the callback uses it.
    added->retain();
    first->onTouchBegan = [&](Touch*, Event*) {
        m_log.push_back("first began");
        m_dispatcher->removeEventListener(second);  // not called again
        m_dispatcher->removeEventListener(first);   // itself, while running
        m_dispatcher->addEventListenerWithFixedPriority(added, -1); // from the next touch
        return true;
    };
    // The first claims the touch but has removed itself, so it hears no end. The second is removed
    // before its turn, and the third is unaffected.
    EXPECT_EQ(tap(), (Log{"first began", "third began 1", "third ended 1"}));
    EXPECT_EQ(tap(), (Log{"added began 1", "third began 1", "added ended 1", "third ended 1"}));
    m_dispatcher->removeEventListener(added);
    added->release();

    // A node cleaned up takes its listeners with it, also from inside its own callback.
    Node* node = addNode(m_scene);
    auto* self = oneByOne("self");
    self->onTouchEnded = [&](Touch*, Event*) {
        m_log.push_back("self ended");
        // This drops the listener whose callback is running, so the dispatcher must keep it alive
        // until the call returns. The next listener still has to hear the end.
        node->removeFromParent();
    };
    m_dispatcher->addEventListenerWithSceneGraphPriority(self, node);
    EXPECT_EQ(tap(), (Log{"self began 1", "third began 1", "self ended", "third ended 1"}));
    EXPECT_EQ(tap(), (Log{"third began 1", "third ended 1"}));
    EXPECT_TRUE(m_dispatcher->hasEventListener(EventListenerTouchOneByOne::LISTENER_ID));
    m_dispatcher->removeEventListenersForType(EventListener::Type_e::TOUCH_ONE_BY_ONE);
    EXPECT_FALSE(m_dispatcher->hasEventListener(EventListenerTouchOneByOne::LISTENER_ID));
}

TEST_F(TouchDispatch, NodesThatAreNotRunningPausedOrHiddenAreSkipped) {
    Node* parent = addNode(m_scene);
    Node* node = addNode(parent);
    m_dispatcher->addEventListenerWithSceneGraphPriority(oneByOne("node"), node);
    EXPECT_EQ(tap(), (Log{"node began 1", "node ended 1"}));
    parent->setVisible(false);
    // Visibility counts along the whole chain of parents, so hiding the parent is enough.
    EXPECT_EQ(tap(), (Log{}));
    parent->setVisible(true);
    node->pause();
    EXPECT_EQ(tap(), (Log{}));
    node->resume();
    // The parent may hold the last reference, so the node needs one of its own while it is off
    // stage.
    node->retain();
    // Without cleanup the listener stays registered and is merely skipped. It is heard again once
    // the node is back, with no second registration.
    node->removeFromParentAndCleanup(false);
    EXPECT_EQ(tap(), (Log{}));
    parent->addChild(node);
    node->release();
    EXPECT_EQ(tap(), (Log{"node began 1", "node ended 1"}));

    // Hidden while it holds a touch: the listener still hears that touch end.
    began(3);
    node->setVisible(false);
    m_log.clear();
    moved(3);
    ended(3);
    // Visibility decides who may begin a touch. A listener that has claimed one must hear it
    // through, or it would wait for an end that never comes.
    EXPECT_EQ(m_log, (Log{"node moved 3", "node ended 3"}));

    // A listener added to a node off stage waits until the node runs.
    Node* later = Node::create();
    // No parent holds this node yet, so the test's reference keeps it alive until addChild() takes
    // over.
    later->retain();
    m_dispatcher->addEventListenerWithSceneGraphPriority(oneByOne("later"), later);
    node->setVisible(true);
    EXPECT_EQ(tap(), (Log{"node began 1", "node ended 1"}));
    m_scene->addChild(later, 5);
    later->release();
    // At z 5 the new node lies in front of the parent's branch at 0, so it is heard first.
    EXPECT_EQ(tap(), (Log{"later began 1", "node began 1", "later ended 1", "node ended 1"}));

    // A disabled listener or dispatcher hears nothing.
    m_dispatcher->setEnabled(false);
    EXPECT_EQ(tap(), (Log{}));
    m_dispatcher->setEnabled(true);
}

TEST_F(TouchDispatch, StoppingTheEventEndsItsDispatch) {
    auto* stopper = oneByOne("stopper", false);
    stopper->onTouchBegan = [this](Touch*, Event* e) {
        m_log.push_back("stopper");
        // Ends the event for everyone behind, all-at-once listeners included, even though the
        // touch was neither claimed nor swallowed.
        e->stopPropagation();
        return false;
    };
    m_dispatcher->addEventListenerWithFixedPriority(stopper, 1);
    m_dispatcher->addEventListenerWithFixedPriority(oneByOne("later"), 2);
    m_dispatcher->addEventListenerWithFixedPriority(allAtOnce("all"), 3);
    began(1);
    EXPECT_EQ(m_log, (Log{"stopper"}));
}
