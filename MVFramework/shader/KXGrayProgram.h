#pragma once

namespace engine {
class GLProgram;
class GLProgramState;
} // namespace engine

// The grey look of framework nodes: the cached program "gray".
class KXGrayProgram {
public:
    static constexpr const char* NAME = "gray";

    // Built on first use; null when it cannot be built (no GL).
    static engine::GLProgram* getShader();
    // The state shared by every node drawn grey (they batch together).
    static engine::GLProgramState* getSharedState();
    // The engine's standard sprite program state, for nodes that had no program of their own before.
    static engine::GLProgramState* getStandardState();
};
