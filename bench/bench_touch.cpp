#include "engine/base/AutoreleasePool.h"
#include "engine/events/Events.h"
#include "engine/platform/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

// A running scene of `count` nodes in a few layers, each with a non-swallowing listener that claims the
// touch, so that every touch goes through every listener.
void touchThrough(benchmark::State& state, bool sceneGraph) {
    Director::destroyInstance();
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    director->stepFrame(0.0f);
    EventDispatcher* dispatcher = director->getEventDispatcher();
    const int count = static_cast<int>(state.range(0));
    std::vector<Node*> layers;
    for (int i = 0; i < 10; ++i) {
        Node* layer = Node::create();
        scene->addChild(layer, i % 3);
        layers.push_back(layer);
    }
    long heard = 0;
    for (int i = 0; i < count; ++i) {
        auto* l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [&heard](Touch*, Event*) {
            ++heard;
            return true;
        };
        l->onTouchEnded = [&heard](Touch*, Event*) { ++heard; };
        if (sceneGraph) {
            Node* n = Node::create();
            layers[static_cast<std::size_t>(i % 10)]->addChild(n, i % 5);
            dispatcher->addEventListenerWithSceneGraphPriority(l, n);
        } else {
            dispatcher->addEventListenerWithFixedPriority(l, i % 2 ? 1 + i : -1 - i);
        }
    }
    AutoreleasePool::current().clear();
    TouchInput* input = TouchInput::getInstance();
    for (auto _ : state) {
        input->touchBegan(1, Vec2(10, 10), TouchInput::Space_e::DESIGN);
        input->touchEnded(1, Vec2(12, 10), TouchInput::Space_e::DESIGN);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["calls/touch"] = static_cast<double>(heard) / static_cast<double>(state.iterations());
    TouchInput::destroyInstance();
    Director::destroyInstance();
}

} // namespace

// Began and ended of one touch through scene-graph listeners (the draw order is worked out each time).
static void BM_TouchSceneGraphListeners(benchmark::State& state) { touchThrough(state, true); }
BENCHMARK(BM_TouchSceneGraphListeners)->Arg(1000)->Unit(benchmark::kMicrosecond);

static void BM_TouchFixedListeners(benchmark::State& state) { touchThrough(state, false); }
BENCHMARK(BM_TouchFixedListeners)->Arg(1000)->Unit(benchmark::kMicrosecond);
