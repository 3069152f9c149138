#include "engine/base/AutoreleasePool.h"
#include "engine/skeleton/atlas/Atlas.h"
#include "engine/skeleton/data/SkeletonData.h"
#include "tests/framework/skeleton/PuppetFixture.h"
#include "tests/support/LogCapture.h"

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace kxskeleton_test {
namespace {

using SkeletonDataCacheTest = PuppetFixture;

// Copies the puppet's files into a folder of its own, so that a test can take them away.
std::string copyPuppet(const std::string& folder) {
    for (const char* ext : {".json", ".atlas"})
        std::filesystem::copy_file(puppetPath() + ext, folder + "puppet" + ext);
    return folder + "puppet";
}

TEST_F(SkeletonDataCacheTest, NodesOfOneFileShareOneHolderAndTheFilesAreReadOnce) {
    const std::string base = copyPuppet(writablePath());
    KXSkeletonAnimation* first = KXSkeletonAnimation::createWithFile(base, 1);
    ASSERT_NE(first, nullptr);
    KXSkeletonData* holder = first->getCachedSkeletonData();
    ASSERT_NE(holder, nullptr);
    EXPECT_FALSE(first->isOwnsSkeletonData());
    EXPECT_EQ(holder->getReferenceCount(), 2u);
    // The names are not recorded by cached creation.
    EXPECT_EQ(first->getSkeletonDataFile(), "");

    // With the files gone, only the cache can answer.
    std::filesystem::remove(base + ".json");
    std::filesystem::remove(base + ".atlas");
    KXSkeletonAnimation* second = KXSkeletonAnimation::createWithFile(base, 1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getCachedSkeletonData(), holder);
    EXPECT_EQ(second->getSkeletonData(), first->getSkeletonData());
    EXPECT_EQ(cache()->addSkeletonData(base + ".json", base + ".atlas"), holder);
    EXPECT_EQ(cache()->getSkeletonDataCount(), 1u);
}

TEST_F(SkeletonDataCacheTest, EntriesHeldByNodesSurviveRemoveUnusedAndGoWithTheirLastNode) {
    KXSkeletonAnimation* node = addPuppet();
    ASSERT_NE(node, nullptr);
    const std::string json = puppetPath() + ".json";
    const std::string hero = std::string(TEST_SOURCE_DIR) + "/engine/skeleton/data/hero";
    ASSERT_NE(cache()->addSkeletonData(hero + ".json", hero + ".atlas"), nullptr);
    ASSERT_EQ(cache()->getSkeletonDataCount(), 2u);

    cache()->removeUnusedSkeletonData();
    EXPECT_EQ(cache()->getSkeletonDataCount(), 1u);
    EXPECT_EQ(cache()->getSkeletonData(json), node->getCachedSkeletonData());

    node->removeFromParent();
    engine::AutoreleasePool::current().clear();
    cache()->removeUnusedSkeletonData();
    EXPECT_EQ(cache()->getSkeletonDataCount(), 0u);
}

TEST_F(SkeletonDataCacheTest, RemovingAnEntryInUseLeavesItsNodesWorkingAndTheNextAddLoadsAgain) {
    KXSkeletonAnimation* node = addPuppet();
    ASSERT_NE(node, nullptr);
    KXSkeletonData* old = node->getCachedSkeletonData();
    const std::string json = puppetPath() + ".json";
    cache()->removeSkeletonData(json);
    cache()->removeSkeletonData("never/added.json");
    EXPECT_EQ(cache()->getSkeletonData(json), nullptr);
    EXPECT_EQ(old->getReferenceCount(), 1u);

    ASSERT_NE(node->playAnimation("jump", false), nullptr);
    step(31);
    EXPECT_NEAR(node->findBone("body")->getWorldY(), 26, 1e-3);

    KXSkeletonData* fresh = cache()->addSkeletonData(json, puppetPath() + ".atlas");
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, old);
    EXPECT_EQ(node->getCachedSkeletonData(), old);
}

TEST_F(SkeletonDataCacheTest, FailedLoadsLogWhyAndCacheNothing) {
    struct Case {
        std::string json, atlas, line;
    };
    const std::vector<Case> cases = {
        {puppetPath() + ".json", puppetPath("missing.atlas"), "create spine atlas failed: "},
        {puppetPath("missing.json"), puppetPath() + ".atlas", "create spine data failed: "},
        {puppetPath() + ".atlas", puppetPath() + ".atlas", "create spine read skeleton data file error: "},
    };
    for (const Case& c : cases) {
        testing_support::LogCapture log;
        EXPECT_EQ(cache()->addSkeletonData(c.json, c.atlas), nullptr) << c.line;
        EXPECT_TRUE(log.contains("KXUtils: " + c.line)) << c.line;
        EXPECT_TRUE(log.contains(c.json + ", " + c.atlas)) << c.line;
        EXPECT_EQ(KXSkeletonAnimation::createWithFile(c.json, c.atlas), nullptr);
    }
    EXPECT_EQ(cache()->getSkeletonDataCount(), 0u);
}

// A worker reads the files and binds no texture: the texture cache is not touched, and the pages stay
// without texture until the render thread draws them.
TEST_F(SkeletonDataCacheTest, AWorkerLoadTouchesNoTexture) {
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    const std::size_t before = textures->getTextureCount();
    KXSkeletonData* loaded = nullptr;
    std::thread worker([&] { loaded = cache()->addSkeletonData(puppetPath() + ".json", puppetPath() + ".atlas"); });
    worker.join();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(textures->getTextureCount(), before);
    for (const auto& page : loaded->getAtlas()->getPages())
        EXPECT_EQ(page->getTexture(), nullptr);
    EXPECT_EQ(loaded->getReferenceCount(), 1u);
}

// Two threads load one file at once (both loads finish before either stores): the holder stored first is
// the one both get, the other is disposed, and the cache holds one entry with one reference.
TEST_F(SkeletonDataCacheTest, TheFirstStoredOfTwoRacingLoadsWins) {
    std::mutex mutex;
    std::condition_variable bothLoaded;
    int loads = 0;
    cache()->setLoadedHook([&](const std::string&) {
        std::unique_lock<std::mutex> lock(mutex);
        ++loads;
        bothLoaded.notify_all();
        // A safety limit, so that a fault fails the test instead of hanging it.
        bothLoaded.wait_for(lock, std::chrono::seconds(20), [&] { return loads >= 2; });
    });
    KXSkeletonData* results[2] = {nullptr, nullptr};
    std::thread a([&] { results[0] = cache()->addSkeletonData(puppetPath() + ".json", puppetPath() + ".atlas"); });
    std::thread b([&] { results[1] = cache()->addSkeletonData(puppetPath() + ".json", puppetPath() + ".atlas"); });
    a.join();
    b.join();
    cache()->setLoadedHook(nullptr);

    EXPECT_EQ(loads, 2);
    ASSERT_NE(results[0], nullptr);
    EXPECT_EQ(results[0], results[1]);
    EXPECT_EQ(cache()->getSkeletonDataCount(), 1u);
    EXPECT_EQ(cache()->getSkeletonData(puppetPath() + ".json"), results[0]);
    EXPECT_EQ(results[0]->getReferenceCount(), 1u);

    // The winner is a working holder.
    KXSkeletonAnimation* node = KXSkeletonAnimation::createWithData(results[0]);
    ASSERT_NE(node, nullptr);
    EXPECT_NE(node->getAnimation("wave"), nullptr);
}

} // namespace
} // namespace kxskeleton_test
