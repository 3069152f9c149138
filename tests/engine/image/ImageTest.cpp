/*
 * Checks that pictures survive encoding and decoding, and that bad input fails with a log line.
 * Small images are built from raw bytes, written to a file or a byte vector, read back through a
 * second image and compared pixel by pixel, exactly for PNG and within a tolerance for JPEG. Other
 * tests cover premultiplied alpha, flipping and format conversion. Each test opens its own
 * AutoreleasePool, since the images from create() are never released by hand.
 */
#include "engine/base/AutoreleasePool.h"
#include "engine/image/Image.h"
#include "tests/support/ImageCompare.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

using namespace engine;
using testing_support::ImageCompare;

namespace {

std::string tempPath(const std::string& name) { return ImageCompare::outputPath("image_test_" + name); }

// A 5×3 picture whose pixels all differ, with alpha from 0 to 255.
Image* gradient() {
    std::vector<std::uint8_t> px;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            px.push_back(static_cast<std::uint8_t>(x * 50));
            px.push_back(static_cast<std::uint8_t>(y * 100));
            px.push_back(static_cast<std::uint8_t>(200 - x * 10));
            // Alpha climbs by 18 a pixel, from 0 at (0, 0) to 252 at (4, 2), which alone makes
            // every pixel different. The first pixel has alpha 0 but blue 200, so a round trip
            // that drops the colour of clear pixels would be noticed.
            px.push_back(static_cast<std::uint8_t>((y * 5 + x) * 18));
        }
    Image* image = Image::create();
    image->initWithRawData(px.data(), px.size(), 5, 3, Image::PixelFormat_e::RGBA8888, false);
    return image;
}

TEST(Image, PngRoundTripKeepsEveryPixelWithOrWithoutAlpha) {
    AutoreleasePool pool;
    Image* source = gradient();
    struct Case {
        bool toRGB;
        Image::PixelFormat_e format;
    };
    for (Case c : {Case{false, Image::PixelFormat_e::RGBA8888}, Case{true, Image::PixelFormat_e::RGB888}}) {
        std::string path = tempPath(c.toRGB ? "rgb.png" : "rgba.png");
        ASSERT_TRUE(source->saveToFile(path, c.toRGB));
        Image* loaded = Image::create();
        ASSERT_TRUE(loaded->initWithImageFile(path));
        EXPECT_EQ(loaded->getFileType(), Image::FileType_e::PNG);
        EXPECT_EQ(loaded->getPixelFormat(), c.format);
        ASSERT_EQ(loaded->getWidth(), 5);
        ASSERT_EQ(loaded->getHeight(), 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x) {
                Color4B want = ImageCompare::pixel(*source, x, y);
                // Saving as RGB only drops the alpha. The colours are not blended with it, so they
                // must still match the source exactly, and a picture without alpha reads as 255.
                if (c.toRGB) want.a = 255;
                EXPECT_TRUE(ImageCompare::pixelNear(*loaded, x, y, want, 0));
            }
        std::remove(path.c_str());
    }
}

TEST(Image, JpegRoundTripIsCloseAndHasNoAlpha) {
    AutoreleasePool pool;
    Image* source = ImageCompare::solid(16, 8, Color4B(200, 40, 90, 128));
    // The left half becomes opaque green and the right half keeps its alpha of 128, which the file
    // cannot hold.
    ImageCompare::fillRect(*source, 0, 0, 8, 8, Color4B(20, 180, 60, 255));
    std::string path = tempPath("pic.jpg");
    ASSERT_TRUE(source->saveToFile(path));
    Image* loaded = Image::create();
    ASSERT_TRUE(loaded->initWithImageFile(path));
    EXPECT_EQ(loaded->getFileType(), Image::FileType_e::JPEG);
    EXPECT_EQ(loaded->getPixelFormat(), Image::PixelFormat_e::RGB888);
    // Both points lie several pixels from the colour change at x = 8, where JPEG is least exact.
    // The right one must come back as the plain 200, 40, 90, not darkened by its former alpha.
    EXPECT_TRUE(ImageCompare::pixelNear(*loaded, 3, 4, Color4B(20, 180, 60, 255), 12));
    EXPECT_TRUE(ImageCompare::pixelNear(*loaded, 12, 4, Color4B(200, 40, 90, 255), 12));
    std::remove(path.c_str());
}

TEST(Image, PremultiplyIsChosenPerLoad) {
    AutoreleasePool pool;
    Image* source = ImageCompare::solid(2, 2, Color4B(200, 100, 50, 128));
    std::string path = tempPath("half.png");
    // Saved with alpha, as both loads below depend on the 128.
    ASSERT_TRUE(source->saveToFile(path, false));
    Image* straight = Image::create();
    Image* premultiplied = Image::create();
    ASSERT_TRUE(straight->initWithImageFile(path, false));
    ASSERT_TRUE(premultiplied->initWithImageFile(path, true));
    EXPECT_FALSE(straight->hasPremultipliedAlpha());
    EXPECT_TRUE(premultiplied->hasPremultipliedAlpha());
    EXPECT_TRUE(ImageCompare::pixelNear(*straight, 1, 1, Color4B(200, 100, 50, 128), 0));
    // 200 * 128 / 255 = 100.4, 50.2 and 25.1 for the three colours; the tolerance of 1 leaves the
    // rounding to the next test.
    EXPECT_TRUE(ImageCompare::pixelNear(*premultiplied, 1, 1, Color4B(100, 50, 25, 128), 1));
    std::remove(path.c_str());
}

// Every colour value under every alpha rounds to the nearest of c * a / 255, and alpha stays.
TEST(Image, PremultiplyRoundsEveryValueToTheNearest) {
    AutoreleasePool pool;
    // Makes a 256×256 picture with one row for each alpha and one column for each value c. The
    // colours are c, 255 - c and c / 2, so the red channel alone covers every pair of value and
    // alpha.
    std::vector<std::uint8_t> px;
    for (unsigned a = 0; a < 256; ++a)
        for (unsigned c = 0; c < 256; ++c)
            for (std::uint8_t v : {c, 255 - c, c / 2, a})
                px.push_back(static_cast<std::uint8_t>(v));
    Image* image = Image::create();
    ASSERT_TRUE(image->initWithRawData(px.data(), px.size(), 256, 256, Image::PixelFormat_e::RGBA8888, false));
    image->premultiplyAlpha();
    const std::uint8_t* out = image->getData();
    // Mistakes are counted and checked once, as a check per byte could print a quarter of a
    // million failures.
    int wrong = 0;
    for (std::size_t i = 0; i < px.size(); i += 4) {
        const unsigned a = px[i + 3];
        for (std::size_t k = 0; k < 3; ++k)
            if (out[i + k] != (px[i + k] * a + 127) / 255) ++wrong;
        if (out[i + 3] != a) ++wrong;
    }
    EXPECT_EQ(wrong, 0);
}

TEST(Image, DamagedOrMissingFilesGiveFalseAndOneLogLine) {
    AutoreleasePool pool;
    Image* source = gradient();
    std::vector<std::uint8_t> png;
    ASSERT_TRUE(source->encode(Image::FileType_e::PNG, false, png));
    std::vector<std::uint8_t> jpeg;
    ASSERT_TRUE(source->encode(Image::FileType_e::JPEG, true, jpeg));

    std::vector<std::uint8_t> truncated(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    std::vector<std::uint8_t> corrupted = png;
    // The first 40 and the last 12 bytes stay as encoded, so the data still looks like a PNG at
    // both ends and only its middle is damaged.
    for (std::size_t i = 40; i < corrupted.size() - 12; ++i) corrupted[i] ^= 0x5A;
    std::vector<std::uint8_t> headerOnly(png.begin(), png.begin() + 8);
    // Twenty bytes end long before any picture data. That is why this one is refused, while the
    // JPEG cut later in the next test is kept.
    std::vector<std::uint8_t> badJpeg(jpeg.begin(), jpeg.begin() + 20);
    std::vector<std::uint8_t> text = {'h', 'e', 'l', 'l', 'o'};

    for (const auto* bytes : {&truncated, &corrupted, &headerOnly, &badJpeg, &text}) {
        testing_support::LogCapture log;
        Image image;
        // The name is only what the log line should mention; it is the same for the JPEG and the
        // text bytes.
        EXPECT_FALSE(image.initWithImageData(bytes->data(), bytes->size(), false, "broken.png"));
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains("broken.png"));
        // A failed load must leave the image empty, with no half decoded pixels.
        EXPECT_EQ(image.getDataLen(), 0u);
    }
    testing_support::LogCapture log;
    Image image;
    EXPECT_FALSE(image.initWithImageFile("/nonexistent/missing.png"));
    EXPECT_TRUE(log.contains("missing.png"));
}

TEST(Image, AJpegCutShortKeepsItsPictureAndIsLogged) {
    AutoreleasePool pool;
    std::vector<std::uint8_t> px;
    for (int i = 0; i < 64 * 64; ++i) {
        // The products wrap at 256 and give a busy picture that compresses badly, so most of the
        // encoded bytes are picture data and a cut at three quarters falls among them.
        px.push_back(static_cast<std::uint8_t>(i * 7));
        px.push_back(static_cast<std::uint8_t>(i * 13));
        px.push_back(static_cast<std::uint8_t>(i / 16));
    }
    Image* source = Image::create();
    ASSERT_TRUE(source->initWithRawData(px.data(), px.size(), 64, 64, Image::PixelFormat_e::RGB888, false));
    std::vector<std::uint8_t> jpeg;
    ASSERT_TRUE(source->encode(Image::FileType_e::JPEG, false, jpeg));
    std::vector<std::uint8_t> cut(jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size() * 3 / 4));

    testing_support::LogCapture log;
    Image image;
    // The load succeeds with what could be decoded. The caller learns of the damage from
    // getLoadWarning() and from the one warning in the log.
    ASSERT_TRUE(image.initWithImageData(cut.data(), cut.size(), false, "photo.jpg"));
    EXPECT_EQ(image.getWidth(), 64);
    EXPECT_FALSE(image.getLoadWarning().empty());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.warns("photo.jpg")) << log.lines()[0];

    // A whole picture says nothing.
    testing_support::LogCapture quiet;
    // A fresh capture and a fresh image, so nothing from the cut picture can be taken for a
    // message about the whole one.
    Image whole;
    ASSERT_TRUE(whole.initWithImageData(jpeg.data(), jpeg.size(), false, "photo.jpg"));
    EXPECT_TRUE(whole.getLoadWarning().empty());
    EXPECT_TRUE(quiet.lines().empty());
}

TEST(Image, SaveRefusesUnknownExtensionsAndUnwritablePaths) {
    AutoreleasePool pool;
    Image* source = gradient();
    testing_support::LogCapture log;
    EXPECT_FALSE(source->saveToFile(tempPath("picture.bmp")));
    EXPECT_TRUE(log.contains("picture.bmp"));
    // The extension is a supported one here, so the failure comes from the missing folder.
    EXPECT_FALSE(source->saveToFile("/nonexistent/dir/picture.png"));
    EXPECT_TRUE(log.contains("/nonexistent/dir/picture.png"));
}

TEST(Image, FlipAndConvertKeepPixels) {
    AutoreleasePool pool;
    Image* image = gradient();
    // Taken as a value before the flip, which changes the image in place. With three rows, row 0
    // lands in row 2.
    Color4B top = ImageCompare::pixel(*image, 2, 0);
    image->flipVertical();
    EXPECT_TRUE(ImageCompare::pixelNear(*image, 2, 2, top, 0));

    std::vector<std::uint8_t> rgb = {1, 2, 3, 4, 5, 6};
    Image* small = Image::create();
    ASSERT_TRUE(small->initWithRawData(rgb.data(), rgb.size(), 2, 1, Image::PixelFormat_e::RGB888, false));
    small->convertToRGBA8888();
    // The second pixel is the telling one: it starts at byte 3 in RGB but at byte 4 in RGBA, so a
    // wrong step between pixels would show here. The added alpha is 255.
    EXPECT_TRUE(ImageCompare::pixelNear(*small, 1, 0, Color4B(4, 5, 6, 255), 0));
}

} // namespace
