/*
 * Tests notifications sent by name to observers, which are called during the post in the order
 * they were added. An observer is identified by a target address and a name, and may be limited to
 * one object. The targets here are local integers used only for their addresses. The fixture
 * destroys the centre after each test, so these addresses do not stay registered.
 */
#include "EventFixture.h"

using namespace engine;
using events_test::EventFixture;

namespace {
// A reference-counted number, as posted objects are.
class Number : public Ref {
public:
    // The caller gets no reference of its own: the object lasts until the pool is drained, so a
    // test must not step in between.
    static Number* create(int value) {
        auto* n = new Number();
        n->value = value;
        n->autorelease();
        return n;
    }
    int value = 0;
};
} // namespace

using Notifications = EventFixture;

TEST_F(Notifications, ObserversHearTheirNameWithTheObjectAndTheFilter) {
    NotificationCenter* centre = NotificationCenter::getInstance();
    Number* five = Number::create(5);
    Number* six = Number::create(6);
    int a = 0, b = 0;
    auto hear = [this](const char* who) {
        return [this, who](Ref* o) {
            m_log.push_back(std::string(who) + " " + (o ? std::to_string(static_cast<Number*>(o)->value) : "-"));
        };
    };
    EXPECT_TRUE(centre->addObserver(&a, hear("any"), "showSingleNail"));
    // The same target and name are refused even with another callback, so "again" is never logged.
    EXPECT_FALSE(centre->addObserver(&a, hear("again"), "showSingleNail"));
    EXPECT_TRUE(centre->addObserver(&b, hear("five only"), "showSingleNail", five));
    EXPECT_TRUE(centre->addObserver(&b, hear("other name"), "hideScroll"));
    centre->postNotification("showSingleNail", six);
    centre->postNotification("showSingleNail", five);
    // A post without an object passes the filter too, so "five only" hears it with null; a post
    // with six does not reach it.
    centre->postNotification("showSingleNail");
    EXPECT_EQ(m_log, (Log{"any 6", "any 5", "five only 5", "any -", "five only -"}));

    m_log.clear();
    centre->removeObserver(&b, "showSingleNail");
    centre->postNotification("showSingleNail", five);
    EXPECT_EQ(m_log, (Log{"any 5"}));
    EXPECT_TRUE(centre->hasObserver(&b, "hideScroll"));
    // Returns how many were removed: b has only "hideScroll" left by now.
    EXPECT_EQ(centre->removeAllObservers(&b), 1);
    EXPECT_FALSE(centre->hasObserver(&b, "hideScroll"));
}

TEST_F(Notifications, ObserversMayRemoveThemselvesAndOthersDuringAPost) {
    NotificationCenter* centre = NotificationCenter::getInstance();
    int first = 0, second = 0, third = 0, late = 0;
    centre->addObserver(&first, [&](Ref*) {
        m_log.push_back("first");
        // The callback goes on using its captures after removing itself, so the centre must keep
        // it alive until it returns.
        centre->removeAllObservers(&first);
        centre->removeObserver(&second, "gameEndPhoto");
        centre->addObserver(&late, [&](Ref*) { m_log.push_back("late"); }, "gameEndPhoto");
    }, "gameEndPhoto");
    centre->addObserver(&second, [&](Ref*) { m_log.push_back("second"); }, "gameEndPhoto");
    centre->addObserver(&third, [&](Ref*) { m_log.push_back("third"); }, "gameEndPhoto");
    centre->postNotification("gameEndPhoto");
    // The second is skipped although its turn had not come yet, and the late one waits for the
    // next post.
    EXPECT_EQ(m_log, (Log{"first", "third"}));
    m_log.clear();
    centre->postNotification("gameEndPhoto");
    EXPECT_EQ(m_log, (Log{"third", "late"}));
}
