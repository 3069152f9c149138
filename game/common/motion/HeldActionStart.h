#pragma once

#include "engine/base/RefPtr.h"

#include <functional>

namespace engine {
class Action;
class Node;
class Sequence;
} // namespace engine

// A pending start: a delay, then a call that runs the held action on the node the sequence runs on. The
// sequence holds the action until that call; a sequence stopped before then drops it.
class HeldActionStart {
public:
    HeldActionStart() = delete;

    // Null for a null action. beforeStart (may be empty) runs just before the held action starts.
    static engine::Sequence* create(float delay, engine::Action* held, std::function<void(engine::Node*)> beforeStart = {});
};
