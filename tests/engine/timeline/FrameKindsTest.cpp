/*
 * Checks what keys of different frame kinds do to a node, both on a key and between two keys.
 * Continuous kinds go through a shared table: an entry builds two keys, twoKeys puts them at
 * frames 0 and 10 of a 20-frame action, and sample plays that action and reads the node back at
 * four frames. Visibility and z order have their own test, since they must jump at a key and not
 * blend.
 */
#include "TimelineFixture.h"

#include "engine/timeline/AlphaFrame.h"
#include "engine/timeline/AnchorPointFrame.h"
#include "engine/timeline/ColorFrame.h"
#include "engine/timeline/PositionFrame.h"
#include "engine/timeline/RotationSkewFrame.h"
#include "engine/timeline/ScaleFrame.h"
#include "engine/timeline/VisibleFrame.h"
#include "engine/timeline/ZOrderFrame.h"

#include <functional>
#include <vector>

using namespace engine;
using timeline_test::TimelineFixture;
using tweenfunc::TweenType_e;

namespace {

// A continuous property: a frame holding value v, and the node's value read back.
struct Kind {
    const char* name;
    // Builds a new key for v but leaves its frame index to twoKeys. Where a property has two
    // components they get different values, so a kind that swapped them would fail.
    std::function<Frame*(float)> make;
    // Undoes the mapping used in make, so the result compares directly with v: scale y is stored
    // as -v and read back negated, giving 1 to 3 for scales of -1 to -3.
    std::function<float(const Node*)> read;
    float from, to;
};

// Built once and shared by reference. Order matters: TheEarlierKeysCurveShapesTheSpan takes entry
// 0 and counts on it being position x from 10 to 30.
const std::vector<Kind>& kinds() {
    static const std::vector<Kind> all = {
        {"position x",
         [](float v) { auto* f = PositionFrame::create(); f->setPosition(Vec2(v, 2 * v)); return f; },
         [](const Node* n) { return n->getPositionX(); }, 10, 30},
        {"position y",
         [](float v) { auto* f = PositionFrame::create(); f->setPosition(Vec2(v, 2 * v)); return f; },
         [](const Node* n) { return n->getPositionY() / 2; }, 10, 30},
        {"scale x",
         [](float v) { auto* f = ScaleFrame::create(); f->setScaleX(v); f->setScaleY(-v); return f; },
         [](const Node* n) { return n->getScaleX(); }, 1, 3},
        {"scale y",
         [](float v) { auto* f = ScaleFrame::create(); f->setScaleX(v); f->setScaleY(-v); return f; },
         [](const Node* n) { return -n->getScaleY(); }, 1, 3},
        {"rotation skew x",
         [](float v) { auto* f = RotationSkewFrame::create(); f->setRotationSkewX(v); f->setRotationSkewY(v + 5); return f; },
         [](const Node* n) { return n->getRotationSkewX(); }, 0, 90},
        {"rotation skew y",
         [](float v) { auto* f = RotationSkewFrame::create(); f->setRotationSkewX(v); f->setRotationSkewY(v + 5); return f; },
         [](const Node* n) { return n->getRotationSkewY() - 5; }, 0, 90},
        {"anchor point",
         [](float v) { auto* f = AnchorPointFrame::create(); f->setAnchorPoint(Vec2(v, 1 - v)); return f; },
         [](const Node* n) { return n->getAnchorPoint().x; }, 0, 1},
        {"anchor point y",
         [](float v) { auto* f = AnchorPointFrame::create(); f->setAnchorPoint(Vec2(v, 1 - v)); return f; },
         [](const Node* n) { return 1 - n->getAnchorPoint().y; }, 0, 1},
        {"colour",
         [](float v) { auto* f = ColorFrame::create(); f->setColor(Color3B(uint8_t(v), uint8_t(255 - v), 7)); return f; },
         [](const Node* n) { return float(n->getColor().r); }, 40, 200},
        {"colour green",
         [](float v) { auto* f = ColorFrame::create(); f->setColor(Color3B(uint8_t(v), uint8_t(255 - v), 7)); return f; },
         [](const Node* n) { return 255.0f - n->getColor().g; }, 40, 200},
        {"alpha",
         [](float v) { auto* f = AlphaFrame::create(); f->setAlpha(int(v)); return f; },
         [](const Node* n) { return float(n->getOpacity()); }, 255, 55},
    };
    return all;
}

// Two keys of a kind at frames 0 and 10 on the first node, the first with the given curve.
ActionTimeline* twoKeys(const Kind& kind, bool tween, TweenType_e type, std::vector<float> points = {}) {
    Frame* a = kind.make(kind.from);
    a->setFrameIndex(0);
    a->setTween(tween);
    a->setTweenType(type);
    a->setEasingParams(points);
    Frame* b = kind.make(kind.to);
    b->setFrameIndex(10);
    b->setTweenType(TweenType_e::BOUNCE_EASE_OUT); // the later key's curve plays no part
    // The action is 10 frames longer than the last key, so a sample at frame 15 shows whether the
    // value holds after it.
    return timeline_test::makeAction(20, {timeline_test::makeTimeline(1, {a, b})});
}

} // namespace

class FrameKindsTest : public TimelineFixture {
protected:
    // The kind's value on the first node at frames 0, 5, 10 and 15 of a play from 0.
    std::vector<float> sample(const Kind& kind, ActionTimeline* a) {
        run(a);
        std::vector<float> seen;
        step(1); // the first frame counts no time
        for (int i = 0; i < 4; ++i) {
            // Reading before stepping gives frames 0, 5, 10 and 15. The last step takes the play
            // to frame 20, its end, so the action is finished before a caller runs the next one on
            // the same root.
            seen.push_back(kind.read(m_first));
            step(5);
        }
        return seen;
    }
};

TEST_F(FrameKindsTest, EachKindAppliesItsKeysAndTweensBetweenThem) {
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        std::vector<float> seen = sample(kind, twoKeys(kind, true, TweenType_e::LINEAR));
        // Half-way value under a linear curve: 120 for red from 40 to 200, 155 for alpha from 255
        // down to 55.
        const float mid = (kind.from + kind.to) / 2;
        EXPECT_NEAR(seen[0], kind.from, 1e-3);
        EXPECT_NEAR(seen[1], mid, 0.51); // channels round to whole numbers
        EXPECT_NEAR(seen[2], kind.to, 1e-3);
        EXPECT_NEAR(seen[3], kind.to, 1e-3);
        EXPECT_EQ(m_second->getPosition(), Vec2::ZERO); // the other tag is untouched
        m_first->stopAllActions();
    }
}

TEST_F(FrameKindsTest, TheEarlierKeysCurveShapesTheSpan) {
    const Kind& kind = kinds()[0]; // position x, 10 -> 30
    struct Case {
        const char* name;
        bool tween;
        TweenType_e type;
        std::vector<float> points;
        float atFive;
    };
    // One Bézier segment from (0, 0) to (1, 1) with both controls at (1, 0): slow, then fast.
    const std::vector<float> late = {0, 0, 1, 0, 1, 0, 1, 1};
    // Expected x at frame 5, half-way through the span: quadratic in gives 0.5 * 0.5 = 0.25 and so
    // 15, quadratic out gives 0.75 and so 25. Without tweening the curve type is ignored and x
    // stays 10 until the key at frame 10.
    const std::vector<Case> cases = {
        {"linear", true, TweenType_e::LINEAR, {}, 20},
        {"quadratic in", true, TweenType_e::QUAD_EASE_IN, {}, 10 + 20 * 0.25f},
        {"quadratic out", true, TweenType_e::QUAD_EASE_OUT, {}, 10 + 20 * 0.75f},
        {"custom curve", true, TweenType_e::CUSTOM_EASING, late, 10 + 20 * tweenfunc::customEase(0.5f, late)},
        {"no tween holds the key", false, TweenType_e::QUAD_EASE_IN, {}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<float> seen = sample(kind, twoKeys(kind, c.tween, c.type, c.points));
        EXPECT_NEAR(seen[1], c.atFive, 1e-3);
        EXPECT_NEAR(seen[2], 30, 1e-3);
        m_first->stopAllActions();
    }
    // The custom curve really bends: well below the straight line half-way.
    EXPECT_LT(tweenfunc::customEase(0.5f, late), 0.3f);
}

TEST_F(FrameKindsTest, DiscreteKindsHoldUntilTheNextKey) {
    using timeline_test::at;
    using timeline_test::makeTimeline;
    // shown keeps the value a new VisibleFrame starts with, which the checks at frames 0 and 9
    // need to be visible.
    auto* shown = at(VisibleFrame::create(), 0);
    auto* hidden = at(VisibleFrame::create(), 10);
    hidden->setVisible(false);
    auto* back = at(ZOrderFrame::create(), 0);
    auto* front = at(ZOrderFrame::create(), 10);
    back->setZOrder(-3);
    front->setZOrder(7);
    // Two timelines with the same tag drive the same node, one for visibility and one for z order.
    run(timeline_test::makeAction(20, {makeTimeline(1, {shown, hidden}), makeTimeline(1, {back, front})}));
    step(1);
    EXPECT_TRUE(m_first->isVisible());
    EXPECT_EQ(m_first->getLocalZOrder(), -3);
    // One frame before the next key a linearly blended z order would already be 6 (-3 + 10 * 0.9);
    // holding keeps -3.
    step(9); // frame 9
    EXPECT_TRUE(m_first->isVisible());
    EXPECT_EQ(m_first->getLocalZOrder(), -3);
    step(1);
    EXPECT_FALSE(m_first->isVisible());
    EXPECT_EQ(m_first->getLocalZOrder(), 7);
}
