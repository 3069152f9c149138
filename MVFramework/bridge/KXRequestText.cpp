/*
 * Builds strings by printf formatting or by joining pieces.
 */
#include "MVFramework/bridge/KXRequestText.h"

#include <cstdarg>
#include <cstdio>

std::string KXRequestText::format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    // Measuring uses up a va_list, so it runs on a copy and args stays fresh for the writing pass.
    va_list copy;
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (length > 0) {
        // Room for the closing NUL: "%d,%d" with 10 and 20 measures 5, is written into 6 and cut
        // back to 5.
        text.resize(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(text.data(), text.size(), format, args);
        text.resize(static_cast<std::size_t>(length));
    }
    va_end(args);
    return text;
}

std::string KXRequestText::join(const char* separator, std::initializer_list<const char*> texts) {
    std::string text;
    // A flag, not a test for empty text, keeps the separator after an empty first piece: "" and
    // "a" with "|" give "|a".
    bool first = true;
    for (const char* piece : texts) {
        if (!first) text += orEmpty(separator);
        text += orEmpty(piece);
        first = false;
    }
    return text;
}
