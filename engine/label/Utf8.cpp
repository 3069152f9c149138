/*
 * Converts between UTF-8 bytes and code points, replacing whatever is invalid instead of failing.
 * decode and length both step through the text with next, so they agree on the count even for
 * damaged input. next advances by at least one byte per call, which is what ends their loops.
 */
#include "engine/label/Utf8.h"

#include <cstdint>

namespace engine {

namespace {

// Decodes one sequence at text[i]; advances i past what was used.
char32_t next(const std::string& text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
    std::uint8_t lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int extra;
    char32_t cp;
    // The smallest value that needs this many bytes. It exposes overlong forms: C0 80 decodes to
    // 0, below 0x80, and is replaced.
    char32_t minimum;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
        minimum = 0x10000;
    } else {
        ++i;
        return Utf8::REPLACEMENT;
    }
    std::size_t k = i + 1;
    for (int n = 0; n < extra; ++n, ++k) {
        // For E2 41 this gives one replacement, and the following call reads 41 as "A", so a valid
        // letter after a broken sequence is kept.
        if (k >= text.size() || (byte(k) & 0xC0) != 0x80) {
            // A cut-off sequence: the lead byte is replaced, the rest is read again.
            i += 1;
            return Utf8::REPLACEMENT;
        }
        cp = (cp << 6) | (byte(k) & 0x3F);
    }
    // The whole sequence is consumed before its value is checked, so ED A0 80, a surrogate, gives
    // one replacement and not three.
    i = k;
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return Utf8::REPLACEMENT;
    return cp;
}

} // namespace

std::u32string Utf8::decode(const std::string& text) {
    std::u32string out;
    // A code point takes at least one byte, so this capacity is always enough.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) out.push_back(next(text, i));
    return out;
}

std::size_t Utf8::length(const std::string& text) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); ++n) next(text, i);
    return n;
}

std::string Utf8::encode(const std::u32string& text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text) {
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = REPLACEMENT;
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            // U+20AC is split into 4, 6 and 6 bits and becomes E2 82 AC.
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

} // namespace engine
