/*
 * Computes world positions of a vertex range, either through the slot's single bone or by blending
 * several bones per vertex. Ids come from a shared counter. The slot's deform is used differently
 * in the two cases: unweighted it replaces the stored positions, weighted it is added to each
 * influence's position.
 */
#include "engine/skeleton/attachments/VertexAttachment.h"

#include "engine/skeleton/Bone.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/Slot.h"

#include <atomic>

namespace engine::skeleton {

namespace {
// Atomic, so attachments constructed on different threads still get different ids.
std::atomic<unsigned> s_nextId{1};
} // namespace

// An attachment takes its own deform keys until setDeformAttachment names another one.
VertexAttachment::VertexAttachment(Type_e type, std::string name)
    : Attachment(type, std::move(name)), m_deformAttachment(this), m_id(s_nextId++) {}

void VertexAttachment::computeWorldVertices(const Slot& slot, int start, int count, float* out, int offset,
                                            int stride) const {
    // `count` is in floats, two per vertex: count 6, stride 2 and offset 0 give end 6, which is
    // three vertices.
    int end = offset + (count >> 1) * stride;
    const std::vector<float>& deform = slot.getDeform();
    if (m_bones.empty()) {
        const std::vector<float>& local =
            deform.size() == m_vertices.size() && !deform.empty() ? deform : m_vertices;
        const Bone& bone = slot.getBone();
        float a = bone.getA(), b = bone.getB(), c = bone.getC(), d = bone.getD();
        float x = bone.getWorldX(), y = bone.getWorldY();
        for (int v = start, w = offset; w < end; v += 2, w += stride) {
            float vx = local[v], vy = local[v + 1];
            out[w] = vx * a + vy * b + x;
            out[w + 1] = vx * c + vy * d + y;
        }
        return;
    }
    // Skip the influences of the vertices before `start`.
    int v = 0, skip = 0;
    // With bones {2, 0, 1, 1, 3} and start 2, the first vertex has two influences: v becomes 3 and
    // skip 2, so reading continues at vertices[6] and deform[4].
    for (int i = 0; i < start; i += 2) {
        int n = m_bones[v];
        v += n + 1;
        skip += n;
    }
    const std::vector<Bone>& bones = slot.getSkeleton().getBones();
    bool deformed = !deform.empty() && static_cast<int>(deform.size()) >= getDeformLength();
    for (int w = offset, b = skip * 3, f = skip * 2; w < end; w += stride) {
        float wx = 0, wy = 0;
        int n = m_bones[v++];
        // Turns the influence count into the index just past this vertex's bone entries.
        n += v;
        for (; v < n; ++v, b += 3, f += 2) {
            const Bone& bone = bones[m_bones[v]];
            float vx = m_vertices[b], vy = m_vertices[b + 1], weight = m_vertices[b + 2];
            if (deformed) {
                vx += deform[f];
                vy += deform[f + 1];
            }
            // Each influence's position is local to its own bone, so it is transformed by that
            // bone before being weighted.
            wx += (vx * bone.getA() + vy * bone.getB() + bone.getWorldX()) * weight;
            wy += (vx * bone.getC() + vy * bone.getD() + bone.getWorldY()) * weight;
        }
        out[w] = wx;
        out[w + 1] = wy;
    }
}

} // namespace engine::skeleton
