#pragma once

#include "engine/render/RenderCommand.h"

#include <functional>

namespace engine {

// A callback run in its place in the queue, after the draws before it: blend equations, scissor,
// stencil, raw GL. The renderer takes a copy of func when the command is added.
class CustomCommand : public RenderCommand {
public:
    CustomCommand() : RenderCommand(Type_e::CUSTOM) {}
    void init(float globalZOrder) { m_globalZOrder = globalZOrder; }
    void init(float globalZOrder, std::function<void()> callback) {
        m_globalZOrder = globalZOrder;
        func = std::move(callback);
    }

    std::function<void()> func;
};

} // namespace engine
