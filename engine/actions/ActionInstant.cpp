/*
 * Passes full progress to updateExact on every step, whatever the frame time.
 */
#include "engine/actions/ActionInstant.h"

namespace engine {

void ActionInstant::step(float) { updateExact(1.0); }

} // namespace engine
