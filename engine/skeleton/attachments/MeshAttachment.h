#pragma once

#include "engine/base/Color.h"
#include "engine/skeleton/attachments/VertexAttachment.h"

#include <string>
#include <vector>

namespace engine::skeleton {

class Atlas;
struct AtlasRegion;

// A textured triangle mesh, optionally weighted to several bones. A linked mesh takes its geometry
// from a parent mesh and only its own picture.
class MeshAttachment : public VertexAttachment {
public:
    explicit MeshAttachment(std::string name);
    ~MeshAttachment() override;

    const std::string& getPath() const { return m_path; }
    void setPath(std::string path) { m_path = std::move(path); }
    Color4F& getColor() { return m_color; }
    const Color4F& getColor() const { return m_color; }
    void setColor(const Color4F& c) { m_color = c; }

    void setRegion(AtlasRegion* region, Atlas* owner);
    AtlasRegion* getRegion() const { return m_region; }

    // Texture coordinates in the original picture (0..1, v down), 2 per vertex.
    std::vector<float>& getRegionUVs() { return m_regionUVs; }
    const std::vector<float>& getRegionUVs() const { return m_regionUVs; }
    // Page texture coordinates, refreshed when the region or its page size changes.
    const std::vector<float>& getUVs();
    std::vector<unsigned short>& getTriangles() { return m_triangles; }
    const std::vector<unsigned short>& getTriangles() const { return m_triangles; }
    int getHullLength() const { return m_hullLength; }
    void setHullLength(int n) { m_hullLength = n; }
    std::vector<unsigned short>& getEdges() { return m_edges; }
    float getWidth() const { return m_width; }
    float getHeight() const { return m_height; }
    void setWidth(float w) { m_width = w; }
    void setHeight(float h) { m_height = h; }

    // Linked meshes: shares the parent's geometry (copied) and keeps the parent alive.
    void setParentMesh(MeshAttachment* parent);
    MeshAttachment* getParentMesh() const { return m_parentMesh; }

private:
    std::string m_path;
    Color4F m_color{1, 1, 1, 1};
    AtlasRegion* m_region = nullptr;
    Atlas* m_owner = nullptr;
    std::vector<float> m_regionUVs;
    std::vector<float> m_uvs;
    unsigned m_uvGeneration = ~0u;
    const void* m_uvPage = nullptr;
    std::vector<unsigned short> m_triangles;
    std::vector<unsigned short> m_edges;
    int m_hullLength = 0;
    float m_width = 0, m_height = 0;
    MeshAttachment* m_parentMesh = nullptr;
};

} // namespace engine::skeleton
