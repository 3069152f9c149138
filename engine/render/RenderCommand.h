#pragma once

namespace engine {

// Something the renderer does in its turn. Commands are usually members of the node that adds
// them; the renderer copies what it needs when the command is added, so a command may be reused
// right after Renderer::addCommand.
class RenderCommand {
public:
    enum class Type_e { TRIANGLES, CUSTOM, GROUP };

    virtual ~RenderCommand() = default;
    Type_e getType() const { return m_type; }
    // Commands run by global z-order (negative first, then zero in the order added, then positive);
    // equal values keep the order in which they were added.
    float getGlobalZOrder() const { return m_globalZOrder; }

protected:
    explicit RenderCommand(Type_e type) : m_type(type) {}
    Type_e m_type;
    float m_globalZOrder = 0.0f;
};

} // namespace engine
