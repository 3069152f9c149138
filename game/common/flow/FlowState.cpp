/*
 * Holds the switch's shared state in a function-local static, built on first use.
 */
#include "game/common/flow/FlowState.h"

FlowState& flowState() {
    static FlowState state;
    return state;
}

void resetFlowState() { flowState() = FlowState(); }
