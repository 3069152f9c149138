/*
 * Formats printf-style messages and passes them to write, which drops those below the minimum
 * level and sends the rest to the installed sink or to standard error. One mutex guards the sink,
 * the level and the standard error output.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {

namespace {
std::mutex s_logMutex;
Log::Sink s_sink;
Log::Level_e s_minimumLevel = Log::Level_e::DEBUG;

char levelLetter(Log::Level_e level) {
    switch (level) {
    case Log::Level_e::DEBUG: return 'D';
    case Log::Level_e::INFO: return 'I';
    case Log::Level_e::WARN: return 'W';
    case Log::Level_e::ERROR: return 'E';
    }
    return '?';
}

// Formats twice: the first pass only measures, on a copy, because a va_list can't be read again
// once consumed. For "%d" with 42, n is 2 and the buffer 3, with room for the terminator.
std::string format(const char* fmt, va_list args) {
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (n <= 0) return {};
    std::vector<char> buf(static_cast<std::size_t>(n) + 1);
    std::vsnprintf(buf.data(), buf.size(), fmt, args);
    return std::string(buf.data(), static_cast<std::size_t>(n));
}
} // namespace

void Log::write(Level_e level, const std::string& tag, const std::string& message) {
    // The sink is copied under the lock but called outside it, so a sink may itself log or call
    // setSink without deadlock.
    Sink sink;
    {
        std::lock_guard<std::mutex> lock(s_logMutex);
        if (level < s_minimumLevel) return;
        sink = s_sink;
    }
    if (sink) {
        sink(level, tag, message);
        return;
    }
    std::lock_guard<std::mutex> lock(s_logMutex);
    std::fprintf(stderr, "%c/%s: %s\n", levelLetter(level), tag.c_str(), message.c_str());
}

// A macro because va_start must run inside the variadic function itself.
#define ENGINE_LOG_BODY(level)                 \
    va_list args;                              \
    va_start(args, fmt);                       \
    std::string message = format(fmt, args);   \
    va_end(args);                              \
    write(level, tag ? tag : "", message)

void Log::debug(const char* tag, const char* fmt, ...) { ENGINE_LOG_BODY(Level_e::DEBUG); }
void Log::warn(const char* tag, const char* fmt, ...) { ENGINE_LOG_BODY(Level_e::WARN); }
void Log::error(const char* tag, const char* fmt, ...) { ENGINE_LOG_BODY(Level_e::ERROR); }

#undef ENGINE_LOG_BODY

Log::Sink Log::setSink(Sink sink) {
    std::lock_guard<std::mutex> lock(s_logMutex);
    Sink old = std::move(s_sink);
    s_sink = std::move(sink);
    return old;
}

void Log::setMinimumLevel(Level_e level) {
    std::lock_guard<std::mutex> lock(s_logMutex);
    s_minimumLevel = level;
}

} // namespace engine
