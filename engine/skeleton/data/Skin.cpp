/*
 * Keeps, for each slot index, a map from name to attachment. While the skin lives, setAttachment
 * does the retaining and releasing of entries, and the destructor releases what is left. attachAll
 * uses the lookup to move a skeleton from one skin to another.
 */
#include "engine/skeleton/data/Skin.h"

#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/Slot.h"
#include "engine/skeleton/attachments/Attachment.h"

#include <algorithm>

namespace engine::skeleton {

Skin::~Skin() {
    for (auto& slot : m_slots)
        for (auto& [name, attachment] : slot) attachment->release();
}

void Skin::setAttachment(int slotIndex, const std::string& name, Attachment* attachment) {
    if (slotIndex < 0) return;
    if (slotIndex >= static_cast<int>(m_slots.size())) {
        // Removing past the end must not grow the list. Adding at index 5 to 3 slots resizes to 6
        // and leaves empty maps at 3 and 4.
        if (!attachment) return;
        m_slots.resize(static_cast<std::size_t>(slotIndex) + 1);
    }
    auto& map = m_slots[static_cast<std::size_t>(slotIndex)];
    auto it = map.find(name);
    if (it != map.end()) {
        // Releasing first could destroy the very object about to be stored again.
        if (it->second == attachment) return;
        it->second->release();
        if (attachment) {
            attachment->retain();
            it->second = attachment;
        } else {
            map.erase(it);
        }
        return;
    }
    if (!attachment) return;
    attachment->retain();
    map.emplace(name, attachment);
}

Attachment* Skin::getAttachment(int slotIndex, const std::string& name) const {
    if (slotIndex < 0 || slotIndex >= static_cast<int>(m_slots.size())) return nullptr;
    const auto& map = m_slots[static_cast<std::size_t>(slotIndex)];
    auto it = map.find(name);
    return it == map.end() ? nullptr : it->second;
}

// A slot below the count without entries gives an empty map. The pointer holds until setAttachment
// grows m_slots.
const std::map<std::string, Attachment*>* Skin::getAttachments(int slotIndex) const {
    if (slotIndex < 0 || slotIndex >= static_cast<int>(m_slots.size())) return nullptr;
    return &m_slots[static_cast<std::size_t>(slotIndex)];
}

void Skin::attachAll(Skeleton& skeleton, const Skin& oldSkin) const {
    std::vector<Slot>& slots = skeleton.getSlots();
    int count = std::min(oldSkin.getSlotCount(), static_cast<int>(slots.size()));
    for (int i = 0; i < count; ++i) {
        Slot& slot = slots[static_cast<std::size_t>(i)];
        for (const auto& [name, attachment] : oldSkin.m_slots[static_cast<std::size_t>(i)]) {
            if (slot.getAttachment() != attachment) continue;
            if (Attachment* replacement = getAttachment(i, name)) slot.setAttachment(replacement);
            // Going on would compare the remaining names with the replacement just set and could
            // swap twice.
            break;
        }
    }
}

} // namespace engine::skeleton
