/*
 * Builds a GL program from two shader sources and feeds it uniforms. The create functions run the
 * steps in a fixed order: compile both stages behind a generated preamble, bind the attribute
 * slots, link, then point the samplers at their texture units. Linking looks up the locations that
 * setUniformsForBuiltins later uses for matrices, time and random values. The uniform setters
 * compare with the last value kept for the location and call GL only on a change, making the
 * program current first.
 */
#include "engine/render/GLProgram.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLStateCache.h"
#include "engine/storage/ResourceReader.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace engine {

namespace {

const char* TAG = "GLProgram";

// A uniform declared in both stages must have the same precision in each or the program does not
// link, hence the explicit mediump here and in the fragment preamble, whatever the default
// precision.
const char* VERTEX_PREAMBLE =
    "#define ENGINE_VERTEX_SHADER 1\n"
    "precision highp float;\n"
    "uniform highp mat4 u_PMatrix;\n"
    "uniform highp mat4 u_MVMatrix;\n"
    "uniform highp mat4 u_MVPMatrix;\n"
    "uniform mediump vec4 u_time;\n"
    "uniform mediump vec4 u_sinTime;\n"
    "uniform mediump vec4 u_cosTime;\n"
    "uniform mediump vec4 u_random01;\n";

// Fragment shaders need not support highp in GL ES 2.0, so the default can fall back to mediump.
const char* FRAGMENT_PREAMBLE =
    "#define ENGINE_FRAGMENT_SHADER 1\n"
    "#ifdef GL_FRAGMENT_PRECISION_HIGH\n"
    "precision highp float;\n"
    "#else\n"
    "precision mediump float;\n"
    "#endif\n"
    "uniform mediump vec4 u_time;\n"
    "uniform mediump vec4 u_sinTime;\n"
    "uniform mediump vec4 u_cosTime;\n"
    "uniform mediump vec4 u_random01;\n"
    "uniform sampler2D u_texture;\n"
    "uniform sampler2D u_texture1;\n"
    "uniform sampler2D u_texture2;\n"
    "uniform sampler2D u_texture3;\n";

std::atomic<std::uint32_t> s_nextId{1};

// Drops a "#version" line: the preamble has its own, and it must come first.
std::string withoutVersionLine(const std::string& source) {
    std::size_t start = source.find_first_not_of(" \t\r\n");
    if (start == std::string::npos || source.compare(start, 8, "#version") != 0) return source;
    std::size_t end = source.find('\n', start);
    // Keep the line count so that error lines stay true.
    return end == std::string::npos ? std::string() : "\n" + source.substr(end + 1);
}

} // namespace

// Order matters: the version comes first, as GLSL demands, then the caller's defines, so that both
// the preamble and the source see them. The #line directive restarts the numbering after the
// preamble, so that compile errors point into the caller's source. A stage other than
// GL_VERTEX_SHADER gets the fragment preamble.
std::string GLProgram::composeSource(GLenum stage, const std::string& source, const std::string& defines) {
    std::string text = "#version 100\n";
    text += defines;
    // Without the line break, defines of "#define A 1" would swallow the preamble's first #define
    // into the value of A.
    if (!defines.empty() && defines.back() != '\n') text += '\n';
    text += stage == GL_VERTEX_SHADER ? VERTEX_PREAMBLE : FRAGMENT_PREAMBLE;
    text += "#line 1\n";
    text += withoutVersionLine(source);
    return text;
}

GLProgram* GLProgram::createWithByteArrays(const std::string& vertexSource, const std::string& fragmentSource,
                                           const std::string& defines) {
    GLProgram* program = new GLProgram();
    // A failure at any step ends in one delete, since the destructor frees just the names that
    // were made. On success the caller gets an autoreleased object and must retain it to keep it.
    if (!program->initWithByteArrays(vertexSource, fragmentSource, defines) || !program->link()) {
        delete program;
        return nullptr;
    }
    program->updateUniforms();
    program->autorelease();
    return program;
}

GLProgram* GLProgram::createWithFilenames(const std::string& vertexFile, const std::string& fragmentFile,
                                          const std::string& defines) {
    GLProgram* program = new GLProgram();
    if (!program->initWithFilenames(vertexFile, fragmentFile, defines) || !program->link()) {
        delete program;
        return nullptr;
    }
    program->updateUniforms();
    program->autorelease();
    return program;
}

GLProgram::GLProgram() : m_id(s_nextId++) {}

GLProgram::~GLProgram() {
    // Names of another context are not ours to delete here; those of a context that is gone went with it.
    if (m_contextId != GLContext::getCurrentId()) return;
    if (m_vertexShader) glDeleteShader(m_vertexShader);
    if (m_fragmentShader) glDeleteShader(m_fragmentShader);
    if (m_program) {
        // GL may hand the same number out again after the delete, so the state cache must stop
        // taking it for this program.
        GLStateCache::forgetProgram(m_program);
        glDeleteProgram(m_program);
    }
}

bool GLProgram::initWithByteArrays(const std::string& vertexSource, const std::string& fragmentSource,
                                   const std::string& defines) {
    if (m_program) {
        Log::error(TAG, "program %s is already initialised", m_name.c_str());
        return false;
    }
    // Recorded before any name is made, so that even after a failed compile the destructor can
    // tell which context the shaders belong to.
    m_contextId = GLContext::getCurrentId();
    if (!compile(&m_vertexShader, GL_VERTEX_SHADER, vertexSource, defines)) return false;
    if (!compile(&m_fragmentShader, GL_FRAGMENT_SHADER, fragmentSource, defines)) return false;
    m_program = glCreateProgram();
    glAttachShader(m_program, m_vertexShader);
    glAttachShader(m_program, m_fragmentShader);
    bindAttribLocation(ATTRIBUTE_NAME_POSITION, ATTRIB_POSITION);
    bindAttribLocation(ATTRIBUTE_NAME_COLOR, ATTRIB_COLOR);
    bindAttribLocation(ATTRIBUTE_NAME_TEX_COORD, ATTRIB_TEX_COORD);
    return true;
}

bool GLProgram::initWithFilenames(const std::string& vertexFile, const std::string& fragmentFile,
                                  const std::string& defines) {
    std::string vertexSource, fragmentSource;
    if (!ResourceReader::readText(vertexFile, vertexSource, ReadLimit::SHADER)) {
        Log::error(TAG, "cannot read the shader %s", vertexFile.c_str());
        return false;
    }
    if (!ResourceReader::readText(fragmentFile, fragmentSource, ReadLimit::SHADER)) {
        Log::error(TAG, "cannot read the shader %s", fragmentFile.c_str());
        return false;
    }
    // Set before compiling, so that a compile error can name the files.
    m_name = vertexFile + " + " + fragmentFile;
    return initWithByteArrays(vertexSource, fragmentSource, defines);
}

// On success the name stays in *shader for linking; on failure it is deleted and set back to 0, so
// that the destructor does not delete it a second time.
bool GLProgram::compile(GLuint* shader, GLenum stage, const std::string& source, const std::string& defines) {
    std::string text = composeSource(stage, source, defines);
    const char* chars = text.c_str();
    *shader = glCreateShader(stage);
    glShaderSource(*shader, 1, &chars, nullptr);
    glCompileShader(*shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(*shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return true;
    GLint length = 0;
    glGetShaderiv(*shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the closing zero. With no log it is 0, and the single zero byte
    // then prints as an empty string.
    std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    glGetShaderInfoLog(*shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    Log::error(TAG, "%s shader of %s does not compile: %s", stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
               m_name.empty() ? "a program" : m_name.c_str(), log.data());
    glDeleteShader(*shader);
    *shader = 0;
    return false;
}

// A binding takes effect at the next link; before the program object exists the call does nothing.
void GLProgram::bindAttribLocation(const std::string& name, GLuint index) {
    if (m_program) glBindAttribLocation(m_program, index, name.c_str());
}

bool GLProgram::link() {
    if (!m_program) {
        Log::error(TAG, "link without shaders");
        return false;
    }
    glLinkProgram(m_program);
    GLint ok = GL_FALSE;
    glGetProgramiv(m_program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(m_program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
        glGetProgramInfoLog(m_program, static_cast<GLsizei>(log.size()), nullptr, log.data());
        Log::error(TAG, "%s does not link: %s", m_name.empty() ? "a program" : m_name.c_str(), log.data());
        return false;
    }
    // Linking assigns locations anew and resets the uniforms to zero, so remembered locations and
    // values no longer hold. For the same reason updateUniforms has to run again after another
    // link.
    m_uniformLocations.clear();
    m_uniformCache.clear();
    m_builtins.p = getUniformLocation(UNIFORM_NAME_P_MATRIX);
    m_builtins.mv = getUniformLocation(UNIFORM_NAME_MV_MATRIX);
    m_builtins.mvp = getUniformLocation(UNIFORM_NAME_MVP_MATRIX);
    m_builtins.time = getUniformLocation(UNIFORM_NAME_TIME);
    m_builtins.sinTime = getUniformLocation(UNIFORM_NAME_SIN_TIME);
    m_builtins.cosTime = getUniformLocation(UNIFORM_NAME_COS_TIME);
    m_builtins.random01 = getUniformLocation(UNIFORM_NAME_RANDOM01);
    return true;
}

void GLProgram::updateUniforms() {
    use();
    static const char* samplers[] = {"u_texture", "u_texture1", "u_texture2", "u_texture3"};
    for (int unit = 0; unit < 4; ++unit) {
        GLint location = getUniformLocation(samplers[unit]);
        // Samplers start at unit 0 after linking, so without this u_texture1 would read the same
        // texture as u_texture.
        if (location >= 0) setUniformLocationWith1i(location, unit);
    }
}

void GLProgram::use() { GLStateCache::useProgram(m_program); }

// Misses are remembered too: -1 is stored like a real location, so a name the program lacks costs
// one GL query per link.
GLint GLProgram::getUniformLocation(const std::string& name) const {
    if (!m_program) return -1;
    auto it = m_uniformLocations.find(name);
    if (it != m_uniformLocations.end()) return it->second;
    GLint location = glGetUniformLocation(m_program, name.c_str());
    m_uniformLocations.emplace(name, location);
    return location;
}

GLint GLProgram::getAttribLocation(const std::string& name) const {
    return m_program ? glGetAttribLocation(m_program, name.c_str()) : -1;
}

// The value is recorded here before it is sent, so the caller must send it whenever this returns
// true. A new location starts with count 0, which matches no real count, so even an all-zero first
// value goes through. Bytes are compared, so 0.0 and -0.0 count as different. At most 16 floats
// fit.
bool GLProgram::cacheUniform(GLint location, const GLfloat* values, int count) {
    CachedValue& cached = m_uniformCache[location];
    if (cached.count == count && std::memcmp(cached.values.data(), values, sizeof(GLfloat) * count) == 0) return false;
    cached.count = count;
    std::memcpy(cached.values.data(), values, sizeof(GLfloat) * count);
    return true;
}

// The glUniform calls act on the program in use, so use() comes first, and only when there is
// something to send. Testing the location before the cache keeps -1 out of it; the setters below
// do the same.
void GLProgram::setUniformLocationWith1i(GLint location, GLint value) {
    if (location < 0) return;
    GLfloat v = static_cast<GLfloat>(value);
    if (cacheUniform(location, &v, 1)) {
        use();
        glUniform1i(location, value);
    }
}

void GLProgram::setUniformLocationWith1f(GLint location, GLfloat value) {
    if (location < 0 || !cacheUniform(location, &value, 1)) return;
    use();
    glUniform1f(location, value);
}

void GLProgram::setUniformLocationWith2f(GLint location, GLfloat a, GLfloat b) {
    GLfloat v[2] = {a, b};
    if (location < 0 || !cacheUniform(location, v, 2)) return;
    use();
    glUniform2fv(location, 1, v);
}

void GLProgram::setUniformLocationWith3f(GLint location, GLfloat a, GLfloat b, GLfloat c) {
    GLfloat v[3] = {a, b, c};
    if (location < 0 || !cacheUniform(location, v, 3)) return;
    use();
    glUniform3fv(location, 1, v);
}

void GLProgram::setUniformLocationWith4f(GLint location, GLfloat a, GLfloat b, GLfloat c, GLfloat d) {
    GLfloat v[4] = {a, b, c, d};
    if (location < 0 || !cacheUniform(location, v, 4)) return;
    use();
    glUniform4fv(location, 1, v);
}

void GLProgram::setUniformLocationWithMatrix3fv(GLint location, const GLfloat* matrix) {
    if (location < 0 || !cacheUniform(location, matrix, 9)) return;
    use();
    glUniformMatrix3fv(location, 1, GL_FALSE, matrix);
}

void GLProgram::setUniformLocationWithMatrix4fv(GLint location, const GLfloat* matrix) {
    if (location < 0 || !cacheUniform(location, matrix, 16)) return;
    use();
    glUniformMatrix4fv(location, 1, GL_FALSE, matrix);
}

void GLProgram::setUniformsForBuiltins(const Mat4& projection, const Mat4& modelView) {
    setUniformLocationWithMatrix4fv(m_builtins.p, projection.m);
    setUniformLocationWithMatrix4fv(m_builtins.mv, modelView.m);
    // The product is worked out only for shaders that use it; the model-view transform applies
    // first, then the projection.
    if (m_builtins.mvp >= 0) {
        Mat4 mvp = projection * modelView;
        setUniformLocationWithMatrix4fv(m_builtins.mvp, mvp.m);
    }
    if (m_builtins.time >= 0 || m_builtins.sinTime >= 0 || m_builtins.cosTime >= 0) {
        // Divided in double and narrowed last, as a float cannot hold large microsecond counts
        // exactly. At t = 20 seconds u_time is (2, 20, 40, 80) and u_sinTime holds the sines of
        // 2.5, 5, 10 and 20.
        float t = static_cast<float>(static_cast<double>(Clock::microsecond()) / 1e6);
        setUniformLocationWith4f(m_builtins.time, t / 10.0f, t, t * 2.0f, t * 4.0f);
        setUniformLocationWith4f(m_builtins.sinTime, std::sin(t / 8.0f), std::sin(t / 4.0f), std::sin(t / 2.0f),
                                 std::sin(t));
        setUniformLocationWith4f(m_builtins.cosTime, std::cos(t / 8.0f), std::cos(t / 4.0f), std::cos(t / 2.0f),
                                 std::cos(t));
    }
    if (m_builtins.random01 >= 0) {
        // Gives a number from 0 to 1, both ends included. The four are drawn afresh on each call,
        // so the value cache rarely spares this upload.
        auto r = [] { return static_cast<float>(std::rand()) / static_cast<float>(RAND_MAX); };
        setUniformLocationWith4f(m_builtins.random01, r(), r(), r(), r());
    }
}

} // namespace engine
