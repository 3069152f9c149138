// Painting costs on Mesa's software renderer (headless EGL): a 2-second finger stroke (120 moves at
// 60 Hz, about 600 points a second along a wave) of a soft 32×32 brush on a 1024×1024 canvas. One
// iteration is one move of the stroke; the stroke ends and starts again after its 120th move.
// Counters: stamps per move.
#include "MVFramework/canvas/KXCanvas.h"
#include "MVFramework/canvas/KXPen.h"
#include "bench/FrameCheck.h"
#include "bench/HeadlessStage.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/events/Touch.h"
#include "engine/image/Image.h"
#include "engine/platform/Director.h"
#include "engine/render/GLView.h"
#include "engine/render/HeadlessGLContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>

using namespace engine;

namespace {

constexpr int CANVAS = 1024;
constexpr int MOVES = 120;
constexpr float SPEED = 600.0f;

struct Painting {
    std::unique_ptr<HeadlessGLContext> context;
    GLView* view = nullptr;
    std::unique_ptr<Renderer> renderer;
    Node* root = nullptr;
    KXCanvas* canvas = nullptr;
    KXPen* pen = nullptr;
    std::string brushPath;
    int move = 0;
    int id = 0;
    Touch touch;

    bool init(int step, bool undo) {
        // The undo stack's debug lines would cost more than the work measured.
        Log::setMinimumLevel(Log::Level_e::WARN);
        if (!bench_support::openHeadlessStage(CANVAS, CANVAS, context, view, renderer)) return false;

        // A soft round brush, premultiplied.
        Image* brush = Image::create();
        brush->initWithSize(32, 32);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const float d = std::hypot(x - 15.5f, y - 15.5f) / 16.0f;
                const auto a = static_cast<std::uint8_t>(d >= 1 ? 0 : 255 * (1 - d * d));
                std::uint8_t* p = brush->getData() + (y * 32 + x) * 4;
                p[0] = p[1] = p[2] = p[3] = a;
            }
        }
        brushPath = "/tmp/bench_canvas_brush_" + std::to_string(getpid()) + ".png";
        if (!brush->saveToFile(brushPath, false)) return false;
        pen = KXPen::create(brushPath.c_str());
        if (!pen) return false;
        pen->setDrawStep(step);
        pen->setPenColor(Color3B(200, 60, 90));
        canvas = KXCanvas::create(CANVAS, CANVAS);
        if (!canvas) return false;
        canvas->setPen(pen);
        if (undo) canvas->setEnableUndo(true, 10);
        canvas->clear(1, 1, 1, 1);
        root = Node::create();
        root->retain();
        root->addChild(canvas);
        AutoreleasePool::current().clear();
        return true;
    }
    // Where the finger is after the given move: a wave across the canvas at SPEED points a second.
    static Vec2 point(int i) {
        const float x = 100.0f + SPEED * static_cast<float>(i) / 60.0f * 0.95f;
        return Vec2(std::fmod(x, 900.0f) + 60.0f, 512.0f + 250.0f * std::sin(x / 140.0f));
    }
    void setTouch(int i) {
        const Vec2 p = point(i);
        touch.setTouchInfo(id, p, p);
    }
    // One move; the stroke ends after its last move and the next one begins.
    void step() {
        if (move == 0) {
            touch = Touch();
            setTouch(0);
            canvas->doTouchBegan(&touch);
        }
        setTouch(++move);
        canvas->doTouchMoved(&touch);
        if (move == MOVES) {
            canvas->doTouchEnded(&touch);
            move = 0;
            ++id;
        }
    }
    // The canvas drawn to the window must show white paper (most of it) and the pen's colour (at the
    // end of a run a few hundred pixels of it).
    bool checkPicture(benchmark::State& state, const char* what) {
        renderer->beginFrame(view);
        root->visit(renderer.get(), Mat4::IDENTITY, 0);
        renderer->render();
        context->swapBuffers();
        auto paper = [](const std::uint8_t* p) { return p[0] == 255 && p[1] == 255 && p[2] == 255; };
        auto ink = [](const std::uint8_t* p) { return p[0] > p[1] + 40 && p[0] > p[2] + 20; };
        return bench_support::checkFrameDrawn(state, what, context.get(), paper, 0.3) &&
               bench_support::checkFrameDrawn(state, what, context.get(), ink, 0.0002);
    }
    ~Painting() {
        bench_support::closeHeadlessStage(root, renderer, view);
        if (!brushPath.empty()) std::remove(brushPath.c_str());
    }
};

// The CPU side of one move: touch to canvas point, stamps visited into the picture, the queue executed
// (the stamps drawn by Mesa), without waiting for the GPU to finish.
void BM_StrokeMove(benchmark::State& state) {
    Painting painting;
    if (!painting.init(static_cast<int>(state.range(0)), false)) {
        state.SkipWithError("no headless GL context");
        return;
    }
    std::size_t stamps = 0;
    for (auto _ : state) {
        painting.step();
        stamps += painting.renderer->getDrawnVertices() / 6;
        painting.renderer->clearDrawStats();
    }
    glFinish();
    state.counters["stamps_per_move"] = benchmark::Counter(static_cast<double>(stamps), benchmark::Counter::kAvgIterations);
}

// One move and the wait until Mesa has drawn its stamps into the picture.
void BM_StrokeMoveFinished(benchmark::State& state) {
    Painting painting;
    if (!painting.init(static_cast<int>(state.range(0)), false)) {
        state.SkipWithError("no headless GL context");
        return;
    }
    for (auto _ : state) {
        painting.step();
        glFinish();
    }
    painting.checkPicture(state, "BM_StrokeMoveFinished");
}

// A whole frame per move: the move, then the canvas drawn to the 1024×1024 window, and the wait for
// the pixels.
void BM_FrameWithStrokeMove(benchmark::State& state) {
    Painting painting;
    if (!painting.init(static_cast<int>(state.range(0)), false)) {
        state.SkipWithError("no headless GL context");
        return;
    }
    for (auto _ : state) {
        painting.step();
        painting.renderer->beginFrame(painting.view);
        painting.root->visit(painting.renderer.get(), Mat4::IDENTITY, 0);
        painting.renderer->render();
        painting.context->swapBuffers();
    }
    painting.checkPicture(state, "BM_FrameWithStrokeMove");
}

// The start of a stroke with undo on: the 1024×1024 snapshot read back, then the first stamp.
void BM_StrokeBeganWithUndo(benchmark::State& state) {
    Painting painting;
    if (!painting.init(2, true)) {
        state.SkipWithError("no headless GL context");
        return;
    }
    for (auto _ : state) {
        painting.touch = Touch();
        painting.setTouch(0);
        painting.canvas->doTouchBegan(&painting.touch);
        glFinish();
        state.PauseTiming();
        painting.canvas->doTouchEnded(&painting.touch);
        state.ResumeTiming();
    }
}

BENCHMARK(BM_StrokeMove)->Arg(2)->Arg(8)->ArgName("step")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StrokeMoveFinished)->Arg(2)->Arg(8)->ArgName("step")->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_FrameWithStrokeMove)->Arg(2)->Arg(8)->ArgName("step")->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_StrokeBeganWithUndo)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
