/*
 * Tests a point against one slot's bounding box: guards turn away what cannot be hit, then bounds
 * computed for the skeleton's current pose supply the polygon to test.
 */
#include "game/common/nodes/SkeletonSlotHit.h"

#include "MVFramework/skeleton/KXSkeletonAnimation.h"
#include "engine/skeleton/SkeletonBounds.h"
#include "engine/skeleton/Slot.h"
#include "engine/skeleton/attachments/Attachment.h"

bool SkeletonSlotHit::containsPoint(KXSkeletonAnimation* skeleton, const char* slotName,
                                    const engine::Vec2& nodePoint) {
    if (!skeleton || !slotName || !skeleton->getSkeleton()) return false;
    engine::skeleton::Slot* slot = skeleton->findSlot(slotName);
    if (!slot || !slot->getAttachment()) return false;
    if (slot->getAttachment()->getType() != engine::skeleton::Attachment::Type_e::BOUNDING_BOX) return false;
    engine::skeleton::SkeletonBounds bounds;
    bounds.update(*skeleton->getSkeleton());
    for (int i = 0; i < bounds.getCount(); ++i) {
        // The bounds cover the whole skeleton, so the wanted box is found by comparing slot
        // pointers, and the first match decides the result.
        if (bounds.getSlot(i) != slot) continue;
        const std::vector<float>* polygon = bounds.getPolygon(bounds.getBoundingBox(i));
        return polygon && engine::skeleton::SkeletonBounds::polygonContainsPoint(*polygon, nodePoint.x, nodePoint.y);
    }
    return false;
}
