#pragma once

#include "engine/base/Mat4.h"
#include "engine/base/Ref.h"
#include "engine/render/GL.h"

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>

namespace engine {

// A vertex and fragment shader pair linked into a program. The sources get the engine's preamble
// (version, precision, the built-in uniforms; see engine/render/SHADERS.md) and any extra defines;
// the attributes are bound to a_position 0, a_color 1, a_texCoord 2 before linking.
class GLProgram : public Ref {
public:
    enum Attrib_e : GLuint { ATTRIB_POSITION = 0, ATTRIB_COLOR = 1, ATTRIB_TEX_COORD = 2 };

    static constexpr const char* ATTRIBUTE_NAME_POSITION = "a_position";
    static constexpr const char* ATTRIBUTE_NAME_COLOR = "a_color";
    static constexpr const char* ATTRIBUTE_NAME_TEX_COORD = "a_texCoord";

    static constexpr const char* UNIFORM_NAME_P_MATRIX = "u_PMatrix";
    static constexpr const char* UNIFORM_NAME_MV_MATRIX = "u_MVMatrix";
    static constexpr const char* UNIFORM_NAME_MVP_MATRIX = "u_MVPMatrix";
    static constexpr const char* UNIFORM_NAME_TIME = "u_time";
    static constexpr const char* UNIFORM_NAME_SIN_TIME = "u_sinTime";
    static constexpr const char* UNIFORM_NAME_COS_TIME = "u_cosTime";
    static constexpr const char* UNIFORM_NAME_RANDOM01 = "u_random01";
    static constexpr const char* UNIFORM_NAME_TEXTURE = "u_texture";
    static constexpr const char* UNIFORM_NAME_ALPHA_TEST_VALUE = "u_alphaValue";

    // Names of the built-in programs in GLProgramCache.
    static constexpr const char* SHADER_POSITION_TEXTURE_COLOR = "ShaderPositionTextureColor";
    static constexpr const char* SHADER_POSITION_TEXTURE_COLOR_NO_MVP = "ShaderPositionTextureColor_noMVP";
    static constexpr const char* SHADER_POSITION_COLOR = "ShaderPositionColor";
    static constexpr const char* SHADER_POSITION_COLOR_NO_MVP = "ShaderPositionColor_noMVP";
    static constexpr const char* SHADER_POSITION_TEXTURE_COLOR_ALPHA_TEST = "ShaderPositionTextureColorAlphaTest";
    static constexpr const char* SHADER_POSITION_TEXTURE_COLOR_ALPHA_TEST_NO_MVP =
        "ShaderPositionTextureColorAlphaTest_noMVP";
    static constexpr const char* SHADER_GRAY_SCALE = "ShaderUIGrayScale";
    static constexpr const char* SHADER_LABEL_NORMAL = "ShaderLabelNormal";
    static constexpr const char* SHADER_LABEL_OUTLINE = "ShaderLabelOutline";

    // Compiled, linked and with its samplers set; null with a log line on any error.
    static GLProgram* createWithByteArrays(const std::string& vertexSource, const std::string& fragmentSource,
                                           const std::string& defines = "");
    static GLProgram* createWithFilenames(const std::string& vertexFile, const std::string& fragmentFile,
                                          const std::string& defines = "");
    GLProgram();
    ~GLProgram() override;

    // The steps of the create functions, for callers that bind more attributes before linking.
    bool initWithByteArrays(const std::string& vertexSource, const std::string& fragmentSource,
                            const std::string& defines = "");
    bool initWithFilenames(const std::string& vertexFile, const std::string& fragmentFile,
                           const std::string& defines = "");
    void bindAttribLocation(const std::string& name, GLuint index);
    bool link();
    // Points u_texture, u_texture1… at texture units 0, 1…
    void updateUniforms();

    GLuint getProgram() const { return m_program; }
    // The context the program was made in (GLContext::getId).
    std::uint64_t getContextId() const { return m_contextId; }
    // A number unique to this program in the process, for batching keys.
    std::uint32_t getId() const { return m_id; }
    void use();

    GLint getUniformLocation(const std::string& name) const;
    GLint getAttribLocation(const std::string& name) const;
    void setUniformLocationWith1i(GLint location, GLint value);
    void setUniformLocationWith1f(GLint location, GLfloat value);
    void setUniformLocationWith2f(GLint location, GLfloat a, GLfloat b);
    void setUniformLocationWith3f(GLint location, GLfloat a, GLfloat b, GLfloat c);
    void setUniformLocationWith4f(GLint location, GLfloat a, GLfloat b, GLfloat c, GLfloat d);
    void setUniformLocationWithMatrix3fv(GLint location, const GLfloat* matrix);
    void setUniformLocationWithMatrix4fv(GLint location, const GLfloat* matrix);
    // Sets the matrices (MVP = projection × model-view) and the time uniforms the program uses.
    void setUniformsForBuiltins(const Mat4& projection, const Mat4& modelView);

    // The full text compiled for a stage, for tests and error messages.
    static std::string composeSource(GLenum stage, const std::string& source, const std::string& defines);

private:
    bool compile(GLuint* shader, GLenum stage, const std::string& source, const std::string& defines);
    // True when the value differs from the last one sent to that location.
    bool cacheUniform(GLint location, const GLfloat* values, int count);

    GLuint m_program = 0;
    GLuint m_vertexShader = 0;
    GLuint m_fragmentShader = 0;
    std::uint32_t m_id = 0;
    std::uint64_t m_contextId = 0;
    std::string m_name;
    struct Builtins {
        GLint p = -1, mv = -1, mvp = -1, time = -1, sinTime = -1, cosTime = -1, random01 = -1;
    } m_builtins;
    mutable std::unordered_map<std::string, GLint> m_uniformLocations;
    struct CachedValue {
        int count = 0;
        std::array<GLfloat, 16> values{};
    };
    std::unordered_map<GLint, CachedValue> m_uniformCache;
};

} // namespace engine
