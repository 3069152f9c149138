#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

namespace engine {

class GLProgram;
class GLProgramState;

// Programs by name, retained for the life of the cache, kept apart for each GL context: a lookup
// finds the programs of the current context, and those of a context are released when it goes.
// The built-in programs (the names in GLProgram::SHADER_*) are compiled on first use in each context.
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
    struct Programs {
        std::unordered_map<std::string, GLProgram*> programs;
        std::unordered_map<const GLProgram*, GLProgramState*> sharedStates;
    };

    GLProgramCache() = default;
    GLProgram* loadBuiltin(const std::string& name);
    Programs& current();
    static void release(Programs& programs);
    static void contextGoing(std::uint64_t contextId);

    std::unordered_map<std::uint64_t, Programs> m_contexts;
    static GLProgramCache* s_instance;
};

} // namespace engine
