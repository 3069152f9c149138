/*
 * Draws a picture with its colours turned by a hue angle, using a shader that takes a 3 by 3
 * matrix and an alpha. Initialising with a texture attaches the shared program, looks up its
 * uniforms and uploads both values, in that order; later changes of hue or colour upload again.
 * Until a program with the hue uniform is attached the uploads do nothing, so an early updateColor
 * does no harm.
 */
#include "game/scenes/beauty/nails/SpriteWithHue.h"

#include "engine/base/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Texture2D.h"

#include <cmath>

namespace {

using Matrix = std::array<float, 9>;

// Row by row, as the rotation matrices are written: about x, y and z.
Matrix rotationX(float s, float c) { return {1, 0, 0, 0, c, s, 0, -s, c}; }
Matrix rotationY(float s, float c) { return {c, 0, -s, 0, 1, 0, s, 0, c}; }
Matrix rotationZ(float s, float c) { return {c, s, 0, -s, c, 0, 0, 0, 1}; }

// Row-by-column product on row-major arrays: row 1, column 2 sits at index 1 * 3 + 2 = 5. The
// result must start zeroed, because the inner loop adds to it.
Matrix multiply(const Matrix& a, const Matrix& b) {
    Matrix m{};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            for (int k = 0; k < 3; ++k) m[r * 3 + c] += a[r * 3 + k] * b[k * 3 + c];
    return m;
}

// The prefix keeps these programs apart from others stored in the same cache under a plain name.
std::string cacheKey(const std::string& name) { return "SpriteWithHue:" + name; }

} // namespace

SpriteWithHue* SpriteWithHue::create(const std::string& file) {
    auto* sprite = new SpriteWithHue();
    if (!sprite->initWithFile(file, true)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

SpriteWithHue* SpriteWithHue::createWithTexture(engine::Texture2D* texture, float hue) {
    if (!texture) return nullptr;
    auto* sprite = new SpriteWithHue();
    // Set before the init call, which already uploads the matrix through addShader.
    sprite->m_hue = hue;
    const engine::Rect rect(engine::Vec2::ZERO, texture->getContentSize());
    if (!sprite->initWithTexture(texture, rect, false)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

Matrix SpriteWithHue::hueMatrix(float hue, float alpha) {
    constexpr float kHalfRoot2 = 0.70710677f;
    constexpr float kInvRoot3 = 0.57735026f;
    constexpr float kRootTwoThirds = 0.81649661f;
    // The outer pairs undo each other: one brings the grey axis onto z, the other takes it back,
    // and the hue turn happens about z in between. Grey (1, 1, 1) becomes (0, 0, 1.732), is
    // untouched by the z turn and returns unchanged. Hue 0 gives the identity, and a third of a
    // full turn moves the three channels round in a cycle.
    Matrix m = rotationX(kHalfRoot2, kHalfRoot2);
    m = multiply(m, rotationY(-kInvRoot3, kRootTwoThirds));
    m = multiply(m, rotationZ(std::sin(hue), std::cos(hue)));
    m = multiply(m, rotationY(kInvRoot3, kRootTwoThirds));
    m = multiply(m, rotationX(-kHalfRoot2, kHalfRoot2));
    for (float& v : m) v *= alpha;
    return m;
}

bool SpriteWithHue::initWithTexture(engine::Texture2D* texture, const engine::Rect& rect, bool rotated) {
    if (!KXPenSprite::initWithTexture(texture, rect, rotated)) return false;
    // The result is not checked: when the program does not build, the sprite keeps the one it had
    // and still counts as initialised.
    addShader(SHADER_NAME);
    return true;
}

engine::GLProgram* SpriteWithHue::addShader(const std::string& name) {
    auto* cache = engine::GLProgramCache::getInstance();
    engine::GLProgram* program = cache->getGLProgram(cacheKey(name));
    if (!program) {
        program = engine::GLProgram::createWithFilenames(VERTEX_FILE, FRAGMENT_FILE);
        if (!program) {
            engine::Log::debug("KXUtils", "%s: %s", "addShader", name.c_str());
            return nullptr;
        }
        cache->addGLProgram(program, cacheKey(name));
    }
    setGLProgram(program);
    getUniformLocations();
    updateColor();
    return program;
}

void SpriteWithHue::initShader() {
    engine::GLProgram* program = engine::GLProgram::createWithFilenames(VERTEX_FILE, FRAGMENT_FILE);
    if (!program) return;
    setGLProgram(program);
    getUniformLocations();
    updateColor();
}

void SpriteWithHue::getUniformLocations() {
    engine::GLProgram* program = getGLProgram();
    // GL also answers -1 for a uniform the program does not use, so hasHueProgram treats a missing
    // program and a missing uniform alike.
    m_hueLocation = program ? program->getUniformLocation(HUE_UNIFORM) : -1;
    m_alphaLocation = program ? program->getUniformLocation(ALPHA_UNIFORM) : -1;
}

bool SpriteWithHue::hasHueProgram() const { return m_programState && m_hueLocation >= 0; }

void SpriteWithHue::setHue(float hue) {
    m_hue = hue;
    updateColorMatrix();
}

float SpriteWithHue::alpha() const { return static_cast<float>(getDisplayedOpacity()) / 255.0f; }

void SpriteWithHue::updateColorMatrix() {
    if (!hasHueProgram()) return;
    const Matrix m = hueMatrix(m_hue, alpha());
    m_programState->setUniformMat3(HUE_UNIFORM, m.data());
}

void SpriteWithHue::updateAlpha() {
    if (!hasHueProgram()) return;
    m_programState->setUniformFloat(ALPHA_UNIFORM, alpha());
}

// A change of opacity needs both uploads, since alpha is multiplied into the matrix and also sent
// by itself: opacity 51 puts 0.2 in both.
void SpriteWithHue::updateColor() {
    KXPenSprite::updateColor();
    updateColorMatrix();
    updateAlpha();
}
