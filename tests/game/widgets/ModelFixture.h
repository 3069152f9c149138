#pragma once

#include "game/common/Common.h"

#include "MVFramework/base/KXBase.h"
#include "MVFramework/skeleton/KXSkeletonAnimation.h"
#include "MVFramework/skeleton/KXSkeletonDataCache.h"
#include "engine/base/Clock.h"
#include "engine/events/TouchInput.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "game/widgets/Model.h"
#include "tests/support/GLFixture.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace widgets_test {

// The game's built resources on the search path (after an optional folder of the test's own pictures),
// GL on Mesa for the atlas pages, the virtual clock, a running scene of design 1663×768 whose frames
// are stepped, not drawn, and a writable folder of the test's own.
class ModelFixture : public testing_support::GLFixture {
protected:
    void SetUp() override {
        GLFixture::SetUp();
        if (HasFatalFailure()) return;
        engine::Clock::useVirtual(true);
        engine::Clock::setVirtualMicroseconds(1'000'000);
        std::srand(7);
        KXBase::globalMovingTouchId = -1;
        m_root = files()->getResourceRoot();
        m_paths = files()->getSearchPaths();
        files()->setResourceRoot(std::string(RESOURCE_DIR) + "/");
        m_overrides = tempPath("override/");
        engine::FileUtils::createDirectory(m_overrides);
        files()->setSearchPaths({m_overrides, "zh-cn/", ""});
        files()->purgeCachedEntries();
        files()->setWritablePath(tempPath("data/"));
        engine::FileUtils::createDirectory(tempPath("data/"));
        director()->setFrameSize(engine::Size(1663, 768));
        director()->setDesignResolutionSize(1663, 768, engine::DesignResolution::Policy_e::NO_BORDER);
        m_scene = engine::Scene::create();
        director()->runWithScene(m_scene);
        director()->setRenderer(nullptr);
        step(1, 0.0f);
    }

    void TearDown() override {
        // The characters' voices must not outlive this director's scheduler.
        Common::sound.stopAndClearAll();
        Common::sound.shutdown();
        engine::TouchInput::destroyInstance();
        KXSkeletonDataCache::getInstance()->removeAllSkeletonData();
        GLFixture::TearDown();
        files()->setResourceRoot(m_root);
        files()->setSearchPaths(m_paths);
        files()->purgeCachedEntries();
        engine::Clock::setWallOverride(0);
        engine::Clock::useVirtual(false);
        KXBase::globalMovingTouchId = -1;
    }

    // A character in the scene standing at (x, 20).
    Model* addModel(const std::string& name, float x = 800, bool loadSaved = true) {
        Model* model = Model::create(nullptr, name, loadSaved, false);
        EXPECT_NE(model, nullptr) << name;
        if (!model) return nullptr;
        model->setPosition(x, 20);
        m_scene->addChild(model);
        return model;
    }

    static std::string lastOnTrack0(Model* model) { return model->m_skeleton->getAnimationName(0); }

    engine::TouchInput* input() const { return engine::TouchInput::getInstance(); }
    void tap(float x, float y, int id = 1) {
        input()->touchBegan(id, {x, y}, engine::TouchInput::Space_e::DESIGN);
        input()->touchEnded(id, {x, y}, engine::TouchInput::Space_e::DESIGN);
    }

    engine::Scene* m_scene = nullptr;
    std::string m_overrides;
    std::string m_root;
    std::vector<std::string> m_paths;
};

} // namespace widgets_test
