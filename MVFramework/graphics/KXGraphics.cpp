/*
 * Edits and reads RGBA8888 image bytes in place: premultiplying alpha and undoing it, single-pixel
 * access, and a scan-line flood fill. The methods that take an image pass it through isRgba before
 * touching its bytes, because the pixel helpers below do no checking. The fill keeps its pending
 * work in a SeedStack: fillColor pops a seed, paints its row both ways, then has searchNewSeed
 * push seeds for the rows above and below until the stack is empty. No state outlives a call.
 */
#include "MVFramework/graphics/KXGraphics.h"

#include "engine/image/Image.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

// Does no range check, so callers must first pass isRgba and inside. In an image 10 wide, pixel
// (3, 2) starts at byte (2 * 10 + 3) * 4 = 92. The casts to size_t keep the product from
// overflowing int.
std::uint8_t* pixelAt(engine::Image* image, int x, int y) {
    return image->getData() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(image->getWidth()) +
                               static_cast<std::size_t>(x)) * 4;
}

engine::Color4B readPixel(engine::Image* image, int x, int y) {
    const std::uint8_t* p = pixelAt(image, x, y);
    return engine::Color4B(p[0], p[1], p[2], p[3]);
}

void writePixel(engine::Image* image, int x, int y, const engine::Color4B& colour) {
    std::uint8_t* p = pixelAt(image, x, y);
    p[0] = colour.r;
    p[1] = colour.g;
    p[2] = colour.b;
    p[3] = colour.a;
}

// Dereferences the image, so it has to come after isRgba in a condition, where short-circuiting
// stops a null.
bool inside(const engine::Image* image, int x, int y) {
    return x >= 0 && y >= 0 && x < image->getWidth() && y < image->getHeight();
}

} // namespace

bool KXGraphics::isRgba(const engine::Image* image) {
    // The order matters: null is ruled out first, and width and height are known to be positive
    // before they are converted to size_t, where a negative would become huge. A buffer longer
    // than needed passes; a shorter one fails.
    return image && image->getPixelFormat() == engine::Image::PixelFormat_e::RGBA8888 && image->getWidth() > 0 &&
           image->getHeight() > 0 &&
           image->getDataLen() >= static_cast<std::size_t>(image->getWidth()) * image->getHeight() * 4;
}

void KXGraphics::blendAlpha(engine::Image* image) {
    if (!isRgba(image)) return;
    std::uint8_t* p = image->getData();
    const std::size_t count = static_cast<std::size_t>(image->getWidth()) * image->getHeight();
    for (std::size_t i = 0; i < count; ++i, p += 4) {
        // Channel 200 at alpha 128 gives 200 * 0.50196 = 100.39, stored as 100. Alpha 0 turns the
        // colour black, which unblend cannot bring back.
        const float factor = static_cast<float>(p[3]) / 255.0f;
        for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(static_cast<int>(static_cast<float>(p[c]) * factor));
    }
}

void KXGraphics::unblend(engine::Image* image, bool clamp) {
    if (!isRgba(image)) return;
    std::uint8_t* p = image->getData();
    const std::size_t count = static_cast<std::size_t>(image->getWidth()) * image->getHeight();
    for (std::size_t i = 0; i < count; ++i, p += 4) {
        // Avoids dividing by zero.
        if (p[3] == 0) continue;
        const float factor = static_cast<float>(p[3]) / 255.0f;
        for (int c = 0; c < 3; ++c) {
            // Truncation loses a little on a round trip: 100 at alpha 128 comes back as 199, not
            // 200. A channel larger than its alpha overshoots: 200 at alpha 128 gives 398, which
            // becomes 255 with clamp and 398 & 0xff = 142 without.
            int value = static_cast<int>(static_cast<float>(p[c]) / factor);
            if (clamp && value > 255) value = 255;
            p[c] = static_cast<std::uint8_t>(value & 0xff);
        }
    }
}

void KXGraphics::unblendAlpha(engine::Image* image) { unblend(image, false); }

void KXGraphics::unblendAlphaClamped(engine::Image* image) { unblend(image, true); }

engine::Color4B KXGraphics::getImagePointColor(const engine::Image* image, int x, int y) {
    engine::Color4B colour;
    getImagePointColor(image, x, y, &colour);
    return colour;
}

// A null out is ignored. The const_cast is needed because pixelAt takes a mutable image; the bytes
// are only read.
void KXGraphics::getImagePointColor(const engine::Image* image, int x, int y, engine::Color4B* out) {
    if (!out) return;
    if (!isRgba(image) || !inside(image, x, y)) {
        *out = engine::Color4B(0, 0, 0, 0);
        return;
    }
    *out = readPixel(const_cast<engine::Image*>(image), x, y);
}

void KXGraphics::setImagePointColor(engine::Image* image, int x, int y, const engine::Color4B& colour) {
    if (!isRgba(image) || !inside(image, x, y)) return;
    writePixel(image, x, y, colour);
}

int KXGraphics::colorDistance(const engine::Color4B& a, const engine::Color4B& b) {
    // (10, 20, 30, 255) against (12, 18, 30, 250) is 2 + 2 + 0 + 5 = 9, so isBoundary matches them
    // from tolerance 9 up.
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) + std::abs(a.a - b.a);
}

bool KXGraphics::isBoundary(const engine::Color4B& pixel, const std::vector<engine::Color4B>& boundaries,
                            int tolerance) {
    // An empty list stops nothing, and tolerance 0 asks for an exact match, alpha included.
    for (const engine::Color4B& boundary : boundaries)
        if (colorDistance(pixel, boundary) <= tolerance) return true;
    return false;
}

void KXGraphics::fillColor(engine::Image* image, const engine::Vec2& seed, const engine::Color4B& fill,
                           const engine::Color4B& boundary, int tolerance) {
    fillColor(image, seed, fill, std::vector<engine::Color4B>{boundary}, tolerance);
}

void KXGraphics::fillColor(engine::Image* image, const engine::Vec2& seed, const engine::Color4B& fill,
                           const std::vector<engine::Color4B>& boundaries, int tolerance) {
    if (!isRgba(image)) return;
    const int width = image->getWidth();
    const int height = image->getHeight();
    SeedStack seeds;
    // Clamping keeps the first seed's reads and writes inside the buffer, as readPixel and
    // writePixel do not check.
    seeds.emplace_back(std::clamp(seed.x, 0.0f, static_cast<float>(width - 1)),
                       std::clamp(seed.y, 0.0f, static_cast<float>(height - 1)));
    while (!seeds.empty()) {
        const engine::Vec2 current = seeds.back();
        seeds.pop_back();
        const int x = static_cast<int>(current.x);
        const int y = static_cast<int>(current.y);

        int countLeft = 0;
        // The left run starts beside the seed and the right run on it, so the seed pixel is
        // handled once. Both stop at boundary colours only and paint over pixels that already have
        // the fill colour.
        for (int column = x - 1; column >= 1; --column) {
            if (isBoundary(readPixel(image, column, y), boundaries, tolerance)) break;
            writePixel(image, column, y, fill);
            ++countLeft;
        }
        int countRight = 0;
        for (int column = x; column <= width - 2; ++column) {
            if (isBoundary(readPixel(image, column, y), boundaries, tolerance)) break;
            writePixel(image, column, y, fill);
            ++countRight;
        }

        // Seed 5 with 2 pixels painted to the left and 3 to the right covers columns 3 to 7. A
        // seed on a boundary with nothing painted gives xLeft 5 and xRight 4, an empty span that
        // searchNewSeed rejects.
        const int xLeft = std::max(0, x - countLeft);
        const int xRight = std::min(width - 1, x + countRight - 1);
        searchNewSeed(image, seeds, xLeft, xRight, y - 1, fill, boundaries, tolerance);
        searchNewSeed(image, seeds, xLeft, xRight, y + 1, fill, boundaries, tolerance);
    }
}

void KXGraphics::searchNewSeed(engine::Image* image, SeedStack& seeds, int xLeft, int xRight, int y,
                               const engine::Color4B& fill, const std::vector<engine::Color4B>& boundaries,
                               int tolerance) {
    if (!isRgba(image)) return;
    if (y <= 0 || y >= image->getHeight() - 1 || xLeft > xRight) return;
    xLeft = std::max(xLeft, 0);
    xRight = std::min(xRight, image->getWidth() - 1);
    int candidate = -1;
    for (int x = xLeft; x <= xRight; ++x) {
        const engine::Color4B pixel = readPixel(image, x, y);
        // Pixels already in the fill colour give no seeds, which keeps painted rows from being
        // queued again.
        const bool fillable = colorDistance(pixel, fill) != 0 && !isBoundary(pixel, boundaries, tolerance);
        if (fillable) {
            candidate = x;
        } else if (candidate >= 0) {
            // The seed may sit on a boundary pixel: fillColor's left run starts at x - 1, inside
            // the run just found. Over columns 3 to 7 with a boundary at 5, the seeds are 5 and
            // then 7.
            seeds.emplace_back(static_cast<float>(x), static_cast<float>(y));
            candidate = -1;
        }
    }
    if (candidate >= 0) seeds.emplace_back(static_cast<float>(candidate), static_cast<float>(y));
}
