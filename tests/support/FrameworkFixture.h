#pragma once

#include "MVFramework/base/KXBase.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/base/Color.h"
#include "engine/events/TouchInput.h"
#include "engine/image/Image.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "tests/support/ImageCompare.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace testing_support {

// The set-up the framework's tests share, over EngineFixture or GLFixture: the framework's state back to
// its start (KXUtils, the owner of the moving finger, the touch input) before and after the test, search
// paths that the test may replace and that are put back afterwards, a running scene made afresh, and a
// resource folder of pictures in the test's temporary folder (GL tests).
template <class Base>
class FrameworkFixture : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        if (this->HasFatalFailure()) return;
        resetFrameworkState();
        m_searchPaths = files()->getSearchPaths();
    }

    void TearDown() override {
        engine::TouchInput::destroyInstance();
        Base::TearDown();
        files()->setSearchPaths(m_searchPaths);
        files()->purgeCachedEntries();
        resetFrameworkState();
    }

    static void resetFrameworkState() {
        KXUtils::resetState();
        KXBase::globalMovingTouchId = -1;
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static engine::FileUtils* files() { return engine::FileUtils::getInstance(); }

    // Resolves names through these folders only, for this test.
    static void useSearchPaths(const std::vector<std::string>& paths) {
        files()->setSearchPaths(paths);
        files()->purgeCachedEntries();
    }

    // A new scene run by the director and entered by a first frame of firstFrame seconds; frames step
    // without drawing.
    void runFreshScene(float firstFrame = 0.0f) {
        m_scene = engine::Scene::create();
        director()->runWithScene(m_scene);
        director()->setRenderer(nullptr);
        director()->stepFrame(firstFrame);
    }

    // Fingers in design units.
    engine::TouchInput* input() const { return engine::TouchInput::getInstance(); }
    void began(int id, float x, float y) { input()->touchBegan(id, {x, y}, engine::TouchInput::Space_e::DESIGN); }
    void moved(int id, float x, float y) { input()->touchMoved(id, {x, y}, engine::TouchInput::Space_e::DESIGN); }
    void ended(int id, float x, float y) { input()->touchEnded(id, {x, y}, engine::TouchInput::Space_e::DESIGN); }
    void cancelled(int id, float x, float y) { input()->touchCancelled(id, {x, y}, engine::TouchInput::Space_e::DESIGN); }
    void tap(int id, float x, float y) {
        began(id, x, y);
        ended(id, x, y);
    }

    // The folder "res/" in the test's temporary folder, with the given sub-folders (GL tests).
    void makeResourceFolder(const std::vector<std::string>& folders = {}) {
        m_resources = this->tempPath("res/");
        engine::FileUtils::createDirectory(m_resources);
        for (const std::string& folder : folders) engine::FileUtils::createDirectory(m_resources + folder);
    }
    // A solid picture in the resource folder.
    void writePicture(const std::string& name, int w, int h, const engine::Color4B& colour) {
        ASSERT_TRUE(ImageCompare::solid(w, h, colour)->saveToFile(m_resources + name, false)) << name;
    }
    struct Picture {
        const char* name;
        int width;
        int height;
        engine::Color4B colour;
    };
    void writePictures(std::initializer_list<Picture> pictures) {
        for (const Picture& picture : pictures) writePicture(picture.name, picture.width, picture.height, picture.colour);
    }

    std::string m_resources;
    std::vector<std::string> m_searchPaths;
    engine::Scene* m_scene = nullptr;
};

} // namespace testing_support
