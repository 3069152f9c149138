/*
 * Works out one shrink ratio, fills a byte buffer and builds a new Image from it. The buffer gets
 * a straight copy when the size is unchanged and block averages otherwise. Sums run byte by byte
 * over getBytesPerPixel, so the averaging expects channels that are whole bytes.
 */
#include "engine/image/ImageScale.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

Image* newImageScaledToFit(const Image& image, int maxWidth, int maxHeight) {
    const int w = image.getWidth(), h = image.getHeight();
    if (w <= 0 || h <= 0 || maxWidth < 1 || maxHeight < 1) return nullptr;
    // The 1.0 stops a small picture from growing. A 1000x500 picture in a 250x250 bound gives
    // min(1, 0.25, 0.5) = 0.25, so 250x125.
    const double ratio = std::min({1.0, static_cast<double>(maxWidth) / w, static_cast<double>(maxHeight) / h});
    // A thin picture could round down to nothing: 1000x2 at ratio 0.1 has height floor(0.2) = 0,
    // which the clamp lifts to 1.
    const int outW = std::clamp(static_cast<int>(std::floor(w * ratio)), 1, maxWidth);
    const int outH = std::clamp(static_cast<int>(std::floor(h * ratio)), 1, maxHeight);
    const int bpp = image.getBytesPerPixel();
    const std::uint8_t* src = image.getData();
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(outW) * outH * bpp);
    std::uint8_t* dst = pixels.data();
    if (outW == w && outH == h) {
        std::copy(src, src + image.getDataLen(), dst);
    } else {
        // Each output pixel averages the source pixels its rectangle covers.
        std::vector<std::uint32_t> sum(static_cast<std::size_t>(bpp));
        for (int y = 0; y < outH; ++y) {
            // Neighbouring output rows share a bound, so source rows are neither skipped nor
            // counted twice: 5 rows into 2 gives 0-1 and 2-4. The product is 64-bit because y * h
            // may not fit an int.
            const int y0 = static_cast<int>(static_cast<long long>(y) * h / outH);
            const int y1 = std::max(y0 + 1, static_cast<int>(static_cast<long long>(y + 1) * h / outH));
            for (int x = 0; x < outW; ++x) {
                const int x0 = static_cast<int>(static_cast<long long>(x) * w / outW);
                const int x1 = std::max(x0 + 1, static_cast<int>(static_cast<long long>(x + 1) * w / outW));
                std::fill(sum.begin(), sum.end(), 0u);
                for (int sy = y0; sy < y1; ++sy) {
                    const std::uint8_t* row = src + (static_cast<std::size_t>(sy) * w + x0) * bpp;
                    for (int sx = x0; sx < x1; ++sx, row += bpp)
                        for (int c = 0; c < bpp; ++c) sum[static_cast<std::size_t>(c)] += row[c];
                }
                const std::uint32_t count = static_cast<std::uint32_t>((y1 - y0) * (x1 - x0));
                std::uint8_t* px = dst + (static_cast<std::size_t>(y) * outW + x) * bpp;
                // Adding half the count rounds to nearest: a sum of 10 over 4 pixels gives 12 / 4
                // = 3.
                for (int c = 0; c < bpp; ++c)
                    px[c] = static_cast<std::uint8_t>((sum[static_cast<std::size_t>(c)] + count / 2) / count);
            }
        }
    }
    // Averages of premultiplied pixels stay premultiplied.
    auto* out = new Image();
    if (!out->initWithRawData(pixels.data(), pixels.size(), outW, outH, image.getPixelFormat(),
                              image.hasPremultipliedAlpha())) {
        delete out;
        return nullptr;
    }
    return out;
}

} // namespace engine
