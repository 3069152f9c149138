/*
 * Keeps sprite programs in one static map, keyed by name. addShader looks there first and builds
 * only on a miss, and releaseAll empties the cache so that a later addShader starts afresh.
 */
#include "MVFramework/shader/KXShaderProgramCache.h"

#include "engine/base/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/render/ShaderSources.h"

std::unordered_map<std::string, engine::GLProgram*>* KXShaderProgramCache::s_glProgramCache = nullptr;

engine::GLProgram* KXShaderProgramCache::addShader(const char* name, const char* fragmentSource) {
    const std::string key = name ? name : "";
    if (engine::GLProgram* cached = getShader(key.c_str())) return cached;
    if (!s_glProgramCache) s_glProgramCache = new std::unordered_map<std::string, engine::GLProgram*>();
    // Binds position 0, colour 1, texture coordinate 2, links and sets the samplers.
    engine::GLProgram* program = engine::GLProgram::createWithByteArrays(
        engine::shader_sources::POSITION_TEXTURE_COLOR_NO_MVP_VERT, fragmentSource ? fragmentSource : "");
    // A failed build is not stored, so the next call with this name tries again.
    if (!program) {
        engine::Log::debug("KXUtils", "%s: %s", "addShader", key.c_str());
        return nullptr;
    }
    // This is the cache's own reference, which keeps the program alive while no node uses it;
    // releaseAll gives it back.
    program->retain();
    (*s_glProgramCache)[key] = program;
    return program;
}

engine::GLProgram* KXShaderProgramCache::getShader(const char* name) {
    if (!s_glProgramCache) return nullptr;
    auto it = s_glProgramCache->find(name ? name : "");
    return it == s_glProgramCache->end() ? nullptr : it->second;
}

void KXShaderProgramCache::releaseAll() {
    if (!s_glProgramCache) return;
    for (auto& [name, program] : *s_glProgramCache) program->release();
    delete s_glProgramCache;
    // Without this reset, getShader would search a deleted map.
    s_glProgramCache = nullptr;
}
