#pragma once

#include "engine/base/Vec2.h"

namespace engine {
class Node;
namespace skeleton {
class Bone;
class RegionAttachment;
} // namespace skeleton
} // namespace engine

// A node that follows a bone (or a region attachment on a slot's bone) of a skeleton node every frame.
// The binding holds the node but lets it go as soon as nothing else does (see isNodeAbandoned), so a
// node destroyed by its owner never leaves a dangling binding.
struct BoneBinding {
    // Retains node and attachment.
    BoneBinding(engine::Node* node, engine::skeleton::Bone* rootBone, engine::skeleton::Bone* bone,
                const engine::Vec2& offset, bool followRotation, float rotationOffset, bool followScale,
                float scaleFactor, engine::skeleton::RegionAttachment* attachment);
    ~BoneBinding();
    BoneBinding(const BoneBinding&) = delete;
    BoneBinding& operator=(const BoneBinding&) = delete;

    // Only the binding holds the node any more.
    bool isNodeAbandoned() const;

    engine::Node* node;
    // The skeleton's bone named "root", or null (then the root is the identity).
    engine::skeleton::Bone* rootBone;
    engine::skeleton::Bone* bone;
    engine::Vec2 offset;
    bool followRotation;
    float rotationOffset;
    bool followScale;
    float scaleFactor;
    // Set for slot bindings.
    engine::skeleton::RegionAttachment* attachment;
};
