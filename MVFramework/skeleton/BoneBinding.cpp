/*
 * Keeps a followed node and its attachment alive for the life of the binding and tells when nobody
 * else holds the node.
 */
#include "MVFramework/skeleton/BoneBinding.h"

#include "engine/scene/Node.h"
#include "engine/skeleton/attachments/RegionAttachment.h"

BoneBinding::BoneBinding(engine::Node* boundNode, engine::skeleton::Bone* root, engine::skeleton::Bone* followed,
                         const engine::Vec2& offsetBy, bool rotate, float rotateBy, bool scale, float scaleBy,
                         engine::skeleton::RegionAttachment* regionAttachment)
    : node(boundNode), rootBone(root), bone(followed), offset(offsetBy), followRotation(rotate),
      rotationOffset(rotateBy), followScale(scale), scaleFactor(scaleBy), attachment(regionAttachment) {
    // The bones are not retained, so they must outlive their use through the binding.
    engine::safeRetain(node);
    engine::safeRetain(attachment);
}

BoneBinding::~BoneBinding() {
    engine::safeRelease(attachment);
    engine::safeRelease(node);
}

// The one remaining count is the constructor's own retain.
bool BoneBinding::isNodeAbandoned() const { return node && node->getReferenceCount() == 1; }
