// Particles: 20 systems of 200 live particles each, stepped at 60 frames a second. CPU time of a frame
// (simulation and squares), of queueing their draws, and of a whole frame on Mesa (headless EGL).
#include "bench/FrameCheck.h"
#include "bench/HeadlessStage.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/platform/Director.h"
#include "engine/render/GLView.h"
#include "engine/render/HeadlessGLContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace engine;

namespace {

constexpr int SYSTEMS = 20;
constexpr int PARTICLES = 200;

ParticleDefinition fountain(int i) {
    ParticleDefinition d;
    d.totalParticles = PARTICLES;
    d.life = 1.0f;
    d.lifeVar = 0.2f;
    // 200 / 0.8 = 250 particles a second. Even if all lived only the shortest life, 1.0 - 0.2 =
    // 0.8 s, 250 x 0.8 = 200 would be alive, so the emission can keep a system at its limit.
    d.emissionRate = PARTICLES / 0.8f;
    d.angle = 90;
    d.angleVar = 30;
    d.speed = 120;
    d.speedVar = 40;
    d.gravity = Vec2(0, -200);
    d.radialAccel = 10;
    d.tangentialAccel = 20;
    d.startSize = 12;
    d.startSizeVar = 4;
    d.endSize = 2;
    d.startSpin = 0;
    d.endSpin = 180;
    d.startColor = Color4F(1, 0.8f, 0.2f, 1);
    d.endColor = Color4F(1, 0.1f, 0.0f, 0);
    d.posVar = Vec2(10, 0);
    // Systems 3, 7, 11, 15 and 19 use RADIUS and the other fifteen GRAVITY, so both kinds of
    // movement are in the measured mix.
    d.mode = i % 4 == 3 ? ParticleDefinition::Mode_e::RADIUS : ParticleDefinition::Mode_e::GRAVITY;
    d.startRadius = 80;
    d.endRadius = 5;
    d.rotatePerSecond = 180;
    // Two rows of ten: system 13 is in column 3, row 1, at (280, 300), inside the 800 x 480 stage.
    d.sourcePosition = Vec2(80.0f * (i % 10) + 40, 200.0f * (i / 10) + 100);
    return d;
}

// Holds the particle tree and, if asked for, the GL stage that draws it. The root is retained
// here; the systems are plain pointers kept alive as its children.
struct World {
    std::unique_ptr<HeadlessGLContext> context;
    GLView* view = nullptr;
    std::unique_ptr<Renderer> renderer;
    Node* root = nullptr;
    std::vector<ParticleSystemQuad*> systems;

    // Fails only when the GL stage cannot be opened, and then root is still null. Without GL the
    // context, view and renderer stay null and the result is always true.
    bool init(bool withGL) {
        if (withGL) {
            if (!bench_support::openHeadlessStage(800, 480, context, view, renderer)) return false;
        }
        // Seeded before any system is made, so that runs start from the same random sequence and
        // can be compared.
        ParticleSystem::setDefaultRandomSeed(1);
        root = Node::create();
        root->retain();
        for (int i = 0; i < SYSTEMS; ++i) {
            ParticleSystemQuad* s = ParticleSystemQuad::createWithDefinition(fountain(i));
            root->addChild(s);
            systems.push_back(s);
        }
        // Two seconds in: every system is full.
        for (int f = 0; f < 120; ++f) step();
        AutoreleasePool::current().clear();
        return true;
    }
    // A fixed step rather than measured time: the 120 calls in init make two seconds, longer than
    // the longest life of 1.2 s.
    void step() {
        for (ParticleSystemQuad* s : systems) s->update(1.0f / 60.0f);
    }
    int live() const {
        int n = 0;
        for (ParticleSystemQuad* s : systems) n += s->getParticleCount();
        return n;
    }
    // Order matters: nodes go first, then the director and the textures, then the renderer and the
    // view. The context is a member, so it is destroyed after this body and outlasts everything
    // that may hold GL objects.
    ~World() {
        if (root) root->release();
        Director::destroyInstance();
        TextureCache::destroyInstance();
        renderer.reset();
        if (view) view->release();
    }
};

// Simulation and the squares of every particle, no GL.
void BM_ParticleFrameCpu(benchmark::State& state) {
    World world;
    world.init(false);
    for (auto _ : state) {
        world.step();
        // Nothing visits the tree in this benchmark, so the squares are built by a direct call.
        for (ParticleSystemQuad* s : world.systems) s->updateQuads();
        benchmark::DoNotOptimize(world.systems.front()->getQuads().data());
    }
    // Counted after the last frame; 20 x 200 = 4 000 when every system is full.
    state.counters["particles"] = world.live();
}

// Simulation, visit and queueing of the draws (nothing drawn).
void BM_ParticleFrameQueued(benchmark::State& state) {
    World world;
    if (!world.init(true)) {
        state.SkipWithError("no headless GL context");
        return;
    }
    for (auto _ : state) {
        world.step();
        world.root->visit(world.renderer.get(), Mat4::IDENTITY, 0);
        benchmark::DoNotOptimize(world.renderer->getQueuedCommandCount());
        // Empties the queue each iteration; without it the commands of every frame would pile up,
        // as render is not called here.
        world.renderer->discard();
    }
    state.counters["particles"] = world.live();
}

// A whole frame on Mesa's software renderer.
void BM_ParticleFrameOnMesa(benchmark::State& state) {
    World world;
    if (!world.init(true)) {
        state.SkipWithError("no headless GL context");
        return;
    }
    for (auto _ : state) {
        world.step();
        world.renderer->beginFrame(world.view);
        world.root->visit(world.renderer.get(), Mat4::IDENTITY, 0);
        world.renderer->render();
        world.context->swapBuffers();
    }
    state.counters["draw_calls"] = static_cast<double>(world.renderer->getDrawnBatches());
    state.counters["particles"] = world.live();
    // The fountains cover about one per cent of the frame.
    bench_support::checkFrameDrawn(state, "BM_ParticleFrameOnMesa", world.context.get(),
                                   bench_support::notColour(0, 0, 0), 0.003);
}

BENCHMARK(BM_ParticleFrameCpu)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParticleFrameQueued)->Unit(benchmark::kMicrosecond);
// Wall-clock time, because Mesa's software renderer can draw on threads of its own, which the main
// thread's CPU time would miss.
BENCHMARK(BM_ParticleFrameOnMesa)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
