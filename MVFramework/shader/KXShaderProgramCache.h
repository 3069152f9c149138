#pragma once

#include <string>
#include <unordered_map>

namespace engine {
class GLProgram;
} // namespace engine

// Sprite programs shared by name: each fragment shader is compiled once and kept (retained) for the rest
// of the run. Render thread only.
class KXShaderProgramCache {
public:
    // The cached program of the name; otherwise builds one from the engine's sprite vertex shader
    // (vertices already transformed) and the fragment source, and caches it. A name already cached keeps
    // its program and ignores the new source. Null (with a log line) when the program does not build.
    static engine::GLProgram* addShader(const char* name, const char* fragmentSource);
    // Null when the name is not cached, also before the first addShader.
    static engine::GLProgram* getShader(const char* name);

    // Releases every program; only for a lost GL context and for tests.
    static void releaseAll();

    // Made on the first addShader.
    static std::unordered_map<std::string, engine::GLProgram*>* s_glProgramCache;
};
