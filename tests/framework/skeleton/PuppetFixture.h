#pragma once

#include "MVFramework/skeleton/KXSkeletonAnimation.h"
#include "MVFramework/skeleton/KXSkeletonData.h"
#include "MVFramework/skeleton/KXSkeletonDataCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/Skeleton.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace kxskeleton_test {

// The puppet: bones root > body (16, 16) > arm (8 along the body); slots "torso" (16x16 region on the
// body), "hand" (8x8 region 4 along the arm; also "fist"), "badge" (nothing at all), "turned" (a region
// stored turned, at 40, 40); animations "wave" (arm 0 to 90 degrees over 1 s, "beat" events at 0.25
// "left", 0.5 "right", 0.75 without text) and "jump" (body up 10 over 0.5 s).
inline std::string puppetPath(const std::string& file = "puppet") {
    return std::string(TEST_SOURCE_DIR) + "/framework/skeleton/data/" + file;
}

// A running scene on the virtual clock; the skeleton cache starts and ends empty.
class PuppetFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        cache()->removeAllSkeletonData();
        m_scene = engine::Scene::create();
        director()->runWithScene(m_scene);
        step(1, 0);
    }
    void TearDown() override {
        cache()->setLoadedHook(nullptr);
        EngineFixture::TearDown();
        cache()->removeAllSkeletonData();
        engine::TextureCache::destroyInstance();
    }

    static KXSkeletonDataCache* cache() { return KXSkeletonDataCache::getInstance(); }

    // A puppet from the cache, in the scene.
    KXSkeletonAnimation* addPuppet(engine::Node* parent = nullptr) {
        KXSkeletonAnimation* node = KXSkeletonAnimation::createWithFile(puppetPath());
        EXPECT_NE(node, nullptr);
        if (node) (parent ? parent : m_scene)->addChild(node);
        return node;
    }

    engine::Scene* m_scene = nullptr;
};

} // namespace kxskeleton_test
