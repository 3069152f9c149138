#pragma once

#include "MVFramework/base/KXBase.h"
#include "engine/actions/FiniteTimeAction.h"
#include "engine/actions/composite/NoOpAction.h"
#include "engine/scene/Node.h"

// Helpers shared by the preset and hint builders.
namespace interaction_support {

// The action itself, or one that does nothing in place of null.
inline engine::FiniteTimeAction* orNoOp(engine::FiniteTimeAction* action) {
    return action ? action : engine::NoOpAction::create();
}

// The KXBase of a node, null for a null node or one without it.
inline KXBase* kxOf(engine::Node* node) {
    return node ? KXBase::convertToKXBase(node) : nullptr;
}

// Runs the action under the tag; the action's duration, or 0 when there is none.
inline float runTagged(engine::Node* node, engine::FiniteTimeAction* action, int tag) {
    if (!node || !action) return 0.0f;
    action->setTag(tag);
    node->runAction(action);
    return action->getDuration();
}

} // namespace interaction_support
