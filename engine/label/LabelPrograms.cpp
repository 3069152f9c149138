/*
 * Picks a program name and a texture component for the channel, then builds the program on first
 * use and shares it through the program cache.
 */
#include "engine/label/LabelPrograms.h"

#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/ShaderSources.h"

namespace engine {

namespace {

// COVERAGE is a macro, defined by stateFor as a, r or g, so one source serves all three channels.
const char* const COVERAGE_FRAG = R"(
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord).COVERAGE;
}
)";

} // namespace

GLProgramState* LabelPrograms::stateFor(Channel_e channel) {
    const char* name = "LabelCoverageFill";
    const char* component = "a";
    if (channel == Channel_e::OUTLINE) {
        name = "LabelCoverageOutline";
        component = "r";
    } else if (channel == Channel_e::SHADOW) {
        name = "LabelCoverageShadow";
        component = "g";
    }
    GLProgramCache* cache = GLProgramCache::getInstance();
    GLProgram* program = cache->getGLProgram(name);
    // The cache is keyed by name, so each channel needs its own: a shared name would return a
    // program compiled for another component.
    if (!program) {
        program = GLProgram::createWithByteArrays(shader_sources::POSITION_TEXTURE_COLOR_NO_MVP_VERT, COVERAGE_FRAG,
                                                  std::string("#define COVERAGE ") + component + "\n");
        if (!program) return nullptr;
        cache->addGLProgram(program, name);
    }
    return GLProgramState::getOrCreateWithGLProgram(program);
}

} // namespace engine
