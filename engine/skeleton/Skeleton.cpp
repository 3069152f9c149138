/*
 * Builds a posable instance of shared skeleton data and answers lookups on it. Bones and slots are
 * stored by value and point at one another, the draw order points at the slots, and all of them
 * rely on the retained data. Animations or callers change the local poses, after which
 * updateWorldTransform must run before world positions or getBounds are read. Attachments are
 * found by slot and name through up to three layers: the skeleton's own, the current skin and the
 * default skin.
 */
#include "engine/skeleton/Skeleton.h"

#include "engine/skeleton/attachments/MeshAttachment.h"
#include "engine/skeleton/attachments/RegionAttachment.h"
#include "engine/skeleton/data/SkeletonData.h"
#include "engine/skeleton/data/Skin.h"

#include <algorithm>
#include <limits>

namespace engine::skeleton {

Skeleton::Skeleton(SkeletonData* data) : m_data(data) {
    m_data->retain();
    const auto& boneData = m_data->getBones();
    // Reserving the full size is required, not just faster: parents, children and slots keep
    // addresses of elements in this vector, and a reallocation would leave them dangling.
    m_bones.reserve(boneData.size());
    for (const auto& bd : boneData) {
        // Bones are appended in data order, so a parent must come before its children for this
        // index to be valid.
        Bone* parent = bd->getParent() ? &m_bones[static_cast<std::size_t>(bd->getParent()->getIndex())] : nullptr;
        m_bones.emplace_back(*bd, *this, parent);
        if (parent) parent->addChild(&m_bones.back());
    }
    const auto& slotData = m_data->getSlots();
    m_slots.reserve(slotData.size());
    for (const auto& sd : slotData)
        m_slots.emplace_back(*sd, m_bones[static_cast<std::size_t>(sd->getBoneData().getIndex())]);
    m_drawOrder.reserve(m_slots.size());
    // The list gets its full length here; setSlotsToSetupPose() then assigns by index and relies
    // on that.
    for (Slot& slot : m_slots) m_drawOrder.push_back(&slot);
    setSlotsToSetupPose();
    updateWorldTransform();
}

Skeleton::~Skeleton() {
    // Torn down from the users to the used: the order points at slots, slots at bones, and bones
    // at the data released last.
    m_drawOrder.clear();
    m_slots.clear();
    m_bones.clear();
    m_ownAttachments.reset();
    m_data->release();
}

Bone* Skeleton::findBone(const std::string& name) {
    for (Bone& b : m_bones)
        if (b.getData().getName() == name) return &b;
    return nullptr;
}

Slot* Skeleton::findSlot(const std::string& name) {
    for (Slot& s : m_slots)
        if (s.getData().getName() == name) return &s;
    return nullptr;
}

void Skeleton::updateWorldTransform() {
    // One pass is enough because a parent stands earlier in the vector than its children.
    for (Bone& b : m_bones) b.updateWorldTransform();
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
    for (Bone& b : m_bones) b.setToSetupPose();
}

void Skeleton::setSlotsToSetupPose() {
    // Also undoes any reordering, putting the slots back in the order of the data.
    for (std::size_t i = 0; i < m_slots.size(); ++i) m_drawOrder[i] = &m_slots[i];
    for (Slot& s : m_slots) s.setToSetupPose();
}

void Skeleton::setSkin(Skin* skin) {
    if (skin == m_skin) return;
    if (skin) {
        if (m_skin) {
            // The old skin is still in m_skin during this call, as the member changes only at the
            // end.
            skin->attachAll(*this, *m_skin);
        } else {
            for (Slot& slot : m_slots) {
                const std::string& name = slot.getData().attachmentName;
                if (name.empty()) continue;
                // A slot for which the new skin has no attachment of that name keeps what it
                // shows.
                if (Attachment* a = skin->getAttachment(slot.getData().getIndex(), name)) slot.setAttachment(a);
            }
        }
    }
    // Setting null leaves the slots' current attachments in place; only later lookups stop using
    // the skin.
    m_skin = skin;
}

bool Skeleton::setSkin(const std::string& name) {
    if (name.empty()) {
        setSkin(static_cast<Skin*>(nullptr));
        return true;
    }
    Skin* skin = m_data->findSkin(name);
    // An unknown name leaves the current skin unchanged.
    if (!skin) return false;
    setSkin(skin);
    return true;
}

// The first layer with a match wins, so an own attachment hides one of the same name in the
// current skin, which in turn hides the default skin's.
Attachment* Skeleton::getAttachment(int slotIndex, const std::string& attachmentName) const {
    if (attachmentName.empty()) return nullptr;
    if (m_ownAttachments)
        if (Attachment* a = m_ownAttachments->getAttachment(slotIndex, attachmentName)) return a;
    if (m_skin)
        if (Attachment* a = m_skin->getAttachment(slotIndex, attachmentName)) return a;
    Skin* defaultSkin = m_data->getDefaultSkin();
    return defaultSkin ? defaultSkin->getAttachment(slotIndex, attachmentName) : nullptr;
}

void Skeleton::setOwnAttachment(int slotIndex, const std::string& attachmentName, Attachment* attachment) {
    if (slotIndex < 0 || slotIndex >= static_cast<int>(m_slots.size()) || attachmentName.empty()) return;
    if (!m_ownAttachments) {
        // With no own attachments yet there is nothing to clear, so a null does not create the
        // container.
        if (!attachment) return;
        m_ownAttachments = std::make_unique<Skin>("");
    }
    // Changes what later lookups return; a slot already showing an attachment keeps it until it is
    // set again.
    m_ownAttachments->setAttachment(slotIndex, attachmentName, attachment);
}

void Skeleton::clearOwnAttachments(int slotIndex) {
    if (!m_ownAttachments) return;
    const auto* own = m_ownAttachments->getAttachments(slotIndex);
    if (!own) return;
    // Names are collected first so that the container is not modified while it is being iterated.
    std::vector<std::string> names;
    for (const auto& [name, attachment] : *own) names.push_back(name);
    for (const std::string& name : names) m_ownAttachments->setAttachment(slotIndex, name, nullptr);
}

Attachment* Skeleton::getAttachment(const std::string& slotName, const std::string& attachmentName) const {
    int index = m_data->findSlotIndex(slotName);
    return index < 0 ? nullptr : getAttachment(index, attachmentName);
}

bool Skeleton::setAttachment(const std::string& slotName, const std::string& attachmentName) {
    Slot* slot = findSlot(slotName);
    if (!slot) return false;
    if (attachmentName.empty()) {
        slot->setAttachment(nullptr);
        return true;
    }
    Attachment* a = getAttachment(slot->getData().getIndex(), attachmentName);
    // When the slot or the attachment is not found the slot keeps what it shows, so false means
    // nothing changed.
    if (!a) return false;
    slot->setAttachment(a);
    return true;
}

// Measures the attachments as last posed, in the skeleton's space. `scratch` is a buffer the
// caller can reuse between calls to save allocations; its old contents are overwritten.
bool Skeleton::getBounds(Rect& out, std::vector<float>& scratch) const {
    float minX = std::numeric_limits<float>::max(), minY = minX;
    // The limits start inverted so that the first vertex sets all four. lowest() is needed because
    // min() is the smallest positive float and would be wrong for shapes lying wholly at negative
    // coordinates.
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    bool any = false;
    for (const Slot* slot : m_drawOrder) {
        const Attachment* a = slot->getAttachment();
        if (!a) continue;
        int n = 0;
        if (a->getType() == Attachment::Type_e::REGION) {
            // Four corners with x and y each; other attachment types leave n at 0 and add nothing.
            n = 8;
            scratch.resize(8);
            static_cast<const RegionAttachment*>(a)->computeWorldVertices(slot->getBone(), scratch.data(), 0, 2);
        } else if (a->getType() == Attachment::Type_e::MESH) {
            const auto* mesh = static_cast<const MeshAttachment*>(a);
            n = mesh->getWorldVerticesLength();
            scratch.resize(static_cast<std::size_t>(n));
            mesh->computeWorldVertices(*slot, 0, n, scratch.data(), 0, 2);
        }
        for (int i = 0; i + 1 < n; i += 2) {
            minX = std::min(minX, scratch[i]);
            maxX = std::max(maxX, scratch[i]);
            minY = std::min(minY, scratch[i + 1]);
            maxY = std::max(maxY, scratch[i + 1]);
            any = true;
        }
    }
    // Vertices from x = -10 to 30 give a width of 40. Without a vertex the limits are still
    // inverted, so an empty rectangle is returned instead.
    out = any ? Rect(minX, minY, maxX - minX, maxY - minY) : Rect::ZERO;
    return any;
}

} // namespace engine::skeleton
