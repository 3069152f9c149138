/*
 * Runs layout and skeleton preloads to their end and checks the events, callbacks, log lines and
 * caches they leave behind. Requests go out through preload(), runUntil steps frames until the
 * completion counters reach the expected number, and then the results are compared. The address of
 * a local variable serves as user data and tells one request's events from another's, while a
 * nested layout reports under null. The skeleton cache is a singleton shared by the tests, so the
 * teardown empties it.
 */
#include "MVFramework/skeleton/KXSkeletonDataCache.h"
#include "engine/storage/FileUtils.h"
#include "tests/framework/preload/PreloadFixture.h"
#include "tests/support/ImageCompare.h"
#include "tests/support/LogCapture.h"

#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace preload_test {
namespace {

using testing_support::ImageCompare;
using TC = engine::TextureCache;

// One call of a completion callback, kept with the thread it ran on so that a test can tell
// delivery on the render thread from delivery on a worker.
struct Completion {
    std::string file;
    void* userData = nullptr;
    std::thread::id thread;
};

class PreloadTest : public PreloadFixture {
protected:
    // A hook set by a test captures locals of the test body by reference, and those are gone by
    // now. The hook and the loaded skeletons belong to a singleton and would otherwise reach into
    // the next test.
    void TearDown() override {
        KXSkeletonDataCache::getInstance()->setLoadedHook(nullptr);
        KXSkeletonDataCache::getInstance()->removeAllSkeletonData();
        PreloadFixture::TearDown();
    }
    // The callback appends to m_calls without a lock, which relies on completions being delivered
    // on the test's own thread; several tests check the recorded thread id for that.
    PreloadInfo::Callback record() {
        return [this](const std::string& file, void* userData) {
            m_calls.push_back({file, userData, std::this_thread::get_id()});
        };
    }
    void write(const std::string& name, const std::string& text) { std::ofstream(tempPath(name)) << text; }
    std::vector<Completion> m_calls;
};

// Looks the texture up under its full path, so a short name such as page1.png is first resolved
// through the search paths set by the fixture.
bool cached(const std::string& path) {
    return TC::getInstance()->getTextureForKey(engine::FileUtils::getInstance()->fullPathForFilename(path)) !=
           nullptr;
}

TEST_F(PreloadTest, SampleLayoutsAndTheCharacterLoadTheirPicturesAndSkeletonsOnTheRenderThread) {
    int a = 1, b = 2, c = 3;
    preload()->asyncPreload("game/json/sample_v1.json", &a, record());
    preload()->asyncPreload("game/json/sample_v2.json", &b, record());
    preload()->asyncPreloadSpine("game/skeleton/p001/dorra.json", "game/skeleton/p001/dorra.atlas", &c, record());
    // No frame has run yet, so this also pins down that the start events are sent within the
    // request calls themselves.
    EXPECT_EQ(m_started[&a] + m_started[&b] + m_started[&c], 3);
    EXPECT_EQ(preload()->getTaskCount(), 3);

    // sample_v2 nests one file: a fourth request with null user data.
    ASSERT_TRUE(runUntil([&] { return completedTotal() == 4; }));
    // The extra frames give a second completion or a late callback time to show up before the
    // exact counts are compared.
    for (int _ = 0; _ < 10; ++_) frame();
    EXPECT_EQ(m_started, (std::map<void*, int>{{nullptr, 1}, {&a, 1}, {&b, 1}, {&c, 1}}));
    EXPECT_EQ(m_completed, m_started);
    EXPECT_EQ(preload()->getTaskCount(), 0);

    // Three calls against four completions: the nested request sends events but does not run a
    // callback of this test.
    ASSERT_EQ(m_calls.size(), 3u);
    for (const Completion& call : m_calls) EXPECT_EQ(call.thread, std::this_thread::get_id());
    std::map<void*, std::string> files;
    for (const Completion& call : m_calls) files[call.userData] = call.file;
    EXPECT_EQ(files[&a], "game/json/sample_v1.json");
    EXPECT_EQ(files[&c], "game/skeleton/p001/dorra.json");
    EXPECT_TRUE(cached("game/skeleton/p001/dorra.png"));
    EXPECT_TRUE(cached("game/sample/bg.png"));
    EXPECT_NE(KXSkeletonDataCache::getInstance()->getSkeletonData("game/skeleton/p001/dorra.json"), nullptr);
}

// The loaded hook runs on the thread that loads the skeleton data, which lets the test look into
// the texture cache at just that moment. Checking after the completion would prove nothing about
// the order, since by then the pages and the skeleton are all there.
TEST_F(PreloadTest, BothAtlasPagesLoadBeforeTheSkeletonDataOnAWorker) {
    // The text opens with a newline to keep page1.png off the first line, where a page name is not
    // collected (see AnAtlasPageOnTheFirstLineIsNotCollected).
    write("two.atlas", "\npage1.png\nsize: 2,2\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
                       "a\n  rotate: false\n  xy: 0, 0\n  size: 2, 2\n  orig: 2, 2\n  offset: 0, 0\n  index: -1\n"
                       "\npage2.png\nsize: 2,2\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
                       "b\n  rotate: false\n  xy: 0, 0\n  size: 2, 2\n  orig: 2, 2\n  offset: 0, 0\n  index: -1\n");
    write("two.json", R"({"skeleton":{"width":2,"height":2},"bones":[{"name":"root"}],)"
                      R"("slots":[{"name":"a","bone":"root","attachment":"a"},{"name":"b","bone":"root","attachment":"b"}],)"
                      R"("skins":{"default":{"a":{"a":{"width":2,"height":2}},"b":{"b":{"width":2,"height":2}}}}})");
    writePng(ImageCompare::solid(2, 2, engine::Color4B(255, 0, 0, 255)), "page1.png");
    writePng(ImageCompare::solid(2, 2, engine::Color4B(0, 0, 255, 255)), "page2.png");

    std::thread::id loader;
    bool pagesFirst = false;
    KXSkeletonDataCache::getInstance()->setLoadedHook([&](const std::string&) {
        loader = std::this_thread::get_id();
        pagesFirst = cached("page1.png") && cached("page2.png");
    });
    int tag = 7;
    preload()->asyncPreloadSpine("two.json", "two.atlas", &tag, record());
    ASSERT_TRUE(runUntil([&] { return m_completed[&tag] == 1; }));
    EXPECT_TRUE(pagesFirst);
    // A default id stands for no thread, so this fails if the hook never ran; the next check alone
    // would pass in that case.
    EXPECT_NE(loader, std::thread::id());
    EXPECT_NE(loader, std::this_thread::get_id());
    ASSERT_EQ(m_calls.size(), 1u);
    EXPECT_EQ(m_calls[0].file, "two.json");
    EXPECT_EQ(m_calls[0].thread, std::this_thread::get_id());
    EXPECT_NE(KXSkeletonDataCache::getInstance()->getSkeletonData("two.json"), nullptr);
}

// Each case: file contents (empty = not written), the log text expected; a damaged broken.png is always there.
struct FailureCase {
    const char* name;
    const char* file;
    const char* contents;
    const char* logged;
};

class PreloadFailureTest : public PreloadTest, public ::testing::WithParamInterface<FailureCase> {};

// A request that fails must still send one completion event and run its callback, or a caller
// waiting for it would wait forever. The log is captured from before the request, so that a
// message logged while it is being queued counts too.
TEST_P(PreloadFailureTest, CompletesOnceWithALogLine) {
    const FailureCase& c = GetParam();
    if (*c.contents) write(c.file, c.contents);
    write("broken.png", "not a picture");
    testing_support::LogCapture log;
    int tag = 0;
    preload()->asyncPreload(c.file, &tag, record());
    ASSERT_TRUE(runUntil([&] { return m_completed[&tag] == 1; }));
    for (int _ = 0; _ < 5; ++_) frame();
    EXPECT_EQ(m_started, (std::map<void*, int>{{&tag, 1}}));
    EXPECT_EQ(m_completed, m_started);
    ASSERT_EQ(m_calls.size(), 1u);
    EXPECT_TRUE(log.contains(c.logged)) << c.name;
}

// The cases fail at three different stages: reading the file, parsing it, and loading a picture
// that a well-formed layout names.
INSTANTIATE_TEST_SUITE_P(
    Files, PreloadFailureTest,
    ::testing::Values(FailureCase{"missing", "nowhere.json", "", "nowhere.json"},
                      FailureCase{"malformed", "bad.json", "{ not json", "bad.json"},
                      FailureCase{"damaged picture", "pic.json",
                                  R"({"Content":{"Content":{"ObjectData":{"ctype":"SingleNodeObjectData",)"
                                  R"("Children":[{"ctype":"SpriteObjectData","FileData":{"Path":"broken.png"}}]}}}})",
                                  "picture broken.png could not be loaded"}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so "damaged
        // picture" becomes damaged_picture.
        std::string name = info.param.name;
        for (char& ch : name) if (ch == ' ') ch = '_';
        return name;
    });

// Builds a layout with one sprite per picture under a single root. The comma goes in front of each
// child but the first, so an empty list still gives a valid empty array. Names are inserted
// unescaped and must not contain quotes or backslashes.
std::string spritesLayout(const std::vector<std::string>& pictures) {
    std::string children;
    for (const std::string& p : pictures)
        children += std::string(children.empty() ? "" : ",") + R"({"ctype":"SpriteObjectData","FileData":{"Path":")" +
                    p + "\"}}";
    return R"({"Content":{"Content":{"ObjectData":{"ctype":"SingleNodeObjectData","Children":[)" + children + "]}}}}";
}

// Workers may finish the two layouts in either order, so the test accepts either request as the
// first. What it fixes is that the pictures of one request are not mixed with those of the other.
TEST_F(PreloadTest, PicturesOfTwoRequestsLoadOneRequestAfterTheOther) {
    for (const char* name : {"p1.png", "p2.png", "q1.png", "q2.png", "q3.png"})
        writePng(ImageCompare::solid(2, 2, engine::Color4B(255, 255, 255, 255)), name);
    write("two_pics.json", spritesLayout({"p1.png", "p2.png"}));
    write("three_pics.json", spritesLayout({"q1.png", "q2.png", "q3.png"}));
    const std::vector<std::string> pictures[2] = {{"p1.png", "p2.png"}, {"q1.png", "q2.png", "q3.png"}};
    auto cachedCount = [&](int request) {
        int n = 0;
        for (const std::string& p : pictures[request]) n += cached(p) ? 1 : 0;
        return n;
    };
    int tags[2] = {0, 1};
    // At each completion: how many pictures of each request are in the cache.
    std::vector<std::pair<int, int>> atCompletion;
    // This listener runs in addition to the fixture's own and samples the cache at the moment of
    // each completion. After runUntil it would be too late, as both requests have loaded their
    // pictures by then.
    engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        KXLayerJsonPreload::kCompleteEvent, [&](engine::EventCustom*) {
            atCompletion.emplace_back(cachedCount(0), cachedCount(1));
        });
    preload()->asyncPreload("two_pics.json", &tags[0], nullptr);
    preload()->asyncPreload("three_pics.json", &tags[1], nullptr);

    bool countZeroWhileLoading = false;
    ASSERT_TRUE(runUntil([&] {
        // The task count can fall to zero while a request has yet to complete, so zero alone does
        // not mean that everything is loaded. The condition is evaluated before each frame, which
        // is how this state between two completions gets seen.
        if (preload()->getTaskCount() == 0 && completedTotal() == 1) countZeroWhileLoading = true;
        return completedTotal() == 2;
    }));
    ASSERT_EQ(atCompletion.size(), 2u);
    // The first to complete has all its pictures and none of the other's were handed over yet.
    EXPECT_TRUE(atCompletion[0] == std::make_pair(2, 0) || atCompletion[0] == std::make_pair(0, 3))
        << atCompletion[0].first << " " << atCompletion[0].second;
    EXPECT_EQ(atCompletion[1], std::make_pair(2, 3));
    EXPECT_TRUE(countZeroWhileLoading);
}

// Without the check a cycle would queue nested requests endlessly. Both a layout that names itself
// and a loop through a second file are tried. A refused reference sends no start event, so starts
// and completions still match.
TEST_F(PreloadTest, ASelfNestingLayoutIsLoggedAndSkipped) {
    write("loop_a.json", R"({"Content":{"Content":{"ObjectData":{"ctype":"SingleNodeObjectData","Children":[)"
                         R"({"ctype":"ProjectNodeObjectData","FileData":{"Path":"loop_b.json"}}]}}}})");
    write("loop_b.json", R"({"Content":{"Content":{"ObjectData":{"ctype":"SingleNodeObjectData","Children":[)"
                         R"({"ctype":"ProjectNodeObjectData","FileData":{"Path":"loop_a.json"}}]}}}})");
    testing_support::LogCapture log;
    int self = 1, pair = 2;
    preload()->asyncPreload("game/json/layout_test_self.json", &self, nullptr);
    preload()->asyncPreload("loop_a.json", &pair, nullptr);
    ASSERT_TRUE(runUntil([&] { return completedTotal() == 3; }));
    // Twenty more frames would reveal a loop that goes on queueing after the expected three
    // completions.
    for (int _ = 0; _ < 20; ++_) frame();
    // loop_a nests loop_b (one nested request); loop_b's reference back to loop_a is refused.
    EXPECT_EQ(m_started, (std::map<void*, int>{{nullptr, 1}, {&self, 1}, {&pair, 1}}));
    EXPECT_EQ(m_completed, m_started);
    EXPECT_EQ(preload()->getTaskCount(), 0);
    EXPECT_TRUE(log.contains("layout_test_self.json nests itself"));
    EXPECT_TRUE(log.contains("loop_a.json nests itself"));
}

// Here the page name is the very first line of the atlas, with no newline ahead of it. The request
// still completes; only the picture stays out of the cache.
TEST_F(PreloadTest, AnAtlasPageOnTheFirstLineIsNotCollected) {
    writePng(ImageCompare::solid(2, 2, engine::Color4B(0, 255, 0, 255)), "first.png");
    write("first.atlas", "first.png\r\nsize: 2,2\r\n");
    write("first.json", "{}");
    int tag = 0;
    preload()->asyncPreloadSpine("first.json", "first.atlas", &tag, nullptr);
    testing_support::LogCapture log;
    ASSERT_TRUE(runUntil([&] { return m_completed[&tag] == 1; }));
    EXPECT_FALSE(cached("first.png"));
}

// Forty rounds of two requests queue 80, plus nested ones, and shutdown comes after three frames.
// Those frames call stepFrame directly, because frame() would also finish the pending texture
// loads each time.
TEST_F(PreloadTest, ShutdownWithRequestsQueuedJoinsTheWorkers) {
    testing_support::LogCapture log;
    // Sized once and not grown afterwards, so the element addresses handed out as user data stay
    // valid.
    std::vector<int> tags(40);
    for (int& tag : tags) {
        preload()->asyncPreload("game/json/sample_v2.json", &tag, record());
        preload()->asyncPreloadSpine("game/skeleton/p001/dorra.json", "game/skeleton/p001/dorra.atlas", &tag,
                                     record());
    }
    // A few frames so that one result is loading its pictures while others wait.
    for (int _ = 0; _ < 3; ++_) engine::Director::getInstance()->stepFrame(1.0f / 60.0f);
    KXLayerJsonPreload::destroyInstance();
    // Loads still pending in the texture cache are finished after the preloader is gone, so a
    // callback reaching into the old instance would show up here.
    TC::getInstance()->finishAsyncLoads();
    for (int _ = 0; _ < 3; ++_) frame();
    // Fewer completions than starts proves that shutdown met unfinished requests and that these
    // did not complete later.
    EXPECT_LT(completedTotal(), startedTotal());

    // A fresh instance works after the old one is gone.
    int tag = 0;
    preload()->asyncPreload("nowhere.json", &tag, record());
    ASSERT_TRUE(runUntil([&] { return m_completed[&tag] == 1; }));
}

} // namespace
} // namespace preload_test

namespace preload_test {
namespace {

TEST_F(PreloadTest, TheCacheAddsASkeletonThroughThePreloader) {
    int token = 7;
    std::string json, atlas;
    void* data = nullptr;
    KXSkeletonDataCache::getInstance()->addSkeletonDataAsync(
        "game/skeleton/p001/dorra.json", "game/skeleton/p001/dorra.atlas", &token,
        [&](const std::string& j, const std::string& a, void* d) {
            json = j;
            atlas = a;
            data = d;
        });
    // The preloader's start event under &token shows that the cache hands the work over to it.
    EXPECT_EQ(m_started[&token], 1);
    // data is set only inside the callback, so the wait ends on the callback and not on the
    // completion event.
    ASSERT_TRUE(runUntil([&] { return data != nullptr; }));
    EXPECT_EQ(json, "game/skeleton/p001/dorra.json");
    EXPECT_EQ(atlas, "game/skeleton/p001/dorra.atlas");
    EXPECT_EQ(data, &token);
    EXPECT_NE(KXSkeletonDataCache::getInstance()->getSkeletonData("game/skeleton/p001/dorra.json"), nullptr);
    // An empty callback is allowed.
    KXSkeletonDataCache::getInstance()->addSkeletonDataAsync("game/skeleton/p001/dorra.json",
                                                             "game/skeleton/p001/dorra.atlas", nullptr, {});
    // With no callback and null user data there is nothing of its own to wait for, so the task
    // count has to tell when the request has been dealt with.
    ASSERT_TRUE(runUntil([&] { return preload()->getTaskCount() == 0; }));
}

} // namespace
} // namespace preload_test
