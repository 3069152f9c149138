#pragma once

#include <functional>
#include <string>

namespace engine {

// The platform log. Lines go to standard error by default; a test may install its own sink.
class Log {
public:
    enum class Level_e { DEBUG, INFO, WARN, ERROR };
    using Sink = std::function<void(Level_e, const std::string& tag, const std::string& message)>;

    static void write(Level_e level, const std::string& tag, const std::string& message);
    // printf-style formatting.
    static void debug(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
    static void warn(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
    static void error(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));

    // Replaces the sink; returns the previous one. An empty sink restores standard error.
    static Sink setSink(Sink sink);
    static void setMinimumLevel(Level_e level);
};

} // namespace engine
