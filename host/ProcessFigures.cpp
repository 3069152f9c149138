/*
 * Reads what this process costs from the Linux kernel: resident pages from /proc/self/statm and
 * CPU time from the clock of each thread. The render thread is found by its id, which for the
 * first thread of a process equals the process id. A thread whose clock cannot be read adds 0.
 */
#include "host/ProcessFigures.h"

#include <sys/types.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The CPU clock of any thread of this process by its id, as the kernel numbers them (what
// pthread_getcpuclockid gives for a pthread handle).
std::int64_t threadCpuNs(pid_t tid) {
    // The inverted thread id fills the upper bits; in the low three, 4 selects a single thread and
    // 2 its scheduled run time.
    const auto clock = static_cast<clockid_t>((~static_cast<unsigned>(tid) << 3) | 6u);
    timespec now{};
    if (clock_gettime(clock, &now) != 0) return 0;
    return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

} // namespace

std::int64_t ProcessFigures::residentBytes() {
    std::ifstream statm("/proc/self/statm");
    long long size = 0, resident = 0;
    // The file counts in pages, hence the multiplication below.
    if (!(statm >> size >> resident)) return 0;
    return resident * sysconf(_SC_PAGESIZE);
}

std::int64_t ProcessFigures::renderThreadCpuNs() { return threadCpuNs(getpid()); }

std::int64_t ProcessFigures::renderAndLoaderCpuNs() {
    std::int64_t total = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task", error)) {
        const pid_t tid = static_cast<pid_t>(std::atol(entry.path().filename().c_str()));
        std::string name;
        std::ifstream(entry.path() / "comm") >> name;
        if (tid == getpid() || name.rfind("loader", 0) == 0) total += threadCpuNs(tid);
    }
    return total;
}
