#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Image;

// Pictures kept inside property lists: base64 text of PNG or JPEG bytes, as they are or gzip/zlib
// compressed.
class EmbeddedImage {
public:
    static constexpr std::size_t MAX_INFLATED_BYTES = 64u << 20;

    // Whitespace is skipped; false for any other character outside the alphabet or bad padding.
    static bool decodeBase64(const std::string& text, std::vector<std::uint8_t>& out);
    // Inflates gzip or zlib data; false when damaged or larger than MAX_INFLATED_BYTES.
    static bool inflate(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& out);
    // The picture as a new autoreleased image (premultiplied when asked), or null with the reason in error.
    static Image* decode(const std::string& base64, bool premultiply, std::string& error);
};

} // namespace engine
