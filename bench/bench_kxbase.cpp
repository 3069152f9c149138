#include "MVFramework/base/KXBase.h"
#include "MVFramework/base/KXTouchEvent.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/events/TouchInput.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/TestKXNode.h"

#include <benchmark/benchmark.h>

using testing_support::TestKXNode;

namespace {

// A running scene of `count` overlapping click-able KXBase nodes; the top one is dragged or tapped.
struct Stage {
    explicit Stage(int count) {
        engine::Director::destroyInstance();
        engine::Director* director = engine::Director::getInstance();
        scene = engine::Scene::create();
        director->runWithScene(scene);
        director->stepFrame(0.0f);
        for (int i = 0; i < count; ++i) {
            TestKXNode* node = TestKXNode::create(engine::Size(400, 400));
            node->setPosition(static_cast<float>(i % 7), static_cast<float>(i % 5));
            node->setOnClick([this](engine::Node*, KXTouchEvent*) { ++calls; });
            scene->addChild(node, i);
            top = node;
        }
        top->setOnMoving([this](engine::Node*, KXTouchEvent*) { ++calls; });
        engine::AutoreleasePool::current().clear();
    }
    ~Stage() {
        engine::TouchInput::destroyInstance();
        engine::Director::destroyInstance();
    }
    engine::Scene* scene = nullptr;
    TestKXNode* top = nullptr;
    long calls = 0;
};

} // namespace

// One move of a dragged node: hit test done, will-move-to and moving hooks with their records.
static void BM_KXBaseDragMove(benchmark::State& state) {
    Stage stage(static_cast<int>(state.range(0)));
    engine::TouchInput* input = engine::TouchInput::getInstance();
    input->touchBegan(1, {200, 200}, engine::TouchInput::Space_e::DESIGN);
    float x = 200;
    for (auto _ : state) {
        x = x > 300 ? 200 : x + 1;
        input->touchMoved(1, {x, 200}, engine::TouchInput::Space_e::DESIGN);
    }
    input->touchEnded(1, {x, 200}, engine::TouchInput::Space_e::DESIGN);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_KXBaseDragMove)->Arg(100)->Unit(benchmark::kMicrosecond);

// A tap on the top node of a pile: the top node swallows, so one hit test and one click.
static void BM_KXBaseTap(benchmark::State& state) {
    Stage stage(static_cast<int>(state.range(0)));
    engine::TouchInput* input = engine::TouchInput::getInstance();
    for (auto _ : state) {
        input->touchBegan(1, {200, 200}, engine::TouchInput::Space_e::DESIGN);
        input->touchEnded(1, {200, 200}, engine::TouchInput::Space_e::DESIGN);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_KXBaseTap)->Arg(100)->Unit(benchmark::kMicrosecond);
