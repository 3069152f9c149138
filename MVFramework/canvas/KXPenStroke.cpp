/*
 * Turns points, lines and Bezier curves into a trail of evenly spaced brush stamps. Curves are cut
 * into short chords, each chord goes to stampLineTo, and that walks forward in steps of m_drawStep
 * and has _visitSprite place and draw a stamp at each step. m_lastDrawPoint and m_isFirstDraw
 * carry the spacing from one chord to the next. They are reset when an outermost draw step begins,
 * so draw calls made between beginDrawContinuousLine and endDrawContinuousLine form one evenly
 * spaced line, while a draw call outside such a pair starts afresh.
 */
#include "MVFramework/canvas/KXCanvas.h"
#include "MVFramework/canvas/KXCanvasRender.h"
#include "MVFramework/canvas/KXPen.h"
#include "MVFramework/canvas/KXPenSprite.h"
#include "MVFramework/canvas/KXSharedRandom.h"
#include "MVFramework/utils/KXUtils.h"

#include <cmath>
#include <cstdlib>

namespace {

double distance(const engine::Vec2& a, const engine::Vec2& b) {
    const double dx = static_cast<double>(a.x) - b.x;
    const double dy = static_cast<double>(a.y) - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

// The angle at p between the directions to a and to b, folded into [0, 180]; 180 on a straight run.
float cornerAngle(const engine::Vec2& p, const engine::Vec2& a, const engine::Vec2& b) {
    return KXUtils::subDegree(KXUtils::twoPointDegreeNormal(a, p), KXUtils::twoPointDegreeNormal(b, p));
}

struct Controls {
    engine::Vec2 in;
    engine::Vec2 out;
};

// The control points at p between its neighbours before and after.
Controls controlsAt(const engine::Vec2& before, const engine::Vec2& p, const engine::Vec2& after, float tension) {
    // A tension of exactly 0 asks for one picked from the corner: 60 degrees gives (60 - 15) / 90
    // / 3 = 1/6. Corners of 15 degrees or less get 0, which puts both control points on p and
    // keeps the corner sharp.
    double c = tension;
    if (tension == 0.0f) {
        const float a = cornerAngle(p, before, after);
        if (a <= 15.0f)
            c = 0.0;
        else if (a >= 135.0f)
            c = 1.0 / 3.0;
        else
            c = (a - 15.0) / 90.0 / 3.0;
    }
    const double h = distance(p, before);
    const double t = distance(after, p);
    // Coincident points have no direction: no curvature there.
    const double A = h + t > 0.0 ? h * c / (h + t) : 0.0;
    // Both control points lie on the line through p parallel to before-after, so the curve passes
    // p without a kink. The nearer neighbour gets the shorter arm: with h = 30, t = 10 and c =
    // 1/3, A is 0.25 and the outgoing share is about 0.083.
    const engine::Vec2 d = before - after;
    Controls controls;
    controls.in = p + d * static_cast<float>(A);
    controls.out = p - d * static_cast<float>(c - A);
    return controls;
}

} // namespace

// ---- draw steps

void KXPen::beginDrawStep() {
    // Draw steps nest, and only the outermost one resets the spacing. A drawLine inside a
    // continuous line finds the depth at 1 and so carries on from the last stamp.
    if (m_drawStepDepth++ == 0) {
        m_isFirstDraw = true;
        m_lastDrawPoint = engine::Vec2(NO_POINT, NO_POINT);
    }
}

void KXPen::endDrawStep() {
    // An unmatched end must not take the depth below 0, or the next beginDrawStep would miss its
    // reset.
    if (m_drawStepDepth > 0) --m_drawStepDepth;
}

void KXPen::beginDraw() {
    // endDraw tests the same two conditions, so neither may change between the two calls, or begin
    // and end would not pair up.
    if (m_drawContinuousLineRender && m_isDrawContinuousLine) KXCanvasRender::begin(m_drawContinuousLineRender);
    beginDrawStep();
}

void KXPen::endDraw() {
    if (m_drawContinuousLineRender && m_isDrawContinuousLine) KXCanvasRender::end(m_drawContinuousLineRender);
    endDrawStep();
}

void KXPen::beginDrawContinuousLine() {
    m_autoRotateFirstPending = m_penAutoRotate;
    m_isDrawContinuousLine = true;
    // Forces the reset in beginDrawStep even if an earlier line was left without its end.
    m_drawStepDepth = 0;
    beginDrawStep();
}

void KXPen::endDrawContinuousLine() {
    // Still pending means that no step was long enough to give the first stamp a direction. The
    // continuous flag is cleared only after endDraw below, which needs it to match beginDraw.
    if (m_autoRotateFirstPending) {
        // A line that never moved: its one stamp, turned any way.
        if (m_lastDrawPoint != engine::Vec2(NO_POINT, NO_POINT)) {
            const int dx = KXUtils::randomInt(10);
            const int dy = KXUtils::randomInt(10);
            beginDraw();
            _visitSprite(m_lastDrawPoint, m_lastDrawPoint,
                         m_lastDrawPoint + engine::Vec2(static_cast<float>(dx), static_cast<float>(dy)));
            endDraw();
        }
        m_autoRotateFirstPending = false;
    }
    m_isDrawContinuousLine = false;
    endDrawStep();
}

// nextPoolSprite increments before use, so -1 makes the next stamp take sprite 0 again. Sprites
// handed out earlier are then moved and reused.
void KXPen::resetBatchIndex() { m_batchIndex = -1; }

// ---- stamping

void KXPen::drawLine(const engine::Vec2& from, const engine::Vec2& to) {
    beginDraw();
    stampLineTo(from, to);
    endDraw();
}

// `from` counts only for the first segment; later ones measure from the last stamp, so a remainder
// shorter than a step carries over. With a step of 4, a first line from 0 to 10 stamps at 0, 4 and
// 8, and going on to 14 stamps at 12.
void KXPen::stampLineTo(const engine::Vec2& from, const engine::Vec2& to) {
    engine::Vec2 s = m_lastDrawPoint;
    if (m_isFirstDraw) {
        s = from;
        m_lastDrawPoint = from;
    }
    const double d = distance(to, s);
    const double step = m_drawStep;
    if (d < step) {
        if (m_isFirstDraw) {
            if (!m_penAutoRotate) _visitSprite(to, to, to);
            m_lastDrawPoint = to;
            m_isFirstDraw = false;
        }
        return;
    }
    // Zero stamps the starting point itself. Otherwise the walk starts one step on, because the
    // start already has its stamp or, with auto rotation, has to wait for a direction.
    double g = (m_isFirstDraw && !m_penAutoRotate) ? 0.0 : step;
    const engine::Vec2 delta = to - s;
    while (g <= d) {
        const engine::Vec2 q = s + delta * static_cast<float>(g / d);
        // The held-back first stamp goes to the start of the walk, turned toward the first point a
        // full step away.
        if (m_autoRotateFirstPending) {
            _visitSprite(s, s, q);
            m_autoRotateFirstPending = false;
        }
        _visitSprite(q, m_lastDrawPoint, q);
        m_lastDrawPoint = q;
        g += step;
    }
    m_isFirstDraw = false;
}

// Queued stamps are drawn later, so each needs a sprite of its own. The pool grows on demand by
// copying the look of its front sprite, which must already exist.
KXPenSprite* KXPen::nextPoolSprite() {
    ++m_batchIndex;
    const std::size_t index = static_cast<std::size_t>(m_batchIndex);
    if (index < m_penSprites.size()) return m_penSprites[index];
    KXPenSprite* first = m_penSprites.front();
    KXPenSprite* sprite = KXPenSprite::createWithTexture(first->getTexture());
    if (!sprite) {
        // Gives the index back, so that the next stamp tries the same slot again.
        --m_batchIndex;
        return nullptr;
    }
    sprite->setScale(first->getScaleX(), first->getScaleY());
    sprite->setOpacity(first->getOpacity());
    sprite->setColor(first->getColor());
    sprite->setRotation(first->getRotation());
    sprite->setBlendFunc(first->getBlendFunc());
    m_penSprites.pushBack(sprite);
    return sprite;
}

// Immediate mode draws during the visit, so one sprite can serve for all stamps.
KXPenSprite* KXPen::nextStamp() { return KXCanvas::isUseRenderQueueMode() ? nextPoolSprite() : m_penSprite; }

void KXPen::onStampPlaced(const engine::Vec2&) {}

void KXPen::_visitSprite(const engine::Vec2& position, const engine::Vec2& previous, const engine::Vec2& next) {
    KXPenSprite* stamp = nextStamp();
    if (!stamp) return;
    stamp->setPosition(position);
    onStampPlaced(position);
    if (m_randomPenColorEveryPoint)
        stamp->setColor(getPenRandomColor());
    else if (m_smoothPenColorEveryPoint)
        stamp->setColor(getNextSmoothPenColor());
    if (m_randomPenRotate) {
        const int range = m_randomPenRotateRange;
        // With a range of 30, rand() % 60 gives 0 to 59 and the rotation falls in -29 to 30. The
        // test for a positive range also avoids a modulo by zero.
        stamp->setRotation(range > 0 ? static_cast<float>(range - std::rand() % (2 * range)) : 0.0f);
    } else if (m_penAutoRotate) {
        stamp->setRotation(-KXUtils::twoPointDegreeNormal(next, previous));
    }
    if (m_penSizeMin != m_penSizeMax) stamp->setScale(m_penSizeMin + (m_penSizeMax - m_penSizeMin) * KXSharedRandom::random01());
    stamp->visit();
}

// ---- curves

void KXPen::_drawBezier(const engine::Vec2& p0, const engine::Vec2& p1, const engine::Vec2& p2, const engine::Vec2& p3) {
    // About one chord per 4 units of control polygon: a length of 100 gives 25. Below 4 units n is
    // 0, so the loop with its division by n is skipped and the last call draws straight to p3.
    const int n = static_cast<int>(distance(p0, p1) + distance(p1, p2) + distance(p2, p3)) / 4;
    engine::Vec2 previous = p0;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / n;
        const double u = 1.0 - t;
        const double a = u * u * u, b = 3.0 * u * u * t, c = 3.0 * u * t * t, d = t * t * t;
        const engine::Vec2 point(static_cast<float>(a * p0.x + b * p1.x + c * p2.x + d * p3.x),
                                 static_cast<float>(a * p0.y + b * p1.y + c * p2.y + d * p3.y));
        stampLineTo(previous, point);
        previous = point;
    }
    stampLineTo(previous, p3);
}

void KXPen::_drawQuadraticBezier(const engine::Vec2& p0, const engine::Vec2& control, const engine::Vec2& p2) {
    // Raises the quadratic curve to a cubic of exactly the same shape. For x values 0, 30 and 60
    // the inner control points come out at 20 and 40.
    const double c1x = p0.x + (static_cast<double>(control.x) - p0.x) * 2.0 / 3.0;
    const double c1y = p0.y + (static_cast<double>(control.y) - p0.y) * 2.0 / 3.0;
    const double c2x = c1x + (static_cast<double>(p2.x) - p0.x) / 3.0;
    const double c2y = c1y + (static_cast<double>(p2.y) - p0.y) / 3.0;
    _drawBezier(p0, engine::Vec2(static_cast<float>(c1x), static_cast<float>(c1y)),
                engine::Vec2(static_cast<float>(c2x), static_cast<float>(c2y)), p2);
}

void KXPen::drawBezier(const engine::Vec2& p0, const engine::Vec2& p1, const engine::Vec2& p2, const engine::Vec2& p3) {
    beginDraw();
    _drawBezier(p0, p1, p2, p3);
    endDraw();
}

void KXPen::drawQuadraticBezier(const engine::Vec2& p0, const engine::Vec2& control, const engine::Vec2& p2) {
    beginDraw();
    _drawQuadraticBezier(p0, control, p2);
    endDraw();
}

void KXPen::drawSmoothLine(const std::vector<engine::Vec2>& points, float tension) {
    const std::size_t n = points.size();
    if (n == 0) return;
    if (n == 1) {
        drawLine(points[0], points[0]);
        return;
    }
    if (n == 2) {
        drawLine(points[0], points[1]);
        return;
    }
    std::vector<Controls> controls(n);
    if (points.front() != points.back()) {
        for (std::size_t i = 1; i + 1 < n; ++i) controls[i] = controlsAt(points[i - 1], points[i], points[i + 1], tension);
        // The end points have a neighbour on one side only and get no controls, so the first and
        // last segments are quadratic. Four points give a quadratic, a cubic and a quadratic.
        drawQuadraticBezier(points[0], controls[1].in, points[1]);
        for (std::size_t j = 1; j + 2 < n; ++j)
            drawBezier(points[j], controls[j].out, controls[j + 1].in, points[j + 1]);
        drawQuadraticBezier(points[n - 2], controls[n - 2].out, points[n - 1]);
        return;
    }
    // Closed: p[n-2] comes before p[0], and the last segment ends in p[0]'s incoming control point.
    const std::size_t m = n - 1;
    for (std::size_t i = 0; i < m; ++i) {
        const engine::Vec2& before = points[i == 0 ? m - 1 : i - 1];
        controls[i] = controlsAt(before, points[i], points[i + 1], tension);
    }
    for (std::size_t j = 0; j < m; ++j) {
        const Controls& next = controls[(j + 1) % m];
        drawBezier(points[j], controls[j].out, next.in, points[j + 1]);
    }
}
