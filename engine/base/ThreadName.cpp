/*
 * Cuts the name to 15 bytes plus a terminator, the limit of pthread_setname_np on Linux.
 */
#include "engine/base/ThreadName.h"

#include <pthread.h>

namespace engine {

void setCurrentThreadName(const char* name) {
    char shortName[16] = {};
    for (int i = 0; i < 15 && name[i]; ++i) shortName[i] = name[i];
    pthread_setname_np(pthread_self(), shortName);
}

} // namespace engine
