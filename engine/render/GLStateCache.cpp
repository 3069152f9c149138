/*
 * Skips GL calls whose value is already in force by comparing each request with a copy of what was
 * last sent. The setters write the copy and call GL together, so the two agree as long as state
 * changes pass through here. Deleting a texture or program needs the matching forget call, and raw
 * GL code needs invalidate(), or a later setter may wrongly find nothing to do.
 */
#include "engine/render/GLStateCache.h"

namespace engine {

namespace {

// After invalidate() every field is "unknown", so the next call reaches GL whatever it asks.
constexpr GLuint UNKNOWN_NAME = 0xFFFFFFFFu;
constexpr GLenum UNKNOWN_ENUM = 0xFFFFFFFFu;

struct State {
    GLuint program = UNKNOWN_NAME;
    GLuint textures[GLStateCache::MAX_TEXTURE_UNITS] = {UNKNOWN_NAME, UNKNOWN_NAME, UNKNOWN_NAME, UNKNOWN_NAME};
    int activeUnit = -1;
    int blendOn = -1;
    GLenum src = UNKNOWN_ENUM, dst = UNKNOWN_ENUM;
    GLenum equation = UNKNOWN_ENUM;
};

State s_state;
std::uint32_t s_generation = 1;

} // namespace

void GLStateCache::useProgram(GLuint program) {
    if (s_state.program == program) return;
    s_state.program = program;
    glUseProgram(program);
}

// On a cache hit the active unit is left as it was, so code that follows with raw texture calls
// cannot count on this unit being active.
void GLStateCache::bindTexture2D(int unit, GLuint texture) {
    if (unit < 0 || unit >= MAX_TEXTURE_UNITS) {
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, texture);
        // The active unit now lies outside the tracked range, so -1 makes the next cached bind
        // that misses select its unit again.
        s_state.activeUnit = -1;
        return;
    }
    if (s_state.textures[unit] == texture) return;
    s_state.textures[unit] = texture;
    if (s_state.activeUnit != unit) {
        s_state.activeUnit = unit;
        glActiveTexture(GL_TEXTURE0 + unit);
    }
    glBindTexture(GL_TEXTURE_2D, texture);
}

void GLStateCache::blendFunc(GLenum src, GLenum dst) {
    int on = (src == GL_ONE && dst == GL_ZERO) ? 0 : 1;
    if (on != s_state.blendOn) {
        s_state.blendOn = on;
        if (on)
            glEnable(GL_BLEND);
        else
            glDisable(GL_BLEND);
    }
    // Factors are compared while blending is on, and turning it off keeps the last pair sent.
    // Going from {SRC_ALPHA, ONE} to {ONE, ZERO} and back costs one disable and one enable, with
    // no glBlendFunc.
    if (on && (src != s_state.src || dst != s_state.dst)) {
        s_state.src = src;
        s_state.dst = dst;
        glBlendFunc(src, dst);
    }
}

void GLStateCache::blendEquation(GLenum mode) {
    if (s_state.equation == mode) return;
    s_state.equation = mode;
    glBlendEquation(mode);
}

// GL may give a deleted name to a new texture; a stale entry would then match it and skip the
// bind. The name may sit on several units, so the loop checks them all.
void GLStateCache::forgetTexture(GLuint texture) {
    for (GLuint& t : s_state.textures)
        if (t == texture) t = UNKNOWN_NAME;
}

void GLStateCache::forgetProgram(GLuint program) {
    if (s_state.program == program) s_state.program = UNKNOWN_NAME;
}

void GLStateCache::invalidate() {
    s_state = State{};
    ++s_generation;
}

std::uint32_t GLStateCache::getGeneration() { return s_generation; }

} // namespace engine
