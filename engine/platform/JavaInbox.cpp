/*
 * Queues callbacks from any thread under a mutex and runs them on the thread that calls drain().
 */
#include "engine/platform/JavaInbox.h"

namespace engine {

JavaInbox& JavaInbox::getInstance() {
    static JavaInbox inbox;
    return inbox;
}

void JavaInbox::post(std::function<void()> work) {
    if (!work) return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pending.push_back(std::move(work));
}

std::size_t JavaInbox::drain() {
    std::vector<std::function<void()>> work;
    {
        // The lock covers only the swap, so a running item can post more work without deadlock.
        std::lock_guard<std::mutex> lock(m_mutex);
        work.swap(m_pending);
    }
    for (auto& item : work) item();
    return work.size();
}

std::size_t JavaInbox::getPendingCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pending.size();
}

void JavaInbox::clear() {
    // Declared before the lock, so the dropped callbacks are destroyed after the mutex is
    // released.
    std::vector<std::function<void()>> dropped;
    std::lock_guard<std::mutex> lock(m_mutex);
    dropped.swap(m_pending);
}

} // namespace engine
