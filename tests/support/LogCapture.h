#pragma once

#include "engine/base/Log.h"

#include <string>
#include <vector>

namespace testing_support {

// Collects log lines while alive, and restores the previous sink after.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return m_lines; }
    // Whether some line contains the text.
    bool contains(const std::string& text) const;
    // Whether some line at warning level or above contains the text.
    bool warns(const std::string& text) const;
    void clear() {
        m_lines.clear();
        m_levels.clear();
    }

private:
    std::vector<std::string> m_lines;
    std::vector<engine::Log::Level_e> m_levels;
    engine::Log::Sink m_previous;
};

} // namespace testing_support
