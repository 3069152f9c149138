/*
 * Calls a stored function with the action's target at each update; an empty function is skipped.
 */
#include "engine/actions/instant/CallFuncN.h"

#include "engine/actions/ActionCreate.h"

namespace engine {

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    return createAutoreleased(new CallFuncN(),
                              [&](CallFuncN* a) { return a->initWithFunction(std::move(function)); });
}

bool CallFuncN::initWithFunction(std::function<void(Node*)> function) {
    m_function = std::move(function);
    return true;
}

void CallFuncN::execute() {
    if (!m_function) return;
    // The copy keeps the callable alive if the function drops this action, and m_function with it,
    // while running.
    std::function<void(Node*)> function = m_function;
    function(m_target);
}

void CallFuncN::update(float) { execute(); }

CallFuncN* CallFuncN::clone() const { return CallFuncN::create(m_function); }

} // namespace engine
