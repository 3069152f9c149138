/*
 * Holds uniform values and textures for a program and sends them to GL on request. Setters only
 * record into a list searched by name; apply makes the program current, sends the built-in
 * uniforms and then the recorded ones. Shared states come from GLProgramCache, while create makes
 * a separate one. getUniformsHash condenses the recorded values into one number, recomputed only
 * after a setter has run.
 */
#include "engine/render/GLProgramState.h"

#include "engine/base/Log.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Texture2D.h"

#include <cstring>

namespace engine {

GLProgramState* GLProgramState::create(GLProgram* program) {
    if (!program) {
        Log::error("GLProgramState", "no program");
        return nullptr;
    }
    GLProgramState* state = new GLProgramState(program);
    state->autorelease();
    return state;
}

// The state is shared by everyone who asks for this program, so a uniform set on it shows in all
// their drawing; create gives one with separate values.
GLProgramState* GLProgramState::getOrCreateWithGLProgram(GLProgram* program) {
    if (!program) return nullptr;
    return GLProgramCache::getInstance()->getSharedState(program);
}

GLProgramState* GLProgramState::getOrCreateWithGLProgramName(const std::string& name) {
    GLProgram* program = GLProgramCache::getInstance()->getGLProgram(name);
    if (!program) {
        Log::error("GLProgramState", "no program named %s", name.c_str());
        return nullptr;
    }
    GLProgramState* state = getOrCreateWithGLProgram(program);
    // The name lets forCurrentContext find the counterpart in another context. A program reached
    // by two names keeps the first.
    if (state && state->m_programName.empty()) state->m_programName = name;
    return state;
}

// Finds the counterpart by name among the current context's shared states; uniform values recorded
// in the given state are not carried over. A state without a name cannot be matched and comes back
// as it is.
GLProgramState* GLProgramState::forCurrentContext(GLProgramState* state) {
    if (!state || state->m_program->getContextId() == GLContext::getCurrentId() || state->m_programName.empty())
        return state;
    GLProgramState* current = getOrCreateWithGLProgramName(state->m_programName);
    return current ? current : state;
}

GLProgramState::GLProgramState(GLProgram* program) : m_program(program) { m_program->retain(); }

GLProgramState::~GLProgramState() {
    for (Uniform& u : m_uniforms) safeRelease(u.texture);
    m_program->release();
}

// The returned reference holds only until another name is added, since push_back may move the
// list. The hash is marked stale here, which is why the setters go through this function.
GLProgramState::Uniform& GLProgramState::uniform(const std::string& name, Type_e type) {
    m_hashDirty = true;
    for (Uniform& u : m_uniforms)
        if (u.name == name) {
            u.type = type;
            return u;
        }
    Uniform u;
    u.name = name;
    u.type = type;
    // Asked once per name; a -1 stays with the entry and makes applyUniforms pass over it.
    u.location = m_program->getUniformLocation(name);
    m_uniforms.push_back(u);
    return m_uniforms.back();
}

void GLProgramState::setUniformInt(const std::string& name, int value) {
    uniform(name, Type_e::INT).values[0] = static_cast<float>(value);
}

void GLProgramState::setUniformFloat(const std::string& name, float value) {
    uniform(name, Type_e::FLOAT).values[0] = value;
}

void GLProgramState::setUniformVec2(const std::string& name, const Vec2& value) {
    Uniform& u = uniform(name, Type_e::VEC2);
    u.values[0] = value.x;
    u.values[1] = value.y;
}

void GLProgramState::setUniformVec3(const std::string& name, const Vec3& value) {
    Uniform& u = uniform(name, Type_e::VEC3);
    u.values[0] = value.x;
    u.values[1] = value.y;
    u.values[2] = value.z;
}

void GLProgramState::setUniformVec4(const std::string& name, float x, float y, float z, float w) {
    Uniform& u = uniform(name, Type_e::VEC4);
    u.values[0] = x;
    u.values[1] = y;
    u.values[2] = z;
    u.values[3] = w;
}

void GLProgramState::setUniformMat3(const std::string& name, const float* values9) {
    std::memcpy(uniform(name, Type_e::MAT3).values, values9, sizeof(float) * 9);
}

void GLProgramState::setUniformMat4(const std::string& name, const Mat4& value) {
    std::memcpy(uniform(name, Type_e::MAT4).values, value.m, sizeof(float) * 16);
}

void GLProgramState::setUniformTexture(const std::string& name, Texture2D* texture) {
    bool known = false;
    // Checked before uniform() adds the name, as only a new name takes a texture unit; later calls
    // keep the unit and swap the texture. With m_nextTextureUnit at 2 and units to spare, two new
    // names get 2 and 3.
    for (const Uniform& u : m_uniforms) known = known || u.name == name;
    Uniform& u = uniform(name, Type_e::TEXTURE);
    if (!known) u.unit = m_nextTextureUnit < GLStateCache::MAX_TEXTURE_UNITS ? m_nextTextureUnit++ : 1;
    assignRetained(u.texture, texture);
}

void GLProgramState::apply(const Mat4& projection, const Mat4& modelView) {
    m_program->use();
    m_program->setUniformsForBuiltins(projection, modelView);
    // Sent last, so a recorded uniform named like a built-in one, such as u_time, overrides it.
    applyUniforms();
}

// Other states may have left their values in the same program, so the recorded ones are handed
// over each time; the program's value cache drops those that have not changed.
void GLProgramState::applyUniforms() {
    for (const Uniform& u : m_uniforms) {
        if (u.location < 0) continue;
        const float* v = u.values;
        switch (u.type) {
        case Type_e::INT: m_program->setUniformLocationWith1i(u.location, static_cast<GLint>(v[0])); break;
        case Type_e::FLOAT: m_program->setUniformLocationWith1f(u.location, v[0]); break;
        case Type_e::VEC2: m_program->setUniformLocationWith2f(u.location, v[0], v[1]); break;
        case Type_e::VEC3: m_program->setUniformLocationWith3f(u.location, v[0], v[1], v[2]); break;
        case Type_e::VEC4: m_program->setUniformLocationWith4f(u.location, v[0], v[1], v[2], v[3]); break;
        case Type_e::MAT3: m_program->setUniformLocationWithMatrix3fv(u.location, v); break;
        case Type_e::MAT4: m_program->setUniformLocationWithMatrix4fv(u.location, v); break;
        case Type_e::TEXTURE:
            GLStateCache::bindTexture2D(u.unit, u.texture ? u.texture->getName() : 0);
            m_program->setUniformLocationWith1i(u.location, u.unit);
            break;
        }
    }
}

std::uint64_t GLProgramState::getUniformsHash() const {
    // 0 is kept for a state without uniforms, so a computed 0 becomes 1 below.
    if (m_uniforms.empty()) return 0;
    if (!m_hashDirty) return m_hash;
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* data, std::size_t n) {
        const unsigned char* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) {
            h ^= p[i];
            h *= 1099511628211ull;
        }
    };
    // Fields go in one by one, so that padding inside the struct cannot affect the result. Order
    // counts: the same values recorded in another order generally give another hash.
    for (const Uniform& u : m_uniforms) {
        mix(&u.location, sizeof(u.location));
        mix(&u.type, sizeof(u.type));
        mix(u.values, sizeof(u.values));
        GLuint name = u.texture ? u.texture->getName() : 0;
        mix(&name, sizeof(name));
        mix(&u.unit, sizeof(u.unit));
    }
    m_hash = h == 0 ? 1 : h;
    m_hashDirty = false;
    return m_hash;
}

} // namespace engine
