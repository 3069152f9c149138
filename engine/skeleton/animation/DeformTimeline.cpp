/*
 * Poses the deform of one slot, but only while the slot shows an attachment whose deform
 * attachment is the keyed one. The slot's deform buffer is both input and output: it is seeded
 * with setup values when its length does not match, then the interpolated key is mixed in
 * according to the blend. Weighted meshes key offsets, so their setup value is 0; unweighted ones
 * key positions.
 */
#include "engine/skeleton/animation/DeformTimeline.h"

#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/attachments/VertexAttachment.h"

namespace engine::skeleton {

DeformTimeline::DeformTimeline(int frameCount, int slotIndex, const VertexAttachment& attachment)
    : CurveTimeline(Type_e::DEFORM, frameCount, 1), m_slotIndex(slotIndex), m_attachment(&attachment),
      m_vertices(static_cast<std::size_t>(frameCount)) {}

void DeformTimeline::setFrame(int frame, float time, std::vector<float> vertices) {
    setFrameTime(frame, time);
    m_vertices[static_cast<std::size_t>(frame)] = std::move(vertices);
}

std::uint64_t DeformTimeline::getPropertyId() const {
    return makeId(m_type, static_cast<std::uint64_t>(m_slotIndex), m_attachment->getId());
}

void DeformTimeline::apply(Skeleton& skeleton, float, float time, std::vector<const Event*>*, float alpha,
                           Blend_e blend, Direction_e) const {
    Slot& slot = skeleton.getSlots()[static_cast<std::size_t>(m_slotIndex)];
    const Attachment* shown = slot.getAttachment();
    if (!shown || shown->getType() == Attachment::Type_e::REGION) return;
    // The region check has to come first, because this cast treats every other type as a vertex
    // attachment.
    if (static_cast<const VertexAttachment*>(shown)->getDeformAttachment() != m_attachment) return;

    std::vector<float>& deform = slot.getDeform();
    const std::size_t n = static_cast<std::size_t>(m_attachment->getDeformLength());
    const bool weighted = m_attachment->isWeighted();
    const std::vector<float>& setup = m_attachment->getVertices();
    auto setupAt = [&](std::size_t i) { return weighted ? 0.0f : setup[i]; };
    if (deform.size() != n) {
        // Nothing deformed yet: start from the setup vertices.
        deform.resize(n);
        for (std::size_t i = 0; i < n; ++i) deform[i] = setupAt(i);
        // A freshly seeded buffer holds no earlier pose, so FIRST and REPLACE mix from setup as
        // well.
        if (blend != Blend_e::ADD) blend = Blend_e::SETUP;
    }

    if (m_vertices.empty() || time < getFrameTime(0)) {
        if (blend == Blend_e::SETUP || (blend == Blend_e::FIRST && alpha == 1.0f)) {
            // An empty buffer stands for the undeformed shape; the next apply finds the length
            // mismatch and seeds it again.
            deform.clear();
        } else if (blend == Blend_e::FIRST) {
            for (std::size_t i = 0; i < n; ++i) deform[i] += (setupAt(i) - deform[i]) * alpha;
        }
        return;
    }

    int frame;
    float percent;
    locate(time, frame, percent);
    const std::vector<float>& a = m_vertices[static_cast<std::size_t>(frame)];
    // The last key has no successor, so it is paired with itself and holds.
    const std::vector<float>& b =
        frame + 1 < getFrameCount() ? m_vertices[static_cast<std::size_t>(frame + 1)] : a;
    for (std::size_t i = 0; i < n; ++i) {
        float keyed = a[i] + (b[i] - a[i]) * percent;
        // With setup 10, buffer 14, key 20 and alpha 0.5, SETUP gives 15, REPLACE 17 and ADD 19.
        switch (blend) {
        case Blend_e::SETUP: deform[i] = setupAt(i) + (keyed - setupAt(i)) * alpha; break;
        case Blend_e::FIRST:
        case Blend_e::REPLACE: deform[i] += (keyed - deform[i]) * alpha; break;
        case Blend_e::ADD: deform[i] += (keyed - setupAt(i)) * alpha; break;
        }
    }
}

} // namespace engine::skeleton
