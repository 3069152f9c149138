/*
 * Reads pixels from engine images and judges them by their largest channel difference, so one
 * far-off channel fails a pixel. Reads go through pixel, which accepts three- and four-byte
 * images, while painting writes four bytes per pixel. Comparing two images checks the size first,
 * then walks the pixels once, counting bad ones and building a difference picture that is saved
 * only on failure.
 */
#include "tests/support/ImageCompare.h"

#include "engine/image/Image.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace testing_support {

engine::Color4B ImageCompare::pixel(const engine::Image& image, int x, int y) {
    // Coordinates outside the image give a value-initialized colour instead of reading past the
    // buffer.
    if (x < 0 || y < 0 || x >= image.getWidth() || y >= image.getHeight()) return {};
    int bpp = image.getBytesPerPixel();
    // Rows follow each other without padding; y is widened first so the offset is computed in
    // size_t.
    const std::uint8_t* p = image.getData() + (static_cast<std::size_t>(y) * image.getWidth() + x) * bpp;
    // Three-byte pixels count as opaque, so an RGB image can match an RGBA one whose alpha is 255.
    return {p[0], p[1], p[2], bpp == 4 ? p[3] : std::uint8_t(255)};
}

namespace {

std::string describe(const engine::Color4B& c) {
    std::ostringstream out;
    out << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
    return out.str();
}

// The largest channel difference, not a sum: (10, 0, 0, 255) against (13, 5, 0, 255) gives 5.
int distance(const engine::Color4B& a, const engine::Color4B& b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
}

} // namespace

::testing::AssertionResult ImageCompare::pixelNear(const engine::Image& image, int x, int y,
                                                    const engine::Color4B& expected, int tolerance) {
    engine::Color4B actual = pixel(image, x, y);
    if (distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << describe(actual)
                                         << ", expected " << describe(expected) << " within " << tolerance;
}

std::string ImageCompare::outputPath(const std::string& fileName) { return std::string(TEST_BINARY_DIR) + "/" + fileName; }

::testing::AssertionResult ImageCompare::imagesMatch(const engine::Image& actual, const engine::Image& expected,
                                                      int tolerance, const std::string& name, int allowedBadPixels) {
    // The loop below reads both images at the same coordinates, so differing sizes end here,
    // without a difference picture.
    if (actual.getWidth() != expected.getWidth() || actual.getHeight() != expected.getHeight()) {
        actual.saveToFile(outputPath(name + "_actual.png"), false);
        return ::testing::AssertionFailure() << name << ": size " << actual.getWidth() << "x" << actual.getHeight()
                                             << ", expected " << expected.getWidth() << "x" << expected.getHeight();
    }
    int w = actual.getWidth(), h = actual.getHeight();
    // Made with new, so this function holds a reference that both ways out below must release.
    engine::Image* diff = new engine::Image();
    diff->initWithSize(w, h);
    int bad = 0, worst = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int d = distance(pixel(actual, x, y), pixel(expected, x, y));
            worst = std::max(worst, d);
            std::uint8_t* p = diff->getData() + (static_cast<std::size_t>(y) * w + x) * 4;
            bool off = d > tolerance;
            // Bad pixels are full red, tolerated ones red at eight times the difference, capped at
            // 255: with tolerance 2, a difference of 2 gives 16 and one of 3 gives 255.
            p[0] = off ? 255 : static_cast<std::uint8_t>(std::min(255, d * 8));
            p[1] = 0;
            p[2] = 0;
            p[3] = 255;
            // The count rises only for pixels that are off; the first in row order leaves its
            // position for the message.
            if (off && bad++ == 0) {
                firstX = x;
                firstY = y;
            }
        }
    }
    if (bad <= allowedBadPixels) {
        diff->release();
        return ::testing::AssertionSuccess();
    }
    actual.saveToFile(outputPath(name + "_actual.png"), false);
    diff->saveToFile(outputPath(name + "_diff.png"), false);
    diff->release();
    return ::testing::AssertionFailure() << name << ": " << bad << " pixels differ by more than " << tolerance
                                         << " (worst " << worst << ", first at " << firstX << ", " << firstY << ": "
                                         << describe(pixel(actual, firstX, firstY)) << " instead of "
                                         << describe(pixel(expected, firstX, firstY)) << "); see "
                                         << outputPath(name + "_actual.png");
}

engine::Image* ImageCompare::solid(int width, int height, const engine::Color4B& colour) {
    engine::Image* image = engine::Image::create();
    image->initWithSize(width, height);
    fillRect(*image, 0, 0, width, height, colour);
    return image;
}

void ImageCompare::fillRect(engine::Image& image, int x, int y, int width, int height, const engine::Color4B& c) {
    // Clipped to the image: x = -2 with width 5 paints columns 0 to 2, and a rectangle wholly
    // outside paints nothing.
    for (int yy = std::max(0, y); yy < std::min(image.getHeight(), y + height); ++yy) {
        for (int xx = std::max(0, x); xx < std::min(image.getWidth(), x + width); ++xx) {
            std::uint8_t* p = image.getData() + (static_cast<std::size_t>(yy) * image.getWidth() + xx) * 4;
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
}

} // namespace testing_support
