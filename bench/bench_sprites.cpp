// Drawing costs: 10 000 moving sprites from 4 textures on Mesa's software renderer (headless EGL).
// Counters: draw calls and vertices per frame; the frame benchmarks check once that the frame holds
// the sprites ("drawn_share", the share of its pixels drawn). BM_PeakMemory runs 2 000 frames of
// 50 000 sprites: run it alone (--benchmark_filter=PeakMemory) for a peak of its own.
#include "bench/FrameCheck.h"
#include "bench/SpriteStage.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cmath>
#include <vector>

using namespace engine;

namespace {

constexpr int SPRITES = 10000;
constexpr int FRAME_W = bench_support::SpriteStage::FRAME_W, FRAME_H = bench_support::SpriteStage::FRAME_H;

struct World : bench_support::SpriteStage {
    float time = 0;

    // grouped: the sprites of one texture follow each other in the tree; else they alternate.
    bool init(bool grouped, int count = SPRITES) {
        if (!open("bench", true)) return false;
        for (int i = 0; i < count; ++i) addSprite(root, textures[grouped ? i * 4 / count : i % 4], i);
        AutoreleasePool::current().clear();
        return true;
    }
    void move() {
        time += 1.0f / 60.0f;
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            Sprite* s = sprites[i];
            float phase = time + static_cast<float>(i) * 0.01f;
            s->setPosition(static_cast<float>((i * 37) % FRAME_W) + 20 * std::sin(phase),
                           static_cast<float>((i * 53) % FRAME_H) + 20 * std::cos(phase));
            s->setRotation(phase * 30);
        }
    }
};

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// CPU time of moving the sprites, visiting the tree and queueing the commands (nothing is drawn).
void BM_VisitAndQueue(benchmark::State& state) {
    World world;
    if (!world.init(state.range(0) != 0)) {
        state.SkipWithError("no headless GL context");
        return;
    }
    for (auto _ : state) {
        world.move();
        world.root->visit(world.renderer.get(), Mat4::IDENTITY, 0);
        benchmark::DoNotOptimize(world.renderer->getQueuedCommandCount());
        world.renderer->discard();
    }
}

// A whole frame: move, visit, queue, batch, draw on Mesa and wait for the pixels.
void BM_FrameOnMesa(benchmark::State& state) {
    World world;
    if (!world.init(state.range(0) != 0)) {
        state.SkipWithError("no headless GL context");
        return;
    }
    for (auto _ : state) {
        world.move();
        world.frame();
    }
    state.counters["draw_calls"] = static_cast<double>(world.renderer->getDrawnBatches());
    state.counters["vertices"] = static_cast<double>(world.renderer->getDrawnVertices());
    bench_support::checkFrameDrawn(state, "BM_FrameOnMesa", world.context.get(), bench_support::notColour(0, 0, 0), 0.5);
}

// 50 000 grouped sprites, still, for 2 000 frames: the peak resident size after setting up, after
// 200 frames and after 2 000. It stays flat when no frame is left queued in the driver.
void BM_PeakMemory(benchmark::State& state) {
    World world;
    if (!world.init(true, 50000)) {
        state.SkipWithError("no headless GL context");
        return;
    }
    double atStart = peakMegabytes(), after200 = 0;
    for (auto _ : state) {
        for (int f = 1; f <= 2000; ++f) {
            world.frame();
            if (f == 200) after200 = peakMegabytes();
        }
    }
    state.counters["peak_MB_start"] = atStart;
    state.counters["peak_MB_200"] = after200;
    state.counters["peak_MB_2000"] = peakMegabytes();
    bench_support::checkFrameDrawn(state, "BM_PeakMemory", world.context.get(), bench_support::notColour(0, 0, 0), 0.5);
}

BENCHMARK(BM_VisitAndQueue)->Arg(1)->Arg(0)->ArgName("grouped")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameOnMesa)->Arg(1)->Arg(0)->ArgName("grouped")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PeakMemory)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
