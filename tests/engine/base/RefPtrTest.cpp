/*
 * Checks that a RefPtr owns one reference while it holds an object, and that a move hands this
 * reference over. An object starts with a count of 1 from new, which the test has to release
 * itself before the holder can be its last owner.
 */
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

#include <gtest/gtest.h>

#include <utility>

using namespace engine;

namespace {

struct Tracked : Ref {
    static int s_alive;
    Tracked() { ++s_alive; }
    ~Tracked() override { --s_alive; }
};
int Tracked::s_alive = 0;

TEST(RefPtr, TakesAndDropsOneReference) {
    auto* raw = new Tracked;
    {
        RefPtr<Tracked> held(raw);
        EXPECT_EQ(raw->getReferenceCount(), 2u);
        RefPtr<Tracked> copy = held;
        EXPECT_EQ(raw->getReferenceCount(), 3u);
        RefPtr<Tracked> moved = std::move(copy);
        // Raw, held and moved account for the three; the source is left empty.
        EXPECT_EQ(raw->getReferenceCount(), 3u);
        EXPECT_FALSE(copy);
        EXPECT_EQ(moved.get(), raw);
    }
    EXPECT_EQ(raw->getReferenceCount(), 1u);
    raw->release();
    EXPECT_EQ(Tracked::s_alive, 0);
}

TEST(RefPtr, ResetToTheHeldObjectKeepsItAlive) {
    auto* raw = new Tracked;
    RefPtr<Tracked> held(raw);
    raw->release();  // only the holder keeps it now
    // Releasing first would take the count from 1 to 0 and destroy the very object being taken.
    held.reset(raw);
    EXPECT_EQ(Tracked::s_alive, 1);
    held = held;
    EXPECT_EQ(Tracked::s_alive, 1);
    held = nullptr;
    EXPECT_EQ(Tracked::s_alive, 0);
}

TEST(RefPtr, ReplacingReleasesTheOldObject) {
    RefPtr<Tracked> held(new Tracked);
    held->release();
    auto* second = new Tracked;
    held = second;
    second->release();
    EXPECT_EQ(Tracked::s_alive, 1);
    EXPECT_EQ(held.get(), second);
    held.reset();
    EXPECT_EQ(Tracked::s_alive, 0);
}

} // namespace
