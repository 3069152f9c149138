/*
 * Checks how texture keys change a sprite's picture: from an image file, from a sprite frame in
 * the cache, and with a name that matches neither. The fixture puts time on a virtual clock and
 * brings up a scene; the test then steps one action through its keys at frames 0, 5 and 10. File
 * and sprite frame differ in size, so the content size tells which one is shown.
 */
#include "engine/base/Clock.h"
#include "engine/platform/Director.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/timeline/ActionTimeline.h"
#include "engine/timeline/TextureFrame.h"
#include "engine/timeline/Timeline.h"
#include "tests/support/GLFixture.h"
#include "tests/support/ImageCompare.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::ImageCompare;

namespace {

class TextureFrameTest : public testing_support::GLFixture {
protected:
    void SetUp() override {
        GLFixture::SetUp();
        Clock::useVirtual(true);
        m_scene = Scene::create();
        Director::getInstance()->runWithScene(m_scene);
        // A zero-length frame lets the director take up the scene without advancing time.
        Director::getInstance()->stepFrame(0.0f);
    }
    void TearDown() override {
        Clock::useVirtual(false);
        GLFixture::TearDown();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) Director::getInstance()->stepFrame(1.0f / 60.0f);
    }
    static TextureFrame* picture(int index, const std::string& name) {
        TextureFrame* f = TextureFrame::create();
        f->setFrameIndex(index);
        f->setTextureName(name);
        return f;
    }

    Scene* m_scene = nullptr;
};

TEST_F(TextureFrameTest, ShowsAPictureFileThenASpriteFrameAndKeepsTheSpriteOnAMissingName) {
    const std::string file = writePng(ImageCompare::solid(8, 4, Color4B(255, 0, 0, 255)), "wide.png");
    Texture2D* sheet = TextureCache::getInstance()->addImage(writePng(ImageCompare::solid(16, 16, Color4B(0, 0, 255, 255)), "sheet.png"));
    ASSERT_NE(sheet, nullptr);
    SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::createWithTexture(sheet, Rect(0, 0, 6, 10)), "tall");

    Sprite* sprite = Sprite::create();
    // Binds the sprite to the timeline below, whose action tag is 4.
    sprite->setUserData(reinterpret_cast<void*>(4));
    m_scene->addChild(sprite);
    Timeline* t = Timeline::create();
    t->setActionTag(4);
    t->addFrame(picture(0, file));
    t->addFrame(picture(5, "tall"));
    t->addFrame(picture(10, "missing.png"));
    ActionTimeline* a = ActionTimeline::create();
    a->setDuration(20);
    a->addTimeline(t);
    m_scene->runAction(a);
    a->gotoFrameAndPlay(0, false);
    // The key at 0 applies as the play starts, before any step.
    EXPECT_EQ(sprite->getContentSize(), Size(8, 4));
    frames(1 + 5);
    EXPECT_EQ(sprite->getTexture(), sheet);
    // The size is that of the frame's rectangle, not of the 16 by 16 sheet it is cut from.
    EXPECT_EQ(sprite->getContentSize(), Size(6, 10));
    // Capturing starts after the first two keys, so the log covers just the steps up to the
    // missing name.
    testing_support::LogCapture log;
    frames(5);
    EXPECT_EQ(sprite->getTexture(), sheet);
    EXPECT_EQ(sprite->getContentSize(), Size(6, 10));
    EXPECT_TRUE(log.contains("missing.png"));
}

} // namespace
