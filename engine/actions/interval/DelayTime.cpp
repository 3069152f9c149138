/*
 * Takes up time without touching the target: update is empty and only the duration counts, so the
 * reverse is a plain clone.
 */
#include "engine/actions/interval/DelayTime.h"

#include "engine/actions/ActionCreate.h"

namespace engine {

DelayTime* DelayTime::create(float duration) {
    return createAutoreleased(new DelayTime(), [&](DelayTime* a) { return a->initWithDuration(duration); });
}

void DelayTime::update(float) {}

DelayTime* DelayTime::clone() const { return DelayTime::create(getDuration()); }

DelayTime* DelayTime::reverse() const { return clone(); }

} // namespace engine
