#pragma once

#include <cstdint>

// What the running process costs, for the benchmarks and the memory check (Linux).
class ProcessFigures {
public:
    // The resident memory now, in bytes; 0 when it cannot be read.
    static std::int64_t residentBytes();
    // The CPU time the main (render) thread has used, in nanoseconds.
    static std::int64_t renderThreadCpuNs();
    // That of the main thread and of every loader thread (those whose name starts "loader"), in nanoseconds.
    static std::int64_t renderAndLoaderCpuNs();
};
