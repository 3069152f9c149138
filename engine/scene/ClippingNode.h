#pragma once

#include "engine/render/CustomCommand.h"
#include "engine/render/GL.h"
#include "engine/scene/Node.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class GLProgramState;
class Sprite;

// Draws its children only where its stencil node draws (or only where it does not, inverted). The
// stencil is drawn into the stencil buffer, not onto the picture; with an alpha threshold below 1 a
// stencil sprite's fragments whose alpha is at most the threshold leave no mark. Clipping nodes
// nest (their areas intersect), up to 8 deep; the target needs a stencil buffer.
class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    bool init() override;
    virtual bool init(Node* stencil);
    ~ClippingNode() override;

    Node* getStencil() const { return m_stencil; }
    void setStencil(Node* stencil);
    float getAlphaThreshold() const { return m_alphaThreshold; }
    void setAlphaThreshold(float threshold) { m_alphaThreshold = threshold; }
    bool isInverted() const { return m_inverted; }
    void setInverted(bool inverted) { m_inverted = inverted; }

    using Node::visit;
    void visit(Renderer* renderer, const Mat4& parentTransform, std::uint32_t parentFlags) override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;

    static constexpr int MAX_LAYERS = 8;

protected:
    ClippingNode() = default;

private:
    // GL state of one clipping pass, shared by its three commands.
    struct Saved {
        Renderer* renderer = nullptr;
        bool inverted = false;
        bool active = false;
        int layer = -1;
        GLboolean stencilOn = GL_FALSE;
        GLint func = GL_ALWAYS, ref = 0, valueMask = 0, writeMask = 0, fail = GL_KEEP, depthFail = GL_KEEP,
              depthPass = GL_KEEP;
        GLboolean colorMask[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
        GLboolean depthMask = GL_TRUE;
    };
    void visitStencilWithAlphaTest(Renderer* renderer, std::uint32_t flags);
    void beforeStencil(std::size_t slot);
    void afterStencil(std::size_t slot);
    void afterVisit(std::size_t slot);

    Node* m_stencil = nullptr;
    float m_alphaThreshold = 1.0f;
    bool m_inverted = false;
    GLProgramState* m_alphaTestState = nullptr;
    CustomCommand m_beforeStencil;
    CustomCommand m_afterStencil;
    CustomCommand m_afterVisit;
    // One pass per visit until the renderer's queues are emptied (a node may be visited more than once
    // a frame); kept so that a steady frame allocates nothing.
    std::vector<Saved> m_passes;
    std::size_t m_passCount = 0;
    std::uint64_t m_passEpoch = 0;
    std::vector<Sprite*> m_stencilSprites;
    std::vector<GLProgramState*> m_previousStates;
};

} // namespace engine
