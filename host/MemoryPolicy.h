#pragma once

// How the process's allocator hands memory back, chosen once at start-up. With glibc's default the
// threshold above which a block is mapped on its own rises to the largest block freed, so decoded
// pictures freed at a scene switch stay in the heap and the resident memory grows with every visit; a
// fixed threshold maps every large block on its own and unmaps it when it is freed.
class MemoryPolicy {
public:
    static constexpr int MMAP_THRESHOLD_BYTES = 128 * 1024;
    // Free memory at the top of the heap beyond this goes back to the system (glibc's default).
    static constexpr int TRIM_THRESHOLD_BYTES = 128 * 1024;

    // Fixes the threshold; false when the allocator has no such setting.
    static bool apply();
};
