#include "tests/support/LogCapture.h"

namespace testing_support {

LogCapture::LogCapture() {
    m_previous =
        engine::Log::setSink([this](engine::Log::Level_e level, const std::string& tag, const std::string& msg) {
            m_lines.push_back(tag + ": " + msg);
            m_levels.push_back(level);
        });
}

LogCapture::~LogCapture() { engine::Log::setSink(m_previous); }

bool LogCapture::contains(const std::string& text) const {
    for (const std::string& line : m_lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::warns(const std::string& text) const {
    for (std::size_t i = 0; i < m_lines.size(); ++i)
        if (m_levels[i] >= engine::Log::Level_e::WARN && m_lines[i].find(text) != std::string::npos) return true;
    return false;
}

} // namespace testing_support
