#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work handed to the render thread by the Java side's answers. Any thread may post; the director drains
// the inbox at the start of every frame, also while the render loop is stopped (an answer may restart it).
class JavaInbox {
public:
    static JavaInbox& getInstance();

    // Any thread.
    void post(std::function<void()> work);
    // Render thread: runs, in order, what was posted before the call; work posted meanwhile waits for the
    // next drain. Returns how many ran.
    std::size_t drain();
    std::size_t getPendingCount() const;
    // Drops what is pending.
    void clear();

private:
    JavaInbox() = default;

    mutable std::mutex m_mutex;
    std::vector<std::function<void()>> m_pending;
};

} // namespace engine
