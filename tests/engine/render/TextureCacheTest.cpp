/*
 * Checks how textures get into the cache, how long they stay, and how pixels are uploaded, copied
 * and read back. Files are written to a temporary folder and then loaded at once, asynchronously
 * or by prefetch. Asynchronous results are handed over when the test calls update() or
 * finishAsyncLoads(), so callbacks may change local variables without a lock. Unused entries go
 * with removeUnusedTextures(), unless their path is marked to be kept, while removing a key drops
 * the entry even if a sprite still holds the texture.
 */
#include "engine/image/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TextureCopy.h"
#include "engine/scene/Sprite.h"
#include "tests/support/GLFixture.h"
#include "tests/support/ImageCompare.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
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
    // The second picture is 5 wide, so a width of 3 proves that it was ignored and not uploaded
    // into the old texture.
    EXPECT_EQ(cache()->addImage(ImageCompare::solid(5, 5, RED), "_shot"), shot);
    EXPECT_EQ(shot->getPixelsWide(), 3);

    Texture2D* tb = cache()->addImage(b);
    // The sprite is the one user outside the cache, which is what spares b from the purge while a
    // and "_shot" go.
    Sprite* user = Sprite::createWithTexture(tb);
    user->retain();
    cache()->removeUnusedTextures();
    EXPECT_EQ(cache()->getTextureForKey(a), nullptr);
    EXPECT_EQ(cache()->getTextureForKey("_shot"), nullptr);
    EXPECT_EQ(cache()->getTextureForKey(b), tb);
    // Removal reports whether there was an entry, so the second call gives false.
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
    // A PNG cut in the middle still begins like a good one, so the failure comes while reading it
    // and not from an unknown file type.
    ImageCompare::solid(16, 16, RED)->encode(Image::FileType_e::PNG, false, bytes);
    std::ofstream(tempPath("cut.png"), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                                static_cast<std::streamsize>(bytes.size() / 2));
    log.clear();
    EXPECT_EQ(cache()->addImage(tempPath("cut.png")), nullptr);
    EXPECT_EQ(Sprite::create(tempPath("cut.png")), nullptr);
    // One line for each of the two failed loads: a damaged file is neither passed over in silence
    // the second time nor reported twice.
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(log.contains("cut.png"));
    // Failed loads must leave no empty entry behind.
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
    // Four requests but three loads: both requests for the good file wait for the same one.
    EXPECT_EQ(cache()->getPendingAsyncCount(), 3u);
    // Holds even if a loader has finished by now, because no callback runs before the cache is
    // asked to deliver.
    EXPECT_TRUE(events.empty());

    // Capturing starts after the requests, yet both names must be in the log, so failures have to
    // be logged on delivery and not when a loader meets them.
    testing_support::LogCapture log;
    cache()->finishAsyncLoads();
    // Sorted because this test asks which callbacks ran and how often, not in what order.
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

TEST_F(TextureCacheTest, LoadsDecodedTogetherAreDeliveredInTheOrderAsked) {
    // A large picture first, so that on several loaders it finishes after the small ones.
    std::vector<std::string> files{writePng(ImageCompare::solid(1024, 1024, RED), "large.png")};
    for (int i = 0; i < 11; ++i) files.push_back(writePng(ImageCompare::solid(2, 2, BLUE), "small" + std::to_string(i) + ".png"));
    std::vector<std::string> order;
    // The path is captured by value, so each callback carries its own copy, while the list is
    // shared by reference. Deliveries must be held back until the large picture before them is
    // ready.
    for (const std::string& file : files) cache()->addImageAsync(file, [&order, file](Texture2D*) { order.push_back(file); });
    cache()->finishAsyncLoads();
    EXPECT_EQ(order, files);
}

TEST_F(TextureCacheTest, PrefetchedPixelsBecomeATextureOnlyWhenAskedFor) {
    std::string a = writePng(ImageCompare::solid(4, 4, RED), "pa.png");
    std::string b = writePng(ImageCompare::solid(2, 2, BLUE), "pb.png");
    std::string c = writePng(ImageCompare::solid(3, 3, RED), "pc.png");
    std::ofstream(tempPath("pbad.png")) << "not a picture";
    for (const std::string& file : {a, b, c, tempPath("pbad.png")}) cache()->prefetchImage(file);
    // Waits until the pixels are decoded. No texture may exist yet, and the damaged file must not
    // have disturbed the others.
    cache()->finishAsyncLoads();
    EXPECT_EQ(cache()->getTextureCount(), 0u);

    // Asked for: delivered by the next update, not inside the call; a damaged file fails once asked for.
    Texture2D* loaded = nullptr;
    bool failed = false;
    cache()->addImageAsync(a, [&](Texture2D* t) { loaded = t; });
    testing_support::LogCapture log;
    cache()->addImageAsync(tempPath("pbad.png"), [](Texture2D*) {}, [&] { failed = true; });
    EXPECT_EQ(loaded, nullptr);
    // One update() is enough and no waiting is needed, since the prefetch has already decoded the
    // pixels.
    cache()->update();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->getPixelsWide(), 4);
    EXPECT_EQ(cache()->getTextureForKey(a), loaded);
    EXPECT_TRUE(failed);
    EXPECT_TRUE(log.contains("pbad.png"));

    // A synchronous load takes the pixels too; what nobody took goes with the purge.
    Texture2D* tb = cache()->addImage(b);
    ASSERT_NE(tb, nullptr);
    EXPECT_EQ(tb->getPixelsWide(), 2);
    cache()->removeUnusedTextures();
    EXPECT_EQ(cache()->getTextureCount(), 0u);
    // With the file gone, a load could succeed just from prefetched pixels. The null result
    // therefore proves that the purge threw them away.
    std::remove(c.c_str());
    EXPECT_EQ(cache()->addImage(c), nullptr);

    // A load asked for while the prefetch is on its way is delivered when it arrives, once.
    cache()->prefetchImage(b);
    int delivered = 0;
    // A right delivery adds 1 and a wrong or null one adds 100, so a total of 1 means exactly one
    // good delivery; a repeated one would give 2.
    cache()->addImageAsync(b, [&](Texture2D* t) { delivered += t && t->getPixelsWide() == 2 ? 1 : 100; });
    cache()->finishAsyncLoads();
    // The second round would bring out a callback that had been left in the queue.
    cache()->finishAsyncLoads();
    EXPECT_EQ(delivered, 1);
    EXPECT_EQ(cache()->getPendingAsyncCount(), 0u);
}

TEST_F(TextureCacheTest, NamedTexturesAreNotHeldAndLookupsWorkFromOtherThreads) {
    Texture2D* page = Texture2D::createWithImage(ImageCompare::solid(2, 2, RED));
    page->retain();
    // Drops the pool's reference, so the test's own retain() is the last one. A count of 1 after
    // addNamedTexture() then shows that the cache took none.
    m_pool.clear();
    cache()->addNamedTexture("atlas-page", page);
    EXPECT_EQ(cache()->getNamedTexture("atlas-page"), page);
    EXPECT_EQ(page->getReferenceCount(), 1u);
    page->release();
    // With the last reference gone the texture is destroyed, and its name must no longer lead to
    // the old address.
    EXPECT_EQ(cache()->getNamedTexture("atlas-page"), nullptr);

    std::string path = writePng(ImageCompare::solid(2, 2, BLUE), "shared.png");
    std::atomic<bool> stop{false};
    std::atomic<int> found{0};
    std::vector<std::thread> readers;
    for (int i = 0; i < 3; ++i)
        readers.emplace_back([&] {
            // The readers test the result for null and never look into the texture, because the
            // main thread may remove it at that very moment.
            while (!stop) {
                if (cache()->getTextureForKey(path)) ++found;
                cache()->getNamedTexture("other");
            }
        });
    // Entries come and go 50 times while the readers look them up, so that lookups meet additions
    // and removals.
    for (int i = 0; i < 50; ++i) {
        ASSERT_NE(cache()->addImage(path), nullptr);
        Texture2D* named = Texture2D::createWithImage(ImageCompare::solid(1, 1, RED));
        cache()->addNamedTexture("other", named);
        cache()->removeNamedTexture("other");
        cache()->removeTextureForKey(path);
    }
    // The readers loop until this is set, so it has to come before join(). They use the path and
    // the counters of this scope and must end before it does.
    stop = true;
    for (std::thread& t : readers) t.join();
    // The number is reported but not checked: how often a reader meets the texture depends on
    // scheduling and may even be 0.
    SUCCEED() << found.load() << " lookups found the texture";
}

TEST_F(TextureCacheTest, SubImageUpdatesChangeOnlyTheirRectangle) {
    Texture2D* texture = Texture2D::createWithImage(ImageCompare::solid(8, 8, RED));
    // Without smoothing the edge of the changed rectangle stays sharp, and the pixels can be
    // compared with tolerance 0.
    texture->setAliasTexParameters();
    std::vector<std::uint8_t> blue(3 * 2 * 4);
    for (std::size_t i = 0; i < blue.size(); i += 4) {
        // The vector starts out as zeros, so setting blue and alpha is enough for opaque blue.
        blue[i + 2] = 255;
        blue[i + 3] = 255;
    }
    ASSERT_TRUE(texture->updateWithData(blue.data(), 1, 2, 3, 2));
    testing_support::LogCapture log;
    // Columns 6 to 8 do not fit into a width of 8, so the update is refused as a whole, with one
    // log line.
    EXPECT_FALSE(texture->updateWithData(blue.data(), 6, 0, 3, 2));
    EXPECT_EQ(log.lines().size(), 1u);
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setAnchorPoint(Vec2::ZERO);
    beginFrame();
    sprite->visit(m_renderer.get(), Mat4::IDENTITY, Node::FLAGS_TRANSFORM_DIRTY);
    Image* frame = renderAndCapture();
    // Texture row 2 is the third row from the top of the sprite: image row 64 - 8 + 2.
    EXPECT_TRUE(ImageCompare::pixelNear(*frame, 2, 58, BLUE, 0));
    // The rectangle covers columns 1 to 3 and rows 2 to 3. This is its last corner; the probes
    // after it are just right of it, just above it and just left of it.
    EXPECT_TRUE(ImageCompare::pixelNear(*frame, 3, 59, BLUE, 0));
    EXPECT_TRUE(ImageCompare::pixelNear(*frame, 4, 58, RED, 0));
    EXPECT_TRUE(ImageCompare::pixelNear(*frame, 2, 57, RED, 0));
    EXPECT_TRUE(ImageCompare::pixelNear(*frame, 0, 58, RED, 0));
}

} // namespace

namespace {

// The texture's pixels in its own rows, read through a frame buffer.
std::vector<std::uint8_t> readTexture(const Texture2D* texture) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(texture->getPixelsWide() * texture->getPixelsHigh()) * 4);
    GLint previous = 0;
    // Remembers the frame buffer in use so that it can be bound again afterwards; otherwise later
    // draws would not go where the caller expects them.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint frameBuffer = 0;
    glGenFramebuffers(1, &frameBuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture->getName(), 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Row 0 of the frame buffer is the first row uploaded to the texture, so the result can be
    // compared with the source data without turning it over.
    glReadPixels(0, 0, texture->getPixelsWide(), texture->getPixelsHigh(), GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    // Deletes just the frame buffer; the texture that was attached to it stays.
    glDeleteFramebuffers(1, &frameBuffer);
    return pixels;
}

} // namespace

TEST_F(TextureCacheTest, ACopyHasTheSourcesPixelsAndKeepsThemWhenTheSourceIsPainted) {
    // 3x2, every pixel different, so a turned or shifted copy shows.
    std::vector<std::uint8_t> data;
    // Red rises by 40 and green falls by 30 per pixel, from (0, 200) to (200, 50), so the values
    // stay within a byte.
    for (int i = 0; i < 6; ++i) data.insert(data.end(), {std::uint8_t(40 * i), std::uint8_t(200 - 30 * i), 7, 255});
    // Made with new and not put into the pool, so the test owns it and releases it below.
    auto* source = new Texture2D();
    ASSERT_TRUE(source->initWithData(data.data(), Image::PixelFormat_e::RGBA8888, 3, 2, true));
    source->setAliasTexParameters();

    Texture2D* copy = copyTexture(source);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->getName(), source->getName());
    EXPECT_EQ(copy->getPixelsWide(), 3);
    EXPECT_EQ(copy->getPixelsHigh(), 2);
    EXPECT_EQ(copy->getPixelFormat(), Image::PixelFormat_e::RGBA8888);
    EXPECT_TRUE(copy->hasPremultipliedAlpha());
    // The alias setting was made after the upload and must be carried over as well as the pixels.
    EXPECT_FALSE(copy->isAntiAlias());
    EXPECT_EQ(readTexture(copy), data);

    // Painting either one leaves the other as it was.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    ASSERT_TRUE(source->updateWithData(white, 1, 1, 1, 1));
    EXPECT_EQ(readTexture(copy), data);
    ASSERT_TRUE(copy->updateWithData(white, 0, 0, 1, 1));
    std::vector<std::uint8_t> painted = data;
    // Pixel (1, 1) of a picture 3 wide is number 1 × 3 + 1 = 4, at four bytes each byte 16. The
    // copy's white pixel at (0, 0) must not turn up here.
    std::copy(white, white + 4, painted.begin() + 16);
    EXPECT_EQ(readTexture(source), painted);
    source->release();

    testing_support::LogCapture log;
    // A null source gives null and a log line rather than a crash.
    EXPECT_EQ(copyTexture(nullptr), nullptr);
    EXPECT_TRUE(log.contains("no texture of this context to copy"));
}

TEST_F(TextureCacheTest, AFileKeptWhenUnusedStaysThroughThePurgeButNotARemoval) {
    std::string kept = writePng(ImageCompare::solid(2, 2, RED), "kept.png");
    std::string other = writePng(ImageCompare::solid(2, 2, BLUE), "other.png");
    // Kept before it is first loaded, as the snapshot viewer does after.
    cache()->keepWhenUnused(kept);
    Texture2D* texture = cache()->addImage(kept);
    ASSERT_NE(texture, nullptr);
    ASSERT_NE(cache()->addImage(other), nullptr);
    // Nobody holds either texture, so the mark on the path is all that sets the two apart.
    cache()->removeUnusedTextures();
    EXPECT_EQ(cache()->getTextureForKey(kept), texture);
    EXPECT_EQ(cache()->getTextureForKey(other), nullptr);
    // The mark guards against the purge alone; removal by key still works.
    EXPECT_TRUE(cache()->removeTextureForKey(kept));
    EXPECT_EQ(cache()->getTextureForKey(kept), nullptr);
}
