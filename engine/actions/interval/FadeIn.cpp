/*
 * Runs FadeTo with the goal fixed at 255, starting from the target's current opacity and not from
 * 0.
 */
#include "engine/actions/interval/FadeIn.h"

#include "engine/actions/ActionCreate.h"
#include "engine/actions/interval/FadeOut.h"

namespace engine {

FadeIn* FadeIn::create(float duration) {
    return createAutoreleased(new FadeIn(), [&](FadeIn* a) { return a->initWithDuration(duration, 255); });
}

FadeIn* FadeIn::clone() const { return FadeIn::create(getDuration()); }

// Fades to 0, whatever opacity this fade began at.
FadeTo* FadeIn::reverse() const { return FadeOut::create(getDuration()); }

} // namespace engine
