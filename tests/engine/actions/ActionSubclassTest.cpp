/*
 * Derives four actions from the engine's interval, delay, move and instant classes and runs them
 * on a node, mostly inside sequences and repeats. The engine calls startWithTarget when an
 * action's turn comes, then update with a progress from 0 to 1, so the subclasses only fill in
 * those hooks and a create that hands the new object to autorelease. The tests count frames by
 * hand: the first frame after runAction passes no time, so n frames of length d cover (n - 1) * d
 * seconds.
 */
#include "ActionFixture.h"
#include "tests/support/LogCapture.h"

#include <cmath>

using namespace engine;
using actions_test::ActionFixture;

namespace {

// An interval action with its own start and update, no copy and no reverse (as a volume fade).
class LevelTo : public ActionInterval {
public:
    static LevelTo* create(float duration, float to, float* level) {
        auto* a = new LevelTo();
        a->initWithDuration(duration);
        a->m_to = to;
        a->m_level = level;
        a->autorelease();
        return a;
    }
    // The start level is read here and not in create, so a fade queued behind a delay begins from
    // whatever the level is at that moment.
    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        m_from = *m_level;
    }
    void update(float t) override {
        *m_level = m_from + (m_to - m_from) * t;
        updates.push_back(t);
    }
    // Records each progress value received, so a skipped or doubled update shows up in the
    // comparison.
    std::vector<float> updates;

private:
    float m_from = 0, m_to = 0;
    // Borrowed pointer: the float must outlive the action, which reads it at start and writes it
    // on each update.
    float* m_level = nullptr;
};

// A delay whose length is drawn at every start.
class DrawnDelay : public DelayTime {
public:
    static DrawnDelay* create(std::vector<float> lengths) {
        auto* a = new DrawnDelay();
        a->initWithDuration(0);
        a->m_lengths = std::move(lengths);
        a->autorelease();
        return a;
    }
    // The length is set before the base class starts, so the run uses the new value. Lengths are
    // taken in turn and wrap round: {0.5, 1.0} gives 0.5, 1.0, 0.5. The list must not be empty,
    // because its size is the divisor.
    void startWithTarget(Node* target) override {
        setDuration(m_lengths[m_next++ % m_lengths.size()]);
        DelayTime::startWithTarget(target);
    }

private:
    std::vector<float> m_lengths;
    std::size_t m_next = 0;
};

// A zero move that places the node on a parabola from its start and turns it on every update.
class Throw : public MoveBy {
public:
    static Throw* create(float duration, Vec2 velocity) {
        auto* a = new Throw();
        // A refused duration ends creation. The object has not been handed to autorelease yet, so
        // it is deleted directly.
        if (!a->initWithDuration(duration, Vec2::ZERO)) {
            delete a;
            return nullptr;
        }
        a->m_velocity = velocity;
        a->autorelease();
        return a;
    }
    // The position is computed afresh from the recorded start, so extra updates would not shift
    // it. The rotation is added to what is there, so it counts the updates.
    void update(float t) override {
        m_target->setPosition(m_startPosition.x + m_velocity.x * t,
                              m_startPosition.y + static_cast<float>(m_velocity.y * t - 245.0 * t * t));
        m_target->setRotation(m_target->getRotation() + 15.0f);
    }

private:
    Vec2 m_velocity;
};

// An instant action of the framework kind.
class SetTag : public ActionInstant {
public:
    static SetTag* create(int tag) {
        auto* a = new SetTag();
        a->m_tag = tag;
        a->autorelease();
        return a;
    }
    void update(float) override { m_target->setTag(m_tag); }

private:
    int m_tag = 0;
};

} // namespace

using ActionSubclasses = ActionFixture;

TEST_F(ActionSubclasses, CustomIntervalGetsEachProgressOnceAndHasNoCopy) {
    float level = 1.0f;
    auto* fade = LevelTo::create(1.0f, 0.0f, &level);
    // Keeps the action alive after its sequence has finished, because the test still reads its
    // list of updates. The release at the end balances it.
    fade->retain();
    EXPECT_EQ(fade->clone(), nullptr);
    EXPECT_EQ(fade->reverse(), nullptr);
    // One part without a copy leaves the whole sequence without one.
    EXPECT_EQ(Sequence::create(DelayTime::create(1), fade)->clone(), nullptr);
    m_node->runAction(Sequence::create(DelayTime::create(0.5f), fade, SetTag::create(42)));
    // Twelve frames pass 2.75 s, well beyond the 1.5 s sequence. The fade starts in frame 3 at 0.5
    // s with progress 0 and ends in frame 7 at 1.5 s with progress 1.
    frames(12, 0.25f);
    EXPECT_EQ(level, 0.0f);
    EXPECT_EQ(fade->updates, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(m_node->getTag(), 42);
    fade->release();
}

TEST_F(ActionSubclasses, DelayDrawnAtStartSetsItsOwnLength) {
    int calls = 0;
    m_node->runAction(RepeatForever::create(DrawnDelay::create({0.5f, 1.0f})));
    m_node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] { ++calls; }))));
    auto* delay = DrawnDelay::create({0.75f});
    Node* other = Node::create();
    m_scene->addChild(other);
    bool done = false;
    other->runAction(delay);
    other->runAction(Sequence::create(DelayTime::create(0.75f), CallFunc::create([&] { done = true; })));
    // The length is already drawn before any frame, so runAction itself starts the action although
    // it does not update it.
    EXPECT_EQ(delay->getDuration(), 0.75f);
    // Four frames pass 0.75 s, exactly the drawn length, so both actions on the other node are
    // finished.
    frames(4, 0.25f);
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(done);
    frames(4, 0.25f);
    EXPECT_EQ(m_node->getNumberOfRunningActions(), 2u);
    // Eight frames pass 1.75 s, and 1.75 / 0.25 gives 7 rounds.
    EXPECT_EQ(calls, 7);
}

TEST_F(ActionSubclasses, MoveSubclassUsesTheRecordedStartAndUpdatesOncePerFrame) {
    m_node->setPosition(100, 100);
    auto* toss = Throw::create(1.0f, Vec2(200, 500));
    ASSERT_NE(toss, nullptr);
    {
        testing_support::LogCapture log;
        EXPECT_EQ(Throw::create(-1.0f, Vec2()), nullptr);
        EXPECT_TRUE(log.contains("refused duration"));
    }
    m_node->runAction(Sequence::create(DelayTime::create(0.25f), toss, FadeOut::create(0.5f), RemoveSelf::create()));
    // RemoveSelf takes the node from its parent, so the test holds its own reference for the
    // checks that follow.
    m_node->retain();
    frames(3, 0.25f);
    // 0.5 s have passed, 0.25 s of them in the throw: x = 100 + 200 * 0.25 = 150 and y = 100 + 500
    // * 0.25 - 245 * 0.25 * 0.25.
    EXPECT_EQ(m_node->getPosition(), Vec2(150, 100 + 125 - 245.0f / 16));
    frames(3, 0.25f);
    EXPECT_EQ(m_node->getPosition(), Vec2(300, 100 + 500 - 245));
    // Updates at 0, 0.25, 0.5, 0.75 and 1: one per frame, the end included.
    EXPECT_EQ(m_node->getRotation(), 75.0f);
    frames(3, 0.25f);
    EXPECT_EQ(m_node->getParent(), nullptr);
    m_node->release();
}
