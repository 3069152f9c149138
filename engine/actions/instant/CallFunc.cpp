#include "engine/actions/instant/CallFunc.h"

#include "engine/actions/ActionCreate.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
    return createAutoreleased(new CallFunc(),
                              [&](CallFunc* a) { return a->initWithFunction(std::move(function)); });
}

bool CallFunc::initWithFunction(std::function<void()> function) {
    m_function = std::move(function);
    return true;
}

void CallFunc::execute() {
    if (!m_function) return;
    // A copy, so that the function may drop this action while it runs.
    std::function<void()> function = m_function;
    function();
}

void CallFunc::update(float) { execute(); }

CallFunc* CallFunc::clone() const { return CallFunc::create(m_function); }

} // namespace engine
