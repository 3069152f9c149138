#pragma once

#include <vector>

namespace engine::skeleton {

class BoundingBoxAttachment;
class Skeleton;
class Slot;

// The bounding-box attachments a skeleton shows, as world polygons for its current pose, with
// point-in-polygon tests. Call update after the skeleton's world transforms are up to date.
class SkeletonBounds {
public:
    void update(const Skeleton& skeleton);

    int getCount() const { return static_cast<int>(m_boxes.size()); }
    const BoundingBoxAttachment* getBoundingBox(int i) const { return m_boxes[static_cast<std::size_t>(i)]; }
    const Slot* getSlot(int i) const { return m_slots[static_cast<std::size_t>(i)]; }
    // x, y pairs in world space; null when the attachment is not shown.
    const std::vector<float>* getPolygon(const BoundingBoxAttachment* box) const;

    // Box around every polygon (zero when there is none).
    float getMinX() const { return m_minX; }
    float getMinY() const { return m_minY; }
    float getMaxX() const { return m_maxX; }
    float getMaxY() const { return m_maxY; }
    bool aabbContainsPoint(float x, float y) const;

    // The first bounding box whose polygon contains the point (even-odd rule), or null.
    const BoundingBoxAttachment* containsPoint(float x, float y) const;
    // Index of that box, or -1.
    int indexOfHit(float x, float y) const;
    static bool polygonContainsPoint(const std::vector<float>& polygon, float x, float y);

private:
    std::vector<const BoundingBoxAttachment*> m_boxes;
    std::vector<const Slot*> m_slots;
    std::vector<std::vector<float>> m_polygons;
    float m_minX = 0, m_minY = 0, m_maxX = 0, m_maxY = 0;
};

} // namespace engine::skeleton
