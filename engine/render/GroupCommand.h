#pragma once

#include "engine/render/RenderCommand.h"

namespace engine {

// A place in the queue that holds a queue of its own (a render-texture pass). After
// Renderer::addCommand(group), Renderer::pushGroup(group.getRenderQueueID()) sends the following
// commands into it until Renderer::popGroup(); they are sorted among themselves.
class GroupCommand : public RenderCommand {
public:
    GroupCommand() : RenderCommand(Type_e::GROUP) {}
    void init(float globalZOrder) {
        m_globalZOrder = globalZOrder;
        m_queueId = -1;
    }
    // Set by the renderer when the command is added.
    int getRenderQueueID() const { return m_queueId; }
    void setRenderQueueID(int id) { m_queueId = id; }

private:
    int m_queueId = -1;
};

} // namespace engine
