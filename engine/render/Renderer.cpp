/*
 * Collects a pass of drawing commands and turns it into few GL draws. Adding a triangles command
 * or a quad copies its vertices into one frame arena and pushes an entry on the queue of the open
 * group. render() sorts and walks queue 0, entering groups as it meets them; appendToBatch gathers
 * neighbouring triangle entries into waiting draws, and flush() uploads and issues them. Whatever
 * changes GL state directly must flush first, so that the waiting draws run under the state they
 * were gathered for. When the walk ends, resetQueues empties the queues but leaves the arena's
 * contents in place, which lets unchanged quads skip refilling.
 */
#include "engine/render/Renderer.h"

#include "engine/base/Log.h"
#include "engine/render/CustomCommand.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/GLView.h"
#include "engine/render/GroupCommand.h"
#include "engine/render/QuadCommand.h"
#include "engine/render/TrianglesCommand.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

namespace {

const char* TAG = "Renderer";
// A draw's indices are 16 bits and count from its first vertex. Spanning at most 65535 vertices,
// the highest index written is 65534.
constexpr std::size_t MAX_BATCH_VERTICES = 65535;
// The least storage a stream buffer is given.
constexpr std::size_t MIN_BUFFER_BYTES = 64 * 1024;
// Pass numbers of every renderer; render thread only.
std::uint64_t s_passes = 0;

// Entries that match here may share one draw, which applies only the program state of its first
// entry. Two different states therefore match only with equal uniform hashes, while a state always
// matches itself because its values are read when it is applied. Projections are compared by
// index, so the same matrix recorded twice still splits the batch.
bool sameMaterial(const RenderQueue::Entry& a, const RenderQueue::Entry& b) {
    return a.textureName == b.textureName && a.program == b.program && a.blend == b.blend &&
           a.projection == b.projection && (a.programState == b.programState || a.uniformsHash == b.uniformsHash);
}

} // namespace

// Queue 0 is the root and exists from the start. Pass numbers begin at 1, so a fresh QuadSlot,
// whose pass is 0, never looks like one filled in the pass before.
Renderer::Renderer() : m_pass(++s_passes) { m_queues.resize(1); }

Renderer::~Renderer() {
    // Buffers of a context that is gone went with it.
    if (m_buffers[0] && m_buffersContext == GLContext::getCurrentId()) glDeleteBuffers(2, m_buffers);
}

bool Renderer::init() { return ensureBuffers(); }

// Runs from init() and again from each flush that has indices to send, so a change of GL context
// is picked up at the next flush without another call to init().
bool Renderer::ensureBuffers() {
    std::uint64_t context = GLContext::getCurrentId();
    if (m_buffers[0] && m_buffersContext == context) return true;
    // Names of another context mean nothing in this one: make new ones.
    m_buffers[0] = m_buffers[1] = 0;
    // Zero capacity makes the next streamUpload give the new buffer storage before it writes, and
    // clearing the setup flag makes flush bind the new names.
    m_bufferCapacity[0] = m_bufferCapacity[1] = 0;
    m_bufferUsed[0] = m_bufferUsed[1] = 0;
    m_vertexSetupValid = false;
    glGenBuffers(2, m_buffers);
    if (!m_buffers[0] || !m_buffers[1]) {
        Log::error(TAG, "cannot create the vertex buffers (is a GL context current?)");
        // With both names at zero the next call tries again instead of taking half a pair for a
        // finished one.
        m_buffers[0] = m_buffers[1] = 0;
        return false;
    }
    m_buffersContext = context;
    return true;
}

// Leaves the queues alone: commands added before this call still run at the next render(), with
// the projections recorded when they were added. What is reset is the state of visiting and
// executing, so matrices, targets and scissors left pushed by the last frame do not leak into this
// one.
void Renderer::beginFrame(GLView* view, const Color4F& clearColor) {
    clearDrawStats();
    m_targets.clear();
    m_scissorStack.clear();
    m_stencilLayer = -1;
    m_modelViewStack.assign(1, Mat4::IDENTITY);
    m_projectionStack.assign(1, view ? view->getProjection() : Mat4::IDENTITY);
    m_projectionChanged = true;
    // Quads after a new projection start a new entry.
    m_quadRun = nullptr;
    GLbitfield clear = GL_COLOR_BUFFER_BIT;
    if (view) {
        GLContext* context = view->getContext();
        Target base;
        base.frameBuffer = context->getFrameBuffer();
        base.origin = view->getViewPortRect().origin;
        base.scale = Vec2(view->getScaleX(), view->getScaleY());
        // The base target has its saved fields at their defaults, since it replaced nothing. It is
        // there so that scissor boxes and getCurrentFrameBuffer have a mapping outside any pushed
        // target.
        m_targets.push_back(base);
        view->applyViewport();
        // New storage starts undefined; otherwise depth and stencil stay clear until something uses them.
        if (context->getId() != m_clearedContext || base.frameBuffer != m_clearedFrameBuffer ||
            context->getFrameWidth() != m_clearedWidth || context->getFrameHeight() != m_clearedHeight) {
            m_depthStencilUsed = true;
            m_clearedContext = context->getId();
            m_clearedFrameBuffer = base.frameBuffer;
            m_clearedWidth = context->getFrameWidth();
            m_clearedHeight = context->getFrameHeight();
        }
    } else {
        // Without a view nothing tells whether the storage changed, so depth and stencil are
        // cleared every time. The remembered context is dropped too, so that a later frame on a
        // view does not rely on an old clear.
        m_depthStencilUsed = true;
        m_clearedContext = 0;
    }
    if (m_depthStencilUsed) clear |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    m_depthStencilUsed = false;
    // glClear obeys the scissor box and the colour, depth and stencil masks. A callback may have
    // left any of them restricted, and the clear would then miss part of the frame.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_DEPTH_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    glClearDepthf(1.0f);
    glClearStencil(0);
    glClear(clear);
    // The calls above went to GL directly, so the cache forgets what it knew before the blend
    // equation is set through it.
    GLStateCache::invalidate();
    GLStateCache::blendEquation(GL_FUNC_ADD);
}

// Ids are positions in m_queues and start again from 1 after each reset, so queues are reused from
// pass to pass. Adding one may reallocate m_queues: don't hold a reference to a queue across this
// call.
int Renderer::allocateQueue() {
    m_quadRun = nullptr;
    if (m_queuesInUse == m_queues.size()) m_queues.emplace_back();
    m_queues[m_queuesInUse].clear();
    return static_cast<int>(m_queuesInUse++);
}

// Records the top of the projection stack only when something is queued after a change. Entries
// added under one projection share its index, which lets them batch, and a projection loaded but
// not drawn with costs nothing.
std::uint32_t Renderer::currentProjectionIndex() {
    if (m_projectionChanged || m_projections.empty()) {
        m_projections.push_back(m_projectionStack.back());
        m_projectionChanged = false;
    }
    return static_cast<std::uint32_t>(m_projections.size() - 1);
}

// The type tag alone picks the cast, so a command's getType() must agree with its class. Null is
// ignored.
void Renderer::addCommand(RenderCommand* command) {
    if (!command) return;
    switch (command->getType()) {
    case RenderCommand::Type_e::TRIANGLES: addCommand(static_cast<TrianglesCommand*>(command)); break;
    case RenderCommand::Type_e::CUSTOM: addCommand(static_cast<CustomCommand*>(command)); break;
    case RenderCommand::Type_e::GROUP: addCommand(static_cast<GroupCommand*>(command)); break;
    }
}

// Copies the command's vertices into the frame arena, transformed by its model-view unless it says
// they are in world space already, so its arrays are not read again at render(). Empty commands
// and those without a program state are dropped silently; too many vertices or an index out of
// range drops the command with a log line.
void Renderer::addCommand(TrianglesCommand* command) {
    const TrianglesCommand::Triangles& t = command->getTriangles();
    GLProgramState* state = command->getProgramState();
    if (!state || !t.verts || !t.indices || t.vertCount <= 0 || t.indexCount <= 0) return;
    if (static_cast<std::size_t>(t.vertCount) > MAX_BATCH_VERTICES) {
        Log::error(TAG, "a command of %d vertices is more than one draw can take", t.vertCount);
        return;
    }
    // The shared quad pattern is known to be in range; other indices are checked.
    const bool quads = t.indices == QuadCommand::quadIndices(0) && t.vertCount % 4 == 0 &&
                       t.indexCount == t.vertCount / 4 * 6;
    // An index past the command's own vertices would read those of another command, as all of them
    // share one arena. An index equal to vertCount is already out of range.
    if (!quads) {
        for (int i = 0; i < t.indexCount; ++i) {
            if (t.indices[i] >= t.vertCount) {
                Log::error(TAG, "a command indexes vertex %d of %d", t.indices[i], t.vertCount);
                return;
            }
        }
    }
    RenderQueue::Entry e;
    e.type = RenderCommand::Type_e::TRIANGLES;
    e.globalZOrder = command->getGlobalZOrder();
    e.vertexStart = static_cast<std::uint32_t>(m_frameVertexCount);
    e.vertexCount = static_cast<std::uint32_t>(t.vertCount);
    // Read back only for entries that are not quads. Quads add nothing to m_frameIndices, because
    // appendToBatch writes their indices from the pattern.
    e.indexStart = static_cast<std::uint32_t>(m_frameIndices.size());
    e.indexCount = static_cast<std::uint32_t>(t.indexCount);
    e.quads = quads;
    e.textureName = command->getTextureName();
    e.programState = state;
    e.program = state->getGLProgram();
    e.uniformsHash = state->getUniformsHash();
    e.blend = command->getBlendFunc();
    e.projection = currentProjectionIndex();

    // The arena only grows: a steady frame neither allocates nor fills vertices twice.
    m_frameVertexCount += static_cast<std::size_t>(t.vertCount);
    if (m_frameVertices.size() < m_frameVertexCount) m_frameVertices.resize(m_frameVertexCount);
    // Taken after the resize, which may move the arena.
    V3F_C4B_T2F* out = m_frameVertices.data() + e.vertexStart;
    if (command->getFlags() & TrianglesCommand::FLAG_VERTICES_IN_WORLD) {
        std::copy(t.verts, t.verts + t.vertCount, out);
    } else {
        transformVertices(command->getModelView(), t.verts, out, static_cast<std::size_t>(t.vertCount));
    }
    if (!quads) m_frameIndices.insert(m_frameIndices.end(), t.indices, t.indices + t.indexCount);
    // Comes after the arena has grown, since the limit setQuadRun works out depends on the arena's
    // size.
    pushTriangles(e);
}

// Queues the entry in the innermost open group, or lengthens the group's last entry when both are
// quads that agree in everything and their vertices touch. For example, an entry of vertices 0 to
// 7 followed by one starting at 8 with 4 vertices becomes a single entry of 12 vertices and 18
// indices.
void Renderer::pushTriangles(RenderQueue::Entry& e) {
    RenderQueue& q = queue(m_groupStack.back());
    RenderQueue::Entry* last = e.quads ? q.back() : nullptr;
    // Adjacent in arrival and of one z-order, the two stay adjacent when sorted, and batch anyway.
    if (last && last->quads && last->type == RenderCommand::Type_e::TRIANGLES &&
        last->vertexStart + last->vertexCount == e.vertexStart && last->globalZOrder == e.globalZOrder &&
        last->textureName == e.textureName && last->programState == e.programState &&
        last->uniformsHash == e.uniformsHash && last->blend == e.blend && last->projection == e.projection &&
        last->vertexCount + e.vertexCount <= MAX_BATCH_VERTICES) {
        last->vertexCount += e.vertexCount;
        last->indexCount += e.indexCount;
        setQuadRun(last);
        return;
    }
    q.push(e);
    // The pointer is fetched after the push, which may move the entries. Anything but quads ends
    // the run.
    setQuadRun(e.quads ? q.back() : nullptr);
}

// Works out how far growQuadRun may go without a resize or a new draw. A run from vertex 100 in an
// arena of 5000 may grow to 5000; in a far larger arena it stops at 65635. A quad stopped by the
// arena's size goes through reserveQuads, which enlarges the arena, and pushTriangles can then
// merge it back into the same entry.
void Renderer::setQuadRun(RenderQueue::Entry* run) {
    m_quadRun = run;
    m_quadRunLimit = run ? static_cast<std::uint32_t>(std::min<std::size_t>(
                               m_frameVertices.size(), std::size_t{run->vertexStart} + MAX_BATCH_VERTICES))
                         : 0;
}

// Reserves without writing: the vertices keep what an earlier pass left there, which placeInSlot
// relies on when it returns null. The program state must not be null; both addQuadInWorld paths
// that lead here test it first.
RenderQueue::Entry Renderer::reserveQuads(float globalZOrder, GLuint textureName, GLProgramState* programState,
                                          const BlendFunc& blend, std::size_t quadCount) {
    RenderQueue::Entry e;
    e.type = RenderCommand::Type_e::TRIANGLES;
    e.globalZOrder = globalZOrder;
    e.vertexStart = static_cast<std::uint32_t>(m_frameVertexCount);
    e.vertexCount = static_cast<std::uint32_t>(quadCount * 4);
    e.indexCount = static_cast<std::uint32_t>(quadCount * 6);
    e.quads = true;
    e.textureName = textureName;
    e.programState = programState;
    e.program = programState->getGLProgram();
    e.uniformsHash = programState->getUniformsHash();
    e.blend = blend;
    e.projection = currentProjectionIndex();
    m_frameVertexCount += e.vertexCount;
    if (m_frameVertices.size() < m_frameVertexCount) m_frameVertices.resize(m_frameVertexCount);
    return e;
}

std::uint32_t Renderer::newQuadRun(float globalZOrder, GLuint textureName, GLProgramState* programState,
                                   const BlendFunc& blend) {
    RenderQueue::Entry e = reserveQuads(globalZOrder, textureName, programState, blend, 1);
    pushTriangles(e);
    return e.vertexStart;
}

// Also where a null program state ends up, since it never matches a run. The slot decides whether
// there is anything to fill: a quad that landed on vertex 40 in the pass before gets null if it is
// unchanged and lands on 40 again, but must be filled if an earlier quad dropped out and it now
// lands on 36.
V3F_C4B_T2F* Renderer::addQuadInWorldNewRun(float globalZOrder, GLuint textureName, GLProgramState* programState,
                                            const BlendFunc& blend, bool unchanged, QuadSlot& slot) {
    if (!programState) return nullptr;
    // The inline path found the run not continued.
    return placeInSlot(newQuadRun(globalZOrder, textureName, programState, blend), unchanged, slot);
}

// The pointer goes into the arena, and the next add may enlarge and move it: fill the four
// vertices before adding anything else.
V3F_C4B_T2F* Renderer::addQuadInWorld(float globalZOrder, GLuint textureName, GLProgramState* programState,
                                      const BlendFunc& blend) {
    if (!programState) return nullptr;
    return m_frameVertices.data() + reserveOneQuad(globalZOrder, textureName, programState, blend);
}

// Keeps a copy of the callback, found again through its position in m_callbacks, so the entry does
// not refer to the command. Ending the quad run keeps later quads from joining an entry queued
// before the callback, which would draw them too early.
void Renderer::addCommand(CustomCommand* command) {
    RenderQueue::Entry e;
    e.type = RenderCommand::Type_e::CUSTOM;
    e.globalZOrder = command->getGlobalZOrder();
    e.index = static_cast<std::int32_t>(m_callbacks.size());
    e.projection = currentProjectionIndex();
    m_callbacks.push_back(command->func);
    queue(m_groupStack.back()).push(e);
    m_quadRun = nullptr;
}

// Gives the group a queue of its own and places an entry for it in the queue open now. That
// entry's z-order decides when the whole group runs; the z-orders inside sort only among
// themselves. Commands go into the group once pushGroup is called with the id set here.
void Renderer::addCommand(GroupCommand* command) {
    int id = allocateQueue();
    command->setRenderQueueID(id);
    RenderQueue::Entry e;
    e.type = RenderCommand::Type_e::GROUP;
    e.globalZOrder = command->getGlobalZOrder();
    e.index = id;
    queue(m_groupStack.back()).push(e);
    m_quadRun = nullptr;
}

// Accepts only ids handed out since the last reset; the root, 0, is refused. An unknown id pushes
// the current group once more, so the matching popGroup still removes just one level. With queues
// 0 and 1 in use, for example, id 2 is logged and later commands stay where they were going.
void Renderer::pushGroup(int renderQueueId) {
    if (renderQueueId <= 0 || static_cast<std::size_t>(renderQueueId) >= m_queuesInUse) {
        Log::error(TAG, "push of an unknown group %d", renderQueueId);
        renderQueueId = m_groupStack.back();
    }
    m_groupStack.push_back(renderQueueId);
    m_quadRun = nullptr;
}

// The root stays at the bottom, so m_groupStack.back() always has a queue to give.
void Renderer::popGroup() {
    if (m_groupStack.size() > 1) m_groupStack.pop_back();
    m_quadRun = nullptr;
}

// Counts entries, not commands as they were added: quads merged into a run count once, and a group
// counts as one besides its contents.
std::size_t Renderer::getQueuedCommandCount() const {
    std::size_t n = 0;
    for (std::size_t i = 0; i < m_queuesInUse; ++i) n += m_queues[i].size();
    return n;
}

// A callback that calls render() returns at once, because starting over would sort and reset the
// queues being walked. discard() is ignored during execution for the same reason.
void Renderer::render() {
    if (m_rendering) return;
    m_rendering = true;
    // Code outside the renderer may have bound other buffers and pointers since the last pass.
    m_vertexSetupValid = false;
    executeQueue(0);
    // Triangles at the end of the walk are still waiting here, and must be drawn before
    // resetQueues frees their projections and vertices for reuse.
    flush();
    m_rendering = false;
    resetQueues();
}

void Renderer::discard() {
    if (!m_rendering) resetQueues();
}

// Ends the pass. m_frameVertexCount returns to zero while the arena keeps its contents, and the
// pass number moves on, so slots filled in the pass just ended match m_previousPass.
void Renderer::resetQueues() {
    ++m_queueEpoch;
    m_previousPass = m_pass;
    m_pass = ++s_passes;
    // Noted before the stack is rebuilt. A stack of {0, 3, 5} has two open groups and becomes {0,
    // 1, 2}: queue 0 gets an entry for 1 and queue 1 an entry for 2, so each popGroup still to
    // come finds its level.
    std::size_t openGroups = m_groupStack.size() - 1;
    for (std::size_t i = 0; i < m_queuesInUse; ++i) m_queues[i].clear();
    m_queuesInUse = 1;
    m_callbacks.clear();
    m_frameVertexCount = 0;
    m_frameIndices.clear();
    m_projections.clear();
    m_projectionChanged = true;
    // Groups still open go on in fresh queues, chained as before.
    m_groupStack.assign(1, 0);
    for (std::size_t d = 0; d < openGroups; ++d) {
        int id = allocateQueue();
        RenderQueue::Entry e;
        e.type = RenderCommand::Type_e::GROUP;
        e.index = id;
        queue(m_groupStack.back()).push(e);
        m_groupStack.push_back(id);
    }
    m_quadRun = nullptr;
}

// Looks the queue up again by id at every step and compares with its current size, because a
// callback may add groups, which can move m_queues, or add entries to this very queue.
void Renderer::executeQueue(int id) {
    // Sorting moves the entries.
    m_quadRun = nullptr;
    queue(id).sort();
    // Commands added while executing land at the end and run in this pass.
    for (std::size_t i = 0; i < queue(id).size(); ++i) {
        if (queue(id)[i].type == RenderCommand::Type_e::TRIANGLES) {
            appendToBatch(queue(id)[i]);
            continue;
        }
        // A copy: a callback may add commands to this queue.
        const RenderQueue::Entry e = queue(id)[i];
        switch (e.type) {
        case RenderCommand::Type_e::TRIANGLES: break;
        case RenderCommand::Type_e::CUSTOM: {
            // Triangles sorted before the callback must reach the frame before it draws or changes
            // state.
            flush();
            m_commandProjection = m_projections.empty() ? Mat4::IDENTITY : m_projections[e.projection];
            // Raw GL may have used depth or stencil: the next frame clears them.
            m_depthStencilUsed = true;
            const std::function<void()>& callback = m_callbacks[static_cast<std::size_t>(e.index)];
            if (callback) {
                // A copy: the callback may add commands, and with them callbacks.
                std::function<void()> run = callback;
                run();
            }
            // The callback may have changed GL state without the cache knowing. Later binds and
            // blend settings then start from nothing assumed.
            GLStateCache::invalidate();
            break;
        }
        case RenderCommand::Type_e::GROUP:
            // Nothing is flushed when the group ends: triangles it leaves waiting may batch with
            // those that follow it in this queue.
            flush();
            executeQueue(e.index);
            break;
        }
    }
}

// Adds one entry to the last waiting draw or opens a new one. Only the last draw is considered,
// since joining an earlier one would change the order of painting; it also keeps the indices of
// each draw in one unbroken stretch of m_drawIndices.
void Renderer::appendToBatch(const RenderQueue::Entry& e) {
    const std::uint32_t start = e.vertexStart, end = e.vertexStart + e.vertexCount;
    // A draw's indices count from its first vertex and must stay within 16 bits of it.
    Draw* draw = m_draws.empty() ? nullptr : &m_draws.back();
    if (draw && !sameMaterial(draw->material, e)) draw = nullptr;
    if (draw && start < draw->vertexBase) {
        // Sorted out of arrival order: count the draw from the earlier vertex when it still fits.
        if (draw->vertexEnd - start > MAX_BATCH_VERTICES) {
            draw = nullptr;
        } else {
            // Indices already written must go on naming the same vertices. If the draw counted
            // from 100 and the entry starts at 40, each index gains 60, so index 0 becomes 60 and
            // still means vertex 100. The check above keeps the sums within 16 bits.
            const std::uint16_t shift = static_cast<std::uint16_t>(draw->vertexBase - start);
            std::uint16_t* idx = m_drawIndices.data() + draw->indexOffset;
            for (std::uint32_t i = 0; i < draw->indexCount; ++i) idx[i] = static_cast<std::uint16_t>(idx[i] + shift);
            draw->vertexBase = start;
        }
    }
    if (draw && std::max(draw->vertexEnd, end) - draw->vertexBase > MAX_BATCH_VERTICES) draw = nullptr;
    if (!draw) {
        Draw next;
        next.material = e;
        next.indexOffset = static_cast<std::uint32_t>(m_drawIndexCount);
        next.vertexBase = start;
        next.vertexEnd = end;
        // Draws of one upload share the vertex pointers while their vertices fit 16-bit indices.
        if (!m_draws.empty()) {
            // Indices cannot be negative, so a base is shared only by entries starting at or after
            // it. With a previous base of 0, an entry of vertices 200 to 207 keeps base 0 and gets
            // indices from 200 on, and flush need not set the pointers again.
            std::uint32_t previousBase = m_draws.back().vertexBase;
            if (start >= previousBase && end - previousBase <= MAX_BATCH_VERTICES) next.vertexBase = previousBase;
        }
        // flush leaves the old range behind, so the first draw after it starts the range afresh.
        // This has to come before the push, while m_draws is still empty.
        if (m_draws.empty()) {
            m_drawVertexMin = start;
            m_drawVertexEnd = end;
        }
        m_draws.push_back(next);
        draw = &m_draws.back();
    }
    draw->vertexEnd = std::max(draw->vertexEnd, end);
    m_drawVertexMin = std::min(m_drawVertexMin, start);
    m_drawVertexEnd = std::max(m_drawVertexEnd, end);
    // How far the entry lies from the draw's first vertex, worked out last because the base may
    // have moved above. A quad entry 8 vertices in takes the pattern from its third quad, position
    // 12, where the indices start at 8.
    const std::uint16_t base = static_cast<std::uint16_t>(e.vertexStart - draw->vertexBase);
    const std::size_t at = m_drawIndexCount;
    m_drawIndexCount += e.indexCount;
    if (m_drawIndices.size() < m_drawIndexCount) m_drawIndices.resize(m_drawIndexCount);
    std::uint16_t* out = m_drawIndices.data() + at;
    if (e.quads && base % 4 == 0) {
        // The shared pattern already counts from the quad the entry starts at.
        const std::uint16_t* pattern = QuadCommand::quadIndices(0) + static_cast<std::size_t>(base / 4) * 6;
        std::copy(pattern, pattern + e.indexCount, out);
    } else if (e.quads) {
        // The pattern holds only bases that are multiples of four, so other bases are written out
        // in the same order. A base of 6 gives 6, 7, 8, 9, 8, 7.
        for (std::uint32_t q = 0; q < e.vertexCount; q += 4) {
            const std::uint16_t v = static_cast<std::uint16_t>(base + q);
            out[0] = v;
            out[1] = static_cast<std::uint16_t>(v + 1);
            out[2] = static_cast<std::uint16_t>(v + 2);
            out[3] = static_cast<std::uint16_t>(v + 3);
            out[4] = static_cast<std::uint16_t>(v + 2);
            out[5] = static_cast<std::uint16_t>(v + 1);
            out += 6;
        }
    } else {
        const std::uint16_t* idx = m_frameIndices.data() + e.indexStart;
        for (std::uint32_t i = 0; i < e.indexCount; ++i) out[i] = static_cast<std::uint16_t>(base + idx[i]);
    }
    draw->indexCount += e.indexCount;
}

// The buffer must already be bound to target, since the GL calls here work on the binding. A first
// upload of 1000 bytes gets 65536 bytes of storage and leaves used at 1008, the next whole
// multiple of the 24-byte vertex. Whole vertices matter because flush turns the returned offset
// into a vertex number by division.
std::size_t Renderer::streamUpload(int buffer, GLenum target, const void* data, std::size_t bytes) {
    std::size_t& capacity = m_bufferCapacity[buffer];
    std::size_t& used = m_bufferUsed[buffer];
    if (used + bytes > capacity) {
        // Grows by doubling, so a scene's buffers settle after a few frames.
        if (bytes > capacity) capacity = std::max({bytes, capacity * 2, MIN_BUFFER_BYTES});
        // Also runs when the capacity is enough but the rest of the buffer is not: the same size
        // is asked for again and writing restarts at 0.
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
        used = 0;
    }
    glBufferSubData(target, static_cast<GLintptr>(used), static_cast<GLsizeiptr>(bytes), data);
    const std::size_t at = used;
    // The next upload starts on a whole vertex, whatever this one held.
    used += (bytes + sizeof(V3F_C4B_T2F) - 1) / sizeof(V3F_C4B_T2F) * sizeof(V3F_C4B_T2F);
    return at;
}

// The pointers refer to the buffer bound to GL_ARRAY_BUFFER at the time of the call. For vertex 2
// the stretch begins at byte 48 and the colours at 60. Colour bytes are normalised, so 255 reaches
// the shader as 1.0.
void Renderer::setVertexPointers(std::uint32_t firstVertex) {
    const GLsizei stride = sizeof(V3F_C4B_T2F);
    const std::size_t offset = static_cast<std::size_t>(firstVertex) * sizeof(V3F_C4B_T2F);
    glVertexAttribPointer(GLProgram::ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset + offsetof(V3F_C4B_T2F, vertices)));
    glVertexAttribPointer(GLProgram::ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offset + offsetof(V3F_C4B_T2F, colors)));
    glVertexAttribPointer(GLProgram::ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset + offsetof(V3F_C4B_T2F, texCoords)));
    m_pointerVertex = firstVertex;
}

// Cheap when nothing waits, so it can be called before any change of state.
void Renderer::flush() {
    if (m_draws.empty()) return;
    // If no buffers can be made the waiting draws are dropped, so they do not pile up or appear in
    // a later pass.
    if (m_drawIndexCount == 0 || !ensureBuffers()) {
        m_draws.clear();
        m_drawIndexCount = 0;
        return;
    }
    // Binding comes before the uploads, which write to whatever is bound.
    if (!m_vertexSetupValid || m_vertexSetupGeneration != GLStateCache::getGeneration()) {
        glBindBuffer(GL_ARRAY_BUFFER, m_buffers[0]);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_buffers[1]);
        glEnableVertexAttribArray(GLProgram::ATTRIB_POSITION);
        glEnableVertexAttribArray(GLProgram::ATTRIB_COLOR);
        glEnableVertexAttribArray(GLProgram::ATTRIB_TEX_COORD);
        m_vertexSetupValid = true;
        m_vertexSetupGeneration = GLStateCache::getGeneration();
    }
    // One upload of the vertices and one of the indices for every waiting draw.
    const std::size_t vertexAt =
        streamUpload(0, GL_ARRAY_BUFFER, m_frameVertices.data() + m_drawVertexMin,
                     sizeof(V3F_C4B_T2F) * (m_drawVertexEnd - m_drawVertexMin));
    const std::size_t indexAt =
        streamUpload(1, GL_ELEMENT_ARRAY_BUFFER, m_drawIndices.data(), sizeof(std::uint16_t) * m_drawIndexCount);
    // A draw's first vertex counts from the buffer's start: the upload's place in it is taken off.
    m_uploadStart = m_drawVertexMin - static_cast<std::uint32_t>(vertexAt / sizeof(V3F_C4B_T2F));
    bool pointersSet = false;
    const RenderQueue::Entry* applied = nullptr;
    for (const Draw& d : m_draws) {
        const RenderQueue::Entry& m = d.material;
        // Nothing runs between the draws of a flush: the same state with the same values stays set.
        if (!applied || applied->programState != m.programState || applied->uniformsHash != m.uniformsHash ||
            applied->projection != m.projection) {
            const Mat4& projection = m_projections.empty() ? Mat4::IDENTITY : m_projections[m.projection];
            // The model-view is the identity because the vertices were placed in world space when
            // they were added.
            m.programState->apply(projection, Mat4::IDENTITY);
            applied = &m;
        }
        GLStateCache::bindTexture2D(0, m.textureName);
        GLStateCache::blendFunc(m.blend.src, m.blend.dst);
        // Unsigned wrap-around makes this come out right even when the upload landed further on in
        // the buffer than in the arena. If the waiting vertices start at 100 and landed at vertex
        // 300, m_uploadStart is 200 below zero, wrapped, and a draw based at 120 gets 320.
        const std::uint32_t first = d.vertexBase - m_uploadStart;
        if (!pointersSet || first != m_pointerVertex) {
            setVertexPointers(first);
            pointersSet = true;
        }
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(d.indexCount), GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>(indexAt + static_cast<std::size_t>(d.indexOffset) * sizeof(std::uint16_t)));
        ++m_drawnBatches;
        m_drawnVertices += d.indexCount;
    }
    m_draws.clear();
    m_drawIndexCount = 0;
}

// The copy equals the old top, so pushing a projection neither marks it changed nor ends the quad
// run.
void Renderer::pushMatrix(MatrixStack_e stack) {
    if (stack == MatrixStack_e::MODELVIEW) {
        m_modelViewStack.push_back(m_modelViewStack.back());
    } else {
        m_projectionStack.push_back(m_projectionStack.back());
    }
}

// The bottom matrix is never removed, so back() stays valid. Popping a projection counts as a
// change even if the matrix below is equal.
void Renderer::popMatrix(MatrixStack_e stack) {
    if (stack == MatrixStack_e::MODELVIEW) {
        if (m_modelViewStack.size() > 1) m_modelViewStack.pop_back();
    } else if (m_projectionStack.size() > 1) {
        m_projectionStack.pop_back();
        m_projectionChanged = true;
        m_quadRun = nullptr;
    }
}

// Only the projection ends the quad run: the model-view is not part of an entry, since quads
// arrive already placed.
void Renderer::loadMatrix(MatrixStack_e stack, const Mat4& matrix) {
    if (stack == MatrixStack_e::MODELVIEW) {
        m_modelViewStack.back() = matrix;
    } else {
        m_projectionStack.back() = matrix;
        m_projectionChanged = true;
        m_quadRun = nullptr;
    }
}

void Renderer::loadIdentityMatrix(MatrixStack_e stack) { loadMatrix(stack, Mat4::IDENTITY); }

// The new matrix goes on the right, so it acts on points before the one already there. Going
// through loadMatrix keeps the projection's bookkeeping in one place.
void Renderer::multiplyMatrix(MatrixStack_e stack, const Mat4& matrix) {
    loadMatrix(stack, getMatrix(stack) * matrix);
}

const Mat4& Renderer::getMatrix(MatrixStack_e stack) const {
    return stack == MatrixStack_e::MODELVIEW ? m_modelViewStack.back() : m_projectionStack.back();
}

// Switches targets at once rather than queueing, so it belongs in code that runs during execution.
// The state to restore is asked from GL itself, because callbacks may set it without the renderer,
// and it is read before anything below changes it.
void Renderer::pushRenderTarget(GLuint frameBuffer, const Rect& viewport, const Vec2& pointOrigin,
                                const Vec2& pointScale) {
    flush();
    Target t;
    t.frameBuffer = frameBuffer;
    t.origin = pointOrigin;
    t.scale = pointScale;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &t.savedFrameBuffer);
    glGetIntegerv(GL_VIEWPORT, t.savedViewport);
    t.savedScissorOn = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    glGetIntegerv(GL_SCISSOR_BOX, t.savedScissorBox);
    t.savedStencilOn = glIsEnabled(GL_STENCIL_TEST) == GL_TRUE;
    const GLenum stencilQueries[7] = {GL_STENCIL_FUNC,        GL_STENCIL_REF,  GL_STENCIL_VALUE_MASK,
                                      GL_STENCIL_WRITEMASK,   GL_STENCIL_FAIL, GL_STENCIL_PASS_DEPTH_FAIL,
                                      GL_STENCIL_PASS_DEPTH_PASS};
    // popRenderTarget reads these by position: 0 to 2 go to glStencilFunc, 3 to glStencilMask and
    // 4 to 6 to glStencilOp. Keep both in step.
    for (int i = 0; i < 7; ++i) glGetIntegerv(stencilQueries[i], &t.savedStencil[i]);
    t.savedStencilLayer = m_stencilLayer;
    m_targets.push_back(t);

    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
    glViewport(static_cast<GLint>(std::lround(viewport.origin.x)), static_cast<GLint>(std::lround(viewport.origin.y)),
               static_cast<GLsizei>(std::lround(viewport.size.width)),
               static_cast<GLsizei>(std::lround(viewport.size.height)));
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    m_stencilLayer = -1;
}

// Flushes while the inner target is still bound, so its last triangles land in it. Pair each call
// with one push: the target of beginFrame lies at the bottom of the same stack with nothing saved
// in it.
void Renderer::popRenderTarget() {
    flush();
    if (m_targets.empty()) return;
    Target t = m_targets.back();
    m_targets.pop_back();
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(t.savedFrameBuffer));
    glViewport(t.savedViewport[0], t.savedViewport[1], t.savedViewport[2], t.savedViewport[3]);
    if (t.savedScissorOn)
        glEnable(GL_SCISSOR_TEST);
    else
        glDisable(GL_SCISSOR_TEST);
    glScissor(t.savedScissorBox[0], t.savedScissorBox[1], t.savedScissorBox[2], t.savedScissorBox[3]);
    if (t.savedStencilOn)
        glEnable(GL_STENCIL_TEST);
    else
        glDisable(GL_STENCIL_TEST);
    glStencilFunc(static_cast<GLenum>(t.savedStencil[0]), t.savedStencil[1], static_cast<GLuint>(t.savedStencil[2]));
    glStencilMask(static_cast<GLuint>(t.savedStencil[3]));
    glStencilOp(static_cast<GLenum>(t.savedStencil[4]), static_cast<GLenum>(t.savedStencil[5]),
                static_cast<GLenum>(t.savedStencil[6]));
    m_stencilLayer = t.savedStencilLayer;
}

GLuint Renderer::getCurrentFrameBuffer() const {
    if (const Target* t = currentTarget()) return t->frameBuffer;
    GLint fb = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &fb);
    return static_cast<GLuint>(fb);
}

// Rounds the edges, not the size, so rectangles that touch in points also touch in pixels. At
// origin 0 and scale 1.5, x from 1 to 3 gives pixels 2 to 5, and the neighbour from 3 to 5 starts
// at 5. Without a target, points are pixels. Negative sizes become 0, as glScissor rejects them.
void Renderer::pixelBox(const Rect& points, GLint box[4]) const {
    Vec2 origin, scale(1, 1);
    if (const Target* t = currentTarget()) {
        origin = t->origin;
        scale = t->scale;
    }
    long x0 = std::lround(origin.x + points.getMinX() * scale.x);
    long y0 = std::lround(origin.y + points.getMinY() * scale.y);
    long x1 = std::lround(origin.x + points.getMaxX() * scale.x);
    long y1 = std::lround(origin.y + points.getMaxY() * scale.y);
    box[0] = static_cast<GLint>(x0);
    box[1] = static_cast<GLint>(y0);
    box[2] = static_cast<GLint>(std::max(0L, x1 - x0));
    box[3] = static_cast<GLint>(std::max(0L, y1 - y0));
}

bool Renderer::isScissorEnabled() const { return glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE; }

// Reverses pixelBox from the box GL holds, so it returns the rounded box and not the exact
// rectangle that was set: a left edge of 1 at scale 1.5 became pixel 2 and comes back as about
// 1.33. The target's scale must not be zero.
Rect Renderer::getScissorRect() const {
    GLint box[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_SCISSOR_BOX, box);
    Vec2 origin, scale(1, 1);
    if (const Target* t = currentTarget()) {
        origin = t->origin;
        scale = t->scale;
    }
    return {(box[0] - origin.x) / scale.x, (box[1] - origin.y) / scale.y, box[2] / scale.x, box[3] / scale.y};
}

// Replaces the box without intersecting or saving it, and does not switch the test on.
void Renderer::setScissorRect(const Rect& points) {
    flush();
    GLint box[4];
    pixelBox(points, box);
    glScissor(box[0], box[1], box[2], box[3]);
}

void Renderer::setScissorEnabled(bool enabled) {
    flush();
    if (enabled)
        glEnable(GL_SCISSOR_TEST);
    else
        glDisable(GL_SCISSOR_TEST);
}

void Renderer::pushScissor(const Rect& points) {
    flush();
    ScissorSave save;
    save.on = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    glGetIntegerv(GL_SCISSOR_BOX, save.box);
    m_scissorStack.push_back(save);
    GLint box[4];
    pixelBox(points, box);
    // The old box clips only while the test is on; when off it is saved but has no say here. With
    // an old span of 10 to 30 and a new one of 25 to 40, the result starts at 25 and is 5 wide.
    // Boxes that do not overlap give size 0, which lets nothing through.
    if (save.on) {
        GLint x0 = std::max(box[0], save.box[0]), y0 = std::max(box[1], save.box[1]);
        GLint x1 = std::min(box[0] + box[2], save.box[0] + save.box[2]);
        GLint y1 = std::min(box[1] + box[3], save.box[1] + save.box[3]);
        box[0] = x0;
        box[1] = y0;
        box[2] = std::max(0, x1 - x0);
        box[3] = std::max(0, y1 - y0);
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(box[0], box[1], box[2], box[3]);
}

// Puts back the box even when the test was off, so a later setScissorEnabled(true) finds the one
// it had before. A pop with nothing pushed only flushes.
void Renderer::popScissor() {
    flush();
    if (m_scissorStack.empty()) return;
    ScissorSave save = m_scissorStack.back();
    m_scissorStack.pop_back();
    glScissor(save.box[0], save.box[1], save.box[2], save.box[3]);
    if (save.on)
        glEnable(GL_SCISSOR_TEST);
    else
        glDisable(GL_SCISSOR_TEST);
}

} // namespace engine
