/*
 * Changes slot opacity over time and makes other nodes follow bones or region attachments. The
 * public calls only check their input and add or remove entries in m_slotFades and m_boneBindings;
 * the movement happens in updateFades and updateBindings, which update() calls after the skeleton
 * itself has moved. Fades work on the alpha in the slot's own colour, and bindings turn bone
 * values into scene values through this node's transform and that of the followed node's parent.
 */
#include "MVFramework/skeleton/KXSkeletonAnimation.h"

#include "MVFramework/utils/KXUtils.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/attachments/RegionAttachment.h"

#include <algorithm>

using namespace engine;
using namespace engine::skeleton;

namespace {

// Clamps first because an alpha outside 0 to 1 would not fit the byte. The fraction is cut off,
// not rounded: 0.5 gives 127.5 and so 127.
std::uint8_t toOpacity(float alpha) { return static_cast<std::uint8_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f); }

} // namespace

// ---------------------------------------------------------------- opacity and fades

void KXSkeletonAnimation::setSlotOpacity(const std::string& slotName, std::uint8_t opacity) {
    // Leaves a running fade in place; its next step starts from the value written here and keeps
    // the old speed.
    if (Slot* slot = findSlot(slotName)) slot->getColor().a = static_cast<float>(opacity) / 255.0f;
}

std::uint8_t KXSkeletonAnimation::getSlotOpacity(const std::string& slotName) const {
    Slot* slot = findSlot(slotName);
    return slot ? toOpacity(slot->getColor().a) : 255;
}

void KXSkeletonAnimation::slotFadeTo(const std::string& slotName, float duration, std::uint8_t opacity) {
    Slot* slot = findSlot(slotName);
    if (!slot || duration <= 0) return;
    const float alpha = slot->getColor().a;
    // The comparison is made in whole opacity steps. It returns before the stop below, so a fade
    // already running on the slot goes on.
    if (opacity == toOpacity(alpha)) return;
    stopSlotFadeTo(slotName);
    const float target = static_cast<float>(opacity) / 255.0f;
    // The speed is alpha per second and carries the direction: from alpha 1 to opacity 0 in 2
    // seconds it is -0.5. Stopping the old fade first keeps one entry per slot, which the searches
    // by slot rely on.
    m_slotFades.push_back({slot, (target - alpha) / duration, target});
}

void KXSkeletonAnimation::stopSlotFadeTo(const std::string& slotName) {
    Slot* slot = findSlot(slotName);
    auto it =
        std::find_if(m_slotFades.begin(), m_slotFades.end(), [slot](const SlotFade& f) { return f.slot == slot; });
    // The slot keeps the alpha the fade had reached. An unknown slot name leaves the list
    // untouched.
    if (slot && it != m_slotFades.end()) m_slotFades.erase(it);
}

void KXSkeletonAnimation::clearSlotFadeTo() { m_slotFades.clear(); }

void KXSkeletonAnimation::updateFades(float dt) {
    if (dt <= 0 || m_slotFades.empty()) return;
    std::vector<Slot*> finished;
    for (SlotFade& fade : m_slotFades) {
        float alpha = fade.slot->getColor().a + dt * fade.speed;
        // The sign of the speed tells on which side the target is passed, and an overshoot is set
        // to the target: 0.1 at speed -0.5 with a step of 0.3 gives -0.05, stored as 0.
        if ((fade.speed > 0 && alpha >= fade.targetAlpha) || (fade.speed < 0 && alpha <= fade.targetAlpha)) {
            alpha = fade.targetAlpha;
            finished.push_back(fade.slot);
        }
        fade.slot->getColor().a = alpha;
    }
    // Finished fades are removed only now, since erasing inside the loop above would invalidate
    // its iteration.
    for (Slot* slot : finished) {
        auto it =
            std::find_if(m_slotFades.begin(), m_slotFades.end(), [slot](const SlotFade& f) { return f.slot == slot; });
        if (it != m_slotFades.end()) m_slotFades.erase(it);
    }
}

// ---------------------------------------------------------------- following nodes

bool KXSkeletonAnimation::isSelfOrAncestor(Node* node) const {
    // Walks from this node up through its parents. Children of the skeleton are not matched, so
    // they can be bound.
    for (const Node* n = this; n; n = n->getParent())
        if (n == node) return true;
    return false;
}

bool KXSkeletonAnimation::bindNodeToBone(Node* node, const std::string& boneName, const Vec2& offset,
                                         bool followRotation, float rotationOffset, bool followScale,
                                         float scaleFactor) {
    // A node that carries this skeleton cannot follow it.
    if (!node || isSelfOrAncestor(node)) return false;
    Bone* bone = findBone(boneName);
    if (!bone) return false;
    // The ancestor check above is made only at binding time, so this skeleton must not be moved
    // under a bound node later. A node may be bound twice; the later binding is applied last and
    // decides its place.
    m_boneBindings.push_back(std::make_unique<BoneBinding>(node, rootBone(), bone, offset, followRotation,
                                                           rotationOffset, followScale, scaleFactor, nullptr));
    return true;
}

bool KXSkeletonAnimation::bindNodeToSlotAttachment(Node* node, const std::string& slotName,
                                                   const std::string& attachmentName, bool followRotation,
                                                   bool followScale, const Vec2& offset, float rotationOffset,
                                                   float scaleFactor) {
    Slot* slot = findSlot(slotName);
    if (!slot) return false;
    Attachment* attachment = findSlotAttachment(slot, attachmentName);
    if (!attachment || attachment->getType() != Attachment::Type_e::REGION) return false;
    if (!bindNodeToBone(node, slot->getBone().getData().getName(), offset, followRotation, rotationOffset, followScale,
                        scaleFactor))
        return false;
    auto* region = static_cast<RegionAttachment*>(attachment);
    // The binding uses the region on later frames, so it needs its own reference. It stays with
    // this region even when the slot shows another attachment afterwards.
    region->retain();
    m_boneBindings.back()->attachment = region;
    return true;
}

bool KXSkeletonAnimation::bindNodeToSlotAttachment(Node* node, const std::string& slotName, bool followRotation,
                                                   bool followScale, const Vec2& offset, float rotationOffset,
                                                   float scaleFactor) {
    return bindNodeToSlotAttachment(node, slotName, std::string(), followRotation, followScale, offset, rotationOffset,
                                    scaleFactor);
}

void KXSkeletonAnimation::removeBindNode(Node* node) {
    auto it = std::find_if(m_boneBindings.begin(), m_boneBindings.end(),
                           [node](const std::unique_ptr<BoneBinding>& b) { return b->node == node; });
    if (it != m_boneBindings.end()) m_boneBindings.erase(it);
}

void KXSkeletonAnimation::updateBindings() {
    // The node's own rotation and scale are the same for every binding in this pass, so they are
    // worked out once, when the first followed node with a parent turns up.
    bool haveOwnTransform = false;
    float ownRotation = 0;
    Vec2 ownScale(1, 1);
    for (auto it = m_boneBindings.begin(); it != m_boneBindings.end();) {
        BoneBinding& b = **it;
        // Nothing but the binding holds the node: its owner is done with it.
        if (b.isNodeAbandoned()) {
            it = m_boneBindings.erase(it);
            continue;
        }
        // Advances before the work so that the continue below still moves on; b refers to the
        // binding itself, not to the iterator.
        ++it;
        Node* parent = b.node->getParent();
        if (!parent) continue;
        if (!haveOwnTransform) {
            ownRotation = KXUtils::getNodeToWorldRotation(this);
            ownScale = KXUtils::getNodeToWorldScale(this);
            haveOwnTransform = true;
        }
        const Bone* root = b.rootBone;
        const Vec2 rootPosition = root ? Vec2(root->getWorldX(), root->getWorldY()) : Vec2::ZERO;
        const float rootRotation = root ? root->getWorldRotationX() : 0.0f;
        const Vec2 rootScale = root ? Vec2(root->getWorldScaleX(), root->getWorldScaleY()) : Vec2(1, 1);

        // The attachment's position is in the bone's space and turns with the bone, while the
        // offset is added afterwards along the skeleton's axes. An unturned, unscaled bone at
        // (100, 50) with a region at (10, 0) and offset (0, 5) gives (110, 55) when the root is at
        // the origin.
        const Vec2 onBone = b.attachment ? b.bone->localToWorld(Vec2(b.attachment->getX(), b.attachment->getY()))
                                         : Vec2(b.bone->getWorldX(), b.bone->getWorldY());
        const Vec2 point = onBone + rootPosition + b.offset;
        b.node->setWorldPosition(convertToWorldSpace(point));

        if (b.followRotation) {
            // Bone angles count in the opposite sense to node rotation, hence the minus signs;
            // rotationOffset is already in the node's sense. A bone at 30 with offset 10 gives
            // -20, and with this node at 45 and the parent at 15 the node is set to 10.
            float rotation = -b.bone->getWorldRotationX() - rootRotation + b.rotationOffset;
            if (b.attachment) rotation -= b.attachment->getRotation();
            b.node->setRotation(rotation + ownRotation - KXUtils::getNodeToWorldRotation(parent));
        }
        if (b.followScale) {
            float sx = b.bone->getWorldScaleX() * rootScale.x;
            float sy = b.bone->getWorldScaleY() * rootScale.y;
            if (b.attachment) {
                sx *= b.attachment->getScaleX();
                sy *= b.attachment->getScaleY();
            }
            // An ancestor scaled to nothing leaves the node's scale as it is.
            const Vec2 parentScale = KXUtils::getNodeToWorldScale(parent);
            // Dividing by the parent's world scale cancels what the node inherits from it. A bone
            // scale of 2 under an own scale of 0.5 and a parent scale of 0.25 gives 4. Each axis
            // is guarded separately against division by zero.
            if (parentScale.x != 0) b.node->setScaleX(sx * ownScale.x / parentScale.x * b.scaleFactor);
            if (parentScale.y != 0) b.node->setScaleY(sy * ownScale.y / parentScale.y * b.scaleFactor);
        }
    }
}
