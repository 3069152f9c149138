/*
 * Checks a heart counter whose balance lives in the save data and whose label catches up as hearts
 * fly in. The tests seed the saved balance, build the counter over it, start a change or a flight
 * and step the clock until a callback comes. The central rule is that addHeart moves the balance
 * at once, while the label climbs by one for each arrival. Tests therefore compare the saved
 * balance, the label text and the callback count separately. The order matters: the balance and
 * any replacement layout must be in place before the counter is created.
 */
#include "game/widgets/Heart.h"
#include "tests/game/widgets/CountersFixture.h"

#include "MVFramework/layer/KXLayer.h"
#include "MVFramework/sprite/KXSprite.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"

#include <climits>
#include <vector>

namespace widgets_counters_test {
namespace {

using engine::Vec2;

class HeartTest : public CountersFixture {
protected:
    // A counter built over the saved balance, on screen in the running scene.
    Heart* makeHeart(int saved) {
        // Saved before create, because the counter takes its first value from there. The false
        // keeps the change event from being sent.
        save()->setGameHeartCnt(saved, false);
        Heart* heart = Heart::create();
        if (!heart) return nullptr;
        heart->setPosition(700, 650);
        m_scene->addChild(heart);
        step();
        return heart;
    }
    // The hearts in flight.
    static std::vector<engine::Node*> flying(Heart* heart) {
        // Flying hearts are told from the counter's other children by their z order alone. They
        // come back in child order, which the timing test relies on as the order of departure.
        std::vector<engine::Node*> nodes;
        for (engine::Node* child : heart->getChildren())
            if (child->getLocalZOrder() == Heart::FLYING_Z_ORDER) nodes.push_back(child);
        return nodes;
    }
    // Steps until done() holds (at most 4 s); every text the label took on the way, the first included.
    std::vector<std::string> labelsUntil(Heart* heart, const std::function<bool()>& done) {
        // Starts with the current text, so an expected list begins with the value before the first
        // arrival.
        std::vector<std::string> seen{text(heart->getCountLabel())};
        secondsUntil(
            [&] {
                // The label is read before done() is asked, so a text that changes in the very
                // frame of the callback is still recorded. Running into the time limit is not
                // reported here; it shows as a list that is too short.
                const std::string now = text(heart->getCountLabel());
                if (now != seen.back()) seen.push_back(now);
                return done();
            },
            4.0);
        return seen;
    }
    // An empty node that serves as the starting place of a flight.
    engine::Node* addMarker(float x, float y) {
        engine::Node* node = engine::Node::create();
        node->setPosition(x, y);
        m_scene->addChild(node);
        return node;
    }
};

TEST_F(HeartTest, TheBalanceIsClampedAndSavedWithoutTheEvent) {
    // Limits are 0 and 9999 and apply twice. On creation -7 becomes 0 and 12000 becomes 9999; on a
    // change 3 - 5 ends at 0 and 9990 + 20 at 9999. Adding INT_MAX to 50 doesn't fit an int, so
    // the sum must be limited without overflowing.
    const struct {
        int saved, built, delta, result;
    } rows[] = {
        {3, 3, -5, 0},         {5, 5, 0, 5},          {120, 120, 0, 120},      {9990, 9990, 20, 9999},
        {-7, 0, 4, 4},         {12000, 9999, -1, 9998}, {50, 50, INT_MIN, 0}, {50, 50, INT_MAX, 9999},
    };
    int events = 0;
    auto* listener = director()->getEventDispatcher()->addCustomEventListener(
        GameSaveData::STAR_CHANGE_NOTIFY, [&](engine::EventCustom*) { ++events; });
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.saved << " + " << row.delta);
        Heart* heart = makeHeart(row.saved);
        ASSERT_NE(heart, nullptr);
        // Building the counter already corrects the balance, before any change is made.
        EXPECT_EQ(balance(), row.built);
        EXPECT_EQ(text(heart->getCountLabel()), Heart::formatCount(row.built));
        heart->addHeartCnt(row.delta, true);
        EXPECT_EQ(balance(), row.result);
        EXPECT_EQ(heart->getHeartCnt(), row.result);
        EXPECT_EQ(text(heart->getCountLabel()), Heart::formatCount(row.result));
        heart->removeFromParent();
    }
    EXPECT_EQ(events, 0);
    // The listener refers to a local of this test, so it must be gone before the test returns.
    director()->getEventDispatcher()->removeEventListener(listener);
    // Two digits at least, padded with a zero; longer numbers are left whole.
    EXPECT_EQ(Heart::formatCount(5), "05");
    EXPECT_EQ(Heart::formatCount(120), "120");

    // Without the label flag only the balance moves.
    Heart* heart = makeHeart(8);
    heart->addHeartCnt(3, false);
    EXPECT_EQ(balance(), 11);
    EXPECT_EQ(text(heart->getCountLabel()), "08");
}

TEST_F(HeartTest, TheLabelCountsUpFromTheBalanceBeforeEachFlight) {
    Heart* heart = makeHeart(12);
    ASSERT_NE(heart, nullptr);
    int calls = 0;
    heart->addHeart(Vec2(400, 200), Vec2(10, 0), 3, [&] { ++calls; });
    // All three hearts are credited before the first one has moved, so 12 becomes 15 while the
    // label still reads 12.
    EXPECT_EQ(balance(), 15);
    EXPECT_EQ(labelsUntil(heart, [&] { return calls > 0; }), (std::vector<std::string>{"12", "13", "14", "15"}));

    // A purchase between flights: the next flight counts from what is left.
    heart->addHeartCnt(-5, true);
    EXPECT_EQ(text(heart->getCountLabel()), "10");
    heart->addHeart(addMarker(300, 100), Vec2::ZERO, 2, [&] { ++calls; });
    EXPECT_EQ(balance(), 12);
    EXPECT_EQ(labelsUntil(heart, [&] { return calls > 1; }), (std::vector<std::string>{"10", "11", "12"}));

    // A balance saved elsewhere with the event is shown at once, and the next flight counts from it.
    save()->setGameHeartCnt(40, true);
    EXPECT_EQ(text(heart->getCountLabel()), "40");
    heart->addHeart(Vec2(400, 200), Vec2::ZERO, 1, [&] { ++calls; });
    EXPECT_EQ(labelsUntil(heart, [&] { return calls > 2; }), (std::vector<std::string>{"40", "41"}));
    EXPECT_EQ(balance(), 41);
    EXPECT_EQ(calls, 3);
}

TEST_F(HeartTest, CreditedHeartsFlyInWithoutBeingAddedAgain) {
    // Twenty in the balance, five of them held back for a later flight.
    Heart* heart = makeHeart(20);
    ASSERT_NE(heart, nullptr);
    // Lowers the label alone: 20 stays in the balance and 20 - 5 = 15 is shown, leaving room for
    // later flights to count up.
    heart->holdBackHearts(5);
    EXPECT_EQ(text(heart->getCountLabel()), "15");
    int calls = 0;
    // Two of them first: the label stays where it is held and counts up; nothing is added.
    heart->showCreditedHearts(addMarker(300, 100), Vec2::ZERO, 2, [&] { ++calls; });
    EXPECT_EQ(labelsUntil(heart, [&] { return calls > 0; }), (std::vector<std::string>{"15", "16", "17"}));
    // A null source is accepted, and the remaining three hearts bring the label from 17 to the
    // full 20.
    heart->showCreditedHearts(nullptr, Vec2::ZERO, 3, [&] { ++calls; });
    EXPECT_EQ(labelsUntil(heart, [&] { return calls > 1; }), (std::vector<std::string>{"17", "18", "19", "20"}));
    EXPECT_EQ(balance(), 20);
    EXPECT_EQ(heart->getHeartCnt(), 20);
    // Without a hold the label starts n below the balance.
    heart->showCreditedHearts(nullptr, Vec2::ZERO, 2, [&] { ++calls; });
    EXPECT_EQ(labelsUntil(heart, [&] { return calls > 2; }), (std::vector<std::string>{"18", "19", "20"}));
    EXPECT_EQ(balance(), 20);
}

TEST_F(HeartTest, HeartsLeaveApartAndTheCallbackFollowsTheLastOne) {
    // Flights from a node wait NODE_CALLBACK_DELAY longer than flights from a point, on top of the
    // fade-out.
    const struct {
        bool fromNode;
        double callbackAfterLastHeart;
    } rows[] = {{false, Heart::FADE_OUT_DURATION}, {true, Heart::FADE_OUT_DURATION + Heart::NODE_CALLBACK_DELAY}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.fromNode ? "from a node" : "from a point");
        Heart* heart = makeHeart(0);
        int calls = 0;
        double calledAt = -1;
        auto callback = [&] {
            ++calls;
            calledAt = seconds();
        };
        const double start = seconds();
        if (row.fromNode)
            heart->addHeart(addMarker(300, 100), Vec2::ZERO, 3, callback);
        else
            heart->addHeart(Vec2(300, 100), Vec2::ZERO, 3, callback);
        // Collected before any frame is stepped, while all three are still children. The pointers
        // hold no reference, so the loop below stops reading each heart once its times are known.
        std::vector<engine::Node*> hearts = flying(heart);
        ASSERT_EQ(hearts.size(), 3u);
        // Hearts wait invisible until their turn, and the first frame with some opacity is taken
        // as the departure.
        for (engine::Node* h : hearts) EXPECT_EQ(h->getOpacity(), 0);

        // The hearts pause at random on the way, so the last one to leave need not be the last to arrive;
        // the callback follows the last one to leave.
        std::vector<double> departures(3, -1);
        double lastArrival = -1, lastHeartArrival = -1;
        // Flying hearts are children of the counter, as the bar is, so their positions can be
        // compared without converting.
        const Vec2 target = heart->getStarBarLayer()->getPosition();
        std::string label = text(heart->getCountLabel());
        secondsUntil(
            [&] {
                for (std::size_t i = 0; i < 3; ++i)
                    if (departures[i] < 0 && hearts[i]->getOpacity() > 0) departures[i] = seconds() - start;
                // hearts[2] is the last to leave. Its own arrival is measured apart from the
                // label's last change, which can come from an earlier heart that paused longer.
                if (lastHeartArrival < 0 && hearts[2]->getPosition().distance(target) < 0.01f) lastHeartArrival = seconds();
                if (text(heart->getCountLabel()) != label) {
                    label = text(heart->getCountLabel());
                    lastArrival = seconds();
                }
                return calls > 0;
            },
            3.0);
        ASSERT_EQ(calls, 1);
        EXPECT_EQ(label, "03");
        EXPECT_LE(departures[0], 2 * FRAME + 1e-6);
        for (std::size_t i = 1; i < 3; ++i) EXPECT_NEAR(departures[i] - departures[i - 1], Heart::HEART_INTERVAL, FRAME + 1e-6);
        // Times are seen at frame ends only, so one frame of difference is allowed.
        EXPECT_NEAR(calledAt - lastHeartArrival, row.callbackAfterLastHeart, FRAME + 1e-6);
        EXPECT_LT(lastArrival, calledAt);
        // Each arrival sounds and sparkles.
        EXPECT_NE(soundRecord(Heart::ARRIVAL_SOUND), nullptr);
        stepSeconds(1);
        EXPECT_TRUE(flying(heart).empty());
        EXPECT_EQ(calls, 1);
        heart->removeFromParent();
    }
}

TEST_F(HeartTest, NoHeartsChangeNothing) {
    Heart* heart = makeHeart(6);
    engine::Node* marker = addMarker(300, 100);
    int calls = 0;
    auto callback = [&] { ++calls; };
    // Any heart created by mistake would show up as an extra child.
    const std::size_t children = heart->getChildrenCount();
    heart->addHeart(Vec2(300, 100), Vec2::ZERO, 0, callback);
    heart->addHeart(Vec2(300, 100), Vec2::ZERO, -2, callback);
    heart->addHeart(marker, Vec2::ZERO, 0, callback);
    heart->addHeart(std::vector<engine::Node*>{}, callback);
    heart->addHeart(std::vector<engine::Node*>{nullptr}, callback);
    EXPECT_EQ(heart->getChildrenCount(), children);
    // Long enough for a delayed callback to show itself.
    stepSeconds(2);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(balance(), 6);
    EXPECT_EQ(text(heart->getCountLabel()), "06");
}

TEST_F(HeartTest, ListedNodesFlyInThemselvesOneHeartEach) {
    Heart* heart = makeHeart(1);
    // The flight removes the nodes from the tree at its end; these references keep them readable
    // for the last checks.
    engine::RefPtr<engine::Node> a(addMarker(200, 100)), b(addMarker(900, 300));
    // Taken before the call, since the node changes its parent there and must not jump on the
    // screen.
    const Vec2 worldB = b->getParent()->convertToWorldSpace(b->getPosition());
    int calls = 0;
    // The null entry is skipped, so two nodes count as two hearts and 1 becomes 3.
    heart->addHeart({a.get(), nullptr, b.get()}, [&] { ++calls; });
    EXPECT_EQ(balance(), 3);
    EXPECT_EQ(a->getParent(), heart);
    EXPECT_EQ(b->getLocalZOrder(), Heart::FLYING_Z_ORDER);
    EXPECT_LT(heart->convertToWorldSpace(b->getPosition()).distance(worldB), 0.01f);
    EXPECT_EQ(labelsUntil(heart, [&] { return calls > 0; }), (std::vector<std::string>{"01", "02", "03"}));
    step();
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(b->getParent(), nullptr);
    EXPECT_EQ(calls, 1);
}

TEST_F(HeartTest, TheCounterFollowsTheEventOnlyWhileOnScreen) {
    // Holds the counter through its removal from the scene, so that the same object can be added
    // again.
    engine::RefPtr<Heart> heart(makeHeart(5));
    ASSERT_TRUE(heart);
    save()->setGameHeartCnt(23, true);
    EXPECT_EQ(text(heart->getCountLabel()), "23");
    // The event shows the saved balance as it is.
    save()->setGameHeartCnt(12345, true);
    EXPECT_EQ(text(heart->getCountLabel()), "12345");

    heart->removeFromParent();
    save()->setGameHeartCnt(99, true);
    // Off screen the counter misses the 99 and keeps its old text.
    EXPECT_EQ(text(heart->getCountLabel()), "12345");
    m_scene->addChild(heart);
    step();
    save()->setGameHeartCnt(7, true);
    EXPECT_EQ(text(heart->getCountLabel()), "07");
    heart->removeFromParent();
    heart->removeFromParent();
    // A counter that is gone no longer hears the event.
    heart = nullptr;
    save()->setGameHeartCnt(8, true);
    EXPECT_EQ(balance(), 8);
}

TEST_F(HeartTest, WithoutItsPanelTheCounterStillCounts) {
    // The test's resource folder is searched first, so this layout replaces the real one. It holds
    // a single unrelated sprite, and the counter finds neither its panel nor its label.
    writeLayout("sroll_double.json", spriteNode("other", "game/02_main/heart.png", 10, 10));
    Heart* heart = makeHeart(4);
    ASSERT_NE(heart, nullptr);
    EXPECT_EQ(heart->getCountLabel(), nullptr);
    EXPECT_EQ(heart->getStarBarLayer(), nullptr);
    int calls = 0;
    heart->addHeart(Vec2(300, 100), Vec2::ZERO, 2, [&] { ++calls; });
    EXPECT_EQ(balance(), 6);
    // secondsUntil gives -1 on running out of time, so any other value means the callback came.
    EXPECT_GE(secondsUntil([&] { return calls > 0; }, 3.0), 0);
    // The shown count is kept apart from the label and still reaches 4 + 2 = 6 without one.
    EXPECT_EQ(heart->getShownHeartCnt(), 6);
}

} // namespace
} // namespace widgets_counters_test
