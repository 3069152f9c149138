/*
 * Checks the base types one by one: reference counting with its pool and vector, Value
 * conversions, rectangle and transform maths, the log sink and the clock. Several tests touch
 * process-wide state, namely the live count of Counted, the sink and the clock mode. Each of them
 * has to leave that state as it found it, or later tests would start from wrong values.
 */
#include "engine/base/AffineTransform.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Mat4.h"
#include "engine/base/Ref.h"
#include "engine/base/RefVector.h"
#include "engine/base/Value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace engine;

namespace {

// Counts live instances, so a test can tell that an object was destroyed without touching its
// memory.
struct Counted : Ref {
    static int s_alive;
    Counted() { ++s_alive; }
    ~Counted() override { --s_alive; }
};
int Counted::s_alive = 0;

TEST(Ref, AutoreleasedObjectLivesUntilThePoolClears) {
    AutoreleasePool pool;
    auto* a = new Counted;
    a->autorelease();
    auto* b = new Counted;
    b->autorelease();
    // The count becomes 2, and clearing the pool takes one away, so b survives with 1 while a is
    // destroyed.
    b->retain();
    EXPECT_EQ(Counted::s_alive, 2);
    pool.clear();
    EXPECT_EQ(Counted::s_alive, 1);
    EXPECT_EQ(b->getReferenceCount(), 1u);
    b->release();
    EXPECT_EQ(Counted::s_alive, 0);
}

TEST(Ref, VectorHoldsAndReleasesItsElements) {
    auto* a = new Counted;
    {
        RefVector<Counted*> v;
        v.pushBack(a);
        v.pushBack(a);
        // One reference from new plus one for each of the two equal entries. The copy adds two
        // more, making 5, and erasing drops only one entry, making 4. The end of the scope returns
        // the other three.
        EXPECT_EQ(a->getReferenceCount(), 3u);
        RefVector<Counted*> copy = v;
        EXPECT_EQ(a->getReferenceCount(), 5u);
        EXPECT_TRUE(copy.eraseObject(a));
        EXPECT_EQ(a->getReferenceCount(), 4u);
    }
    EXPECT_EQ(a->getReferenceCount(), 1u);
    a->release();
}

TEST(Value, ConvertsBetweenKinds) {
    EXPECT_EQ(Value("42").asInt(), 42);
    EXPECT_EQ(Value(42).asString(), "42");
    EXPECT_FLOAT_EQ(Value("2.5").asFloat(), 2.5f);
    EXPECT_TRUE(Value("true").asBool());
    EXPECT_FALSE(Value("0").asBool());
    EXPECT_EQ(Value(true).asString(), "true");
    // Kinds that do not convert give a neutral value, 0 or an empty map, instead of failing.
    EXPECT_EQ(Value(ValueVector{Value(1)}).asInt(), 0);
    EXPECT_TRUE(Value(3).asValueMap().empty());

    ValueMap m{{"a", Value(ValueVector{Value("x"), Value(2)})}};
    Value v(m);
    Value copy = v;
    EXPECT_EQ(copy, v);
    // The copy is deep: its nested vector grows to three entries while the original keeps two.
    copy.asValueMap()["a"].asValueVector().push_back(Value(3));
    EXPECT_NE(copy, v);
    EXPECT_EQ(v.asValueMap().at("a").asValueVector().size(), 2u);
}

TEST(Value, IntegerReadingSaturatesOutOfRange) {
    const int max = std::numeric_limits<int>::max();
    const int min = std::numeric_limits<int>::min();
    struct Case {
        Value value;
        int expected;
    };
    // Converting a float that is NaN or out of range to int is undefined in C++, so asInt() must
    // test the range before it casts. In range it cuts towards zero, so -7.9 gives -7. The
    // unsigned 4294967295 must saturate as well, where a plain cast would give -1.
    const Case cases[] = {
        {Value(1e30f), max},          {Value(-1e30f), min},         {Value(1e300), max},
        {Value(-1e300), min},         {Value(std::nanf("")), 0},    {Value(-7.9), -7},
        {Value(4294967295u), max},    {Value("99999999999999"), max}, {Value("-99999999999999"), min},
        {Value(2147483647.0), max},   {Value(-2147483648.0), min},
    };
    for (const Case& c : cases) EXPECT_EQ(c.value.asInt(), c.expected) << c.value.getDescription();
}

TEST(Maths, RectUnionIntersectionAndContainment) {
    Rect a(0, 0, 10, 10), b(5, 5, 10, 10);
    EXPECT_EQ(a.unionWithRect(b), Rect(0, 0, 15, 15));
    EXPECT_EQ(a.intersection(b), Rect(5, 5, 5, 5));
    // Rectangles that do not meet give the zero rectangle, not one with a negative size.
    EXPECT_EQ(a.intersection(Rect(20, 20, 1, 1)), Rect::ZERO);
    // The far edge, 0 + 10, still counts as inside.
    EXPECT_TRUE(a.containsPoint({10, 10}));
    EXPECT_FALSE(a.containsPoint({10.01f, 5}));
    EXPECT_TRUE(a.intersectsRect(b));
}

TEST(Maths, AffineTransformAndMat4Agree) {
    // The step added last acts on the point first: (1, 1) is scaled to (2, 3), turned a quarter to
    // (-3, 2) and moved to (7, 22).
    AffineTransform t = AffineTransform::IDENTITY.translated(10, 20).rotated(float(M_PI / 2)).scaled(2, 3);
    Vec2 p = t.apply({1, 1});
    EXPECT_NEAR(p.x, 10 - 3, 1e-4);
    EXPECT_NEAR(p.y, 20 + 2, 1e-4);
    Vec2 back = t.inverted().apply(p);
    EXPECT_NEAR(back.x, 1, 1e-4);
    EXPECT_NEAR(back.y, 1, 1e-4);
    Mat4 m = Mat4::fromAffine(t);
    Vec2 q = m.transformPoint(Vec2{1, 1});
    EXPECT_NEAR(q.x, p.x, 1e-4);
    Vec2 r = m.inverted().transformPoint(q);
    EXPECT_NEAR(r.y, 1, 1e-4);
    // A square of side 2 turned by 45 degrees needs a box as wide as its diagonal, about 2.83.
    Rect box = AffineTransform::IDENTITY.rotated(float(M_PI / 4)).applyToRect(Rect(0, 0, 2, 2));
    EXPECT_NEAR(box.size.width, 2 * std::sqrt(2.0f), 1e-4);
}

TEST(Log, SinkReceivesFormattedLines) {
    std::string got;
    auto old = Log::setSink([&](Log::Level_e, const std::string& tag, const std::string& msg) { got = tag + "|" + msg; });
    Log::debug("KXUtils", "%s: %s", "start", "please call");
    // The sink refers to the local string, so it must be replaced before the test returns.
    Log::setSink(old);
    EXPECT_EQ(got, "KXUtils|start: please call");
}

TEST(Clock, VirtualClockMovesOnlyWhenAdvanced) {
    Clock::useVirtual(true);
    auto t0 = Clock::millisecond();
    Clock::advanceVirtual(1.0 / 60);
    // 1/60 s is about 16,667 microseconds, which whole-number division cuts to 16 ms.
    EXPECT_EQ(Clock::microsecond() / 1000, t0 + 16);
    Clock::advanceVirtual(1.0);
    EXPECT_EQ(Clock::millisecond(), t0 + 1016);
    Clock::useVirtual(false);
}

} // namespace
