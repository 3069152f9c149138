/*
 * Wraps an action in a delayed call that owns it until it starts.
 */
#include "game/common/motion/HeldActionStart.h"

#include "engine/actions/composite/Sequence.h"
#include "engine/actions/instant/CallFuncN.h"
#include "engine/actions/interval/DelayTime.h"
#include "engine/scene/Node.h"

#include <utility>

engine::Sequence* HeldActionStart::create(float delay, engine::Action* held, std::function<void(engine::Node*)> beforeStart) {
    if (!held) return nullptr;
    // Nothing runs the action during the delay, so this reference keeps it alive.
    engine::RefPtr<engine::Action> keep(held);
    auto start = engine::CallFuncN::create([keep, beforeStart = std::move(beforeStart)](engine::Node* node) mutable {
        // Moving the reference out means a second call finds null and starts nothing.
        engine::RefPtr<engine::Action> action = std::move(keep);
        if (!node || !action) return;
        if (beforeStart) beforeStart(node);
        node->runAction(action.get());
    });
    return engine::Sequence::create(engine::DelayTime::create(delay), start);
}
