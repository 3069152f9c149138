#include "MVFramework/sprite/KXSprite.h"
#include "tests/framework/sprite/SpriteFixture.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace kxsprite_test {
namespace {

// A sprite that reports its end.
class ProbeSprite : public KXSprite {
public:
    static ProbeSprite* lazy(const char* file, bool* destroyed) {
        auto* sprite = new ProbeSprite();
        sprite->init();
        sprite->loadLazySpriteTexture();
        sprite->setSpriteFileName(file);
        sprite->m_destroyed = destroyed;
        sprite->autorelease();
        return sprite;
    }
    ~ProbeSprite() override {
        if (m_destroyed) *m_destroyed = true;
    }

private:
    bool* m_destroyed = nullptr;
};

// A page of a paged list: its pictures load when it enters the scene and go when it leaves.
class LazyPage : public engine::Node {
public:
    static LazyPage* create(bool async) {
        auto* page = new LazyPage();
        page->m_async = async;
        page->autorelease();
        return page;
    }
    void onEnter() override {
        engine::Node::onEnter();
        for (engine::Node* child : getChildren())
            if (KXBase* base = KXBase::convertToKXBase(child)) base->loadSpriteTexture(m_async);
    }
    void onExit() override {
        for (engine::Node* child : getChildren())
            if (KXBase* base = KXBase::convertToKXBase(child)) base->unloadSpriteTexture();
        engine::Node::onExit();
    }

private:
    bool m_async = false;
};

using KXSpriteLoadTest = SpriteFixture;

// Made without loading, a sprite shows the stand-in under its own name; loading puts the picture on
// with the anchor, opacity, colour and flips given before; unloading goes back to the stand-in and
// keeps them too.
TEST_F(KXSpriteLoadTest, LazySpriteKeepsItsLookAcrossLoadAndUnload) {
    KXSprite* sprite = KXSprite::spriteWithoutLoad("btn.png");
    EXPECT_TRUE(shows(sprite, "base/none.png"));
    EXPECT_FALSE(sprite->isSpriteLoaded());
    EXPECT_EQ(sprite->getSpriteFileName(), "btn.png");

    sprite->setAnchorPoint(engine::Vec2(0.2f, 0.7f));
    sprite->setOpacity(90);
    sprite->setColor(engine::Color3B(10, 20, 30));
    sprite->setFlippedX(true);
    sprite->setFlippedY(true);
    sprite->loadSpriteTexture(false);
    EXPECT_TRUE(sprite->isSpriteLoaded());
    EXPECT_TRUE(shows(sprite, "btn.png"));
    EXPECT_EQ(sprite->getContentSize(), engine::Size(10, 6));
    EXPECT_EQ(sprite->getAnchorPoint(), engine::Vec2(0.2f, 0.7f));
    EXPECT_EQ(sprite->getOpacity(), 90);
    EXPECT_EQ(sprite->getColor(), engine::Color3B(10, 20, 30));
    EXPECT_TRUE(sprite->isFlippedX());
    EXPECT_TRUE(sprite->isFlippedY());

    sprite->unloadSpriteTexture();
    EXPECT_FALSE(sprite->isSpriteLoaded());
    EXPECT_TRUE(shows(sprite, "base/none.png"));
    EXPECT_EQ(sprite->getAnchorPoint(), engine::Vec2(0.2f, 0.7f));
    EXPECT_TRUE(sprite->isFlippedX()) << "a mirrored picture comes back mirrored";
    EXPECT_EQ(sprite->getSpriteFileName(), "btn.png");
    sprite->loadSpriteTexture(false);
    EXPECT_TRUE(sprite->isFlippedX());
    EXPECT_TRUE(sprite->isFlippedY());
}

// A page's sprites load as the page enters (asynchronously: the stand-in shows until the loader's
// answer is taken in a frame) and unload as it leaves; entering again loads them again.
TEST_F(KXSpriteLoadTest, PictureLoadsOnEnterAndUnloadsOnExit) {
    for (bool async : {false, true}) {
        LazyPage* page = LazyPage::create(async);
        KXSprite* a = KXSprite::spriteWithoutLoad("btn.png");
        KXSprite* b = KXSprite::spriteWithoutLoad("x.png");
        page->addChild(a);
        page->addChild(b);
        for (int round = 0; round < 2; ++round) {
            m_scene->addChild(page);
            EXPECT_TRUE(a->isSpriteLoaded());
            if (async) {
                EXPECT_TRUE(shows(a, "base/none.png"));
                cache()->finishAsyncLoads();
            }
            EXPECT_TRUE(shows(a, "btn.png")) << "async " << async << " round " << round;
            EXPECT_TRUE(shows(b, "x.png"));
            page->retain();
            page->removeFromParent();
            EXPECT_FALSE(a->isSpriteLoaded());
            EXPECT_TRUE(shows(a, "base/none.png"));
            EXPECT_TRUE(shows(b, "base/none.png"));
            page->autorelease();
        }
    }
}

// Two asynchronous loads before the answer make one request; a sprite removed meanwhile lives until the
// answer has been taken in, and then goes.
TEST_F(KXSpriteLoadTest, AsyncLoadHoldsTheSpriteUntilItsAnswer) {
    bool destroyed = false;
    ProbeSprite* sprite = ProbeSprite::lazy("btn.png", &destroyed);
    m_scene->addChild(sprite);
    sprite->loadSpriteTexture(true);
    sprite->loadSpriteTexture(true);
    EXPECT_EQ(cache()->getPendingAsyncCount(), 1u);
    sprite->removeFromParent();
    // The frame's pool drain without its texture update, which could take a load the loader has finished.
    engine::AutoreleasePool::current().clear();
    EXPECT_FALSE(destroyed);
    cache()->finishAsyncLoads();
    EXPECT_TRUE(destroyed);
}

// An asynchronous load that fails keeps the stand-in, stays marked loaded, logs the file and gives the
// request's retain back; a retry needs an unload first.
TEST_F(KXSpriteLoadTest, FailedAsyncLoadKeepsTheStandInAndLogs) {
    testing_support::LogCapture log;
    KXSprite* sprite = KXSprite::spriteWithoutLoad("missing.png");
    m_scene->addChild(sprite);
    const unsigned references = sprite->getReferenceCount();
    sprite->loadSpriteTexture(true);
    EXPECT_EQ(sprite->getReferenceCount(), references + 1);
    cache()->finishAsyncLoads();
    EXPECT_TRUE(shows(sprite, "base/none.png"));
    EXPECT_TRUE(sprite->isSpriteLoaded());
    EXPECT_EQ(sprite->getReferenceCount(), references);
    EXPECT_TRUE(log.contains("missing.png"));

    writePicture("missing.png", 4, 4, BLUE);
    files()->purgeCachedEntries();
    sprite->loadSpriteTexture(true);
    EXPECT_EQ(cache()->getPendingAsyncCount(), 0u);
    sprite->unloadSpriteTexture();
    sprite->loadSpriteTexture(true);
    cache()->finishAsyncLoads();
    EXPECT_TRUE(shows(sprite, "missing.png"));
}

// An answer overtaken by an unload or by a newer load only gives its retain back: the sprite shows
// what the last request asked for.
TEST_F(KXSpriteLoadTest, OvertakenAnswerDoesNotReplaceThePicture) {
    KXSprite* lazy = KXSprite::spriteWithoutLoad("btn.png");
    KXSprite* swapped = KXSprite::spriteWithoutLoad("btn.png");
    m_scene->addChild(lazy);
    m_scene->addChild(swapped);
    const unsigned references = lazy->getReferenceCount();
    lazy->loadSpriteTexture(true);
    lazy->unloadSpriteTexture();
    swapped->loadSpriteTexture(true);
    swapped->loadSpriteTexture("x.png", false, true);
    cache()->finishAsyncLoads();
    EXPECT_TRUE(shows(lazy, "base/none.png"));
    EXPECT_FALSE(lazy->isSpriteLoaded());
    EXPECT_EQ(lazy->getReferenceCount(), references);
    EXPECT_TRUE(shows(swapped, "x.png"));
    EXPECT_EQ(swapped->getReferenceCount(), references);
}

// Straight alpha is chosen per load: a straight load next to premultiplied ones, one of them decoding
// on the loader thread at the same time, leaves the others premultiplied.
TEST_F(KXSpriteLoadTest, StraightAlphaIsPerLoad) {
    KXSprite* background = KXSprite::spriteWithoutLoad("half2.png");
    m_scene->addChild(background);
    background->loadSpriteTexture(true);
    KXSprite* straight = KXSprite::create();
    straight->loadSpriteTexture("half.png", false, false);
    KXSprite* normal = KXSprite::create("btn.png", true);
    cache()->finishAsyncLoads();

    ASSERT_TRUE(shows(straight, "half.png"));
    EXPECT_FALSE(straight->getTexture()->hasPremultipliedAlpha());
    EXPECT_EQ(straight->getBlendFunc(), engine::BlendFunc::ALPHA_NON_PREMULTIPLIED);
    ASSERT_TRUE(shows(background, "half2.png"));
    EXPECT_TRUE(background->getTexture()->hasPremultipliedAlpha());
    EXPECT_TRUE(normal->getTexture()->hasPremultipliedAlpha());

    KXSprite* straightFromFile = KXSprite::create("frame.png", false);
    EXPECT_FALSE(straightFromFile->getTexture()->hasPremultipliedAlpha());
}

// A sprite made for sprite frames takes later names from the sprite-frame cache, at once whatever the
// asynchronous flag says, keeping its look.
TEST_F(KXSpriteLoadTest, SpriteFrameNamesComeFromTheFrameCache) {
    engine::Texture2D* sheet = cache()->addImage("frame.png");
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(
        engine::SpriteFrame::createWithTexture(sheet, engine::Rect(0, 0, 4, 2)), "corner");
    KXSprite* sprite = KXSprite::createWithSpriteFrame();
    sprite->setAnchorPoint(engine::Vec2(0, 1));
    sprite->loadSpriteTexture("corner", true, true);
    EXPECT_EQ(cache()->getPendingAsyncCount(), 0u);
    EXPECT_EQ(sprite->getTexture(), sheet);
    EXPECT_EQ(sprite->getContentSize(), engine::Size(4, 2));
    EXPECT_EQ(sprite->getAnchorPoint(), engine::Vec2(0, 1));
    EXPECT_TRUE(sprite->isSpriteFrame());

    KXSprite* named = KXSprite::createWithSpriteFrameName("corner");
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->getSpriteFileName(), "corner");
    named->unloadSpriteTexture();
    EXPECT_TRUE(shows(named, "base/none.png"));
    named->loadSpriteTexture(false);
    EXPECT_EQ(named->getTexture(), sheet);
}

// Creation from what cannot be read fails; a sprite without a stand-in still comes.
TEST_F(KXSpriteLoadTest, CreationFailures) {
    EXPECT_EQ(KXSprite::create("missing.png", true), nullptr);
    EXPECT_EQ(KXSprite::createWithSpriteFrameName("no frame"), nullptr);
    EXPECT_EQ(KXSprite::createWithSpriteFrame(nullptr), nullptr);
    ASSERT_TRUE(engine::FileUtils::removeFile(m_resources + "base/none.png"));
    files()->purgeCachedEntries();
    KXSprite* sprite = KXSprite::spriteWithoutLoad("btn.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_FALSE(sprite->isSpriteLoaded());
    sprite->loadSpriteTexture(false);
    EXPECT_TRUE(shows(sprite, "btn.png"));
}

} // namespace
} // namespace kxsprite_test
