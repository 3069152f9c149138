#pragma once

#include "MVFramework/sprite/KXSprite.h"
#include "engine/render/CustomCommand.h"

#include <cstdint>

// A sprite drawn, with its children, under another blend equation: add (the default), subtract or
// reverse subtract. Commands before and after its drawing switch the equation and put add back.
class KXSpriteBlendEquation : public KXSprite {
public:
    enum BlendGlFunc_e : std::int32_t { BLEND_ADD = 0, BLEND_SUBTRACT = 1, BLEND_REVERSE_SUBTRACT = 2 };

    // Returned even when the file does not load (then empty).
    static KXSpriteBlendEquation* create(const char* file);

    void setBlendGlFuncAdd() { m_blendGlFunc = BLEND_ADD; }
    void setBlendGlFuncSubtract() { m_blendGlFunc = BLEND_SUBTRACT; }
    void setBlendGlFuncReverseSutract() { m_blendGlFunc = BLEND_REVERSE_SUBTRACT; }
    std::int32_t getBlendGlFunc() const { return m_blendGlFunc; }

    // Run by the commands, when the renderer reaches them.
    virtual void onBeforeVisitScissor();
    virtual void onAfterVisitScissor();

    using engine::Node::visit;
    void visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, std::uint32_t parentFlags) override;

protected:
    KXSpriteBlendEquation() = default;
    // initWithFile, or an empty sprite when the file does not load.
    bool initWithFileOrEmpty(const char* file);

    std::int32_t m_blendGlFunc = BLEND_ADD;
    engine::CustomCommand m_beforeVisitCommand;
    engine::CustomCommand m_afterVisitCommand;
};
