/*
 * Collects the world polygons of the bounding boxes that a skeleton's slots show and answers point
 * queries against them. Each update rebuilds three parallel vectors, so one index names a box, its
 * slot and its polygon, and also measures the box around all vertices. The queries read only that
 * snapshot. The pointers kept are not owned, so they depend on the skeleton's slots and
 * attachments staying alive.
 */
#include "engine/skeleton/SkeletonBounds.h"

#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/attachments/BoundingBoxAttachment.h"

#include <algorithm>
#include <limits>

namespace engine::skeleton {

void SkeletonBounds::update(const Skeleton& skeleton) {
    m_boxes.clear();
    m_slots.clear();
    std::size_t used = 0;
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    for (const Slot& slot : skeleton.getSlots()) {
        const Attachment* a = slot.getAttachment();
        if (!a || a->getType() != Attachment::Type_e::BOUNDING_BOX) continue;
        const auto* box = static_cast<const BoundingBoxAttachment*>(a);
        // Vectors left from the previous update are refilled in place to reuse their storage.
        if (used == m_polygons.size()) m_polygons.emplace_back();
        std::vector<float>& polygon = m_polygons[used++];
        int n = box->getWorldVerticesLength();
        polygon.resize(static_cast<std::size_t>(n));
        box->computeWorldVertices(slot, 0, n, polygon.data(), 0, 2);
        for (int i = 0; i + 1 < n; i += 2) {
            minX = std::min(minX, polygon[i]);
            maxX = std::max(maxX, polygon[i]);
            minY = std::min(minY, polygon[i + 1]);
            maxY = std::max(maxY, polygon[i + 1]);
        }
        m_boxes.push_back(box);
        m_slots.push_back(&slot);
    }
    // Drops polygons left from an update with more boxes, as indexOfHit walks this vector and its
    // index is then used in m_boxes.
    m_polygons.resize(used);
    if (minX > maxX || minY > maxY) minX = minY = maxX = maxY = 0;
    m_minX = minX;
    m_minY = minY;
    m_maxX = maxX;
    m_maxY = maxY;
}

const std::vector<float>* SkeletonBounds::getPolygon(const BoundingBoxAttachment* box) const {
    for (std::size_t i = 0; i < m_boxes.size(); ++i)
        if (m_boxes[i] == box) return &m_polygons[i];
    return nullptr;
}

bool SkeletonBounds::aabbContainsPoint(float x, float y) const {
    return !m_boxes.empty() && x >= m_minX && x <= m_maxX && y >= m_minY && y <= m_maxY;
}

bool SkeletonBounds::polygonContainsPoint(const std::vector<float>& polygon, float x, float y) {
    std::size_t n = polygon.size() / 2;
    if (n < 3) return false;
    bool inside = false;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        float xi = polygon[i * 2], yi = polygon[i * 2 + 1];
        float xj = polygon[j * 2], yj = polygon[j * 2 + 1];
        // The half-open test on y counts a vertex shared by two edges once and skips horizontal
        // edges, so yj - yi is never zero here. In the square (0,0), (4,0), (4,4), (0,4) the point
        // (1,2) crosses only the edge at x = 4, so it is inside.
        if ((yi < y) != (yj < y) && x < xi + (y - yi) / (yj - yi) * (xj - xi)) inside = !inside;
    }
    return inside;
}

int SkeletonBounds::indexOfHit(float x, float y) const {
    for (std::size_t i = 0; i < m_polygons.size(); ++i)
        if (polygonContainsPoint(m_polygons[i], x, y)) return static_cast<int>(i);
    return -1;
}

const BoundingBoxAttachment* SkeletonBounds::containsPoint(float x, float y) const {
    int i = indexOfHit(x, y);
    return i < 0 ? nullptr : m_boxes[static_cast<std::size_t>(i)];
}

} // namespace engine::skeleton
