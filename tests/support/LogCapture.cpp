/*
 * Swaps in a log sink for the object's lifetime and searches the lines it gathered, with one mutex
 * guarding writers and readers.
 */
#include "tests/support/LogCapture.h"

namespace testing_support {

LogCapture::LogCapture() {
    // The sink captures the shared_ptr by value, not this, so a late call never touches a
    // destroyed capture.
    m_previous = engine::Log::setSink(
        [lines = m_lines](engine::Log::Level_e level, const std::string& tag, const std::string& msg) {
            std::lock_guard<std::mutex> lock(lines->mutex);
            lines->text.push_back(tag + ": " + msg);
            lines->levels.push_back(level);
        });
}

// Puts back the sink found at construction, whatever is set now, so nested captures must end in
// reverse order.
LogCapture::~LogCapture() { engine::Log::setSink(m_previous); }

std::vector<std::string> LogCapture::lines() const {
    std::lock_guard<std::mutex> lock(m_lines->mutex);
    return m_lines->text;
}

void LogCapture::clear() {
    std::lock_guard<std::mutex> lock(m_lines->mutex);
    m_lines->text.clear();
    m_lines->levels.clear();
}

bool LogCapture::contains(const std::string& text) const {
    std::lock_guard<std::mutex> lock(m_lines->mutex);
    for (const std::string& line : m_lines->text)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::warns(const std::string& text) const {
    std::lock_guard<std::mutex> lock(m_lines->mutex);
    // Text and levels grow and clear together under the lock, so one index fits both.
    for (std::size_t i = 0; i < m_lines->text.size(); ++i)
        if (m_lines->levels[i] >= engine::Log::Level_e::WARN && m_lines->text[i].find(text) != std::string::npos)
            return true;
    return false;
}

} // namespace testing_support
