#pragma once

#include "engine/base/Color.h"
#include "engine/skeleton/attachments/Attachment.h"

namespace engine::skeleton {

class Atlas;
class Bone;
struct AtlasRegion;

// A picture from an atlas region placed as a rectangle relative to its bone.
class RegionAttachment : public Attachment {
public:
    // Vertex order of the quad: bottom-left, top-left, top-right, bottom-right.
    static constexpr int kBottomLeft = 0, kTopLeft = 1, kTopRight = 2, kBottomRight = 3;

    explicit RegionAttachment(std::string name);
    ~RegionAttachment() override;

    const std::string& getPath() const { return m_path; }
    void setPath(std::string path) { m_path = std::move(path); }

    float getX() const { return m_x; }
    float getY() const { return m_y; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    float getRotation() const { return m_rotation; }
    float getWidth() const { return m_width; }
    float getHeight() const { return m_height; }
    void setX(float v) { m_x = v; }
    void setY(float v) { m_y = v; }
    void setScaleX(float v) { m_scaleX = v; }
    void setScaleY(float v) { m_scaleY = v; }
    void setRotation(float degrees) { m_rotation = degrees; }
    void setWidth(float v) { m_width = v; }
    void setHeight(float v) { m_height = v; }
    Color4F& getColor() { return m_color; }
    const Color4F& getColor() const { return m_color; }
    void setColor(const Color4F& c) { m_color = c; }

    // The region drawn; `owner` (retained, may be null) keeps the region's atlas alive.
    void setRegion(AtlasRegion* region, Atlas* owner);
    AtlasRegion* getRegion() const { return m_region; }

    // Recomputes the quad corners from position, size, scale, rotation and the region's margins.
    // Call after changing any of them.
    void updateOffset();
    // Corner offsets in bone space, 8 floats in quad order.
    const float* getOffsets() const { return m_offset; }
    // The quad in world space: 4 points written `stride` floats apart starting at out[offset].
    void computeWorldVertices(const Bone& bone, float* out, int offset, int stride) const;
    // Texture coordinates of the quad corners, 8 floats in quad order.
    void computeUVs(float* out) const;

private:
    std::string m_path;
    float m_x = 0, m_y = 0, m_scaleX = 1, m_scaleY = 1, m_rotation = 0, m_width = 0, m_height = 0;
    Color4F m_color{1, 1, 1, 1};
    AtlasRegion* m_region = nullptr;
    Atlas* m_owner = nullptr;
    float m_offset[8] = {};
};

} // namespace engine::skeleton
