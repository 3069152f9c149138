/*
 * Four threads read and probe the same two layout files at once, and each of the 80 turns must
 * give the right answers.
 */
#include "MVFramework/layout/KXLayerJson.h"
#include "tests/framework/layout/LayoutFixture.h"

#include <atomic>
#include <thread>
#include <vector>

namespace layout_test {
namespace {

// The helpers keep no state: workers reading and probing documents at once all see the same answers.
TEST_F(LayoutFixture, JsonHelpersGiveTheSameAnswersOnWorkerThreads) {
    // Written before the threads start, so they only read it. Its top-level WidgetTree makes it
    // the document that isJson1x() must accept.
    writeFile("old.json", R"({"WidgetTree":{}})");
    std::atomic<int> wrong{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([&wrong] {
            for (int i = 0; i < 20; ++i) {
                // Starts as true, so a turn in which neither read clears it counts as wrong.
                bool flag = true;
                Json* doc = KXLayerJson::readJsonFromFile("game/json/layout_test_v2.json", &flag);
                Json* old = KXLayerJson::readJsonFromFile("old.json", &flag);
                const Json* content = KXJson::getObject(KXJson::getObject(doc, "content"), "CONTENT");
                if (doc == nullptr || old == nullptr || flag || KXLayerJson::isJson1x(doc) ||
                    !KXLayerJson::isJson1x(old) || KXJson::getSize(KXJson::getArray(content, "AnimationList")) != 1) {
                    ++wrong;
                }
                KXLayerJson::disposeJson(doc, flag);
                KXLayerJson::disposeJson(old, flag);
            }
        });
    }
    // The workers hold wrong by reference, so all must have ended before it is read or destroyed.
    for (std::thread& w : workers) w.join();
    EXPECT_EQ(wrong.load(), 0);
}

} // namespace
} // namespace layout_test
