/*
 * Holds a mesh's geometry and picture, and converts its picture coordinates to page coordinates on
 * demand. setRegion and setParentMesh empty the converted list, and getUVs rebuilds it when it is
 * empty or the page has changed. References to the atlas and the parent mesh are held until the
 * destructor.
 */
#include "engine/skeleton/attachments/MeshAttachment.h"

#include "engine/skeleton/atlas/Atlas.h"

namespace engine::skeleton {

MeshAttachment::MeshAttachment(std::string name) : VertexAttachment(Type_e::MESH, name), m_path(name) {}

MeshAttachment::~MeshAttachment() {
    safeRelease(m_owner);
    safeRelease(m_parentMesh);
}

void MeshAttachment::setRegion(AtlasRegion* region, Atlas* owner) {
    m_region = region;
    assignRetained(m_owner, owner);
    // Another region may lie on the same page with the same generation, which the check in getUVs
    // cannot tell apart, so the list is emptied here.
    m_uvs.clear();
}

const std::vector<float>& MeshAttachment::getUVs() {
    const AtlasPage* page = m_region ? m_region->page : nullptr;
    unsigned generation = page ? page->getGeneration() : 0;
    if (!m_uvs.empty() && m_uvs.size() == m_regionUVs.size() && m_uvPage == page && m_uvGeneration == generation) return m_uvs;
    m_uvs.resize(m_regionUVs.size());
    for (std::size_t i = 0; i + 1 < m_regionUVs.size(); i += 2) {
        if (m_region) {
            m_region->mapUV(m_regionUVs[i], m_regionUVs[i + 1], m_uvs[i], m_uvs[i + 1]);
        } else {
            m_uvs[i] = m_regionUVs[i];
            m_uvs[i + 1] = m_regionUVs[i + 1];
        }
    }
    m_uvPage = page;
    m_uvGeneration = generation;
    return m_uvs;
}

void MeshAttachment::setParentMesh(MeshAttachment* parent) {
    assignRetained(m_parentMesh, parent);
    if (!parent) return;
    // A one-time copy: later changes to the parent's lists do not reach this mesh.
    m_bones = parent->m_bones;
    m_vertices = parent->m_vertices;
    m_worldVerticesLength = parent->m_worldVerticesLength;
    m_regionUVs = parent->m_regionUVs;
    m_triangles = parent->m_triangles;
    m_hullLength = parent->m_hullLength;
    m_edges = parent->m_edges;
    // The parent's size is taken only when both own values are 0; one non-zero value keeps the
    // pair.
    if (m_width == 0 && m_height == 0) {
        m_width = parent->m_width;
        m_height = parent->m_height;
    }
    m_uvs.clear();
}

} // namespace engine::skeleton
