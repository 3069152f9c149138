#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class SoundCache;

// One background thread that decodes files into a SoundCache. Finished jobs wait in a
// mutex-guarded queue until the render thread takes them.
class PreloadWorker {
public:
    using Callback = std::function<void(bool)>;
    struct Done {
        std::string file;
        Callback callback;
        bool ok = false;
        std::string error;
    };

    explicit PreloadWorker(SoundCache& cache);
    ~PreloadWorker();
    PreloadWorker(const PreloadWorker&) = delete;
    PreloadWorker& operator=(const PreloadWorker&) = delete;

    // Queues a file; the thread starts with the first job.
    void add(const std::string& file, Callback callback);
    // Queues a finished job without decoding (for files already cached).
    void addDone(Done done);
    // Takes every finished job, oldest first.
    std::vector<Done> takeDone();
    // Blocks until every queued file is decoded.
    void waitIdle();
    // Ends the thread; queued and finished jobs are dropped.
    void shutdown();

private:
    void run();

    SoundCache& m_cache;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<Done> m_jobs;
    std::vector<Done> m_done;
    std::thread m_thread;
    bool m_busy = false;
    bool m_quit = false;
};

} // namespace engine
