#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// PNG and JPEG through libpng and libjpeg, for Image. Every function returns false and fills error on
// damaged input; none of them aborts or throws.
namespace engine::image_codec {

struct Decoded {
    std::vector<std::uint8_t> pixels;
    int width = 0;
    int height = 0;
    bool hasAlpha = false;
    // Set when the data was damaged but still gave a picture (a JPEG cut short: the rest is grey).
    std::string warning;
};

bool decodePng(const std::uint8_t* data, std::size_t length, Decoded& out, std::string& error);
bool decodeJpeg(const std::uint8_t* data, std::size_t length, Decoded& out, std::string& error);
// pixels: rows from the top, channels 3 (RGB) or 4 (RGBA).
bool encodePng(const std::uint8_t* pixels, int width, int height, int channels, std::vector<std::uint8_t>& out,
               std::string& error);
bool encodeJpeg(const std::uint8_t* pixels, int width, int height, int channels, int quality,
                std::vector<std::uint8_t>& out, std::string& error);

} // namespace engine::image_codec
