#pragma once

#include "engine/base/Mat4.h"
#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"
#include "engine/base/Vec3.h"
#include "engine/render/GL.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class GLProgram;
class Texture2D;

// A program with the uniform values of one node. Draws with equal programs and equal values batch
// together; the values are sent when the batch draws.
class GLProgramState : public Ref {
public:
    static GLProgramState* create(GLProgram* program);
    // One shared state per program, for nodes that set no uniforms.
    static GLProgramState* getOrCreateWithGLProgram(GLProgram* program);
    // The same for a program of GLProgramCache; null with a log line for an unknown name.
    static GLProgramState* getOrCreateWithGLProgramName(const std::string& name);
    ~GLProgramState() override;

    GLProgram* getGLProgram() const { return m_program; }
    // The cache's name of the program of a shared state got by name; empty otherwise.
    const std::string& getProgramName() const { return m_programName; }
    // A program of a context that is gone draws nothing in the current one: the shared state of the
    // same name in the current context, or state itself when its program is current or has no name.
    static GLProgramState* forCurrentContext(GLProgramState* state);

    // Unknown names (uniforms the program does not use) are kept but send nothing.
    void setUniformInt(const std::string& name, int value);
    void setUniformFloat(const std::string& name, float value);
    void setUniformVec2(const std::string& name, const Vec2& value);
    void setUniformVec3(const std::string& name, const Vec3& value);
    void setUniformVec4(const std::string& name, float x, float y, float z, float w);
    void setUniformMat3(const std::string& name, const float* values9);
    void setUniformMat4(const std::string& name, const Mat4& value);
    // Bound to texture units 1, 2, 3 in the order the names first appear; retained.
    void setUniformTexture(const std::string& name, Texture2D* texture);
    std::size_t getUniformCount() const { return m_uniforms.size(); }

    // Uses the program, sets the built-in uniforms and the values of this state.
    void apply(const Mat4& projection, const Mat4& modelView);
    void applyUniforms();

    // 0 without uniforms; equal values give equal hashes.
    std::uint64_t getUniformsHash() const;

private:
    enum class Type_e { INT, FLOAT, VEC2, VEC3, VEC4, MAT3, MAT4, TEXTURE };
    struct Uniform {
        std::string name;
        Type_e type = Type_e::FLOAT;
        GLint location = -1;
        float values[16] = {};
        Texture2D* texture = nullptr;
        int unit = 0;
    };

    explicit GLProgramState(GLProgram* program);
    Uniform& uniform(const std::string& name, Type_e type);

    GLProgram* m_program = nullptr;
    std::string m_programName;
    std::vector<Uniform> m_uniforms;
    int m_nextTextureUnit = 1;
    mutable std::uint64_t m_hash = 0;
    mutable bool m_hashDirty = false;
};

} // namespace engine
