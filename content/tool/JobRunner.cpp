/*
 * Spreads jobs over threads that share one counter, and waits for all of them before gathering the
 * faults. A job that throws a standard exception does not stop the others.
 */
#include "JobRunner.h"

#include "SourceError.h"

#include <atomic>
#include <exception>
#include <thread>

namespace content {

std::vector<std::string> JobRunner::run(const std::vector<Job>& jobs, Output& output, int threads)
{
    // One slot per job lets threads store faults without a lock and keeps them in job order.
    std::vector<std::string> faults(jobs.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            try {
                jobs[i].run(output);
            } catch (const SourceError& error) {
                faults[i] = error.what();
            } catch (const std::exception& error) {
                faults[i] = jobs[i].source + ": " + error.what();
            }
        }
    };
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works too; with threads at 1 or less it does all jobs
    // alone.
    for (int t = 1; t < threads; ++t)
        pool.emplace_back(work);
    work();
    for (std::thread& thread : pool)
        thread.join();

    std::vector<std::string> failed;
    for (std::string& fault : faults)
        if (!fault.empty())
            failed.push_back(std::move(fault));
    return failed;
}

} // namespace content
