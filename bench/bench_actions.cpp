/*
 * Times one ActionManager update of a 60th of a second while many actions run on the children of a
 * scene. Both benchmarks pass a node count and an action factory to runFrames, which builds a
 * fresh director, deals out the actions, times the updates alone and tears the director down.
 */
#include "engine/actions/Actions.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

// A running scene with `nodes` children sharing `count` actions made by `make`.
template <class Make>
void runFrames(benchmark::State& state, int nodes, Make make) {
    // Drops whatever an earlier run left, so its actions are not updated along with these.
    Director::destroyInstance();
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    director->stepFrame(0.0f);
    const int count = static_cast<int>(state.range(0));
    std::vector<Node*> children;
    for (int i = 0; i < nodes; ++i) {
        Node* n = Node::create();
        scene->addChild(n);
        children.push_back(n);
    }
    // Deals the actions out in turn: with 1000 nodes, node 3 gets numbers 3, 1003, 2003 and so on.
    // The modulo requires at least one node.
    for (int i = 0; i < count; ++i) children[static_cast<std::size_t>(i % nodes)]->runAction(make(i));
    // Empties the autorelease pool before timing starts.
    AutoreleasePool::current().clear();
    ActionManager* manager = director->getActionManager();
    for (auto _ : state) manager->update(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * count);
    // Must be read before the director, which provides the manager, is destroyed.
    state.counters["running"] = static_cast<double>(manager->getNumberOfRunningActions());
    Director::destroyInstance();
}

} // namespace

// One endless move back and forth per node.
static void BM_ActionsOnePerNode(benchmark::State& state) {
    runFrames(state, static_cast<int>(state.range(0)), [](int i) {
        // Durations run from 1.0 to 1.6 seconds, so the moves do not all turn round in the same
        // frame.
        auto* go = MoveBy::create(1.0f + (i % 7) * 0.1f, Vec2(10, 5));
        return RepeatForever::create(Sequence::create(go, go->reverse()));
    });
}
BENCHMARK(BM_ActionsOnePerNode)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A mix of eased, composite and simple kinds, ten per node.
static void BM_ActionsMixedTenPerNode(benchmark::State& state) {
    runFrames(state, static_cast<int>(state.range(0)) / 10, [](int i) -> Action* {
        switch (i % 5) {
        case 0: return RepeatForever::create(EaseSineInOut::create(RotateBy::create(2.0f, 360.0f)));
        case 1: return RepeatForever::create(Sequence::create(FadeTo::create(0.5f, 10), FadeTo::create(0.5f, 250)));
        // The largest 32-bit count; at 0.3 seconds a round it does not run out during a benchmark.
        case 2: return Repeat::create(Spawn::create(ScaleTo::create(0.3f, 1.2f), MoveBy::create(0.3f, Vec2(1, 1))), 4294967295u);
        case 3: return RepeatForever::create(Sequence::create(DelayTime::create(0.25f), CallFunc::create([] {})));
        default: return RepeatForever::create(EaseBackOut::create(MoveBy::create(0.7f, Vec2(3, 0))));
        }
    });
}
BENCHMARK(BM_ActionsMixedTenPerNode)->Arg(10000)->Unit(benchmark::kMicrosecond);
