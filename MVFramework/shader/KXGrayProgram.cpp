/*
 * Supplies the program states for drawing nodes grey or in the normal way. The grey program comes
 * from KXShaderProgramCache, which builds it on the first request, while the standard one is
 * looked up in the engine's own cache.
 */
#include "MVFramework/shader/KXGrayProgram.h"

#include "MVFramework/shader/KXShaderProgramCache.h"
#include "MVFramework/shader/KXShaderSources.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLProgramState.h"

engine::GLProgram* KXGrayProgram::getShader() { return KXShaderProgramCache::addShader(NAME, kxshader_sprite_gray_frag); }

engine::GLProgramState* KXGrayProgram::getSharedState() {
    return engine::GLProgramState::getOrCreateWithGLProgram(getShader());
}

engine::GLProgramState* KXGrayProgram::getStandardState() {
    engine::GLProgram* program =
        engine::GLProgramCache::getInstance()->getGLProgram(engine::GLProgram::SHADER_POSITION_TEXTURE_COLOR_NO_MVP);
    return engine::GLProgramState::getOrCreateWithGLProgram(program);
}
