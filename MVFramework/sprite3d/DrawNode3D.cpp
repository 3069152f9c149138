/*
 * Collects coloured line segments in a vertex array and draws them as GL lines from one buffer
 * object. drawLine and drawCube append vertices and mark the array dirty, draw queues a callback
 * for the current matrix, and drawNow, run later by the renderer, uploads a dirty array and issues
 * the draw call. The array is the master copy, so a buffer lost with its context can be filled
 * again from it. m_bufferContext records which context the buffer name belongs to and is compared
 * with the current one before the name is reused.
 */
#include "MVFramework/sprite3d/DrawNode3D.h"

#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Clamping comes first because a value outside 0 to 1 would not fit the byte: 1.7 becomes 255, and
// 0.5 gives 127.5, which rounds to 128.
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

} // namespace

DrawNode3D* DrawNode3D::create() {
    auto* node = new DrawNode3D();
    if (node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool DrawNode3D::init() {
    if (!Node::init()) return false;
    m_blendFunc = engine::BlendFunc::ALPHA_PREMULTIPLIED;
    // Storage comes before the buffer, because setUpBuffer uploads m_capacity vertices from the
    // array. From zero this makes room for 512 vertices, and with no buffer yet it makes no GL
    // call.
    ensureCapacity(INITIAL_CAPACITY);
    setUpBuffer();
    // A repeated init keeps the first listener instead of registering another.
    if (!m_foregroundListener) {
        m_foregroundListener = engine::EventListenerCustom::create(engine::EVENT_COME_TO_FOREGROUND, [this](engine::EventCustom*) {
            // A new context: the old one took the buffer with it.
            m_blendFunc = engine::BlendFunc::ALPHA_PREMULTIPLIED;
            if (m_bufferContext != engine::GLContext::getCurrentId()) setUpBuffer();
            m_dirty = true;
        });
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_foregroundListener, this);
    }
    return true;
}

DrawNode3D::~DrawNode3D() {
    // A buffer of a context that is gone went with it; in another context the name is someone else's.
    if (m_buffer && m_bufferContext == engine::GLContext::getCurrentId()) glDeleteBuffers(1, &m_buffer);
}

void DrawNode3D::setUpBuffer() {
    // The old name is forgotten, not deleted: after a context change it no longer refers to this
    // node's buffer.
    m_buffer = 0;
    m_bufferContext = engine::GLContext::getCurrentId();
    glGenBuffers(1, &m_buffer);
    glBindBuffer(GL_ARRAY_BUFFER, m_buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(Vertex) * static_cast<std::size_t>(m_capacity)),
                 m_vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    m_dirty = true;
}

void DrawNode3D::ensureCapacity(int count) {
    if (m_count + count <= m_capacity) return;
    // Grows by at least the present capacity, so repeated drawLine calls seldom reallocate. A full
    // 512 asked for 2 more becomes 1024; an empty 512 asked for 600 becomes 1112. Vertices already
    // stored survive the resize.
    m_capacity += std::max(count, m_capacity);
    m_vertices.resize(static_cast<std::size_t>(m_capacity));
    if (m_buffer && m_bufferContext == engine::GLContext::getCurrentId()) {
        glBindBuffer(GL_ARRAY_BUFFER, m_buffer);
        // Only reserves the larger size; the dirty flag set below makes the next drawNow send the
        // contents. In another context this is skipped, and drawNow makes a new buffer.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(Vertex) * m_vertices.size()), nullptr,
                     GL_STREAM_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }
    m_dirty = true;
}

// Each line takes two whole vertices, with no sharing between lines. The colour goes in as given;
// nothing here multiplies it by alpha.
void DrawNode3D::drawLine(const engine::Vec3& from, const engine::Vec3& to, const engine::Color4F& color) {
    ensureCapacity(2);
    const std::uint8_t r = toByte(color.r), g = toByte(color.g), b = toByte(color.b), a = toByte(color.a);
    m_vertices[static_cast<std::size_t>(m_count++)] = {from.x, from.y, from.z, r, g, b, a};
    m_vertices[static_cast<std::size_t>(m_count++)] = {to.x, to.y, to.z, r, g, b, a};
    m_dirty = true;
}

void DrawNode3D::drawCube(const engine::Vec3 corners[8], const engine::Color4F& color) {
    // Corners 0 to 3 and 4 to 7 each form a closed loop, and the last four edges join corners
    // whose indices add up to 7, such as 1 and 6. Twelve edges add 24 vertices.
    static constexpr int EDGES[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                         {6, 7}, {7, 4}, {0, 7}, {1, 6}, {2, 5}, {3, 4}};
    for (const auto& edge : EDGES) drawLine(corners[edge[0]], corners[edge[1]], color);
}

void DrawNode3D::clear() {
    // The capacity and storage stay for reuse; draw queues nothing while the count is zero.
    m_count = 0;
    m_dirty = true;
}

void DrawNode3D::draw(engine::Renderer* renderer, const engine::Mat4& transform, std::uint32_t) {
    if (!renderer || m_count == 0) return;
    // The matrices of this pass's draws are kept here, so the callback holds a pointer and an index,
    // which std::function keeps in place: a steady frame allocates nothing.
    if (m_drawRenderer != renderer || m_drawEpoch != renderer->getQueueEpoch()) {
        m_drawRenderer = renderer;
        m_drawEpoch = renderer->getQueueEpoch();
        m_drawTransforms.clear();
    }
    // An index stays valid when a later push_back moves the vector's storage, where a pointer to
    // the matrix would not. The callback also captures this, so the node must still exist when the
    // renderer runs it.
    const auto index = static_cast<std::uint32_t>(m_drawTransforms.size());
    m_drawTransforms.push_back(transform);
    m_command.init(m_globalZOrder, [this, index] {
        if (index < m_drawTransforms.size() && m_drawRenderer)
            drawNow(m_drawRenderer->getCommandProjection(), m_drawTransforms[index]);
    });
    renderer->addCommand(&m_command);
}

void DrawNode3D::drawNow(const engine::Mat4& projection, const engine::Mat4& modelView) {
    // The key made once: a name this long would go to the heap on every draw.
    static const std::string s_programKey(engine::GLProgram::SHADER_POSITION_COLOR);
    engine::GLProgram* program = engine::GLProgramCache::getInstance()->getGLProgram(s_programKey);
    if (!program) return;
    // Covers a context change that the foreground listener has not handled yet.
    if (m_bufferContext != engine::GLContext::getCurrentId()) setUpBuffer();
    if (!m_buffer) return;
    program->use();
    program->setUniformsForBuiltins(projection, modelView);
    glEnable(GL_DEPTH_TEST);
    // Lines on a face of a model show.
    glDepthFunc(GL_LEQUAL);
    engine::GLStateCache::blendFunc(m_blendFunc.src, m_blendFunc.dst);
    glBindBuffer(GL_ARRAY_BUFFER, m_buffer);
    if (m_dirty) {
        // Sends the whole capacity, not just the vertices in use, so the buffer always matches the
        // size of the array.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(Vertex) * m_vertices.size()), m_vertices.data(),
                     GL_STREAM_DRAW);
        m_dirty = false;
    }
    glEnableVertexAttribArray(engine::GLProgram::ATTRIB_POSITION);
    glEnableVertexAttribArray(engine::GLProgram::ATTRIB_COLOR);
    // These vertices carry no texture coordinates, so the attribute is turned off for this draw
    // and on again afterwards for the code that follows.
    glDisableVertexAttribArray(engine::GLProgram::ATTRIB_TEX_COORD);
    glVertexAttribPointer(engine::GLProgram::ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(0));
    // The colour starts after three 4-byte floats, at byte 12, and GL_TRUE maps 0 to 255 onto 0 to
    // 1 for the shader.
    glVertexAttribPointer(engine::GLProgram::ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(12));
    // m_count is read when the callback runs, so lines added after draw was called appear too, and
    // a clear in between leaves nothing to draw.
    glDrawArrays(GL_LINES, 0, m_count);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnableVertexAttribArray(engine::GLProgram::ATTRIB_TEX_COORD);
    glDisable(GL_DEPTH_TEST);
}
