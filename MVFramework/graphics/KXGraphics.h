#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"

#include <vector>

namespace engine {
class Image;
}

// Pixel operations on RGBA8888 images (4 bytes a pixel: red, green, blue, alpha; rows from the top).
// Pixel (x, y) is the 4 bytes at (y * width + x) * 4. Calls with a null image, another layout or a point
// outside the image do nothing (reads give transparent black).
class KXGraphics {
public:
    using SeedStack = std::vector<engine::Vec2>;

    // Premultiplies in place: r, g, b = trunc(channel * (alpha / 255)), in float.
    static void blendAlpha(engine::Image* image);
    // Un-premultiplies in place: for alpha > 0, r, g, b = trunc(channel / (alpha / 255)) in float, low 8 bits
    // kept; alpha 0 is left as it is.
    static void unblendAlpha(engine::Image* image);
    // The same, but values above 255 become 255 (safe on pictures that are not premultiplied).
    static void unblendAlphaClamped(engine::Image* image);

    static engine::Color4B getImagePointColor(const engine::Image* image, int x, int y);
    static void getImagePointColor(const engine::Image* image, int x, int y, engine::Color4B* out);
    static void setImagePointColor(engine::Image* image, int x, int y, const engine::Color4B& colour);

    // |dr| + |dg| + |db| + |da|, 0 to 1020.
    static int colorDistance(const engine::Color4B& a, const engine::Color4B& b);

    // Scan-line flood fill from the seed (clamped into the image). A pixel whose distance to a boundary
    // colour is at most tolerance stops the runs. Runs never enter the first and last columns, and seeds
    // are never placed in the first and last rows, so only the seed's row and column can reach the border.
    static void fillColor(engine::Image* image, const engine::Vec2& seed, const engine::Color4B& fill,
                          const std::vector<engine::Color4B>& boundaries, int tolerance);
    static void fillColor(engine::Image* image, const engine::Vec2& seed, const engine::Color4B& fill,
                          const engine::Color4B& boundary, int tolerance);
    // Pushes the seeds of row y over [xLeft, xRight]: one for each run of fillable pixels (not the fill
    // colour, not a boundary), at the first pixel after the run, or at the run's end when it reaches xRight.
    static void searchNewSeed(engine::Image* image, SeedStack& seeds, int xLeft, int xRight, int y,
                              const engine::Color4B& fill, const std::vector<engine::Color4B>& boundaries,
                              int tolerance);

private:
    static bool isRgba(const engine::Image* image);
    static bool isBoundary(const engine::Color4B& pixel, const std::vector<engine::Color4B>& boundaries,
                           int tolerance);
    static void unblend(engine::Image* image, bool clamp);
};
