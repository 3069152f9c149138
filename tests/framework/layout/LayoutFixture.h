#pragma once

#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/skeleton/KXSkeletonDataCache.h"
#include "engine/base/Clock.h"
#include "engine/label/FontAtlasCache.h"
#include "engine/platform/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "tests/support/GLFixture.h"

#include <fstream>
#include <string>
#include <vector>

namespace layout_test {

// A GL test whose search path finds the built resource folder and a temporary folder for small
// documents written by the test; a running scene for the layouts.
class LayoutFixture : public testing_support::GLFixture {
protected:
    void SetUp() override {
        GLFixture::SetUp();
        if (HasFatalFailure()) return;
        engine::Clock::useVirtual(true);
        m_paths = files()->getSearchPaths();
        files()->setSearchPaths({tempPath(""), RESOURCE_DIR});
        files()->purgeCachedEntries();
        m_scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(m_scene);
        engine::Director::getInstance()->setRenderer(nullptr);
        engine::Director::getInstance()->stepFrame(0);
    }
    void TearDown() override {
        engine::TextureCache::getInstance()->finishAsyncLoads();
        GLFixture::TearDown();
        KXSkeletonDataCache::getInstance()->removeAllSkeletonData();
        engine::FontAtlasCache::removeAll();
        files()->setSearchPaths(m_paths);
        files()->purgeCachedEntries();
        engine::Clock::useVirtual(false);
    }

    static engine::FileUtils* files() { return engine::FileUtils::getInstance(); }

    // Writes text as a file in the temporary folder, found by name.
    void writeFile(const std::string& name, const std::string& text) {
        std::ofstream(tempPath(name), std::ios::binary) << text;
    }
    // A format-2 document whose root layer holds the given children (a JSON array body).
    static std::string document(const std::string& children) {
        return R"({"Content":{"Content":{"ObjectData":{"ctype":"LayerObjectData","Name":"Root","Children":[)" +
               children + "]}}}}";
    }
    // Builds a layout from a document written under name and puts it in the scene.
    KXLayerJson* load(const std::string& name, const std::string& text) {
        writeFile(name, text);
        KXLayerJson* layout = KXLayerJson::create(name.c_str());
        if (layout != nullptr) m_scene->addChild(layout);
        return layout;
    }

    engine::Scene* m_scene = nullptr;
    std::vector<std::string> m_paths;
};

} // namespace layout_test
