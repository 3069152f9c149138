/*
 * Sets up a pen and keeps the look of its stamps: size, colour, opacity, rotation and blend.
 * Setters write to the whole sprite pool while getters read the brush, which is the pool's first
 * entry, so the two agree. Colours can also come from a list, picked at random or blended step by
 * step through a cycle position made of an index and a step. That position can be moved, backed up
 * and restored together with the brush colour.
 */
#include "MVFramework/canvas/KXPen.h"

#include "MVFramework/canvas/KXPenSprite.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cstdlib>

// ---- creation

KXPen::KXPen() = default;

KXPen::~KXPen() = default;

KXPen* KXPen::create(const char* file) {
    auto* pen = new KXPen();
    if (!pen->init(file)) {
        delete pen;
        return nullptr;
    }
    pen->autorelease();
    return pen;
}

bool KXPen::init(const char* file) {
    if (!engine::Node::init()) return false;
    KXPenSprite* brush = KXPenSprite::create(file);
    if (!brush) return false;
    m_penSprite = brush;
    // The brush is also pool entry 0, so the setters that loop over the pool reach it without a
    // special case.
    m_penSprites.pushBack(brush);
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_penImageFileName = file;
    return true;
}

void KXPen::draw(engine::Renderer*, const engine::Mat4&, std::uint32_t) {}

KXPen* KXPen::clone() {
    KXPen* pen = KXPen::create(m_penImageFileName.c_str());
    if (!pen) return nullptr;
    // The colour list and the random, smooth and auto-rotate switches are not copied; the clone
    // starts with their defaults.
    copySettingsTo(pen);
    return pen;
}

void KXPen::copySettingsTo(KXPen* pen) const {
    // Must come before the two range lines, because setPenSize collapses the range to a single
    // size.
    pen->setPenSize(getPenSize());
    pen->m_penSizeMin = m_penSizeMin;
    pen->m_penSizeMax = m_penSizeMax;
    pen->setPenColor(getPenColor());
    pen->setPenOpacity(getPenOpacity());
    pen->setPenRotate(getPenRotation());
    pen->setPenBlendMode(getPenBlendMode());
    pen->setDrawStep(m_drawStep);
}

// ---- appearance

void KXPen::setPenSize(float size) {
    m_penSizeMin = m_penSizeMax = size;
    for (KXPenSprite* sprite : m_penSprites) sprite->setScale(size);
}

float KXPen::getPenSize() const { return m_penSprite->getScale(); }

void KXPen::setRandomPenSize(float min, float max) {
    m_penSizeMin = min;
    m_penSizeMax = max;
    // An empty range is a fixed size, so it is applied to the pool at once. With a real range the
    // sprites keep their present scale here.
    if (min == max) setPenSize(min);
}

void KXPen::setPenColor(const engine::Color3B& color) {
    for (KXPenSprite* sprite : m_penSprites) sprite->setColor(color);
}

const engine::Color3B& KXPen::getPenColor() const { return m_penSprite->getColor(); }

void KXPen::setPenOpacity(std::uint8_t opacity) {
    for (KXPenSprite* sprite : m_penSprites) sprite->setOpacity(opacity);
}

std::uint8_t KXPen::getPenOpacity() const { return m_penSprite->getOpacity(); }

void KXPen::setPenRotate(float degrees) {
    for (KXPenSprite* sprite : m_penSprites) sprite->setRotation(degrees);
}

float KXPen::getPenRotation() const { return m_penSprite->getRotation(); }

void KXPen::setPenBlendMode(const engine::BlendFunc& blend) {
    for (KXPenSprite* sprite : m_penSprites) sprite->setBlendFunc(blend);
}

const engine::BlendFunc& KXPen::getPenBlendMode() const { return m_penSprite->getBlendFunc(); }

void KXPen::setPenEraserMode(bool eraser) {
    setPenBlendMode(eraser ? engine::BlendFunc{GL_ZERO, GL_ONE_MINUS_SRC_ALPHA}
                           : engine::BlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA});
}

void KXPen::setAntiAliasTexParameters() {
    if (engine::Texture2D* texture = m_penSprite->getTexture()) texture->setAntiAliasTexParameters();
}

int KXPen::getPenTextureSize() const {
    const engine::Size& size = m_penSprite->getContentSize();
    // A 64 by 30 picture at scale 0.55 gives 35.2, returned as 35.
    return static_cast<int>(std::max(size.width, size.height) * m_penSprite->getScale());
}

void KXPen::setDrawStep(int step) {
    if (step > 0) m_drawStep = step;
}

void KXPen::setRandomPenRotate(bool on, int range) {
    m_randomPenRotate = on;
    m_randomPenRotateRange = range;
}

// ---- colours

void KXPen::setPenColorArray(const std::vector<engine::Color3B>& colors) {
    m_penColorArray = colors;
    // Indices are wrapped by this count, so it must change together with the list. The cycle
    // position is left alone and may now lie beyond a shorter list; getNextSmoothPenColor folds it
    // back.
    m_penColorCount = static_cast<int>(colors.size());
}

engine::Color3B KXPen::getPenRandomColor() const {
    if (m_penColorCount > 0) return m_penColorArray[static_cast<std::size_t>(KXUtils::randomInt(m_penColorCount))];
    // Three statements rather than three arguments, since C++ does not fix the order in which
    // arguments are evaluated and the channels would then draw their numbers in varying order.
    const int r = KXUtils::randomInt(256);
    const int g = KXUtils::randomInt(256);
    const int b = KXUtils::randomInt(256);
    return engine::Color3B(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b));
}

void KXPen::setSmoothPenColorEveryPoint(bool on, int steps) {
    // At least 1, because smoothColorAt divides by it and setSmoothPenColor takes remainders by
    // it.
    m_smoothPenColorSteps = std::max(1, steps);
    m_smoothPenColorEveryPoint = on;
    if (on) randomSmoothPenColor();
}

void KXPen::randomSmoothPenColor() {
    m_smoothPenColorIndex = KXUtils::randomInt(m_penColorCount);
    m_smoothPenColorStep = KXUtils::randomInt(m_smoothPenColorSteps);
}

// Blends the colour at index with the one after it, the last wrapping to the first. Needs a
// non-empty list and an index inside it, which the callers ensure. With 4 steps, a channel going
// from 0 to 200 is 50 at step 1 and 200 at step 4; fractions are cut off.
engine::Color3B KXPen::smoothColorAt(int index, int step) const {
    const engine::Color3B& a = m_penColorArray[static_cast<std::size_t>(index)];
    const engine::Color3B& b = m_penColorArray[static_cast<std::size_t>((index + 1) % m_penColorCount)];
    const double f = static_cast<double>(step) / static_cast<double>(m_smoothPenColorSteps);
    auto mix = [f](std::uint8_t from, std::uint8_t to) {
        return static_cast<std::uint8_t>(static_cast<int>(from + (static_cast<int>(to) - from) * f));
    };
    return engine::Color3B(mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b));
}

engine::Color3B KXPen::getNextSmoothPenColor() {
    if (m_penColorCount <= 0) return engine::Color3B::WHITE;
    m_smoothPenColorIndex %= m_penColorCount;
    if (m_smoothPenColorIndex < 0) m_smoothPenColorIndex += m_penColorCount;
    // With 4 steps and a start at step 0, the calls yield steps 1, 2, 3 and 4, then step 0 of the
    // next index. Step 4 is already the full next colour, so the change of index makes no jump.
    if (++m_smoothPenColorStep > m_smoothPenColorSteps) {
        m_smoothPenColorStep = 0;
        m_smoothPenColorIndex = (m_smoothPenColorIndex + 1) % m_penColorCount;
    }
    return smoothColorAt(m_smoothPenColorIndex, m_smoothPenColorStep);
}

void KXPen::setSmoothPenColor(std::int64_t index, std::int64_t step) {
    if (m_penColorCount <= 0) return;
    const std::int64_t steps = m_smoothPenColorSteps;
    if (std::llabs(step) > steps) index += step / steps;
    // The remainder takes the sign of the index, hence the correction below. With 3 colours and 4
    // steps, index 1 and step 10 become index 1 + 2 = 3, wrapped to 0, and step 2.
    index %= m_penColorCount;
    if (index < 0) index += m_penColorCount;
    step %= steps;
    if (step <= 0) step += steps;
    m_smoothPenColorIndex = static_cast<int>(index);
    m_smoothPenColorStep = static_cast<int>(step);
    setPenColor(smoothColorAt(m_smoothPenColorIndex, m_smoothPenColorStep));
}

void KXPen::randomPenColor() {
    // In smooth mode only the cycle position moves and the sprites keep their colour; the new
    // position shows in the next getNextSmoothPenColor.
    if (m_smoothPenColorEveryPoint)
        randomSmoothPenColor();
    else
        setPenColor(getPenRandomColor());
}

// Holds one level: a second backup overwrites the first. The colour list is not saved, so the
// index is meaningful only while the list stays the same.
void KXPen::backupPenColor() {
    m_backupPenColor = getPenColor();
    m_backupSmoothPenColorIndex = m_smoothPenColorIndex;
    m_backupSmoothPenColorStep = m_smoothPenColorStep;
}

void KXPen::restorePenColor() {
    setPenColor(m_backupPenColor);
    m_smoothPenColorIndex = m_backupSmoothPenColorIndex;
    m_smoothPenColorStep = m_backupSmoothPenColorStep;
}
