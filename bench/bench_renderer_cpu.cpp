// The engine's own CPU work in a frame of sprites: per unchanged and per moved sprite (visit, queue,
// batching and the renderer's GL state calls), with this program's own glBufferData and
// glDrawElements standing in for Mesa's so that uploading and drawing cost nothing; and the heap
// allocations of a steady frame, counted by this program's operator new. "frame_empty" is 1 when
// no draw reached Mesa.
#include "bench/FrameCheck.h"
#include "bench/HeadlessStage.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/image/Image.h"
#include "engine/platform/Director.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/GL.h"
#include "engine/render/GLView.h"
#include "engine/render/HeadlessGLContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Node.h"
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
constexpr int FRAME_W = 1663, FRAME_H = 768;

struct Scene {
    std::unique_ptr<HeadlessGLContext> context;
    GLView* view = nullptr;
    std::unique_ptr<Renderer> renderer;
    Node* root = nullptr;
    std::vector<Sprite*> sprites;
    Texture2D* textures[4] = {};
    int step = 0;

    bool init() {
        if (!bench_support::openHeadlessStage(FRAME_W, FRAME_H, context, view, renderer)) return false;
        for (int t = 0; t < 4; ++t) {
            Image* image = Image::create();
            image->initWithSize(32, 32);
            for (std::size_t i = 0; i < image->getDataLen(); i += 4) {
                image->getData()[i + t % 3] = 255;
                image->getData()[i + 3] = 255;
            }
            textures[t] = TextureCache::getInstance()->addImage(image, "cpu" + std::to_string(t));
        }
        root = Node::create();
        root->retain();
        return true;
    }
    Sprite* addSprite(Node* parent, int i, int count) {
        Sprite* s = Sprite::createWithTexture(textures[i * 4 / count]);
        s->setPosition(static_cast<float>((i * 37) % FRAME_W), static_cast<float>((i * 53) % FRAME_H));
        s->setRotation(static_cast<float>(i % 360));
        parent->addChild(s);
        sprites.push_back(s);
        return s;
    }
    // Every sprite one point to the side and back on the next frame.
    void move() {
        const float dx = (++step % 2) ? 1.0f : -1.0f;
        for (Sprite* s : sprites) s->setPositionX(s->getPositionX() + dx);
    }
    void frame() {
        TextureCache::updateInstance();
        renderer->beginFrame(view);
        root->visit(renderer.get(), Mat4::IDENTITY, 0);
        renderer->render();
        context->swapBuffers();
    }
    bool frameWasDrawn() { return bench_support::frameShare(context.get(), bench_support::notColour(0, 0, 0)) > 0.0; }
    ~Scene() {
        if (root) root->release();
        AutoreleasePool::current().clear();
        Director::destroyInstance();
        TextureCache::destroyInstance();
        renderer.reset();
        if (view) view->release();
    }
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
    for (int f = 0; f < 5; ++f) {
        scene.move();
        scene.frame();
    }
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = s_allocations.load(std::memory_order_relaxed);
        scene.move();
        scene.frame();
        allocations += s_allocations.load(std::memory_order_relaxed) - before;
    }
    state.counters["allocations_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_EngineWorkPerSprite)->Arg(0)->Arg(1)->ArgName("moved")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SteadyFrameAllocations)->Unit(benchmark::kMicrosecond);

} // namespace
