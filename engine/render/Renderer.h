#pragma once

#include "engine/base/Color.h"
#include "engine/base/Float4.h"
#include "engine/base/Mat4.h"
#include "engine/base/Rect.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/GL.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/V3F_C4B_T2F.h"
#include "engine/render/V3F_C4B_T2F_Quad.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace engine {

class CustomCommand;
class GLProgramState;
class GLView;
class GroupCommand;
class RenderCommand;
class TrianglesCommand;

// The frame's command queue. Nodes add commands while the scene is visited; render() sorts them by
// global z-order and executes them, batching triangles that share a material. Also holds the
// model-view and projection stacks used while visiting, and, while executing, the render target,
// scissor and stencil state. Render thread only.
//
// A frame: beginFrame(view); scene->visit(renderer, Mat4::IDENTITY, 0); render(); view->swapBuffers().
class Renderer {
public:
    enum class MatrixStack_e { MODELVIEW, PROJECTION };

    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Makes the GL buffers; needs a current context. False with a log line.
    bool init();

    // Starts a frame on the view: its frame buffer, viewport and projection become the target,
    // the stacks are reset, the frame is cleared and the counters start from zero.
    void beginFrame(GLView* view, const Color4F& clearColor = Color4F(0, 0, 0, 1));
    // Executes every queued command now and empties the queues. Safe to call at any time, also
    // between a group's push and pop (the rest of the group goes on in a new one).
    void render();
    // Drops every queued command without executing it.
    void discard();

    void addCommand(RenderCommand* command);
    void addCommand(TrianglesCommand* command);
    void addCommand(CustomCommand* command);
    void addCommand(GroupCommand* command);
    // Where a node's quad went in the frame's vertices, kept by the node from pass to pass.
    struct QuadSlot {
        std::uint64_t pass = 0;
        std::uint32_t vertex = 0;
    };
    // Reserves the four vertices of one quad placed in world space and returns them for the caller to
    // fill, in the quad's order (tl, bl, tr, br). Returns null when there is nothing to fill: a quad the
    // caller calls unchanged since its last add, which lands on the vertices it filled in the pass
    // before, is still there; and without a program state nothing is queued.
    V3F_C4B_T2F* addQuadInWorld(float globalZOrder, GLuint textureName, GLProgramState* programState,
                                const BlendFunc& blend, bool unchanged, QuadSlot& slot) {
        // A quad that continues the run of its material grows it here; anything else goes the long way.
        std::uint32_t start;
        if (growQuadRun(globalZOrder, textureName, programState, blend, start)) [[likely]]
            return placeInSlot(start, unchanged, slot);
        return addQuadInWorldNewRun(globalZOrder, textureName, programState, blend, unchanged, slot);
    }
    // The same for a quad that keeps no slot: always the vertices to fill, or null without a program state.
    V3F_C4B_T2F* addQuadInWorld(float globalZOrder, GLuint textureName, GLProgramState* programState,
                                const BlendFunc& blend);
    void pushGroup(int renderQueueId);
    void popGroup();
    int getCurrentRenderQueueId() const { return m_groupStack.back(); }

    // Matrix stacks used while visiting. Triangles take the projection current when they are added.
    void pushMatrix(MatrixStack_e stack);
    void popMatrix(MatrixStack_e stack);
    void loadMatrix(MatrixStack_e stack, const Mat4& matrix);
    void loadIdentityMatrix(MatrixStack_e stack);
    void multiplyMatrix(MatrixStack_e stack, const Mat4& matrix);
    const Mat4& getMatrix(MatrixStack_e stack) const;

    // Execution state (custom commands use these).
    // The projection of the command being executed.
    const Mat4& getCommandProjection() const { return m_commandProjection; }
    // A render target: frame buffer, viewport in pixels, and the mapping of points to its pixels
    // (pixel = origin + point × scale). Scissor and stencil are switched off inside and come back after.
    void pushRenderTarget(GLuint frameBuffer, const Rect& viewport, const Vec2& pointOrigin, const Vec2& pointScale);
    void popRenderTarget();
    GLuint getCurrentFrameBuffer() const;
    // Scissor in points of the current target.
    bool isScissorEnabled() const;
    Rect getScissorRect() const;
    void setScissorRect(const Rect& points);
    void setScissorEnabled(bool enabled);
    // Intersects with the current scissor (when on) and switches it on; popScissor restores.
    void pushScissor(const Rect& points);
    void popScissor();
    // Depth of nested stencil clipping in the current target, -1 for none.
    int getStencilLayer() const { return m_stencilLayer; }
    void setStencilLayer(int layer) { m_stencilLayer = layer; }

    // Counters since beginFrame (or clearDrawStats): draw calls, and vertices drawn (three per triangle).
    std::size_t getDrawnBatches() const { return m_drawnBatches; }
    std::size_t getDrawnVertices() const { return m_drawnVertices; }
    void clearDrawStats() { m_drawnBatches = m_drawnVertices = 0; }
    // The vertices in the space of a model-view matrix, as the renderer places triangles.
    // out may be in.
    static void transformVertices(const Mat4& transform, const V3F_C4B_T2F* in, V3F_C4B_T2F* out, std::size_t count) {
        const Float4 c0 = loadFloat4(transform.m), c1 = loadFloat4(transform.m + 4);
        const Float4 c2 = loadFloat4(transform.m + 8), c3 = loadFloat4(transform.m + 12);
        for (std::size_t i = 0; i < count; ++i) {
            const V3F_C4B_T2F& v = in[i];
            const float x = v.vertices.x, y = v.vertices.y, z = v.vertices.z;
            // Colour and texture coordinates: the 12 bytes after the position.
            static_assert(offsetof(V3F_C4B_T2F, colors) == 12 && sizeof(V3F_C4B_T2F) == 24);
            unsigned char rest[12];
            std::memcpy(rest, reinterpret_cast<const unsigned char*>(&v) + 12, sizeof(rest));
            const Float4 p = c0 * x + c1 * y + c2 * z + c3;
            // The position's fourth lane lands on the colour, written right after.
            unsigned char* o = reinterpret_cast<unsigned char*>(out + i);
            std::memcpy(o, &p, sizeof(p));
            std::memcpy(o + 12, rest, sizeof(rest));
        }
    }

    // Commands waiting in every queue.
    std::size_t getQueuedCommandCount() const;
    // Changes whenever the queues are emptied (render or discard): what was queued before is done.
    std::uint64_t getQueueEpoch() const { return m_queueEpoch; }

private:
    struct Target {
        GLuint frameBuffer = 0;
        Vec2 origin;
        Vec2 scale{1, 1};
        // What the target replaced, restored by popRenderTarget.
        GLint savedFrameBuffer = 0;
        GLint savedViewport[4] = {0, 0, 0, 0};
        bool savedScissorOn = false;
        GLint savedScissorBox[4] = {0, 0, 0, 0};
        bool savedStencilOn = false;
        GLint savedStencil[7] = {};
        int savedStencilLayer = -1;
    };
    struct ScissorSave {
        bool on = false;
        GLint box[4] = {0, 0, 0, 0};
    };

    RenderQueue& queue(int id) { return m_queues[static_cast<std::size_t>(id)]; }
    int allocateQueue();
    void resetQueues();
    std::uint32_t currentProjectionIndex();
    // A draw waiting for the next flush: a material, its indices in m_drawIndices, and the first
    // vertex the indices count from.
    struct Draw {
        RenderQueue::Entry material;
        std::uint32_t indexOffset = 0;
        std::uint32_t indexCount = 0;
        std::uint32_t vertexBase = 0;
        std::uint32_t vertexEnd = 0;
    };

    // Queues triangles already placed in the frame's vertices; quads right after quads of the same
    // material and z-order extend that entry instead.
    // The queue entry of quadCount quads on the next frame vertices, which it reserves.
    RenderQueue::Entry reserveQuads(float globalZOrder, GLuint textureName, GLProgramState* programState,
                                    const BlendFunc& blend, std::size_t quadCount);
    void pushTriangles(RenderQueue::Entry& entry);
    void executeQueue(int id);
    void appendToBatch(const RenderQueue::Entry& entry);
    // Sends the vertices and indices of the waiting draws in one upload each, then draws them.
    void flush();
    bool ensureBuffers();
    // Writes the bytes after the last upload into buffer 0 or 1 (bound to target), orphaning its storage when
    // they do not fit, so that draws still in flight keep theirs; the byte offset they landed at.
    std::size_t streamUpload(int buffer, GLenum target, const void* data, std::size_t bytes);
    void setVertexPointers(std::uint32_t firstVertex);
    const Target* currentTarget() const { return m_targets.empty() ? nullptr : &m_targets.back(); }
    void pixelBox(const Rect& points, GLint box[4]) const;

    // The quad entry last queued, which quads of its material may extend while nothing else is queued
    // after it and the projection stays; null otherwise. It ends at the frame's vertex count and may
    // grow up to m_quadRunLimit (the arena's size, and the vertices one draw can take).
    RenderQueue::Entry* m_quadRun = nullptr;
    std::uint32_t m_quadRunLimit = 0;
    void setQuadRun(RenderQueue::Entry* run);
    // Grows the run by one quad of its own material and gives the quad's first vertex in start; false,
    // and nothing reserved, for a quad that does not continue the run. Quads in a row of one material
    // grow the entry they follow; its uniforms are applied when drawn, so one program state batches with
    // itself whatever its values.
    bool growQuadRun(float globalZOrder, GLuint textureName, GLProgramState* programState, const BlendFunc& blend,
                     std::uint32_t& start) {
        RenderQueue::Entry* run = m_quadRun;
        start = static_cast<std::uint32_t>(m_frameVertexCount);
        if (!run || run->programState != programState || run->textureName != textureName ||
            run->globalZOrder != globalZOrder || run->blend != blend || start + 4 > m_quadRunLimit)
            return false;
        run->vertexCount += 4;
        run->indexCount += 6;
        m_frameVertexCount = start + 4;
        return true;
    }
    // The first of a quad's four vertices in a new entry of its own.
    std::uint32_t newQuadRun(float globalZOrder, GLuint textureName, GLProgramState* programState,
                             const BlendFunc& blend);
    // The start of a quad's four reserved vertices: the run extended, or a new entry queued.
    std::uint32_t reserveOneQuad(float globalZOrder, GLuint textureName, GLProgramState* programState,
                                 const BlendFunc& blend) {
        std::uint32_t start;
        return growQuadRun(globalZOrder, textureName, programState, blend, start)
                   ? start
                   : newQuadRun(globalZOrder, textureName, programState, blend);
    }
    V3F_C4B_T2F* addQuadInWorldNewRun(float globalZOrder, GLuint textureName, GLProgramState* programState,
                                      const BlendFunc& blend, bool unchanged, QuadSlot& slot);
    // The vertices at start to fill, or null when they still hold the slot's unchanged quad.
    V3F_C4B_T2F* placeInSlot(std::uint32_t start, bool unchanged, QuadSlot& slot) {
        // Nothing else wrote these vertices since the pass before filled them with this same quad.
        const bool inPlace = unchanged && slot.pass == m_previousPass && slot.vertex == start;
        slot.pass = m_pass;
        slot.vertex = start;
        return inPlace ? nullptr : m_frameVertices.data() + start;
    }

    std::vector<RenderQueue> m_queues;
    std::size_t m_queuesInUse = 1;
    std::vector<int> m_groupStack{0};
    std::vector<std::function<void()>> m_callbacks;
    // Used up to m_frameVertexCount; never shrinks.
    std::vector<V3F_C4B_T2F> m_frameVertices;
    std::size_t m_frameVertexCount = 0;
    std::vector<std::uint16_t> m_frameIndices;

    std::vector<Mat4> m_modelViewStack{Mat4::IDENTITY};
    std::vector<Mat4> m_projectionStack{Mat4::IDENTITY};
    std::vector<Mat4> m_projections;
    bool m_projectionChanged = true;

    // Execution.
    bool m_rendering = false;
    Mat4 m_commandProjection;
    std::vector<Target> m_targets;
    std::vector<ScissorSave> m_scissorStack;
    int m_stencilLayer = -1;
    std::vector<Draw> m_draws;
    // Used up to m_drawIndexCount; never shrinks.
    std::vector<std::uint16_t> m_drawIndices;
    std::size_t m_drawIndexCount = 0;
    // The frame vertices the waiting draws use.
    std::uint32_t m_drawVertexMin = 0, m_drawVertexEnd = 0;
    GLuint m_buffers[2] = {0, 0};
    std::uint64_t m_buffersContext = 0;
    // The vertex (0) and index (1) buffers' storage and how much of it the uploads since its last orphaning took.
    std::size_t m_bufferCapacity[2] = {0, 0};
    std::size_t m_bufferUsed[2] = {0, 0};
    // The buffer bindings and vertex pointers hold while GLStateCache's generation is this one.
    std::uint32_t m_vertexSetupGeneration = 0;
    bool m_vertexSetupValid = false;
    // The vertex of the upload the pointers start at, and where the upload began in the frame's vertices.
    std::uint32_t m_pointerVertex = 0;
    std::uint32_t m_uploadStart = 0;

    // The depth and stencil of the view's frame need a clear only when something may have used them.
    bool m_depthStencilUsed = true;
    std::uint64_t m_clearedContext = 0;
    GLuint m_clearedFrameBuffer = 0;
    int m_clearedWidth = 0, m_clearedHeight = 0;
    std::uint64_t m_queueEpoch = 0;
    // Numbers of this pass and the one before, unique over every renderer (the frame's vertices of the
    // pass before are still in place: a pass only writes each vertex once).
    std::uint64_t m_pass = 0;
    std::uint64_t m_previousPass = ~std::uint64_t{0};

    std::size_t m_drawnBatches = 0;
    std::size_t m_drawnVertices = 0;
};

} // namespace engine
