#include "tests/support/LogCapture.h"

namespace testing_support {

LogCapture::LogCapture() {
    m_previous = engine::Log::setSink([this](engine::Log::Level_e, const std::string& tag, const std::string& msg) {
        m_lines.push_back(tag + ": " + msg);
    });
}

LogCapture::~LogCapture() { engine::Log::setSink(m_previous); }

bool LogCapture::contains(const std::string& text) const {
    for (const std::string& line : m_lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

} // namespace testing_support
