#include "tests/game/shell/ServicesScene.h"
#include "tests/game/shell/ShellFixture.h"

#include "engine/scene/Scene.h"
#include "tests/support/TestKXNode.h"

#include <cmath>
#include <vector>

namespace game_shell_test {
namespace {

constexpr float INTERVAL = 5.0f;
const engine::Vec2 BUTTON(800, 400);
const engine::Vec2 EMPTY(300, 600);

// A scene with one interactive node (a swallowing click target around BUTTON) and an idle callback
// that records when it runs, in seconds since the callback was set.
class PBaseIdleTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        m_scene = ServicesScene::create(GameNumber_Nail, GameNumber_Nail, nullptr);
        ASSERT_NE(m_scene, nullptr);
        auto* button = testing_support::TestKXNode::create(engine::Size(100, 100));
        button->setPosition(BUTTON - engine::Vec2(50, 50));
        button->setOnClick([](engine::Node*, KXTouchEvent*) {});
        m_scene->addChild(button);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(m_scene);
        director()->runWithScene(scene);
        step(1);
        m_scene->setNoOperationCallback(INTERVAL, [this] { m_runs.push_back(m_frame / 60.0); });
    }

    // Steps frame by frame until `seconds` after the callback was set.
    void until(double seconds) {
        while (m_frame < std::lround(seconds * 60.0)) {
            step(1);
            ++m_frame;
        }
    }

    // Runs of the callback, rounded to a tenth of a second.
    std::vector<double> runs() const {
        std::vector<double> rounded;
        for (double t : m_runs) rounded.push_back(std::round(t * 10.0) / 10.0);
        return rounded;
    }

    ServicesScene* m_scene = nullptr;
    long m_frame = 0;
    std::vector<double> m_runs;
};

TEST_F(PBaseIdleTest, WithoutTouchesTheCallbackRunsEveryInterval) {
    until(16);
    EXPECT_EQ(runs(), (std::vector<double>{5, 10, 15}));
}

TEST_F(PBaseIdleTest, ATouchAnInteractiveNodeTakesSuspendsTheTimerAndItsEndStartsTheCountAgain) {
    const struct {
        const char* what;
        double down;
        double up;
        std::vector<double> expected;
    } rows[] = {
        // Lifting after 3 s: the next run is 5 s after the lift, not at 5 s.
        {"a 3 s hold", 1, 4, {9, 14}},
        // Held past the interval: nothing runs while the finger stays.
        {"a 6 s hold", 1, 7, {12}},
        // Lifted before the first check: the end alone starts the count again.
        {"a tap", 3, 3, {8, 13}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        m_frame = 0;
        m_runs.clear();
        m_scene->setNoOperationCallback(INTERVAL, [this] { m_runs.push_back(m_frame / 60.0); });
        until(row.down);
        began(1, BUTTON.x, BUTTON.y);
        until(row.up);
        ended(1, BUTTON.x, BUTTON.y);
        until(14.5);
        EXPECT_EQ(runs(), row.expected);
    }
}

TEST_F(PBaseIdleTest, TouchesOnEmptySpaceNeitherDelayNorRestartTheTimer) {
    for (int second = 1; second <= 11; ++second) {
        until(second);
        began(1, EMPTY.x, EMPTY.y);
        until(second + 0.5);
        ended(1, EMPTY.x, EMPTY.y);
    }
    until(12);
    EXPECT_EQ(runs(), (std::vector<double>{5, 10}));
}

TEST_F(PBaseIdleTest, ANewCallbackReplacesTheOldOneAndAnEmptyOneStopsTheTimer) {
    until(3);
    std::vector<double> replaced;
    m_scene->setNoOperationCallback(2, [&] { replaced.push_back(std::round(m_frame / 6.0) / 10.0); });
    until(7.5);
    EXPECT_TRUE(m_runs.empty());
    EXPECT_EQ(replaced, (std::vector<double>{5, 7}));
    m_scene->setNoOperationCallback(2, nullptr);
    until(12);
    EXPECT_EQ(replaced.size(), 2u);
    // The watchers are made once.
    int watchers = 0;
    for (engine::Node* child : m_scene->getChildren())
        if (child->getLocalZOrder() == 11000) ++watchers;
    EXPECT_EQ(watchers, 1);
}

} // namespace
} // namespace game_shell_test
