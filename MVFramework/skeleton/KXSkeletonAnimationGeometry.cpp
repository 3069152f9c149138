/*
 * Answers where bones and slots of the skeleton are and how large the node is, for placing things
 * on it and for touch. Each lookup by name finds the bone or slot and passes it to the overload
 * taking a pointer; a missing one gives a zero vector or false instead of an error. Slot positions
 * are those of the slot's bone, and the World variants convert the same result to world space.
 * getSlotInfo does the real geometry for attachments, and the anchor getters are thin calls to it.
 */
#include "MVFramework/skeleton/KXSkeletonAnimation.h"

#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/attachments/MeshAttachment.h"
#include "engine/skeleton/attachments/RegionAttachment.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using namespace engine;
using namespace engine::skeleton;

namespace {

// Normalised position of `at` in [min, min + length]; the middle for an empty span.
float anchorIn(float at, float min, float length) { return length != 0 ? (at - min) / length : 0.5f; }

} // namespace

// Depends on a bone named exactly "root"; callers must expect null when the skeleton has none.
Bone* KXSkeletonAnimation::rootBone() const { return findBone("root"); }

// Without a root bone the offset is zero, so getBonePosition then gives the bone's own coordinates
// unchanged.
Vec2 KXSkeletonAnimation::rootWorldPosition() const {
    Bone* root = rootBone();
    return root ? Vec2(root->getWorldX(), root->getWorldY()) : Vec2::ZERO;
}

// The root's coordinates are added to the bone's. With the root at (10, 0) and the bone at (15,
// 20) the result is (25, 20).
Vec2 KXSkeletonAnimation::getBonePosition(Bone* bone) const {
    if (!bone) return Vec2::ZERO;
    return rootWorldPosition() + Vec2(bone->getWorldX(), bone->getWorldY());
}

Vec2 KXSkeletonAnimation::getBonePosition(const std::string& boneName) const {
    return getBonePosition(findBone(boneName));
}

Vec2 KXSkeletonAnimation::getBoneWorldPosition(const std::string& boneName) const {
    return convertToWorldSpace(getBonePosition(boneName));
}

Vec2 KXSkeletonAnimation::getSlotPosition(Slot* slot) const {
    return slot ? getBonePosition(&slot->getBone()) : Vec2::ZERO;
}

Vec2 KXSkeletonAnimation::getSlotPosition(const std::string& slotName) const {
    return getSlotPosition(findSlot(slotName));
}

Vec2 KXSkeletonAnimation::getSlotWorldPosition(const std::string& slotName) const {
    return convertToWorldSpace(getSlotPosition(slotName));
}

// Only the anchor is wanted; the other outputs of getSlotInfo go to locals and are dropped. The
// anchor is zero when the slot is null or shows neither a region nor a mesh.
Vec2 KXSkeletonAnimation::getSlotAnchorPoint(Slot* slot) const {
    Vec2 anchor, position;
    Size size;
    float rotation = 0;
    getSlotInfo(slot, anchor, position, size, rotation);
    return anchor;
}

Vec2 KXSkeletonAnimation::getSlotAnchorPoint(const std::string& slotName) const {
    return getSlotAnchorPoint(findSlot(slotName));
}

// On failure only anchor is written, as zero; position, size and rotation keep what the caller had
// in them, so test the result before using those.
bool KXSkeletonAnimation::getSlotInfo(Slot* slot, Vec2& anchor, Vec2& position, Size& size, float& rotation) const {
    Attachment* attachment = slot ? slot->getAttachment() : nullptr;
    Vec2 foundAnchor;
    Size foundSize;
    if (attachment && attachment->getType() == Attachment::Type_e::REGION) {
        auto* region = static_cast<RegionAttachment*>(attachment);
        const float theta = region->getRotation() * 3.1415926f / 180.0f;
        const float c = std::cos(theta), s = std::sin(theta);
        const float x = region->getX(), y = region->getY();
        const float w = region->getWidth() * region->getScaleX(), h = region->getHeight() * region->getScaleY();
        // The region's centre lies at (x, y) from the bone and is turned by theta. Turning that
        // offset back gives the bone's origin in the region's own axes, measured from the centre
        // as a share of the scaled size. With x = 10, y = 0, no rotation and w = 40 the anchor is
        // 0.5 - 10 / 40 = 0.25. A zero width or height falls back to the middle instead of
        // dividing by zero.
        foundAnchor.x = w != 0 ? 0.5f - (x * c + y * s) / w : 0.5f;
        foundAnchor.y = h != 0 ? 0.5f - (y * c - x * s) / h : 0.5f;
        foundSize = Size(region->getWidth(), region->getHeight());
    } else if (attachment && attachment->getType() == Attachment::Type_e::MESH) {
        // The box of the mesh in the bone's space, and the bone's origin in it.
        auto* mesh = static_cast<MeshAttachment*>(attachment);
        // Counts floats, two for each vertex. Below two there is no vertex, and the box would keep
        // its inverted starting limits.
        const int n = mesh->getWorldVerticesLength();
        if (n < 2) {
            anchor = Vec2::ZERO;
            return false;
        }
        std::vector<float> world(static_cast<std::size_t>(n));
        mesh->computeWorldVertices(*slot, 0, n, world.data(), 0, 2);
        float minX = std::numeric_limits<float>::max(), minY = minX;
        float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
        for (int i = 0; i + 1 < n; i += 2) {
            // The vertices come out in skeleton coordinates; taking them back into the bone's
            // space keeps the box independent of how the bone is currently turned.
            Vec2 local = slot->getBone().worldToLocal(Vec2(world[i], world[i + 1]));
            minX = std::min(minX, local.x);
            maxX = std::max(maxX, local.x);
            minY = std::min(minY, local.y);
            maxY = std::max(maxY, local.y);
        }
        // The bone's origin is 0 in its own space. A box from -10 to 30 gives (0 + 10) / 40 =
        // 0.25.
        foundAnchor = Vec2(anchorIn(0, minX, maxX - minX), anchorIn(0, minY, maxY - minY));
        foundSize = Size(maxX - minX, maxY - minY);
    } else {
        anchor = Vec2::ZERO;
        return false;
    }
    anchor = foundAnchor;
    size = foundSize;
    position = getPosition() + getSlotPosition(slot);
    // This is the bone's own rotation; a region's additional rotation is not included.
    rotation = slot->getBone().rotation;
    return true;
}

bool KXSkeletonAnimation::getSlotInfo(const std::string& slotName, Vec2& anchor, Vec2& position, Size& size,
                                      float& rotation) const {
    return getSlotInfo(findSlot(slotName), anchor, position, size, rotation);
}

Rect KXSkeletonAnimation::getContentRectInNode() const {
    // A node scaled to nothing covers nothing.
    if (getScaleX() == 0 || getScaleY() == 0) return Rect::ZERO;
    return getSkeletonBounds();
}

// The bounding box already includes the node's scale, unlike the rectangle from
// getContentRectInNode.
Size KXSkeletonAnimation::getContentScaleSize() const { return getBoundingBox().size; }

// The bounding box is in the parent's space, so the parent's transform, not this node's, takes it
// to the world; using this node's would apply its scale and position twice.
Rect KXSkeletonAnimation::getContentRectInWorld() const {
    Rect box = getBoundingBox();
    Node* parent = getParent();
    return parent ? parent->getNodeToWorldAffineTransform().applyToRect(box) : box;
}

// The rectangle is shifted so that the anchor falls on the origin: 100 x 50 with anchor (0.5, 0)
// gives (-50, 0, 100, 50). The anchor is read once, so changing it later needs another call.
void KXSkeletonAnimation::setTouchAbleSize(const Size& size) {
    const Vec2& anchor = getAnchorPoint();
    setCustomizeTouchRect(Rect(-size.width * anchor.x, -size.height * anchor.y, size.width, size.height), true);
}
