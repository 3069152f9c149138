#pragma once

#include "engine/base/Color.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
class Image;
}

namespace testing_support {

// Pixel checks on RGBA8888 images (row 0 at the top). A failed comparison writes
// <name>_actual.png and <name>_diff.png into the test build folder.
class ImageCompare {
public:
    static engine::Color4B pixel(const engine::Image& image, int x, int y);
    // Every channel within tolerance.
    static ::testing::AssertionResult pixelNear(const engine::Image& image, int x, int y,
                                                const engine::Color4B& expected, int tolerance = 2);
    // Same size, and at most allowedBadPixels pixels with a channel off by more than tolerance.
    static ::testing::AssertionResult imagesMatch(const engine::Image& actual, const engine::Image& expected,
                                                  int tolerance, const std::string& name, int allowedBadPixels = 0);
    // A new autoreleased RGBA8888 image of one colour.
    static engine::Image* solid(int width, int height, const engine::Color4B& colour);
    // Paints a rectangle (x, y from the top left) of an RGBA8888 image.
    static void fillRect(engine::Image& image, int x, int y, int width, int height, const engine::Color4B& colour);
    // Where failure pictures go.
    static std::string outputPath(const std::string& fileName);
};

} // namespace testing_support
