/*
 * Turns touches into pen strokes and decides which layer the stamps land in. doTouchBegan opens a
 * continuous line, each drawn piece sits between beginDraw and endDraw, and doTouchEnded closes
 * the line through endContinuousLine. The open line, the kind of pen and the touch-draw flags
 * choose the target, which m_drawTarget remembers for the matching endDraw. Smooth mode also
 * collects the raw points, and computeBezierCurveKeyPoint thins them for the redraw.
 */
#include "MVFramework/canvas/KXCanvas.h"
#include "MVFramework/canvas/KXCanvasRender.h"
#include "MVFramework/canvas/KXPen.h"
#include "MVFramework/canvas/KXPenDouble.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/events/Touch.h"
#include "engine/scene/RenderTexture.h"

#include <cmath>
#include <optional>

namespace {

double distance(const engine::Vec2& a, const engine::Vec2& b) {
    const double dx = static_cast<double>(a.x) - b.x;
    const double dy = static_cast<double>(a.y) - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

// The direction of to - from in degrees, [0, 360).
float direction(const engine::Vec2& to, const engine::Vec2& from) {
    return KXUtils::radianToDegree(KXUtils::twoPointRadianNormal(&to, &from));
}

} // namespace

// ---- draw steps

bool KXCanvas::isDoublePenLine() const {
    return m_pen && m_pen->isDoublePen() && m_pen->isDrawContinuousLine() && m_penRender1 && m_penRender2;
}

bool KXCanvas::drawsToTempRender() const {
    return (m_touchDrawTemporary || m_touchDrawSmooth) && m_pen && m_pen->isDrawContinuousLine() && m_tempRender;
}

void KXCanvas::beginDraw() {
    // Steps do not nest: a second begin is ignored, the first endDraw closes the step and a
    // further one does nothing.
    if (!m_pen || !m_render || m_drawTarget != DrawTarget_e::NONE) return;
    if (isDoublePenLine()) {
        // Each pen begins its own layer as it draws.
        m_penRender1->setVisible(true);
        m_penRender2->setVisible(true);
        m_drawTarget = DrawTarget_e::DOUBLE;
    } else if (drawsToTempRender()) {
        KXCanvasRender::begin(m_tempRender);
        m_drawTarget = DrawTarget_e::TEMP;
    } else {
        KXCanvasRender::begin(m_render);
        m_drawTarget = DrawTarget_e::PICTURE;
    }
}

void KXCanvas::beginDrawWithClear(float r, float g, float b, float a) {
    // Clears the picture even when the step that follows goes to the temporary layer.
    clear(r, g, b, a);
    beginDraw();
}

void KXCanvas::endDraw() {
    if (!m_pen || m_drawTarget == DrawTarget_e::NONE) return;
    const DrawTarget_e target = m_drawTarget;
    m_drawTarget = DrawTarget_e::NONE;
    switch (target) {
    case DrawTarget_e::DOUBLE:
        // The first pen's stroke below the second pen's.
        if (m_tempRender && m_penRender1 && m_penRender2) {
            // The pen layers are not cleared between steps, so the mix is rebuilt from them each
            // time; adding to the earlier mix would blend the same stamps twice.
            KXCanvasRender::clear(m_tempRender, 0, 0, 0, 0);
            KXCanvasRender::begin(m_tempRender);
            m_penRender1->visit();
            m_penRender2->visit();
            KXCanvasRender::end(m_tempRender);
        }
        if (m_penRender1) m_penRender1->setVisible(false);
        if (m_penRender2) m_penRender2->setVisible(false);
        break;
    case DrawTarget_e::TEMP: KXCanvasRender::end(m_tempRender); break;
    case DrawTarget_e::PICTURE: KXCanvasRender::end(m_render); break;
    case DrawTarget_e::NONE: break;
    }
    if (s_useRenderQueueMode) {
        KXCanvasRender::flush();
        m_pen->resetBatchIndex();
    }
}

void KXCanvas::drawLine(const engine::Vec2& from, const engine::Vec2& to) {
    if (m_pen) m_pen->drawLine(from, to);
}

void KXCanvas::drawPoint(const engine::Vec2& point) {
    if (m_pen) m_pen->drawLine(point, point);
}

void KXCanvas::drawBezier(const engine::Vec2& p0, const engine::Vec2& p1, const engine::Vec2& p2, const engine::Vec2& p3) {
    if (m_pen) m_pen->drawBezier(p0, p1, p2, p3);
}

void KXCanvas::drawSmoothLine(const std::vector<engine::Vec2>& points, float tension) {
    if (m_pen) m_pen->drawSmoothLine(points, tension);
}

// ---- strokes

void KXCanvas::beginContinuousLine(bool direct) {
    if (!m_pen || !m_render) return;
    auto* doublePen = dynamic_cast<KXPenDouble*>(m_pen.get());
    if (doublePen) {
        createPenRender();
        KXCanvasRender::clear(m_penRender1, 0, 0, 0, 0);
        KXCanvasRender::clear(m_penRender2, 0, 0, 0, 0);
        doublePen->setPenRender(m_penRender1, m_penRender2);
    }
    // A double pen needs this layer in every mode, because endDraw joins its two layers there. A
    // plain stroke with an ordinary pen does not show it, and endContinuousLine then finds nothing
    // to merge.
    if (!direct || doublePen || m_touchDrawTemporary || m_touchDrawSmooth) {
        createTempRender();
        if (m_tempRender) {
            KXCanvasRender::clear(m_tempRender, 0, 0, 0, 0);
            m_tempRender->setVisible(true);
        }
    }
    // Opened last: isDoublePenLine and drawsToTempRender need the open line, so a step begun
    // earlier would go to the picture.
    m_pen->beginDrawContinuousLine();
}

void KXCanvas::mergeTempRender() {
    if (!m_tempRender || !m_render) return;
    KXCanvasRender::begin(m_render);
    m_tempRender->visit();
    KXCanvasRender::end(m_render);
    KXCanvasRender::flush();
    m_tempRender->setVisible(false);
}

void KXCanvas::endContinuousLine(bool apply) {
    if (!m_pen || !m_render) return;
    auto* doublePen = dynamic_cast<KXPenDouble*>(m_pen.get());
    if (m_tempRender && m_tempRender->isVisible()) {
        // With apply true, temporary wins over smooth when both flags are set: the stroke is
        // dropped, not redrawn.
        if (!apply) {
            mergeTempRender();
        } else if (m_touchDrawSmooth && !m_touchDrawTemporary) {
            // Takes back the colour saved in doTouchBegan, so the redraw starts as the stroke did.
            m_pen->restorePenColor();
            computeBezierCurveKeyPoint(m_touchDrawPoints, m_touchDrawSmoothPoints);
            // A fresh line, so that the stamp spacing starts again.
            m_pen->endDrawContinuousLine();
            m_pen->beginDrawContinuousLine();
            if (doublePen) {
                // Otherwise endDraw would mix the rough stroke in with the smooth one.
                KXCanvasRender::clear(m_penRender1, 0, 0, 0, 0);
                KXCanvasRender::clear(m_penRender2, 0, 0, 0, 0);
            }
            KXCanvasRender::clear(m_tempRender, 0, 0, 0, 0);
            beginDraw();
            m_pen->drawSmoothLine(m_touchDrawSmoothPoints, 0.0f);
            endDraw();
            mergeTempRender();
        } else if (m_touchDrawTemporary) {
            m_tempRender->setVisible(false);
        } else {
            mergeTempRender();
        }
    }
    const bool autoRotate = m_pen->isPenAutoRotate();
    if (autoRotate) beginDraw();
    m_pen->endDrawContinuousLine();
    if (autoRotate) endDraw();
    // The pen must not keep these pointers, since recreatePenRender replaces the layers.
    if (doublePen) doublePen->setPenRender(nullptr, nullptr);
}

engine::Vec2 KXCanvas::touchPoint(engine::Touch* touch) const {
    // In a canvas scaled by 2, an offset of (0, 50) moves the point 50 canvas units in the first
    // form but 25 in the second, which adds it in world space.
    engine::Vec2 p = m_touchDrawOffsetInNodeSpace ? convertToNodeSpace(touch->getLocation()) + m_touchDrawOffset
                                                  : convertToNodeSpace(touch->getLocation() + m_touchDrawOffset);
    // Applied after the offset: with a height of 600, y 100 becomes 500, and an upward offset
    // moves the point down.
    if (m_touchDrawFlipY) p.y = static_cast<float>(m_canvasHeight) - p.y;
    return p;
}

void KXCanvas::doTouchBegan(engine::Touch* touch) {
    if (!m_pen || !m_render || !touch) return;
    const engine::RefPtr<KXCanvas> hold(this); // callbacks may drop the canvas
    m_isTouchDrawing = true;
    const engine::Vec2 p = touchPoint(touch);
    if (m_onTouchDrawBegan) m_onTouchDrawBegan(this, touch);
    // The snapshot comes after the began callback and before the first stamp, so undo removes the
    // stroke but keeps what the callback painted.
    if (m_undoImages) pushUndo();
    if (!m_pen) {
        // A callback took the pen away.
        m_isTouchDrawing = false;
        return;
    }
    m_lastTouchPoint = p;
    if (m_touchDrawSmooth) {
        m_touchDrawPoints.clear();
        m_touchDrawSmoothPoints.clear();
        m_touchDrawPoints.push_back(p);
        m_pen->backupPenColor();
    }
    beginContinuousLine(true);
    beginDraw();
    drawPoint(p);
    endDraw();
    if (m_onTouchDrawBeganAfter) m_onTouchDrawBeganAfter(this, touch);
}

void KXCanvas::doTouchMoved(engine::Touch* touch) {
    if (!m_pen || !m_render || !touch || m_touchDrawPointsOnly) return;
    const engine::RefPtr<KXCanvas> hold(this); // callbacks may drop the canvas
    const engine::Vec2 p = touchPoint(touch);
    if (m_touchDrawSmooth) {
        // A skipped move leaves the last point alone, so slow moves add up: of two moves of 3 in
        // one direction, the second is 6 away and accepted.
        if (distance(p, m_lastTouchPoint) < SMOOTH_MIN_MOVE) return;
        m_touchDrawPoints.push_back(p);
    }
    beginDraw();
    drawLine(m_lastTouchPoint, p);
    endDraw();
    m_lastTouchPoint = p;
    if (m_onTouchDrawing) m_onTouchDrawing(this, touch);
}

void KXCanvas::doTouchEnded(engine::Touch* touch) {
    if (!m_pen || !m_render) {
        m_isTouchDrawing = false;
        return;
    }
    const engine::RefPtr<KXCanvas> hold(this); // callbacks may drop the canvas
    // The end touch's position is not added to the stroke; the touch only goes to the callback,
    // during which isTouchDrawing() is still true.
    endContinuousLine(true);
    if (m_onTouchDrawEnd) m_onTouchDrawEnd(this, touch);
    m_isTouchDrawing = false;
}

// ---- key points

void KXCanvas::computeBezierCurveKeyPoint(const std::vector<engine::Vec2>& points, std::vector<engine::Vec2>& keyPoints) {
    // Emptied before points is read, so the two arguments must be different vectors.
    keyPoints.clear();
    const std::size_t n = points.size();
    if (n < 3) {
        keyPoints = points;
        return;
    }
    // Example: (0,0), (6,0), (12,0), (12,6), (20,6). Point 1 sets the reference direction, 0
    // degrees. At point 3 the path is 18 long and the direction from the anchor has turned about
    // 27 degrees, so the segment ends; its one inner point, (12,0), becomes the key. The last
    // point closes the list: (0,0), (12,0), (20,6).
    keyPoints.push_back(points[0]);
    engine::Vec2 anchor = points[0];
    double length = 0.0;
    std::optional<float> reference;
    std::size_t segmentStart = 0;
    for (std::size_t i = 1; i < n; ++i) {
        if (i == n - 1) {
            keyPoints.push_back(points[n - 1]);
            break;
        }
        length += distance(points[i], points[i - 1]);
        const float theta = direction(points[i], anchor);
        if (!reference) {
            reference = theta;
            segmentStart = i;
            continue;
        }
        // Both limits must be passed: close to the anchor a small jitter swings the direction
        // widely, so a turn counts only after more than 10 units of path.
        if (KXUtils::subDegree(theta, *reference) <= 5.0f || length <= 10.0) continue;
        std::size_t key = i;
        if (segmentStart + 2 <= i) {
            // The sharpest corner of the segment: the smallest angle between its two neighbours.
            float sharpest = 181.0f;
            // Candidates lie strictly between segmentStart and i; with none, i itself stays the
            // key. The start value is above 180, so the first candidate is taken, and a tie keeps
            // the earlier one.
            for (std::size_t m = segmentStart + 1; m <= i - 1; ++m) {
                const float corner = KXUtils::subDegree(direction(points[m - 1], points[m]), direction(points[m + 1], points[m]));
                if (corner < sharpest) {
                    sharpest = corner;
                    key = m;
                }
            }
        }
        keyPoints.push_back(points[key]);
        // The next segment starts at i even when the key lies before it, so the points between
        // them are not looked at again.
        anchor = points[i];
        length = 0.0;
        reference.reset();
    }
}
