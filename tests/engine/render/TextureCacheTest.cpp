#include "engine/image/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "tests/support/GLFixture.h"
#include "tests/support/ImageCompare.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <thread>
#include <vector>

using namespace engine;
using testing_support::ImageCompare;

namespace {

const Color4B RED(255, 0, 0, 255), BLUE(0, 0, 255, 255);

class TextureCacheTest : public testing_support::GLFixture {
protected:
    TextureCache* cache() { return TextureCache::getInstance(); }
};

TEST_F(TextureCacheTest, FilesLoadOnceByPathAndUnusedOnesCanBeDropped) {
    std::string a = writePng(ImageCompare::solid(4, 4, RED), "a.png");
    std::string b = writePng(ImageCompare::solid(2, 2, BLUE), "b.png");
    Texture2D* ta = cache()->addImage(a);
    ASSERT_NE(ta, nullptr);
    EXPECT_EQ(cache()->addImage(a), ta);
    EXPECT_EQ(cache()->getTextureForKey(a), ta);
    EXPECT_EQ(cache()->getKeyForTexture(ta), a);
    EXPECT_EQ(ta->getPixelsWide(), 4);
    EXPECT_EQ(ta->getContentSize(), Size(4, 4));
    EXPECT_TRUE(ta->hasPremultipliedAlpha());

    // An image under a key; a second image under the same key gets the first texture.
    Texture2D* shot = cache()->addImage(ImageCompare::solid(3, 3, BLUE), "_shot");
    EXPECT_EQ(cache()->addImage(ImageCompare::solid(5, 5, RED), "_shot"), shot);
    EXPECT_EQ(shot->getPixelsWide(), 3);

    Texture2D* tb = cache()->addImage(b);
    Sprite* user = Sprite::createWithTexture(tb);
    user->retain();
    cache()->removeUnusedTextures();
    EXPECT_EQ(cache()->getTextureForKey(a), nullptr);
    EXPECT_EQ(cache()->getTextureForKey("_shot"), nullptr);
    EXPECT_EQ(cache()->getTextureForKey(b), tb);
    EXPECT_TRUE(cache()->removeTextureForKey(b));
    EXPECT_FALSE(cache()->removeTextureForKey(b));
    // The sprite still holds it.
    EXPECT_EQ(user->getTexture(), tb);
    user->release();

    testing_support::LogCapture log;
    EXPECT_EQ(cache()->addImage(tempPath("none.png")), nullptr);
    EXPECT_TRUE(log.contains("none.png"));
    // A damaged picture: the first half of a good file.
    std::vector<std::uint8_t> bytes;
    ImageCompare::solid(16, 16, RED)->encode(Image::FileType_e::PNG, false, bytes);
    std::ofstream(tempPath("cut.png"), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                                static_cast<std::streamsize>(bytes.size() / 2));
    log.clear();
    EXPECT_EQ(cache()->addImage(tempPath("cut.png")), nullptr);
    EXPECT_EQ(Sprite::create(tempPath("cut.png")), nullptr);
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(log.contains("cut.png"));
    EXPECT_EQ(cache()->getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, AsynchronousLoadsCallBackOnTheRenderThreadOnly) {
    std::string good = writePng(ImageCompare::solid(4, 2, RED), "good.png");
    std::ofstream(tempPath("bad.png")) << "not a picture";
    std::vector<std::string> events;
    Texture2D* loaded = nullptr;
    cache()->addImageAsync(good, [&](Texture2D* t) {
        events.push_back("good");
        loaded = t;
    });
    cache()->addImageAsync(good, [&](Texture2D*) { events.push_back("good again"); });
    cache()->addImageAsync(tempPath("missing.png"), [&](Texture2D*) { events.push_back("missing loaded"); },
                           [&] { events.push_back("missing failed"); });
    cache()->addImageAsync(tempPath("bad.png"), [&](Texture2D*) { events.push_back("bad loaded"); },
                           [&] { events.push_back("bad failed"); });
    EXPECT_EQ(cache()->getPendingAsyncCount(), 3u);
    EXPECT_TRUE(events.empty());

    testing_support::LogCapture log;
    cache()->finishAsyncLoads();
    std::sort(events.begin(), events.end());
    EXPECT_EQ(events, (std::vector<std::string>{"bad failed", "good", "good again", "missing failed"}));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->getPixelsWide(), 4);
    EXPECT_EQ(cache()->getTextureForKey(good), loaded);
    EXPECT_EQ(cache()->getPendingAsyncCount(), 0u);
    EXPECT_TRUE(log.contains("missing.png"));
    EXPECT_TRUE(log.contains("bad.png"));

    // Already cached: still delivered by the next update, not inside the call.
    bool again = false;
    cache()->addImageAsync(good, [&](Texture2D* t) { again = t == loaded; });
    EXPECT_FALSE(again);
    cache()->update();
    EXPECT_TRUE(again);
}

TEST_F(TextureCacheTest, NamedTexturesAreNotHeldAndLookupsWorkFromOtherThreads) {
    Texture2D* page = Texture2D::createWithImage(ImageCompare::solid(2, 2, RED));
    page->retain();
    m_pool.clear();
    cache()->addNamedTexture("atlas-page", page);
    EXPECT_EQ(cache()->getNamedTexture("atlas-page"), page);
    EXPECT_EQ(page->getReferenceCount(), 1u);
    page->release();
    EXPECT_EQ(cache()->getNamedTexture("atlas-page"), nullptr);

    std::string path = writePng(ImageCompare::solid(2, 2, BLUE), "shared.png");
    std::atomic<bool> stop{false};
    std::atomic<int> found{0};
    std::vector<std::thread> readers;
    for (int i = 0; i < 3; ++i)
        readers.emplace_back([&] {
            while (!stop) {
                if (cache()->getTextureForKey(path)) ++found;
                cache()->getNamedTexture("other");
            }
        });
    for (int i = 0; i < 50; ++i) {
        ASSERT_NE(cache()->addImage(path), nullptr);
        Texture2D* named = Texture2D::createWithImage(ImageCompare::solid(1, 1, RED));
        cache()->addNamedTexture("other", named);
        cache()->removeNamedTexture("other");
        cache()->removeTextureForKey(path);
    }
    stop = true;
    for (std::thread& t : readers) t.join();
    SUCCEED() << found.load() << " lookups found the texture";
}

TEST_F(TextureCacheTest, SubImageUpdatesChangeOnlyTheirRectangle) {
    Texture2D* texture = Texture2D::createWithImage(ImageCompare::solid(8, 8, RED));
    texture->setAliasTexParameters();
    std::vector<std::uint8_t> blue(3 * 2 * 4);
    for (std::size_t i = 0; i < blue.size(); i += 4) {
        blue[i + 2] = 255;
        blue[i + 3] = 255;
    }
    ASSERT_TRUE(texture->updateWithData(blue.data(), 1, 2, 3, 2));
    testing_support::LogCapture log;
    EXPECT_FALSE(texture->updateWithData(blue.data(), 6, 0, 3, 2));
    EXPECT_EQ(log.lines().size(), 1u);
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setAnchorPoint(Vec2::ZERO);
    beginFrame();
    sprite->visit(m_renderer.get(), Mat4::IDENTITY, Node::FLAGS_TRANSFORM_DIRTY);
    Image* frame = renderAndCapture();
    // Texture row 2 is the third row from the top of the sprite: image row 64 - 8 + 2.
    EXPECT_TRUE(ImageCompare::pixelNear(*frame, 2, 58, BLUE, 0));
    EXPECT_TRUE(ImageCompare::pixelNear(*frame, 3, 59, BLUE, 0));
    EXPECT_TRUE(ImageCompare::pixelNear(*frame, 4, 58, RED, 0));
    EXPECT_TRUE(ImageCompare::pixelNear(*frame, 2, 57, RED, 0));
    EXPECT_TRUE(ImageCompare::pixelNear(*frame, 0, 58, RED, 0));
}

} // namespace
