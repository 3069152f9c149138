// Frame costs of the engine core: visiting a large tree and running many scheduled callbacks.
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/platform/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

// 10 000 nodes: 100 groups of 99 children under one root.
Node* makeTree() {
    // One root, 100 groups and 100 x 99 = 9 900 leaves. Only the leaves get a size and an anchor;
    // the groups just carry a position.
    Node* root = Node::create();
    for (int g = 0; g < 100; ++g) {
        Node* group = Node::create();
        group->setPosition(g * 10.0f, g * 5.0f);
        // The second argument cycles 0, 1, 2, 0 and so on, so siblings are not added in ascending
        // order; the leaves do the same with 0 to 4.
        root->addChild(group, g % 3);
        for (int c = 0; c < 99; ++c) {
            Node* child = Node::create();
            child->setContentSize(Size(20, 20));
            child->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
            child->setPosition(c * 2.0f, c * 3.0f);
            group->addChild(child, c % 5);
        }
    }
    return root;
}

void BM_VisitTenThousandNodesAllMoving(benchmark::State& state) {
    Node* root = makeTree();
    // Retained before the pool is cleared, so the tree outlives the clear; the release after the
    // loop pairs with this.
    root->retain();
    AutoreleasePool::current().clear();
    float angle = 0;
    for (auto _ : state) {
        // A new angle each iteration keeps every setRotation a real change. The 9 900 setter calls
        // are inside the timed loop and count towards the result.
        angle += 1.0f;
        for (Node* group : root->getChildren())
            for (Node* child : group->getChildren()) child->setRotation(angle);
        root->visit(nullptr, Mat4::IDENTITY, 0);
    }
    root->release();
}
BENCHMARK(BM_VisitTenThousandNodesAllMoving)->Unit(benchmark::kMicrosecond);

void BM_VisitTenThousandNodesStill(benchmark::State& state) {
    Node* root = makeTree();
    root->retain();
    AutoreleasePool::current().clear();
    // One visit before timing, so work that only a first visit has to do stays out of the
    // measurement.
    root->visit(nullptr, Mat4::IDENTITY, 0);
    for (auto _ : state) root->visit(nullptr, Mat4::IDENTITY, 0);
    root->release();
}
BENCHMARK(BM_VisitTenThousandNodesStill)->Unit(benchmark::kMicrosecond);

void BM_TenThousandCallbacksPerFrame(benchmark::State& state) {
    Clock::useVirtual(true);
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    director->stepFrame(1.0f / 60);
    long long calls = 0;
    for (int i = 0; i < 10000; ++i) {
        Node* n = Node::create();
        scene->addChild(n);
        // The callback refers to a local counter, so the director is destroyed below while that
        // counter still exists.
        n->schedule([&calls](float) { ++calls; }, "tick");
    }
    for (auto _ : state) director->stepFrame(1.0f / 60);
    // kAvgIterations divides the total by the iterations: 5 000 000 calls over 500 frames would
    // show as 10 000.
    state.counters["calls/frame"] = benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kAvgIterations);
    Director::destroyInstance();
}
BENCHMARK(BM_TenThousandCallbacksPerFrame)->Unit(benchmark::kMicrosecond);

} // namespace
