/*
 * Tests how the dispatcher delivers key and custom events, which run inside the dispatch call
 * itself. Listeners with a negative fixed priority come first, then those tied to nodes from front
 * to back, then the positive ones. Other tests change the lists from inside a callback, or read
 * reference counts to see who keeps a listener alive. Listeners from create() are autoreleased, so
 * a test must retain one that it wants to inspect after removal.
 */
#include "EventFixture.h"

using namespace engine;
using events_test::EventFixture;

namespace {
// The log is held by reference and must outlive the listener, while the name is copied. Key codes
// are logged as numbers, as in "back down 6".
EventListenerKeyboard* keys(std::vector<std::string>& log, const std::string& name) {
    auto* l = EventListenerKeyboard::create();
    l->onKeyPressed = [&log, name](EventKeyboard::KeyCode_e k, Event*) {
        log.push_back(name + " down " + std::to_string(static_cast<int>(k)));
    };
    l->onKeyReleased = [&log, name](EventKeyboard::KeyCode_e k, Event*) {
        log.push_back(name + " up " + std::to_string(static_cast<int>(k)));
    };
    return l;
}
} // namespace

using KeyEvents = EventFixture;
using CustomEvents = EventFixture;

TEST_F(KeyEvents, EveryListenerHearsEveryKeyFrontMostNodeFirst) {
    // The expected log lines below contain these numbers, so they are pinned first.
    EXPECT_EQ(static_cast<int>(EventKeyboard::KeyCode_e::KEY_BACK), 6);
    EXPECT_EQ(static_cast<int>(EventKeyboard::KeyCode_e::KEY_MENU), 18);
    Node* back = addNode(m_scene);
    Node* front = addNode(m_scene, 2);
    // A child at z 0 is drawn after its parent, so it is heard before "front". Being invisible
    // does not keep a node from hearing keys, unlike new touches.
    Node* hidden = addNode(front);
    hidden->setVisible(false);
    m_dispatcher->addEventListenerWithFixedPriority(keys(m_log, "fixed"), 1);
    m_dispatcher->addEventListenerWithSceneGraphPriority(keys(m_log, "back"), back);
    m_dispatcher->addEventListenerWithSceneGraphPriority(keys(m_log, "front"), front);
    m_dispatcher->addEventListenerWithSceneGraphPriority(keys(m_log, "hidden"), hidden);
    // The event can live on the stack because dispatchEvent() returns only after the listeners
    // have run.
    EventKeyboard press(EventKeyboard::KeyCode_e::KEY_BACK, true);
    m_dispatcher->dispatchEvent(&press);
    EventKeyboard release(EventKeyboard::KeyCode_e::KEY_MENU, false);
    m_dispatcher->dispatchEvent(&release);
    EXPECT_EQ(m_log, (Log{"hidden down 6", "front down 6", "back down 6", "fixed down 6", "hidden up 18",
                          "front up 18", "back up 18", "fixed up 18"}));
}

TEST_F(CustomEvents, DispatchIsImmediateWithThePayloadAndFollowsTheOrder) {
    Node* node = addNode(m_scene);
    int payload = 41;
    auto* listener = m_dispatcher->addCustomEventListener("star_change_notify", [&](EventCustom* e) {
        m_log.push_back("fixed " + e->getEventName());
        // The payload travels as a bare pointer, so this raises the test's own variable from 41 to
        // 42. The sender and the listener have to agree on its type.
        ++*static_cast<int*>(e->getUserData());
    });
    ASSERT_NE(listener, nullptr);
    auto* early = EventListenerCustom::create("star_change_notify", [&](EventCustom*) { m_log.push_back("early"); });
    m_dispatcher->addEventListenerWithFixedPriority(early, -3);
    m_dispatcher->addEventListenerWithSceneGraphPriority(
        EventListenerCustom::create("star_change_notify", [&](EventCustom*) { m_log.push_back("node"); }), node);
    m_dispatcher->addCustomEventListener("other", [&](EventCustom*) { m_log.push_back("other"); });
    m_dispatcher->dispatchCustomEvent("star_change_notify", &payload);
    EXPECT_EQ(payload, 42);
    // The listener from addCustomEventListener() was registered first and still comes last, so it
    // ranks behind the scene graph.
    EXPECT_EQ(m_log, (Log{"early", "node", "fixed star_change_notify"}));

    m_log.clear();
    m_dispatcher->removeEventListener(early);
    m_dispatcher->dispatchCustomEvent("star_change_notify", &payload);
    EXPECT_EQ(m_log, (Log{"node", "fixed star_change_notify"}));
    m_dispatcher->removeCustomEventListeners("star_change_notify");
    EXPECT_FALSE(m_dispatcher->hasEventListener("star_change_notify"));
    EXPECT_TRUE(m_dispatcher->hasEventListener("other"));
    EXPECT_STREQ(EVENT_COME_TO_FOREGROUND, "event_come_to_foreground");
}

TEST_F(CustomEvents, ListenersMayChangeTheListsWhileAnEventIsDispatched) {
    // Captured by reference and filled in further down; it must be set before the first dispatch,
    // which passes it to removeEventListener().
    EventListenerCustom* second = nullptr;
    bool once = false;
    m_dispatcher->addCustomEventListener("tick", [&](EventCustom*) {
        m_log.push_back("first");
        // Ends the recursion: the nested "tick" below calls this same callback again.
        if (once) return;
        once = true;
        m_dispatcher->removeEventListener(second);
        // Same name: waits for the next dispatch. Another name: heard at once.
        m_dispatcher->addCustomEventListener("tick", [&](EventCustom*) { m_log.push_back("added"); });
        m_dispatcher->addCustomEventListener("tock", [&](EventCustom*) { m_log.push_back("tock"); });
        m_dispatcher->dispatchCustomEvent("tock");
        // A nested dispatch of the same name sees the same list, without the removed one.
        m_dispatcher->dispatchCustomEvent("tick");
    });
    second = m_dispatcher->addCustomEventListener("tick", [&](EventCustom*) { m_log.push_back("second"); });
    m_dispatcher->dispatchCustomEvent("tick");
    // The outer call logs "first", "tock" is heard at once, and the nested "tick" logs "first" and
    // returns. The removed listener is skipped by both passes, and "added" is kept out even of the
    // nested one.
    EXPECT_EQ(m_log, (Log{"first", "tock", "first"}));
    m_log.clear();
    m_dispatcher->dispatchCustomEvent("tick");
    EXPECT_EQ(m_log, (Log{"first", "added"}));
}

TEST_F(CustomEvents, AListenerRemovedAndAddedAgainDuringADispatchIsHeldOnce) {
    auto* listener = EventListenerCustom::create("again", [&](EventCustom*) { m_log.push_back("again"); });
    // After the pool is drained this is the only reference, which makes the counts below exact.
    listener->retain();
    step(1); // drains the autorelease pool
    m_dispatcher->addEventListenerWithFixedPriority(listener, 1);
    bool once = false;
    m_dispatcher->addCustomEventListener("again", [&](EventCustom*) {
        if (once) return;
        once = true;
        // The same listener is removed and added again while its list is being walked, so it is
        // both leaving and waiting to join.
        m_dispatcher->removeEventListener(listener);
        m_dispatcher->addEventListenerWithFixedPriority(listener, 3);
    });
    m_dispatcher->dispatchCustomEvent("again");
    EXPECT_EQ(m_log, (Log{"again"}));
    // One reference is the test's and one the dispatcher's. A 3 would mean it was held twice, and
    // a 1 that the new registration was lost.
    EXPECT_EQ(listener->getReferenceCount(), 2u);
    m_log.clear();
    m_dispatcher->dispatchCustomEvent("again");
    EXPECT_EQ(m_log, (Log{"again"}));
    m_dispatcher->removeCustomEventListeners("again");
    EXPECT_EQ(listener->getReferenceCount(), 1u);
    listener->release();
}

TEST_F(CustomEvents, TheDispatcherHoldsItsListenersUntilRemovedAndNothingRunsWhileDisabled) {
    auto* listener = EventListenerCustom::create("hold", [&](EventCustom*) { m_log.push_back("held"); });
    listener->retain();
    m_dispatcher->addEventListenerWithFixedPriority(listener, 2);
    step(1); // drains the autorelease pool
    // The reference from create() went with the pool, leaving the test's and the dispatcher's.
    EXPECT_EQ(listener->getReferenceCount(), 2u);
    m_dispatcher->setEnabled(false);
    // An event sent while the dispatcher is disabled is dropped, not queued: after enabling, the
    // log shows "held" once.
    m_dispatcher->dispatchCustomEvent("hold");
    EXPECT_TRUE(m_log.empty());
    m_dispatcher->setEnabled(true);
    m_dispatcher->dispatchCustomEvent("hold");
    EXPECT_EQ(m_log, (Log{"held"}));
    m_dispatcher->removeEventListener(listener);
    // Removal gives the dispatcher's reference back at once; the test's own keeps the listener
    // valid for the next check.
    EXPECT_EQ(listener->getReferenceCount(), 1u);
    EXPECT_FALSE(listener->isRegistered());
    listener->release();
}
