/*
 * Keeps a set of named programs and shared program states for each GL context, keyed by context
 * id. Lookups go to the set of the current context and build a missing built-in program on the
 * spot. A set owns a reference to what it holds and hands out plain pointers, so callers retain
 * what they want to keep. When a context goes, the hook registered with GLContext drops its set
 * while that context is still current, which lets the programs delete their GL names.
 */
#include "engine/render/GLProgramCache.h"

#include "engine/base/Log.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/ShaderSources.h"

namespace engine {

GLProgramCache* GLProgramCache::s_instance = nullptr;

GLProgramCache* GLProgramCache::getInstance() {
    if (!s_instance) {
        s_instance = new GLProgramCache();
        // The hook stays registered after destroyInstance; adding it again for a later instance
        // has no effect, and contextGoing copes with there being no instance.
        GLContext::addGoingHook(&GLProgramCache::contextGoing);
    }
    return s_instance;
}

void GLProgramCache::contextGoing(std::uint64_t contextId) {
    if (!s_instance) return;
    auto it = s_instance->m_contexts.find(contextId);
    if (it == s_instance->m_contexts.end()) return;
    // Taken out of the map before the releases, so that nothing run by them can find a
    // half-released set.
    Programs programs = std::move(it->second);
    s_instance->m_contexts.erase(it);
    release(programs);
}

// Creates an empty set on the first use in a context. With no current context the id is 0, which
// gets a set of its own.
GLProgramCache::Programs& GLProgramCache::current() { return m_contexts[GLContext::getCurrentId()]; }

void GLProgramCache::release(Programs& programs) {
    for (auto& entry : programs.sharedStates) entry.second->release();
    for (auto& entry : programs.programs) entry.second->release();
    programs.sharedStates.clear();
    programs.programs.clear();
}

void GLProgramCache::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

GLProgramCache::~GLProgramCache() {
    for (auto& entry : m_contexts) release(entry.second);
}

GLProgram* GLProgramCache::getGLProgram(const std::string& name) {
    Programs& programs = current();
    auto it = programs.programs.find(name);
    // An entry wins over the built-in of the same name, so a program added under a built-in name
    // replaces it. Failed builds are not remembered: the next lookup tries again.
    if (it != programs.programs.end()) return it->second;
    return loadBuiltin(name);
}

void GLProgramCache::addGLProgram(GLProgram* program, const std::string& name) {
    if (!program) return;
    Programs& programs = current();
    // Retained before the old entry is released, so that adding the same program under the same
    // name again cannot drop its last reference.
    program->retain();
    auto it = programs.programs.find(name);
    if (it != programs.programs.end()) it->second->release();
    programs.programs[name] = program;
}

void GLProgramCache::removeGLProgram(const std::string& name) {
    Programs& programs = current();
    auto it = programs.programs.find(name);
    if (it == programs.programs.end()) return;
    it->second->release();
    programs.programs.erase(it);
}

// Returns null without a log line for a name that is not built in. The entry made by addGLProgram
// keeps the new program alive beyond its autorelease.
GLProgram* GLProgramCache::loadBuiltin(const std::string& name) {
    namespace s = shader_sources;
    const char* vert = nullptr;
    const char* frag = nullptr;
    if (name == GLProgram::SHADER_POSITION_TEXTURE_COLOR) {
        vert = s::POSITION_TEXTURE_COLOR_VERT;
        frag = s::POSITION_TEXTURE_COLOR_FRAG;
    } else if (name == GLProgram::SHADER_POSITION_TEXTURE_COLOR_NO_MVP) {
        vert = s::POSITION_TEXTURE_COLOR_NO_MVP_VERT;
        frag = s::POSITION_TEXTURE_COLOR_FRAG;
    } else if (name == GLProgram::SHADER_POSITION_COLOR) {
        vert = s::POSITION_COLOR_VERT;
        frag = s::POSITION_COLOR_FRAG;
    } else if (name == GLProgram::SHADER_POSITION_COLOR_NO_MVP) {
        vert = s::POSITION_COLOR_NO_MVP_VERT;
        frag = s::POSITION_COLOR_FRAG;
    } else if (name == GLProgram::SHADER_POSITION_TEXTURE_COLOR_ALPHA_TEST) {
        vert = s::POSITION_TEXTURE_COLOR_VERT;
        frag = s::POSITION_TEXTURE_COLOR_ALPHA_TEST_FRAG;
    } else if (name == GLProgram::SHADER_POSITION_TEXTURE_COLOR_ALPHA_TEST_NO_MVP) {
        vert = s::POSITION_TEXTURE_COLOR_NO_MVP_VERT;
        frag = s::POSITION_TEXTURE_COLOR_ALPHA_TEST_FRAG;
    } else if (name == GLProgram::SHADER_GRAY_SCALE) {
        vert = s::POSITION_TEXTURE_COLOR_NO_MVP_VERT;
        frag = s::GRAY_SCALE_FRAG;
    } else if (name == GLProgram::SHADER_LABEL_NORMAL) {
        vert = s::POSITION_TEXTURE_COLOR_NO_MVP_VERT;
        frag = s::LABEL_NORMAL_FRAG;
    } else if (name == GLProgram::SHADER_LABEL_OUTLINE) {
        vert = s::POSITION_TEXTURE_COLOR_NO_MVP_VERT;
        frag = s::LABEL_OUTLINE_FRAG;
    } else {
        return nullptr;
    }
    GLProgram* program = GLProgram::createWithByteArrays(vert, frag);
    if (!program) {
        Log::error("GLProgramCache", "built-in program %s does not build", name.c_str());
        return nullptr;
    }
    addGLProgram(program, name);
    return program;
}

bool GLProgramCache::loadDefaultGLPrograms() {
    const char* names[] = {GLProgram::SHADER_POSITION_TEXTURE_COLOR,
                           GLProgram::SHADER_POSITION_TEXTURE_COLOR_NO_MVP,
                           GLProgram::SHADER_POSITION_COLOR,
                           GLProgram::SHADER_POSITION_COLOR_NO_MVP,
                           GLProgram::SHADER_POSITION_TEXTURE_COLOR_ALPHA_TEST,
                           GLProgram::SHADER_POSITION_TEXTURE_COLOR_ALPHA_TEST_NO_MVP,
                           GLProgram::SHADER_GRAY_SCALE,
                           GLProgram::SHADER_LABEL_NORMAL,
                           GLProgram::SHADER_LABEL_OUTLINE};
    bool ok = true;
    // The lookup stands before ok, so that one failure does not stop the remaining programs from
    // being built.
    for (const char* name : names) ok = getGLProgram(name) != nullptr && ok;
    return ok;
}

// The program must not be null. The state retains its program, so the address used as the key
// cannot pass to another program while the entry exists.
GLProgramState* GLProgramCache::getSharedState(GLProgram* program) {
    Programs& programs = current();
    auto it = programs.sharedStates.find(program);
    if (it != programs.sharedStates.end()) return it->second;
    GLProgramState* state = GLProgramState::create(program);
    state->retain();
    programs.sharedStates[program] = state;
    return state;
}

} // namespace engine
