/*
 * Turns shapes into coloured triangles that stay in the node until clear, and draws them with one
 * command. The shape methods break their shapes down through simpler ones until they reach
 * addTriangle, the single place where vertices and indices are appended. Outlines are made of
 * segments, which are thin rectangles, and filled polygons are triangle fans. Colours are
 * premultiplied as shapes are added; draw applies the node's displayed colour and opacity to a
 * copy, so the stored vertices keep their own colours.
 */
#include "engine/scene/DrawNode.h"

#include "engine/base/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// One draw takes at most this many vertices (16-bit indices).
constexpr std::size_t MAX_VERTICES = 65535;
}

DrawNode* DrawNode::create() {
    DrawNode* node = new DrawNode();
    if (node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool DrawNode::init() { return Node::init(); }

// Scales by alpha first, then clamps and rounds. (1, 0.5, 0, 0.5) becomes 128, 64, 0, 128, since
// 0.5 * 255 = 127.5 rounds up.
Color4B DrawNode::premultiplied(const Color4F& c) {
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return Color4B(byte(c.r * c.a), byte(c.g * c.a), byte(c.b * c.a), byte(c.a));
}

void DrawNode::addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4B& color) {
    // Triangles share no vertices, so the limit leaves room for 21845 of them. One that does not
    // fit is dropped alone; those already added for the same shape stay.
    if (m_vertices.size() + 3 > MAX_VERTICES) {
        Log::error("DrawNode", "more than %zu vertices; shape dropped", MAX_VERTICES);
        return;
    }
    for (const Vec2& p : {a, b, c}) {
        m_indices.push_back(static_cast<std::uint16_t>(m_vertices.size()));
        m_vertices.push_back({Vec3(p.x, p.y, 0), color, Tex2F()});
    }
}

void DrawNode::drawPoint(const Vec2& position, float pointSize, const Color4F& color) {
    drawPoints(&position, 1, pointSize, color);
}

void DrawNode::drawPoints(const Vec2* positions, unsigned count, float pointSize, const Color4F& color) {
    Color4B c = premultiplied(color);
    // Each point is a square of side pointSize centred on its position.
    float h = pointSize / 2;
    for (unsigned i = 0; i < count; ++i) {
        const Vec2& p = positions[i];
        addTriangle(Vec2(p.x - h, p.y - h), Vec2(p.x + h, p.y - h), Vec2(p.x - h, p.y + h), c);
        addTriangle(Vec2(p.x + h, p.y - h), Vec2(p.x + h, p.y + h), Vec2(p.x - h, p.y + h), c);
    }
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color) {
    drawSegment(from, to, m_lineWidth / 2, color);
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    Vec2 d = to - from;
    // A zero-length segment has no direction to take a normal from, so it adds nothing.
    if (d.length() == 0.0f) return;
    // The normal is perpendicular to the segment and radius long. From (0, 0) to (10, 0) with
    // radius 2 it is (0, 2), giving a rectangle from y = -2 to y = 2 with ends cut square at x = 0
    // and x = 10.
    Vec2 n = Vec2(-d.y, d.x).getNormalized() * radius;
    Color4B c = premultiplied(color);
    addTriangle(from + n, from - n, to + n, c);
    addTriangle(to + n, from - n, to - n, c);
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    Vec2 v[4] = {origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)};
    drawPoly(v, 4, true, color);
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    Vec2 v[4] = {origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)};
    drawSolidPoly(v, 4, color);
}

void DrawNode::drawPoly(const Vec2* vertices, unsigned count, bool closed, const Color4F& color) {
    if (count < 2) return;
    for (unsigned i = 0; i + 1 < count; ++i) drawLine(vertices[i], vertices[i + 1], color);
    // With two points the closing line would only repeat the first one.
    if (closed && count > 2) drawLine(vertices[count - 1], vertices[0], color);
}

void DrawNode::drawSolidPoly(const Vec2* vertices, unsigned count, const Color4F& color) {
    drawPolygon(vertices, count, color, 0, Color4F());
}

void DrawNode::drawPolygon(const Vec2* vertices, unsigned count, const Color4F& fillColor, float borderWidth,
                           const Color4F& borderColor) {
    if (count < 3) return;
    Color4B c = premultiplied(fillColor);
    // A fan around vertex 0: five vertices give (0, 1, 2), (0, 2, 3) and (0, 3, 4). A fill whose
    // alpha rounds to 0 is skipped, but the border is still drawn.
    if (c.a > 0)
        for (unsigned i = 1; i + 1 < count; ++i) addTriangle(vertices[0], vertices[i], vertices[i + 1], c);
    if (borderWidth > 0) {
        for (unsigned i = 0; i < count; ++i)
            drawSegment(vertices[i], vertices[(i + 1) % count], borderWidth / 2, borderColor);
    }
}

void DrawNode::drawTriangle(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Color4F& color) {
    addTriangle(p1, p2, p3, premultiplied(color));
}

void DrawNode::drawCircle(const Vec2& center, float radius, float angle, unsigned segments, bool drawLineToCenter,
                          const Color4F& color) {
    if (segments < 3) segments = 3;
    std::vector<Vec2> points;
    for (unsigned i = 0; i < segments; ++i) {
        // The points are evenly spaced from the start angle, in radians: four segments from 0 fall
        // at 0, 90, 180 and 270 degrees. The optional line to the centre ends at the first point,
        // so it shows the rotation.
        float a = angle + 2.0f * 3.14159265f * static_cast<float>(i) / static_cast<float>(segments);
        points.emplace_back(center.x + radius * std::cos(a), center.y + radius * std::sin(a));
    }
    drawPoly(points.data(), segments, true, color);
    if (drawLineToCenter) drawLine(center, points[0], color);
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, float angle, unsigned segments, const Color4F& color) {
    if (segments < 3) segments = 3;
    std::vector<Vec2> points;
    for (unsigned i = 0; i < segments; ++i) {
        float a = angle + 2.0f * 3.14159265f * static_cast<float>(i) / static_cast<float>(segments);
        points.emplace_back(center.x + radius * std::cos(a), center.y + radius * std::sin(a));
    }
    drawSolidPoly(points.data(), segments, color);
}

void DrawNode::drawDot(const Vec2& position, float radius, const Color4F& color) {
    drawSolidCircle(position, radius, 0, 24, color);
}

void DrawNode::clear() {
    m_vertices.clear();
    m_indices.clear();
}

void DrawNode::draw(Renderer* renderer, const Mat4& transform, std::uint32_t) {
    if (!renderer || m_vertices.empty()) return;
    GLProgramState* state = GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_POSITION_COLOR_NO_MVP);
    if (!state) return;
    const std::vector<V3F_C4B_T2F>* vertices = &m_vertices;
    if (m_displayedOpacity < 255 || m_displayedColor != Color3B::WHITE) {
        m_scratch = m_vertices;
        for (V3F_C4B_T2F& v : m_scratch) {
            // Products are computed as int and divided step by step: 200 with colour 128 and
            // opacity 128 gives 25600 / 255 = 100, then 12800 / 255 = 50. Opacity scales the
            // colour channels as well as alpha because they are premultiplied.
            v.colors.r = static_cast<std::uint8_t>(v.colors.r * m_displayedColor.r / 255 * m_displayedOpacity / 255);
            v.colors.g = static_cast<std::uint8_t>(v.colors.g * m_displayedColor.g / 255 * m_displayedOpacity / 255);
            v.colors.b = static_cast<std::uint8_t>(v.colors.b * m_displayedColor.b / 255 * m_displayedOpacity / 255);
            v.colors.a = static_cast<std::uint8_t>(v.colors.a * m_displayedOpacity / 255);
        }
        vertices = &m_scratch;
    }
    TrianglesCommand::Triangles triangles;
    // The command only points at these arrays, so they must not change until the renderer has used
    // it. The indices fit both vertex lists, as the copy keeps the order.
    triangles.verts = vertices->data();
    triangles.vertCount = static_cast<int>(vertices->size());
    triangles.indices = m_indices.data();
    triangles.indexCount = static_cast<int>(m_indices.size());
    m_command.init(m_globalZOrder, GLuint(0), state, m_blendFunc, triangles, transform);
    renderer->addCommand(&m_command);
}

} // namespace engine
