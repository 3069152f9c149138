#pragma once

#include "engine/skeleton/animation/CurveTimeline.h"

#include <vector>

namespace engine::skeleton {

class VertexAttachment;

// Vertex keys of one mesh (or bounding box) in one slot. Each key holds the whole deform: for an
// unweighted mesh the vertex positions, for a weighted one offsets per influence. Frames: time.
class DeformTimeline : public CurveTimeline {
public:
    DeformTimeline(int frameCount, int slotIndex, const VertexAttachment& attachment);

    int getSlotIndex() const { return m_slotIndex; }
    const VertexAttachment& getAttachment() const { return *m_attachment; }
    void setFrame(int frame, float time, std::vector<float> vertices);

    std::uint64_t getPropertyId() const override;
    void apply(Skeleton& skeleton, float lastTime, float time, std::vector<const Event*>* events, float alpha,
               Blend_e blend, Direction_e direction) const override;

private:
    int m_slotIndex;
    const VertexAttachment* m_attachment;
    std::vector<std::vector<float>> m_vertices;
};

} // namespace engine::skeleton
