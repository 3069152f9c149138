/*
 * Gives the fixed-size blur the size of one texel, so its pixel offsets become texture
 * coordinates.
 */
#include "MVFramework/shader/KXSpriteShaderBlurQuick.h"

#include "engine/render/GLProgramState.h"
#include "engine/render/Texture2D.h"

void KXSpriteShaderBlurQuick::onDrawBindParameters(engine::GLProgramState* state) {
    // An empty texture would mean dividing by zero.
    if (!m_texture || m_texture->getPixelsWide() <= 0 || m_texture->getPixelsHigh() <= 0) return;
    state->setUniformVec2("resolution", engine::Vec2(1.0f / static_cast<float>(m_texture->getPixelsWide()),
                                                     1.0f / static_cast<float>(m_texture->getPixelsHigh())));
}
