#include "MVFramework/dialog/MVToolbar.h"
#include "MVFramework/sprite3d/KXSprite3D.h"
#include "engine/3d/Camera.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/Touch.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A running scene on the virtual clock.
struct Stage {
    Stage() {
        engine::Clock::useVirtual(true);
        engine::Director::destroyInstance();
        director = engine::Director::getInstance();
        scene = engine::Scene::create();
        director->runWithScene(scene);
        director->stepFrame(0.0f);
    }
    ~Stage() {
        engine::Camera::destroyDefaultCamera();
        engine::Director::destroyInstance();
        engine::AutoreleasePool::current().clear();
        engine::Clock::useVirtual(false);
    }
    engine::Director* director = nullptr;
    engine::Scene* scene = nullptr;
};

// A cube of 12 triangles.
const char* const CUBE = "v -20 -20 -20\nv 20 -20 -20\nv 20 20 -20\nv -20 20 -20\n"
                         "v -20 -20 20\nv 20 -20 20\nv 20 20 20\nv -20 20 20\n"
                         "f 5 6 7 8\nf 1 4 3 2\nf 1 5 8 4\nf 2 3 7 6\nf 4 8 7 3\nf 1 2 6 5\n";

} // namespace

// A back key heard by every toolbar of a scene, front-most first: the front one takes it, the others
// meet the guard. The clock moves past the guard between keys.
static void BM_BackKeyAcrossToolbars(benchmark::State& state) {
    Stage stage;
    long handled = 0;
    for (int i = 0; i < state.range(0); ++i)
        stage.scene->addChild(MVToolbar::createBackKey([&handled] { ++handled; }), i);
    stage.director->stepFrame(0.0f);
    MVToolbar::s_keyBackClickedTime = MVToolbar::NEVER;
    engine::EventKeyboard key(engine::EventKeyboard::KeyCode_e::KEY_BACK, false);
    for (auto _ : state) {
        engine::Clock::advanceVirtual(1.0);
        stage.director->getEventDispatcher()->dispatchEvent(&key);
    }
    benchmark::DoNotOptimize(handled);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BackKeyAcrossToolbars)->Arg(1)->Arg(20);

// The touch test of a 3-D model: a ray from the default camera against its turned box, hit and missed.
static void BM_Sprite3DTouchRay(benchmark::State& state) {
    Stage stage;
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "bench_dialogs_cube.obj";
    std::ofstream(file) << CUBE;
    KXSprite3D* cube = KXSprite3D::create(file.string(), nullptr);
    std::filesystem::remove(file);
    if (!cube) {
        state.SkipWithError("the model cannot be read");
        return;
    }
    cube->setPosition(200, 200);
    cube->setRotation3D(engine::Vec3(30, 45, 0));
    stage.scene->addChild(cube);
    engine::Touch hit(1, engine::Vec2(200, 200), engine::Vec2(200, 200));
    engine::Touch miss(1, engine::Vec2(400, 200), engine::Vec2(400, 200));
    long hits = 0;
    for (auto _ : state) {
        hits += cube->containsTouchLocation(&hit);
        hits += cube->containsTouchLocation(&miss);
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_Sprite3DTouchRay);
