#pragma once

#include "engine/render/GL.h"

#include <cstdint>

namespace engine {

// Remembers the GL state the engine sets most often (program, bound textures, blending) so that
// repeated calls cost nothing. Render thread only; invalidate() after raw GL code changed it.
class GLStateCache {
public:
    static constexpr int MAX_TEXTURE_UNITS = 4;

    static void useProgram(GLuint program);
    static void bindTexture2D(int unit, GLuint texture);
    // {ONE, ZERO} turns blending off.
    static void blendFunc(GLenum src, GLenum dst);
    static void blendEquation(GLenum mode);
    // A deleted texture or program must not stay "bound" in the cache.
    static void forgetTexture(GLuint texture);
    static void forgetProgram(GLuint program);
    static void invalidate();
    // Changes with every invalidate(), so that holders of other GL state can tell it may have changed.
    static std::uint32_t getGeneration();
};

} // namespace engine
