#pragma once

#include "engine/skeleton/attachments/Attachment.h"

#include <vector>

namespace engine::skeleton {

class Slot;

// An attachment made of vertices: positions in the slot's bone space, or, when weighted, a list of
// (bone, position, weight) influences per vertex. Weighted layout: `bones` holds for each vertex the
// number of influences followed by their bone indices; `vertices` holds x, y, weight per influence.
class VertexAttachment : public Attachment {
public:
    std::vector<int>& getBones() { return m_bones; }
    const std::vector<int>& getBones() const { return m_bones; }
    std::vector<float>& getVertices() { return m_vertices; }
    const std::vector<float>& getVertices() const { return m_vertices; }
    // Floats of world vertices this attachment produces (2 per vertex).
    int getWorldVerticesLength() const { return m_worldVerticesLength; }
    void setWorldVerticesLength(int n) { m_worldVerticesLength = n; }
    bool isWeighted() const { return !m_bones.empty(); }
    // Floats of a deform key: 2 per vertex, or 2 per influence when weighted.
    int getDeformLength() const {
        return static_cast<int>(m_bones.empty() ? m_vertices.size() : m_vertices.size() / 3 * 2);
    }

    // Deform keys made for this attachment apply to slots showing any attachment whose deform
    // attachment it is (a linked mesh shares its parent's keys).
    const VertexAttachment* getDeformAttachment() const { return m_deformAttachment; }
    void setDeformAttachment(const VertexAttachment* a) { m_deformAttachment = a; }
    // Unique per attachment in the process.
    unsigned getId() const { return m_id; }

    // World positions of vertices [start/2, (start + count)/2), with the slot's deform when it has one,
    // written `stride` floats apart starting at out[offset].
    void computeWorldVertices(const Slot& slot, int start, int count, float* out, int offset, int stride) const;

protected:
    VertexAttachment(Type_e type, std::string name);

    std::vector<int> m_bones;
    std::vector<float> m_vertices;
    int m_worldVerticesLength = 0;

private:
    const VertexAttachment* m_deformAttachment;
    unsigned m_id;
};

} // namespace engine::skeleton
