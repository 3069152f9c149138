/*
 * Supplies the mosaic shader with the texture's pixel size and the cell size.
 */
#include "MVFramework/shader/KXSpriteShaderMosaic.h"

#include "engine/render/GLProgramState.h"
#include "engine/render/Texture2D.h"

void KXSpriteShaderMosaic::setMosaic(float size) {
    if (size > 0.0f) m_mosaic = size;
}

// Replaces a size set before initialisation.
void KXSpriteShaderMosaic::onInitShaderEnded() { m_mosaic = 12.0f; }

void KXSpriteShaderMosaic::onDrawBindParameters(engine::GLProgramState* state) {
    // The whole size, not its reciprocal as for the blurs: this shader divides by it.
    if (m_texture)
        state->setUniformVec2("resolution", engine::Vec2(static_cast<float>(m_texture->getPixelsWide()),
                                                         static_cast<float>(m_texture->getPixelsHigh())));
    state->setUniformFloat("mosaic", m_mosaic);
}
