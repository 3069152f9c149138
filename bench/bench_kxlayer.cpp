/*
 * Times three costs that grow with the number of KXBase nodes: updating follow bindings, uniting
 * child rectangles and building fade actions. Each benchmark makes a Stage, fills its scene with
 * as many nodes as its argument asks for, and clears the autorelease pool so that only the scene
 * tree keeps them alive. The loops then call the measured method directly instead of stepping
 * whole frames. Reported items are nodes or bindings, so results for different counts can be
 * compared.
 */
#include "MVFramework/layer/KXLayer.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"
#include "tests/support/TestKXNode.h"

#include <benchmark/benchmark.h>

using testing_support::TestKXNode;

namespace {

// A running scene with a fresh director.
struct Stage {
    // Any director left by an earlier benchmark goes first, so its scene and scheduled work do not
    // leak into this one. The zero-length frame lets the new director take up the scene without
    // advancing time.
    Stage() {
        engine::Director::destroyInstance();
        director = engine::Director::getInstance();
        scene = engine::Scene::create();
        director->runWithScene(scene);
        director->stepFrame(0.0f);
    }
    // The pool is emptied while the director still exists, so objects dying with it can still
    // reach the director.
    ~Stage() {
        engine::AutoreleasePool::current().clear();
        engine::Director::destroyInstance();
    }
    engine::Director* director = nullptr;
    engine::Scene* scene = nullptr;
};

} // namespace

// One scheduler frame of n follow bindings, each over a node that moved, with scale and rotation.
static void BM_KXBaseFollowFrame(benchmark::State& state) {
    Stage stage;
    const int n = static_cast<int>(state.range(0));
    // Plain pointers without a retain: the targets live as long as the scene that holds them.
    std::vector<engine::Node*> followed;
    for (int i = 0; i < n; ++i) {
        engine::Node* target = engine::Node::create();
        stage.scene->addChild(target);
        TestKXNode* follower = TestKXNode::create();
        stage.scene->addChild(follower);
        follower->followNode(target, engine::Vec2(1, 1), true, true);
        followed.push_back(target);
    }
    engine::AutoreleasePool::current().clear();
    engine::Scheduler* scheduler = stage.director->getScheduler();
    float x = 0;
    for (auto _ : state) {
        // x grows each iteration so that every target has really moved before the update. Moving
        // the n targets is part of the measured time.
        x += 1;
        for (engine::Node* target : followed) target->setPosition(x, 0);
        scheduler->update(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_KXBaseFollowFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The hit area of a layer: the union of its KXBase children's world rectangles.
static void BM_KXLayerContentRect(benchmark::State& state) {
    Stage stage;
    KXLayer* layer = KXLayer::create();
    stage.scene->addChild(layer);
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        TestKXNode* child = TestKXNode::create(engine::Size(20, 20));
        // Rows of 40, ten points apart: child 199 lands in column 39, row 4, at (390, 40). At 20
        // points wide, neighbours overlap.
        child->setPosition(static_cast<float>(i % 40) * 10, static_cast<float>(i / 40) * 10);
        layer->addChild(child);
    }
    engine::AutoreleasePool::current().clear();
    for (auto _ : state) benchmark::DoNotOptimize(layer->getContentRectInNode());
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_KXLayerContentRect)->Arg(10)->Arg(200);

// A fade-in through a non-cascading layer with n plain and n KXBase children: the actions it builds.
static void BM_KXLayerFadeInTree(benchmark::State& state) {
    Stage stage;
    KXLayer* layer = KXLayer::create();
    layer->setCascadeOpacityEnabled(false);
    stage.scene->addChild(layer);
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        layer->addChild(engine::Node::create());
        layer->addChild(TestKXNode::create());
    }
    engine::AutoreleasePool::current().clear();
    for (auto _ : state) {
        // No frame is stepped between calls, so the actions are built but never advance.
        layer->runActionFadeIn(0.3f, 0, true, 1, true);
        // Inside the loop, so that autoreleased objects do not pile up over the iterations; its
        // cost is measured too.
        engine::AutoreleasePool::current().clear();
    }
    // Each pass of the filling loop adds two children, so 50 gives 100 items per iteration.
    state.SetItemsProcessed(state.iterations() * n * 2);
}
BENCHMARK(BM_KXLayerFadeInTree)->Arg(50)->Unit(benchmark::kMicrosecond);
