/*
 * Loads the hero atlas and skeleton data from disk before each test and builds a fresh skeleton
 * from them, so poses never carry over between tests. Atlas and data are reference counted and
 * released by hand; the skeleton is owned by a unique_ptr.
 */
#pragma once

#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/atlas/Atlas.h"
#include "engine/skeleton/data/SkeletonData.h"
#include "engine/skeleton/data/SkeletonJson.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// The hand-written test skeleton: bones root > hip (rotated 90, scaled 2) > torso > head
// (noRotationOrReflection), arm (onlyTranslation), tail (noScale under hip); animations "walk" and "jump".
class HeroFixture : public ::testing::Test {
protected:
    static std::string dataPath(const std::string& name) {
        return std::string(TEST_SOURCE_DIR) + "/engine/skeleton/data/" + name;
    }

    void SetUp() override {
        atlas = engine::skeleton::Atlas::loadFile(dataPath("hero.atlas"));
        // A fatal failure leaves SetUp; Google Test then skips the test body but still runs
        // TearDown.
        ASSERT_NE(atlas, nullptr);
        engine::skeleton::SkeletonJson json(atlas);
        data = json.readSkeletonDataFile(dataPath("hero.json"));
        ASSERT_NE(data, nullptr) << json.getError();
        skeleton = std::make_unique<engine::skeleton::Skeleton>(data);
    }

    void TearDown() override {
        // Reverse order of creation: the skeleton is built on the data.
        skeleton.reset();
        engine::safeRelease(data);
        engine::safeRelease(atlas);
    }

    engine::skeleton::Bone& bone(const char* name) {
        engine::skeleton::Bone* b = skeleton->findBone(name);
        EXPECT_NE(b, nullptr) << name;
        return *b;
    }

    engine::skeleton::Atlas* atlas = nullptr;
    engine::skeleton::SkeletonData* data = nullptr;
    std::unique_ptr<engine::skeleton::Skeleton> skeleton;
};
