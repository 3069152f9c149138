/*
 * Runs FadeTo with the goal fixed at 0, starting from the target's current opacity and not from
 * 255.
 */
#include "engine/actions/interval/FadeOut.h"

#include "engine/actions/ActionCreate.h"
#include "engine/actions/interval/FadeIn.h"

namespace engine {

FadeOut* FadeOut::create(float duration) {
    return createAutoreleased(new FadeOut(), [&](FadeOut* a) { return a->initWithDuration(duration, 0); });
}

FadeOut* FadeOut::clone() const { return FadeOut::create(getDuration()); }

// Fades to 255, whatever opacity this fade began at.
FadeTo* FadeOut::reverse() const { return FadeIn::create(getDuration()); }

} // namespace engine
