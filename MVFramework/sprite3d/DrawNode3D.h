#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vec3.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/CustomCommand.h"
#include "engine/render/GL.h"
#include "engine/scene/Node.h"

#include <cstdint>
#include <vector>

namespace engine {
class EventListenerCustom;
} // namespace engine

// A node that draws 3-D lines with the depth test on, from one vertex buffer that grows as lines are
// added. When the graphics context is made anew (the foreground event) its buffer is made again.
// Render thread only.
class DrawNode3D : public engine::Node {
public:
    static constexpr int INITIAL_CAPACITY = 512;

    // Null when the node cannot be made.
    static DrawNode3D* create();
    bool init() override;

    void drawLine(const engine::Vec3& from, const engine::Vec3& to, const engine::Color4F& color);
    // The twelve edges between eight corners in AABB::getCorners order.
    void drawCube(const engine::Vec3 corners[8], const engine::Color4F& color);
    void clear();

    const engine::BlendFunc& getBlendFunc() const { return m_blendFunc; }
    void setBlendFunc(const engine::BlendFunc& blend) { m_blendFunc = blend; }
    // In vertices.
    int getCapacity() const { return m_capacity; }
    int getVertexCount() const { return m_count; }

    void draw(engine::Renderer* renderer, const engine::Mat4& transform, std::uint32_t flags) override;
    ~DrawNode3D() override;

protected:
    // x, y, z, then red, green, blue, alpha bytes: 16 bytes.
    struct Vertex {
        float x, y, z;
        std::uint8_t r, g, b, a;
    };
    static_assert(sizeof(Vertex) == 16);

    DrawNode3D() = default;
    // The buffer object made and filled; again after the context was lost.
    void setUpBuffer();
    void ensureCapacity(int count);
    void drawNow(const engine::Mat4& projection, const engine::Mat4& modelView);

    GLuint m_buffer = 0;
    // The context the buffer was made in (GLContext::getId).
    std::uint64_t m_bufferContext = 0;
    int m_capacity = 0;
    int m_count = 0;
    std::vector<Vertex> m_vertices;
    engine::BlendFunc m_blendFunc = engine::BlendFunc::ALPHA_PREMULTIPLIED;
    engine::CustomCommand m_command;
    // The model-view matrices of the draws queued in the renderer's current pass.
    std::vector<engine::Mat4> m_drawTransforms;
    engine::Renderer* m_drawRenderer = nullptr;
    std::uint64_t m_drawEpoch = 0;
    bool m_dirty = true;
    engine::EventListenerCustom* m_foregroundListener = nullptr;
};
