/*
 * Passes the blur's radius, sample count, step and texel size to the shader on each draw.
 */
#include "MVFramework/shader/KXSpriteShaderBlur.h"

#include "engine/render/GLProgramState.h"
#include "engine/render/Texture2D.h"

void KXSpriteShaderBlur::setBlurRadius(float radius) {
    if (radius > 0.0f) m_blurRadius = radius;
}

void KXSpriteShaderBlur::setBlurSampleNum(float samples) {
    if (samples > 1.0f) m_blurSampleNum = samples;
}

// Runs on each initialisation that gets its program, so a radius set earlier is lost.
void KXSpriteShaderBlur::onInitShaderEnded() { m_blurRadius = 5.0f; }

void KXSpriteShaderBlur::onDrawBindParameters(engine::GLProgramState* state) {
    if (m_texture && m_texture->getPixelsWide() > 0 && m_texture->getPixelsHigh() > 0)
        state->setUniformVec2("resolution", engine::Vec2(1.0f / static_cast<float>(m_texture->getPixelsWide()),
                                                         1.0f / static_cast<float>(m_texture->getPixelsHigh())));
    state->setUniformFloat("blurRadius", m_blurRadius);
    state->setUniformFloat("sampleNum", m_blurSampleNum);
    // Radius 5 with 3 samples gives a step of about 1.67 pixels; the setter keeps the divisor
    // above 1.
    state->setUniformFloat("sampleStep", m_blurRadius / m_blurSampleNum);
}
