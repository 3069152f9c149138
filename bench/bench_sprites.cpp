// Drawing costs: 10 000 moving sprites from 4 textures on Mesa's software renderer (headless EGL).
// Counters: draw calls and vertices per frame; the frame benchmarks check once that the frame holds
// the sprites ("drawn_share", the share of its pixels drawn). BM_PeakMemory runs 2 000 frames of
// 50 000 sprites: run it alone (--benchmark_filter=PeakMemory) for a peak of its own.
#include "bench/FrameCheck.h"
#include "bench/HeadlessStage.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/image/Image.h"
#include "engine/platform/Director.h"
#include "engine/render/GLView.h"
#include "engine/render/HeadlessGLContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr int SPRITES = 10000;
constexpr int FRAME_W = 1663, FRAME_H = 768;

struct World {
    std::unique_ptr<HeadlessGLContext> context;
    GLView* view = nullptr;
    std::unique_ptr<Renderer> renderer;
    Node* root = nullptr;
    std::vector<Sprite*> sprites;
    float time = 0;

    // grouped: the sprites of one texture follow each other in the tree; else they alternate.
    bool init(bool grouped, int count = SPRITES) {
        if (!bench_support::openHeadlessStage(FRAME_W, FRAME_H, context, view, renderer)) return false;
        Texture2D* textures[4];
        for (int t = 0; t < 4; ++t) {
            Image* image = Image::create();
            image->initWithSize(32, 32);
            for (std::size_t i = 0; i < image->getDataLen(); i += 4) {
                image->getData()[i + t % 3] = 255;
                image->getData()[i + 3] = (i / 4) % 32 < 16 ? 255 : 128;
            }
            textures[t] = TextureCache::getInstance()->addImage(image, "bench" + std::to_string(t));
        }
        root = Node::create();
        root->retain();
        for (int i = 0; i < count; ++i) {
            int t = grouped ? i * 4 / count : i % 4;
            Sprite* s = Sprite::createWithTexture(textures[t]);
            s->setPosition(static_cast<float>((i * 37) % FRAME_W), static_cast<float>((i * 53) % FRAME_H));
            root->addChild(s);
            sprites.push_back(s);
        }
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
    // Drawn, and swapped: the headless swap waits until Mesa has finished the frame.
    void frame() {
        renderer->beginFrame(view);
        root->visit(renderer.get(), Mat4::IDENTITY, 0);
        renderer->render();
        context->swapBuffers();
    }
    ~World() {
        if (root) root->release();
        AutoreleasePool::current().clear();
        Director::destroyInstance();
        TextureCache::destroyInstance();
        renderer.reset();
        if (view) view->release();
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
