#pragma once

#include "engine/render/CustomCommand.h"
#include "engine/scene/Node.h"

#include <memory>

namespace engine {

class GLProgramState;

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
    struct Saved;
    void visitStencilWithAlphaTest(Renderer* renderer, std::uint32_t flags);

    Node* m_stencil = nullptr;
    float m_alphaThreshold = 1.0f;
    bool m_inverted = false;
    GLProgramState* m_alphaTestState = nullptr;
    CustomCommand m_beforeStencil;
    CustomCommand m_afterStencil;
    CustomCommand m_afterVisit;
};

} // namespace engine
