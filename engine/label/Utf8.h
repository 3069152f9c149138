#pragma once

#include <string>

namespace engine {

// UTF-8 to code points and back. Bytes that do not form a valid sequence (stray continuation bytes,
// overlong forms, surrogates, values above U+10FFFF, cut-off sequences) become U+FFFD each.
class Utf8 {
public:
    static constexpr char32_t REPLACEMENT = 0xFFFD;

    static std::u32string decode(const std::string& text);
    static std::string encode(const std::u32string& text);
    // Code points in text (invalid bytes count as one each).
    static std::size_t length(const std::string& text);
};

} // namespace engine
