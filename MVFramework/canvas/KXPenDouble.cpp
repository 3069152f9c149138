/*
 * Repeats each stroke call on a second pen, so both stamp the same path with their own picture and
 * their own spacing state. Size and draw step are forwarded as well, while colour, opacity,
 * rotation and blend set here reach the first pen alone. The overrides use the second pen without
 * a check, so a pen is usable only after init has succeeded.
 */
#include "MVFramework/canvas/KXPenDouble.h"

KXPenDouble* KXPenDouble::create(const char* file, std::uint8_t opacity, const char* file2) {
    auto* pen = new KXPenDouble();
    if (!pen->init(file, opacity, file2)) {
        delete pen;
        return nullptr;
    }
    pen->autorelease();
    return pen;
}

bool KXPenDouble::init(const char* file, std::uint8_t opacity, const char* file2) {
    if (!KXPen::init(file)) return false;
    // Applies to the first pen only; the second keeps the opacity it was created with.
    setPenOpacity(opacity);
    m_secondPen = KXPen::create(file2);
    if (!m_secondPen) return false;
    // The second pen comes back autoreleased, and being a child is what keeps it alive as long as
    // this pen; m_secondPen is a plain pointer.
    addChild(m_secondPen, 1);
    return true;
}

void KXPenDouble::beginDrawContinuousLine() {
    KXPen::beginDrawContinuousLine();
    m_secondPen->beginDrawContinuousLine();
}

void KXPenDouble::endDrawContinuousLine() {
    KXPen::endDrawContinuousLine();
    m_secondPen->endDrawContinuousLine();
}

void KXPenDouble::drawLine(const engine::Vec2& from, const engine::Vec2& to) {
    KXPen::drawLine(from, to);
    m_secondPen->drawLine(from, to);
}

void KXPenDouble::drawBezier(const engine::Vec2& p0, const engine::Vec2& p1, const engine::Vec2& p2,
                             const engine::Vec2& p3) {
    KXPen::drawBezier(p0, p1, p2, p3);
    m_secondPen->drawBezier(p0, p1, p2, p3);
}

void KXPenDouble::drawQuadraticBezier(const engine::Vec2& p0, const engine::Vec2& control, const engine::Vec2& p2) {
    KXPen::drawQuadraticBezier(p0, control, p2);
    m_secondPen->drawQuadraticBezier(p0, control, p2);
}

void KXPenDouble::setPenSize(float size) {
    KXPen::setPenSize(size);
    m_secondPen->setPenSize(size);
}

void KXPenDouble::setDrawStep(int step) {
    KXPen::setDrawStep(step);
    m_secondPen->setDrawStep(step);
}

void KXPenDouble::resetBatchIndex() {
    KXPen::resetBatchIndex();
    m_secondPen->resetBatchIndex();
}

void KXPenDouble::setPenRender(engine::RenderTexture* render1, engine::RenderTexture* render2) {
    setDrawContinuousLineRender(render1);
    m_secondPen->setDrawContinuousLineRender(render2);
}
