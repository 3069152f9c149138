/*
 * Turns a percentage into a triangle mesh over part of a sprite's quad, either a bar or a fan
 * about the midpoint, and queues it for drawing. The setters store values and mark the mesh dirty;
 * rebuild, reached from draw and from the two mesh getters, makes it again when needed. Both
 * builders work in unit coordinates, which vertexAt maps onto the sprite's quad. Colours are
 * written on each draw, so a change of tint or opacity needs no rebuild.
 */
#include "engine/scene/ProgressTimer.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float TWO_PI = 6.28318530717959f;

Vec2 clampUnit(const Vec2& v) { return Vec2(std::clamp(v.x, 0.0f, 1.0f), std::clamp(v.y, 0.0f, 1.0f)); }

Vec3 lerp(const Vec3& a, const Vec3& b, float t) {
    return Vec3(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
}

Tex2F lerp(const Tex2F& a, const Tex2F& b, float t) { return Tex2F(a.u + (b.u - a.u) * t, a.v + (b.v - a.v) * t); }

// The sweep angle of a direction, clockwise (or anticlockwise) from straight up, in [0, 2π).
float sweepAngle(const Vec2& d, bool reverse) {
    // Passing x first measures the angle from the y axis: (1, 0) gives π/2, while (-1, 0) gives
    // -π/2 and is wrapped to 3π/2. Negating x mirrors this for the reverse direction.
    float a = std::atan2(reverse ? -d.x : d.x, d.y);
    return a < 0.0f ? a + TWO_PI : a;
}

} // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    ProgressTimer* timer = new ProgressTimer();
    if (timer->initWithSprite(sprite)) {
        timer->autorelease();
        return timer;
    }
    delete timer;
    return nullptr;
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!Node::init()) return false;
    if (!sprite) {
        Log::error("ProgressTimer", "no sprite");
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setSprite(sprite);
    return true;
}

ProgressTimer::~ProgressTimer() { safeRelease(m_sprite); }

void ProgressTimer::setType(Type_e type) {
    if (type == m_type) return;
    m_type = type;
    m_dirty = true;
}

void ProgressTimer::setPercentage(float percentage) {
    // NaN has to be replaced before the clamp, which would let it through. Infinity also becomes
    // 0, not 100.
    percentage = std::clamp(std::isfinite(percentage) ? percentage : 0.0f, 0.0f, 100.0f);
    if (percentage == m_percentage) return;
    m_percentage = percentage;
    m_dirty = true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    // A null is ignored, so the timer keeps the sprite it has.
    if (!sprite || sprite == m_sprite) return;
    assignRetained(m_sprite, sprite);
    setContentSize(sprite->getContentSize());
    m_dirty = true;
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    m_midpoint = clampUnit(midpoint);
    m_dirty = true;
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
    m_barChangeRate = clampUnit(rate);
    m_dirty = true;
}

void ProgressTimer::setReverseDirection(bool reverse) {
    if (reverse == m_reverseDirection) return;
    m_reverseDirection = reverse;
    m_dirty = true;
}

const std::vector<V3F_C4B_T2F>& ProgressTimer::getVertices() {
    rebuild();
    return m_vertices;
}

const std::vector<std::uint16_t>& ProgressTimer::getIndices() {
    rebuild();
    return m_indices;
}

V3F_C4B_T2F ProgressTimer::vertexAt(float u, float v) const {
    const V3F_C4B_T2F_Quad& q = m_sprite->getQuad();
    V3F_C4B_T2F out;
    // Blends along the bottom and top edges by u, then between them by v, so v = 0 is the bottom.
    // The colour is left to applyColour.
    out.vertices = lerp(lerp(q.bl.vertices, q.br.vertices, u), lerp(q.tl.vertices, q.tr.vertices, u), v);
    out.texCoords = lerp(lerp(q.bl.texCoords, q.br.texCoords, u), lerp(q.tl.texCoords, q.tr.texCoords, u), v);
    return out;
}

void ProgressTimer::rebuild() {
    if (!m_dirty) return;
    m_dirty = false;
    m_vertices.clear();
    m_indices.clear();
    // At 0 both arrays stay empty, and draw stops on empty indices.
    if (!m_sprite || m_percentage <= 0.0f) return;
    if (m_type == Type_e::BAR)
        buildBar();
    else
        buildRadial();
}

void ProgressTimer::buildBar() {
    const float alpha = m_percentage / 100.0f;
    float lo[2], hi[2];
    const float mid[2] = {m_midpoint.x, m_midpoint.y}, rate[2] = {m_barChangeRate.x, m_barChangeRate.y};
    for (int axis = 0; axis < 2; ++axis) {
        // Rate 0 keeps the full length and rate 1 follows the percentage; rate 0.5 at 40 % gives
        // 0.5 + 0.5 × 0.4 = 0.7.
        float length = (1.0f - rate[axis]) + rate[axis] * alpha;
        // Growth is shared out so that the bar stays within 0 … 1: midpoint 0.25 with length 0.4
        // gives 0.15 … 0.55.
        lo[axis] = mid[axis] - mid[axis] * length;
        hi[axis] = lo[axis] + length;
    }
    if (hi[0] <= lo[0] || hi[1] <= lo[1]) return;
    m_vertices = {vertexAt(lo[0], lo[1]), vertexAt(hi[0], lo[1]), vertexAt(lo[0], hi[1]), vertexAt(hi[0], hi[1])};
    // Two triangles that share the diagonal from bottom right to top left.
    m_indices = {0, 1, 2, 3, 2, 1};
}

void ProgressTimer::buildRadial() {
    const float alpha = m_percentage / 100.0f;
    const Vec2 m = m_midpoint;
    const bool reverse = m_reverseDirection;
    const float sweep = alpha * TWO_PI;
    // The fan's centre, then the point on the top edge straight above it, where the sweep starts.
    std::vector<Vec2> fan{m, Vec2(m.x, 1.0f)};
    // Corners in the order the sweep meets them.
    const Vec2 clockwise[4] = {{1, 1}, {1, 0}, {0, 0}, {0, 1}};
    const Vec2 anticlockwise[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    const Vec2* corners = reverse ? anticlockwise : clockwise;
    for (int i = 0; i < 4; ++i) {
        Vec2 d = corners[i] - m;
        // A corner that coincides with the midpoint has no direction to measure.
        if (d.lengthSquared() == 0.0f) continue;
        // Keeps the corners already passed: from a central midpoint at 50 % the sweep is π, so
        // those at π/4 and 3π/4 are in and those at 5π/4 and 7π/4 are out.
        if (sweepAngle(d, reverse) < sweep) fan.push_back(corners[i]);
    }
    if (alpha >= 1.0f) {
        fan.push_back(Vec2(m.x, 1.0f));
    } else {
        Vec2 d(reverse ? -std::sin(sweep) : std::sin(sweep), std::cos(sweep));
        // Finds where the sweep's ray leaves the unit square, as the smallest distance to an edge
        // it heads for. Components near zero are skipped to avoid dividing by them. From the
        // centre at 25 %, d is about (1, 0), t is 0.5 and the hit is (1, 0.5).
        float t = 1e30f;
        if (d.x > 1e-6f) t = std::min(t, (1.0f - m.x) / d.x);
        if (d.x < -1e-6f) t = std::min(t, -m.x / d.x);
        if (d.y > 1e-6f) t = std::min(t, (1.0f - m.y) / d.y);
        if (d.y < -1e-6f) t = std::min(t, -m.y / d.y);
        Vec2 hit = m + d * t;
        // The clamp removes rounding overshoot, which would sample outside the sprite's frame.
        fan.push_back(clampUnit(hit));
    }
    for (const Vec2& p : fan) m_vertices.push_back(vertexAt(p.x, p.y));
    // Each pair of neighbouring outer points forms a triangle with vertex 0. The 25 % case has
    // four points, hence triangles 0 1 2 and 0 2 3.
    for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
        m_indices.push_back(0);
        m_indices.push_back(static_cast<std::uint16_t>(i));
        m_indices.push_back(static_cast<std::uint16_t>(i + 1));
    }
}

void ProgressTimer::applyColour() {
    const Color3B& c = m_sprite->getColor();
    // Products of two bytes are scaled back to a byte, rounding down: 200 × 128 / 255 gives 100.
    unsigned a = static_cast<unsigned>(m_sprite->getOpacity()) * m_displayedOpacity / 255u;
    unsigned r = static_cast<unsigned>(c.r) * m_displayedColor.r / 255u;
    unsigned g = static_cast<unsigned>(c.g) * m_displayedColor.g / 255u;
    unsigned b = static_cast<unsigned>(c.b) * m_displayedColor.b / 255u;
    // Premultiplied output needs the final alpha, so this comes after both opacities are combined.
    if (m_sprite->isOpacityModifyRGB()) {
        r = r * a / 255u;
        g = g * a / 255u;
        b = b * a / 255u;
    }
    Color4B colour(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b),
                   static_cast<std::uint8_t>(a));
    for (V3F_C4B_T2F& v : m_vertices) v.colors = colour;
}

void ProgressTimer::draw(Renderer* renderer, const Mat4& transform, std::uint32_t) {
    if (!renderer || !m_sprite || !m_sprite->getTexture() || !m_sprite->getGLProgramState()) return;
    rebuild();
    if (m_indices.empty()) return;
    applyColour();
    // The arrays and the command are handed over by address; they are members, so they outlast
    // this call.
    TrianglesCommand::Triangles triangles;
    triangles.verts = m_vertices.data();
    triangles.vertCount = static_cast<int>(m_vertices.size());
    triangles.indices = m_indices.data();
    triangles.indexCount = static_cast<int>(m_indices.size());
    m_command.init(m_globalZOrder, m_sprite->getTexture(), m_sprite->getGLProgramState(), m_sprite->getBlendFunc(),
                   triangles, transform);
    renderer->addCommand(&m_command);
}

} // namespace engine
