/*
 * Keeps one process-wide flag, off at first and atomic so that threads can read it without a lock.
 */
#include "engine/platform/LoaderLockstep.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<bool> s_enabled{false};
} // namespace

void LoaderLockstep::setEnabled(bool enabled) { s_enabled.store(enabled); }

bool LoaderLockstep::isEnabled() { return s_enabled.load(); }

} // namespace engine
