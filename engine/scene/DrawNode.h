#pragma once

#include "engine/base/Color.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/TrianglesCommand.h"
#include "engine/scene/Node.h"

#include <vector>

namespace engine {

// Shapes kept until clear(): points, lines, polygons and circles, all drawn as coloured triangles
// in one command. Lines and points have a width in points; filled polygons are fans, so they
// must be convex. The node's displayed opacity multiplies the colours.
class DrawNode : public Node {
public:
    static DrawNode* create();
    bool init() override;

    void drawPoint(const Vec2& position, float pointSize, const Color4F& color);
    void drawPoints(const Vec2* positions, unsigned count, float pointSize, const Color4F& color);
    // A line of the current line width.
    void drawLine(const Vec2& from, const Vec2& to, const Color4F& color);
    // A line of width 2 × radius.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawPoly(const Vec2* vertices, unsigned count, bool closed, const Color4F& color);
    void drawSolidPoly(const Vec2* vertices, unsigned count, const Color4F& color);
    void drawPolygon(const Vec2* vertices, unsigned count, const Color4F& fillColor, float borderWidth,
                     const Color4F& borderColor);
    void drawTriangle(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Color4F& color);
    void drawCircle(const Vec2& center, float radius, float angle, unsigned segments, bool drawLineToCenter,
                    const Color4F& color);
    void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned segments, const Color4F& color);
    void drawDot(const Vec2& position, float radius, const Color4F& color);
    void clear();

    void setLineWidth(float width) { m_lineWidth = width; }
    float getLineWidth() const { return m_lineWidth; }
    void setBlendFunc(const BlendFunc& blend) { m_blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return m_blendFunc; }
    std::size_t getVertexCount() const { return m_vertices.size(); }

    void draw(Renderer* renderer, const Mat4& transform, std::uint32_t flags) override;

protected:
    DrawNode() = default;
    void addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4B& color);
    static Color4B premultiplied(const Color4F& color);

    std::vector<V3F_C4B_T2F> m_vertices;
    std::vector<V3F_C4B_T2F> m_scratch;
    std::vector<std::uint16_t> m_indices;
    float m_lineWidth = 1.0f;
    BlendFunc m_blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    TrianglesCommand m_command;
};

} // namespace engine
