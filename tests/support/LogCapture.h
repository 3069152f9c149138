#pragma once

#include "engine/base/Log.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace testing_support {

// Collects log lines while alive, and restores the previous sink after. Lines may come from any thread
// (the loader threads log too); the collected lines outlive a sink call still running after the capture
// has gone.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // A copy of the lines so far.
    std::vector<std::string> lines() const;
    // Whether some line contains the text.
    bool contains(const std::string& text) const;
    // Whether some line at warning level or above contains the text.
    bool warns(const std::string& text) const;
    void clear();

private:
    struct Lines {
        mutable std::mutex mutex;
        std::vector<std::string> text;
        std::vector<engine::Log::Level_e> levels;
    };
    std::shared_ptr<Lines> m_lines = std::make_shared<Lines>();
    engine::Log::Sink m_previous;
};

} // namespace testing_support
