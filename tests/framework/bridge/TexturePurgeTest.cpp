/*
 * Sends two type 15 messages from the Java side, steps ten frames and then reads the texture
 * cache: the texture held by the cache alone must be gone, while the one retained elsewhere stays
 * under its key. An event listener and an action callback are registered beforehand to show that
 * these messages reach neither.
 */
#include "MVFramework/utils/KXUtils.h"

#include "engine/base/Clock.h"
#include "engine/base/Value.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/image/Image.h"
#include "engine/platform/Director.h"
#include "engine/platform/JavaInbox.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "tests/support/GLFixture.h"
#include "tests/support/RecordingJavaSide.h"

#include <gtest/gtest.h>

namespace {

class KXUtilsTexturePurge : public testing_support::GLFixture {};

TEST_F(KXUtilsTexturePurge, TypeFifteenOnlyDropsTexturesNothingUses) {
    testing_support::RecordingJavaSide java;
    KXUtils::installNativeEntry();
    engine::JavaInbox::getInstance().clear();
    auto* director = engine::Director::getInstance();
    int events = 0, answers = 0;
    director->getEventDispatcher()->addCustomEventListener("a", [&](engine::EventCustom*) { ++events; });
    KXUtils::callaction_void_callback(30, 1, "", [&](int, const char*) { ++answers; });

    auto* cache = engine::TextureCache::getInstance();
    engine::Image* image = engine::Image::create();
    ASSERT_TRUE(image->initWithSize(2, 2));
    cache->addImage(image, "unused");
    engine::Texture2D* held = cache->addImage(image, "held");
    ASSERT_NE(held, nullptr);
    // This extra reference is the only difference between "held" and "unused"; it is given back at
    // the end.
    held->retain();
    ASSERT_EQ(cache->getTextureCount(), 2u);

    java.send(15, "a,b", 56);
    java.send(15, "photo", 30);
    for (int i = 0; i < 10; ++i) director->stepFrame(1.0f / 60.0f);

    EXPECT_EQ(cache->getTextureCount(), 1u);
    EXPECT_EQ(cache->getTextureForKey("held"), held);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(answers, 0);
    held->release();
    // The callback captures the local counter by reference, so it must not stay registered after
    // the test returns.
    KXUtils::clearActionCallback();
}

} // namespace
