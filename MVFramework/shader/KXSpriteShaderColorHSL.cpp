/*
 * Hands the tint colour and the two scales to the HSL shader on each draw.
 */
#include "MVFramework/shader/KXSpriteShaderColorHSL.h"

#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramState.h"

void KXSpriteShaderColorHSL::setMaskColor(const engine::Color3B& color) {
    m_maskColor = engine::Vec3(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f);
}

void KXSpriteShaderColorHSL::onInitShaderEnded() {
    engine::GLProgram* program = getGLProgram();
    if (!program) return;
    m_saturationScaleLocation = program->getUniformLocation("s_scale");
    m_luminosityScaleLocation = program->getUniformLocation("l_scale");
    m_maskColorLocation = program->getUniformLocation("c_mask");
}

void KXSpriteShaderColorHSL::onDrawBindParameters(engine::GLProgramState* state) {
    state->setUniformFloat("s_scale", m_saturationScale);
    state->setUniformFloat("l_scale", m_luminosityScale);
    // The initial colour is black, whose lightness of 0 makes the product 0, so the sprite is
    // drawn black until setMaskColor gives another colour.
    state->setUniformVec3("c_mask", m_maskColor);
}
