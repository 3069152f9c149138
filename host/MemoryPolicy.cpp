#include "host/MemoryPolicy.h"

// Any C library header defines __GLIBC__ under glibc.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

bool MemoryPolicy::apply() {
#if defined(__GLIBC__)
    // A fixed mmap threshold stops glibc raising both thresholds; the trim threshold may have been raised
    // already by a large block freed before this call, so it is set back too.
    return mallopt(M_MMAP_THRESHOLD, MMAP_THRESHOLD_BYTES) == 1 && mallopt(M_TRIM_THRESHOLD, TRIM_THRESHOLD_BYTES) == 1;
#else
    return false;
#endif
}
