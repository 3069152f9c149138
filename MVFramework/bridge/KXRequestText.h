#pragma once

#include <initializer_list>
#include <string>

// Building blocks of the texts sent to the Java side.
class KXRequestText {
public:
    // printf into a string of any length.
    static std::string format(const char* format, ...) __attribute__((format(printf, 1, 2)));
    // A null text as empty text.
    static const char* orEmpty(const char* text) { return text ? text : ""; }
    // A flag as "1" or "0".
    static const char* flag(bool value) { return value ? "1" : "0"; }
    // The texts joined by the separator (a null text as empty).
    static std::string join(const char* separator, std::initializer_list<const char*> texts);
};
