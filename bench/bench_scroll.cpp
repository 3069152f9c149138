#include "MVFramework/scroll/KXHScrollLayer.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/events/TouchInput.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "tests/framework/scroll/ScrollFixture.h"

#include <benchmark/benchmark.h>

using scroll_test::makeCells;

namespace {

// A running scene holding one lazy row of n cells 100 wide in a window of 400.
struct Stage {
    explicit Stage(int cells) {
        engine::Clock::useVirtual(true);
        engine::Director::destroyInstance();
        director = engine::Director::getInstance();
        scene = engine::Scene::create();
        director->runWithScene(scene);
        director->stepFrame(0.0f);
        list = KXHScrollLayer::create();
        list->initWithItems(makeCells(cells, 100, 100), {0, 0, 400, 100}, nullptr, true, 255, engine::Color3B::WHITE,
                            true, false, false, 0, 0);
        scene->addChild(list);
        director->stepFrame(0.0f);
    }
    ~Stage() {
        engine::TouchInput::destroyInstance();
        engine::AutoreleasePool::current().clear();
        engine::Director::destroyInstance();
        engine::Clock::useVirtual(false);
    }
    engine::Director* director = nullptr;
    engine::Scene* scene = nullptr;
    KXHScrollLayer* list = nullptr;
};

} // namespace

// One frame of a drag over clickable cells: a move through the dispatcher, then the frame.
static void BM_ScrollDragFrame(benchmark::State& state) {
    Stage stage(static_cast<int>(state.range(0)));
    engine::TouchInput* input = engine::TouchInput::getInstance();
    const auto design = engine::TouchInput::Space_e::DESIGN;
    input->touchBegan(1, {300, 50}, design);
    float x = 300;
    for (auto _ : state) {
        x = x > 0 ? x - 1 : 300;
        input->touchMoved(1, {x, 50}, design);
        stage.director->stepFrame(1.0f / 60.0f);
    }
    input->touchEnded(1, {x, 50}, design);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ScrollDragFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The cells of a page in the middle of the list.
static void BM_ScrollPageItems(benchmark::State& state) {
    Stage stage(static_cast<int>(state.range(0)));
    const float page = stage.list->getPageCount() / 2;
    int first = 0, last = 0;
    float offset = 0;
    for (auto _ : state) {
        stage.list->getPageItems(page, &first, &last, &offset);
        benchmark::DoNotOptimize(first + last);
    }
}
BENCHMARK(BM_ScrollPageItems)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A lazy load around a page in the middle: three page walks and one pass over every cell.
static void BM_ScrollLazyLoadPage(benchmark::State& state) {
    Stage stage(static_cast<int>(state.range(0)));
    const float page = stage.list->getPageCount() / 2;
    for (auto _ : state) stage.list->lazyLoadPage(page, true);
}
BENCHMARK(BM_ScrollLazyLoadPage)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
