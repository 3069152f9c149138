/*
 * Decodes queued files on one background thread and hands the results back through a second queue.
 * add puts a job in m_jobs, run loads it through the cache and moves it to m_done, and takeDone
 * empties that. One mutex guards both queues and the two flags, and is released while a file
 * decodes.
 */
#include "engine/audio/PreloadWorker.h"

#include "engine/audio/SoundCache.h"
#include "engine/base/ThreadName.h"

namespace engine {

PreloadWorker::PreloadWorker(SoundCache& cache) : m_cache(cache) {}

PreloadWorker::~PreloadWorker() { shutdown(); }

void PreloadWorker::add(const std::string& file, Callback callback) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Clearing the flag lets the worker be used again after shutdown, which leaves the thread
    // unjoinable so that a new one starts below.
    m_quit = false;
    m_jobs.push_back({file, std::move(callback), false, {}});
    if (!m_thread.joinable()) m_thread = std::thread(&PreloadWorker::run, this);
    m_wake.notify_one();
}

void PreloadWorker::addDone(Done done) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_done.push_back(std::move(done));
}

std::vector<PreloadWorker::Done> PreloadWorker::takeDone() {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<Done> done;
    done.swap(m_done);
    return done;
}

void PreloadWorker::waitIdle() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_idle.wait(lock, [this] { return (m_jobs.empty() && !m_busy) || m_quit; });
}

void PreloadWorker::shutdown() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
        m_jobs.clear();
        m_wake.notify_all();
        m_idle.notify_all();
    }
    // Joined without the mutex, since run needs it to store its current job and see m_quit.
    if (m_thread.joinable()) m_thread.join();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_done.clear();
}

void PreloadWorker::run() {
    setCurrentThreadName("loader-sound");
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_quit || !m_jobs.empty(); });
        if (m_quit) return;
        Done job = std::move(m_jobs.front());
        m_jobs.pop_front();
        // Set before unlocking, so waitIdle does not take an empty queue for finished work while
        // this job decodes.
        m_busy = true;
        lock.unlock();
        Mp3Decoder::Result result = m_cache.load(job.file);
        job.ok = result.sound != nullptr;
        job.error = std::move(result.error);
        lock.lock();
        m_busy = false;
        m_done.push_back(std::move(job)); // dropped by shutdown() on its own thread when quitting
        if (m_jobs.empty()) m_idle.notify_all();
    }
}

} // namespace engine
