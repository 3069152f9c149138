#pragma once

#include "MVFramework/preload/KXLayerJsonPreload.h"
#include "engine/base/Clock.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "tests/support/GLFixture.h"

#include <map>
#include <thread>

namespace preload_test {

// A GL test that counts the preloader's start and completion events by user data and steps frames
// (each followed by the texture cache's delivery) until a condition holds.
class PreloadFixture : public testing_support::GLFixture {
protected:
    void SetUp() override {
        GLFixture::SetUp();
        engine::Clock::useVirtual(true);
        engine::FileUtils::getInstance()->setSearchPaths({tempPath(""), RESOURCE_DIR});
        auto* events = engine::Director::getInstance()->getEventDispatcher();
        events->addCustomEventListener(KXLayerJsonPreload::kStartEvent,
                                       [this](engine::EventCustom* e) { ++m_started[e->getUserData()]; });
        events->addCustomEventListener(KXLayerJsonPreload::kCompleteEvent,
                                       [this](engine::EventCustom* e) { ++m_completed[e->getUserData()]; });
    }
    void TearDown() override {
        KXLayerJsonPreload::destroyInstance();
        engine::TextureCache::getInstance()->finishAsyncLoads();
        engine::Clock::useVirtual(false);
        GLFixture::TearDown();
    }

    KXLayerJsonPreload* preload() { return KXLayerJsonPreload::getInstance(); }

    void frame() {
        engine::Director::getInstance()->stepFrame(1.0f / 60.0f);
        engine::TextureCache::getInstance()->finishAsyncLoads();
    }
    // Steps frames until done() holds (workers run freely, so the frame count is not fixed).
    template <typename Done>
    bool runUntil(Done done, int maxFrames = 200000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            frame();
            std::this_thread::yield();
        }
        return done();
    }
    int completedTotal() const {
        int total = 0;
        for (const auto& [key, count] : m_completed) total += count;
        return total;
    }
    int startedTotal() const {
        int total = 0;
        for (const auto& [key, count] : m_started) total += count;
        return total;
    }

    std::map<void*, int> m_started;
    std::map<void*, int> m_completed;
};

} // namespace preload_test
