// Preloading every sample layout and every skeleton of the content, then creating the layouts as a scene
// would: time from queueing to the last layout made, with two workers and with one, once with the parsed
// layouts the preloader keeps and once with them dropped before the creation (each file read and parsed
// again). Pictures decode on the texture loader and become textures on Mesa (headless EGL); the caches are
// emptied before each run.
#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/layout/KXParsedLayouts.h"
#include "MVFramework/preload/KXLayerJsonPreload.h"
#include "MVFramework/skeleton/KXSkeletonDataCache.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/platform/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/render/HeadlessGLContext.h"
#include "engine/render/TextureCache.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Content {
    std::vector<std::string> layouts;
    std::vector<std::pair<std::string, std::string>> skeletons;
};

Content findContent() {
    Content content;
    const std::string root = std::string(RESOURCE_DIR) + "/";
    for (const char* name : {"game/json/sample_v1.json", "game/json/sample_v2.json"}) content.layouts.push_back(name);
    std::error_code ec;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root + "game/skeleton", ec)) {
        if (entry.path().extension() != ".json") continue;
        std::filesystem::path atlas = entry.path();
        atlas.replace_extension(".atlas");
        if (!std::filesystem::exists(atlas)) continue;
        content.skeletons.emplace_back(entry.path().string().substr(root.size()), atlas.string().substr(root.size()));
    }
    return content;
}

// The one headless context of the program, current, and the built resources searched. False, with the
// benchmark skipped, without a context.
bool openStage(benchmark::State& state) {
    static std::unique_ptr<engine::HeadlessGLContext> s_context = engine::HeadlessGLContext::create(64, 64);
    if (!s_context) {
        state.SkipWithError("no headless GL context");
        return false;
    }
    engine::FileUtils::getInstance()->setSearchPaths({RESOURCE_DIR});
    return true;
}

// Frames stepped, with the texture loads finished, until done() holds.
template <typename Done>
void stepUntil(Done done) {
    while (!done()) {
        engine::Director::getInstance()->stepFrame(1.0f / 60.0f);
        engine::TextureCache::getInstance()->finishAsyncLoads();
        std::this_thread::yield();
    }
}

void BM_PreloadAll(benchmark::State& state) {
    if (!openStage(state)) return;
    const Content content = findContent();
    KXLayerJsonPreload::setWorkerCount(static_cast<int>(state.range(0)));
    const bool keep = state.range(1) != 0;
    int started = 0;
    int completed = 0;
    auto* events = engine::Director::getInstance()->getEventDispatcher();
    auto* onStart = events->addCustomEventListener(KXLayerJsonPreload::kStartEvent, [&](engine::EventCustom*) { ++started; });
    auto* onEnd = events->addCustomEventListener(KXLayerJsonPreload::kCompleteEvent, [&](engine::EventCustom*) { ++completed; });

    for (auto _ : state) {
        state.PauseTiming();
        engine::TextureCache::getInstance()->removeAllTextures();
        KXSkeletonDataCache::getInstance()->removeAllSkeletonData();
        KXLayerJsonPreload::destroyInstance();
        KXLayerJsonPreload* preload = KXLayerJsonPreload::getInstance();
        started = completed = 0;
        state.ResumeTiming();

        for (const std::string& layout : content.layouts) preload->asyncPreload(layout.c_str(), nullptr, nullptr);
        for (const auto& [json, atlas] : content.skeletons)
            preload->asyncPreloadSpine(json.c_str(), atlas.c_str(), nullptr, nullptr);
        stepUntil([&] { return completed >= started; });
        if (!keep) {
            state.PauseTiming();
            KXParsedLayouts::clear();
            state.ResumeTiming();
        }
        for (const std::string& layout : content.layouts)
            if (!KXLayerJson::create(layout.c_str())) state.SkipWithError("a layout was not made");
        state.PauseTiming();
        engine::AutoreleasePool::current().clear();
        state.ResumeTiming();
    }
    state.counters["requests"] = started;
    events->removeEventListener(onStart);
    events->removeEventListener(onEnd);
    KXLayerJsonPreload::destroyInstance();
    engine::AutoreleasePool::current().clear();
}

// Only the creation of the sample layouts after their preload, from the kept documents or with the files
// read and parsed again.
void BM_CreateAfterPreload(benchmark::State& state) {
    if (!openStage(state)) return;
    const Content content = findContent();
    const bool keep = state.range(0) != 0;
    int completed = 0;
    auto* events = engine::Director::getInstance()->getEventDispatcher();
    auto* onEnd = events->addCustomEventListener(KXLayerJsonPreload::kCompleteEvent, [&](engine::EventCustom*) { ++completed; });
    for (auto _ : state) {
        state.PauseTiming();
        KXLayerJsonPreload::destroyInstance();
        KXLayerJsonPreload* preload = KXLayerJsonPreload::getInstance();
        completed = 0;
        for (const std::string& layout : content.layouts) preload->asyncPreload(layout.c_str(), nullptr, nullptr);
        stepUntil([&] {
            return preload->getTaskCount() == 0 && completed >= static_cast<int>(content.layouts.size());
        });
        if (!keep) KXParsedLayouts::clear();
        state.ResumeTiming();
        for (const std::string& layout : content.layouts)
            if (!KXLayerJson::create(layout.c_str())) state.SkipWithError("a layout was not made");
        state.PauseTiming();
        engine::AutoreleasePool::current().clear();
        state.ResumeTiming();
    }
    events->removeEventListener(onEnd);
    KXLayerJsonPreload::destroyInstance();
    engine::AutoreleasePool::current().clear();
}

} // namespace

BENCHMARK(BM_CreateAfterPreload)->ArgName("kept")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_PreloadAll)
    ->ArgNames({"workers", "kept"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({2, 0})
    ->Args({2, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
