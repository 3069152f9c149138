#pragma once

#include <string>
#include <unordered_map>

namespace engine {

class GLProgram;
class GLProgramState;

// Programs by name, retained for the life of the cache. The built-in programs (the names in
// GLProgram::SHADER_*) are compiled on first use.
class GLProgramCache {
public:
    static GLProgramCache* getInstance();
    // Releases every program (at shutdown, or when the GL context goes).
    static void destroyInstance();

    GLProgram* getGLProgram(const std::string& name);
    void addGLProgram(GLProgram* program, const std::string& name);
    void removeGLProgram(const std::string& name);
    // Compiles every built-in program now.
    bool loadDefaultGLPrograms();

    // The state shared by the nodes that use a program without their own uniforms.
    GLProgramState* getSharedState(GLProgram* program);

    ~GLProgramCache();

private:
    GLProgramCache() = default;
    GLProgram* loadBuiltin(const std::string& name);

    std::unordered_map<std::string, GLProgram*> m_programs;
    std::unordered_map<const GLProgram*, GLProgramState*> m_sharedStates;
    static GLProgramCache* s_instance;
};

} // namespace engine
