#include "host/MemoryPolicy.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

bool MemoryPolicy::apply() {
#if defined(__GLIBC__)
    // A fixed mmap threshold also fixes the trim threshold, which glibc would otherwise raise with it.
    return mallopt(M_MMAP_THRESHOLD, MMAP_THRESHOLD_BYTES) == 1;
#else
    return false;
#endif
}
