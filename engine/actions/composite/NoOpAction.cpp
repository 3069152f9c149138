/*
 * Creates an already autoreleased instance, so a caller keeping it must retain it.
 */
#include "engine/actions/composite/NoOpAction.h"

namespace engine {

NoOpAction* NoOpAction::create() {
    auto* a = new NoOpAction();
    a->autorelease();
    return a;
}

} // namespace engine
