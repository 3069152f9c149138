#pragma once

// What the fuzz programs share: a silent log, a private folder that the search path finds first (the
// input is written there as a file for readers that take names), and a headless GL frame for readers
// whose output makes textures.
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "engine/render/GLView.h"
#include "engine/render/HeadlessGLContext.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace fuzz_support {

// The private folder (ends in "/"), made once; the search path is this folder, then the resource folder
// named by FUZZ_RESOURCES when given.
inline const std::string& folder() {
    static const std::string s_folder = [] {
        engine::Log::setSink([](engine::Log::Level_e, const std::string&, const std::string&) {});
        engine::Clock::useVirtual(true);
        std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-XXXXXX").string();
        char* made = ::mkdtemp(pattern.data());
        std::string path = made ? std::string(made) + "/" : std::string("/tmp/");
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setWritablePath(path);
        if (const char* resources = std::getenv("FUZZ_RESOURCES"))
            files->setSearchPaths({path, std::string(resources) + "/"});
        else
            files->setSearchPaths({path});
        return path;
    }();
    return s_folder;
}

// Writes the input as a file of the private folder; the name as the readers take it.
inline std::string writeInput(const std::string& name, const std::uint8_t* data, std::size_t size) {
    const std::string path = folder() + name;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                   static_cast<std::streamsize>(size));
    engine::FileUtils::getInstance()->purgeCachedEntries();
    return name;
}

// A headless 64x64 frame with a renderer and a running scene, made once; null without EGL.
inline engine::Scene* glScene() {
    struct Gl {
        std::unique_ptr<engine::HeadlessGLContext> context;
        engine::GLView* view = nullptr;
        std::unique_ptr<engine::Renderer> renderer;
        engine::Scene* scene = nullptr;
    };
    static Gl* s_gl = [] {
        folder();
        auto* gl = new Gl;
        gl->context = engine::HeadlessGLContext::create(64, 64);
        if (!gl->context || !gl->context->makeCurrent()) return gl;
        gl->view = engine::GLView::create(gl->context.get());
        if (!gl->view) return gl;
        gl->view->retain();
        gl->renderer = std::make_unique<engine::Renderer>();
        if (!gl->renderer->init()) return gl;
        engine::Director* director = engine::Director::getInstance();
        director->setRenderer(gl->renderer.get());
        director->setOpenGLView(gl->view);
        director->setFrameSize(engine::Size(64, 64));
        director->setDesignResolutionSize(64, 64, engine::DesignResolution::Policy_e::NO_BORDER);
        gl->scene = engine::Scene::create();
        gl->scene->retain();
        director->runWithScene(gl->scene);
        director->stepFrame(0);
        return gl;
    }();
    return s_gl->scene;
}

// Steps frames of the running scene (drawn when a renderer is set), then drains the autorelease pool.
inline void stepFrames(int count, float dt) {
    engine::Director* director = engine::Director::getInstance();
    for (int i = 0; i < count; ++i) director->stepFrame(dt);
    engine::AutoreleasePool::current().clear();
}

} // namespace fuzz_support
