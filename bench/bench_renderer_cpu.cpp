// The engine's own CPU work in a frame of sprites: per unchanged and per moved sprite (visit, queue,
// batching and the renderer's GL state calls), with this program's own glBufferData, glBufferSubData and
// glDrawElements standing in for Mesa's so that uploading and drawing cost nothing; and the heap
// allocations of a steady frame, counted by this program's operator new. "frame_empty" is 1 when
// no draw reached Mesa.
#include "bench/FrameCheck.h"
#include "bench/SpriteStage.h"
#include "MVFramework/sprite3d/DrawNode3D.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/Director.h"
#include "engine/render/GL.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Node.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

std::atomic<std::size_t> s_allocations{0};

} // namespace

// Linked in place of the driver's: the engine's calls end here.
extern "C" {
GL_APICALL void GL_APIENTRY glBufferData(GLenum, GLsizeiptr, const void*, GLenum) {}
GL_APICALL void GL_APIENTRY glBufferSubData(GLenum, GLintptr, GLsizeiptr, const void*) {}
GL_APICALL void GL_APIENTRY glDrawElements(GLenum, GLsizei, GLenum, const void*) {}
}

// GCC takes malloc inside a replaced operator new and free inside the replaced delete for a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    s_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }

using namespace engine;

namespace {

constexpr int SPRITES = 10000;

struct Scene : bench_support::SpriteStage {
    int step = 0;

    bool init() { return open("cpu", false); }
    // Sprite i of count, by texture in quarters of the count, turned i degrees.
    Sprite* addSprite(Node* parent, int i, int count) {
        Sprite* s = SpriteStage::addSprite(parent, textures[i * 4 / count], i);
        s->setRotation(static_cast<float>(i % 360));
        return s;
    }
    // Every sprite one point to the side and back on the next frame.
    void move() {
        const float dx = (++step % 2) ? 1.0f : -1.0f;
        for (Sprite* s : sprites) s->setPositionX(s->getPositionX() + dx);
    }
    bool frameWasDrawn() { return bench_support::frameShare(context.get(), bench_support::notColour(0, 0, 0)) > 0.0; }
};

// 10 000 sprites grouped by texture, still (moved:0) or all moved every frame (moved:1). The time of
// moving them is left out; "per_sprite" is the frame's time divided by the sprites.
void BM_EngineWorkPerSprite(benchmark::State& state) {
    const bool moved = state.range(0) != 0;
    Scene scene;
    if (!scene.init()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    for (int i = 0; i < SPRITES; ++i) scene.addSprite(scene.root, i, SPRITES);
    AutoreleasePool::current().clear();
    for (int f = 0; f < 3; ++f) scene.frame();
    for (auto _ : state) {
        if (moved) {
            state.PauseTiming();
            scene.move();
            state.ResumeTiming();
        }
        scene.frame();
    }
    state.counters["per_sprite"] = benchmark::Counter(SPRITES, benchmark::Counter::kIsIterationInvariantRate |
                                                                   benchmark::Counter::kInvert);
    state.counters["draw_calls"] = static_cast<double>(scene.renderer->getDrawnBatches());
    state.counters["frame_empty"] = scene.frameWasDrawn() ? 0 : 1;
}

// Plays five frames to settle, then reports the heap allocations of each measured frame.
template <class Frame>
void countAllocationsPerFrame(benchmark::State& state, Frame frame) {
    for (int f = 0; f < 5; ++f) frame();
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = s_allocations.load(std::memory_order_relaxed);
        frame();
        allocations += s_allocations.load(std::memory_order_relaxed) - before;
    }
    state.counters["allocations_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

// A steady frame of 1 000 moving sprites and a clipping node with 100 more: heap allocations per frame.
void BM_SteadyFrameAllocations(benchmark::State& state) {
    Scene scene;
    if (!scene.init()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    for (int i = 0; i < 1000; ++i) scene.addSprite(scene.root, i, 1000);
    Sprite* stencil = Sprite::createWithTexture(scene.textures[0]);
    stencil->setScale(10);
    stencil->setPosition(400, 300);
    ClippingNode* clip = ClippingNode::create(stencil);
    scene.root->addChild(clip);
    for (int i = 0; i < 100; ++i) scene.addSprite(clip, i, 100);
    AutoreleasePool::current().clear();
    countAllocationsPerFrame(state, [&] {
        scene.move();
        scene.frame();
    });
}

// A steady frame of 100 moving sprites drawn into a render texture begun with a clear, and the
// texture's sprite drawn: heap allocations per frame.
void BM_SteadyRenderTextureAllocations(benchmark::State& state) {
    Scene scene;
    if (!scene.init()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    RenderTexture* target = RenderTexture::create(256, 256);
    target->setPosition(400, 300);
    scene.root->addChild(target);
    Node* content = Node::create();
    content->retain();
    for (int i = 0; i < 100; ++i) scene.addSprite(content, i, 100);
    AutoreleasePool::current().clear();
    auto frame = [&] {
        scene.move();
        target->beginWithClear(0, 0, 0, 0);
        content->visit(scene.renderer.get(), Mat4::IDENTITY, 0);
        target->end();
        scene.frame();
    };
    countAllocationsPerFrame(state, frame);
    content->release();
}

// A steady frame of 100 moving sprites and a 3-D line node drawn through its callback: heap allocations
// per frame.
void BM_SteadyDrawNode3DAllocations(benchmark::State& state) {
    Scene scene;
    if (!scene.init()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    for (int i = 0; i < 100; ++i) scene.addSprite(scene.root, i, 100);
    DrawNode3D* lines = DrawNode3D::create();
    const Vec3 corners[8] = {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0},
                             {0, 100, -100}, {100, 100, -100}, {100, 0, -100}, {0, 0, -100}};
    lines->drawCube(corners, Color4F(1, 1, 1, 1));
    lines->setPosition(400, 300);
    scene.root->addChild(lines);
    AutoreleasePool::current().clear();
    countAllocationsPerFrame(state, [&] {
        scene.move();
        lines->setRotation(static_cast<float>(scene.step % 360));
        scene.frame();
    });
}

BENCHMARK(BM_EngineWorkPerSprite)->Arg(0)->Arg(1)->ArgName("moved")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SteadyFrameAllocations)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SteadyRenderTextureAllocations)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SteadyDrawNode3DAllocations)->Unit(benchmark::kMicrosecond);

} // namespace
