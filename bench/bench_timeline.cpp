/*
 * Measures what an ActionTimeline costs to copy and to advance by one frame. Both benchmarks take
 * their input from one builder, which gives each tag three timelines of eleven keys. The clone
 * benchmark copies a stored timeline and destroys the copy in every pass; the step benchmark binds
 * the timeline to tagged nodes of a running scene and calls step directly, leaving scheduler and
 * drawing out of the time.
 */
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/timeline/ActionTimeline.h"
#include "engine/timeline/AlphaFrame.h"
#include "engine/timeline/PositionFrame.h"
#include "engine/timeline/ScaleFrame.h"
#include "engine/timeline/Timeline.h"

#include <benchmark/benchmark.h>

#include <cstdint>

using namespace engine;

namespace {

// A layout-sized timeline: for each of `nodes` tags, position, scale and alpha keys every 12 frames over
// 120 frames.
ActionTimeline* layoutTimeline(int nodes) {
    ActionTimeline* a = ActionTimeline::create();
    a->setDuration(120);
    a->addAnimationInfo({"in", 0, 60});
    for (int tag = 1; tag <= nodes; ++tag) {
        Timeline* position = Timeline::create();
        Timeline* scale = Timeline::create();
        Timeline* alpha = Timeline::create();
        for (Timeline* t : {position, scale, alpha}) t->setActionTag(tag);
        // Keys run from frame 0 to 10 * 12 = 120, the duration set above; alpha falls from 255 to
        // 55.
        for (int k = 0; k <= 10; ++k) {
            auto* p = PositionFrame::create();
            p->setFrameIndex(k * 12);
            p->setPosition(Vec2(static_cast<float>(k * 10), static_cast<float>(tag)));
            p->setTweenType(tweenfunc::TweenType_e::QUAD_EASE_IN_OUT);
            position->addFrame(p);
            auto* s = ScaleFrame::create();
            s->setFrameIndex(k * 12);
            s->setScaleX(1.0f + 0.1f * static_cast<float>(k));
            scale->addFrame(s);
            auto* o = AlphaFrame::create();
            o->setFrameIndex(k * 12);
            o->setAlpha(255 - k * 20);
            alpha->addFrame(o);
        }
        for (Timeline* t : {position, scale, alpha}) a->addTimeline(t);
    }
    return a;
}

} // namespace

// One play's copy of a whole layout timeline.
static void BM_TimelineClone(benchmark::State& state) {
    const int nodes = static_cast<int>(state.range(0));
    ActionTimeline* stored = layoutTimeline(nodes);
    // The extra reference keeps the source alive when the pool is cleared inside the loop.
    stored->retain();
    for (auto _ : state) {
        ActionTimeline* copy = stored->clone();
        benchmark::DoNotOptimize(copy);
        // Frees the copy within the timed pass, so copies do not pile up and their destruction is
        // part of the figure.
        AutoreleasePool::current().clear();
    }
    state.SetItemsProcessed(state.iterations() * nodes * 3 * 11);
    stored->release();
}
BENCHMARK(BM_TimelineClone)->Arg(10)->Arg(50);

// A looping play stepped once per frame over `nodes` bound nodes.
static void BM_TimelineStep(benchmark::State& state) {
    const int nodes = static_cast<int>(state.range(0));
    Director::destroyInstance();
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    director->stepFrame(0.0f);
    for (int tag = 1; tag <= nodes; ++tag) {
        Node* n = Node::create();
        // The user data carries the tag number itself, not an address, and must match the tags
        // given to the timelines, 1 to nodes.
        n->setUserData(reinterpret_cast<void*>(static_cast<std::intptr_t>(tag)));
        scene->addChild(n);
    }
    ActionTimeline* a = layoutTimeline(nodes);
    scene->runAction(a);
    a->gotoFrameAndPlay(0, true);
    AutoreleasePool::current().clear();
    for (auto _ : state) a->step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * nodes * 3);
    Director::destroyInstance();
}
BENCHMARK(BM_TimelineStep)->Arg(10)->Arg(50);
