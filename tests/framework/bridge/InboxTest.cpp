/*
 * Checks the queue that carries Java answers to the render thread: the order in which posted work
 * runs, and that an answer is refused until a native entry is registered.
 */
#include "MVFramework/utils/KXUtils.h"

#include "engine/platform/JavaInbox.h"
#include "engine/platform/JavaSide.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(JavaInbox, WorkPostedWhileDrainingWaitsForTheNextDrain) {
    auto& inbox = engine::JavaInbox::getInstance();
    inbox.clear();
    std::vector<int> ran;
    // The first job posts a third while the drain is running. That drain still counts 2 and leaves
    // 1 pending, so work that reposts itself cannot keep a drain from ending.
    inbox.post([&] {
        ran.push_back(1);
        inbox.post([&] { ran.push_back(3); });
    });
    inbox.post([&] { ran.push_back(2); });
    EXPECT_EQ(inbox.drain(), 2u);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(inbox.getPendingCount(), 1u);
    EXPECT_EQ(inbox.drain(), 1u);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST(JavaInbox, AnswersNeedARegisteredNativeEntry) {
    engine::JavaSide::registerNativeEntry(nullptr);
    EXPECT_FALSE(engine::JavaSide::answer(0, "x", 30));
    KXUtils::installNativeEntry();
    EXPECT_TRUE(engine::JavaSide::answer(0, "x", 30));
    EXPECT_EQ(engine::JavaInbox::getInstance().getPendingCount(), 1u);
    // The inbox is a singleton, so an answer left here would run in a later test.
    engine::JavaInbox::getInstance().clear();
}

} // namespace
