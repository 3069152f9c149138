/*
 * Switches one slot's attachment to the name keyed at the current time. Names cannot be blended,
 * so alpha is ignored and a key holds until the next one. Mixing out shows no key; it only
 * restores the setup attachment, and only when the blend is SETUP.
 */
#include "engine/skeleton/animation/AttachmentTimeline.h"

#include "engine/skeleton/Skeleton.h"

namespace engine::skeleton {

namespace {
void showNamed(Skeleton& skeleton, Slot& slot, const std::string& name) {
    slot.setAttachment(name.empty() ? nullptr : skeleton.getAttachment(slot.getData().getIndex(), name));
}
} // namespace

AttachmentTimeline::AttachmentTimeline(int frameCount, int slotIndex)
    : Timeline(Type_e::ATTACHMENT, frameCount, 1), m_slotIndex(slotIndex),
      m_names(static_cast<std::size_t>(frameCount)) {}

void AttachmentTimeline::setFrame(int frame, float time, std::string attachmentName) {
    m_frames[static_cast<std::size_t>(frame)] = time;
    m_names[static_cast<std::size_t>(frame)] = std::move(attachmentName);
}

void AttachmentTimeline::apply(Skeleton& skeleton, float, float time, std::vector<const Event*>*, float,
                               Blend_e blend, Direction_e direction) const {
    Slot& slot = skeleton.getSlots()[static_cast<std::size_t>(m_slotIndex)];
    if (direction == Direction_e::OUT) {
        if (blend == Blend_e::SETUP) showNamed(skeleton, slot, slot.getData().attachmentName);
        return;
    }
    if (m_frames.empty() || time < getFrameTime(0)) {
        // Before the first key, the other blends leave whatever the slot already shows.
        if (blend == Blend_e::SETUP || blend == Blend_e::FIRST)
            showNamed(skeleton, slot, slot.getData().attachmentName);
        return;
    }
    // With keys at 0 and 0.5, a time of 0.3 still shows the name of key 0.
    showNamed(skeleton, slot, m_names[static_cast<std::size_t>(frameAt(time))]);
}

} // namespace engine::skeleton
