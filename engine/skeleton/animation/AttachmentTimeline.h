/*
 * Holds stepped attachment keys for one slot, with times in the base class's frame array and names
 * in a parallel vector under the same frame index.
 */
#pragma once

#include "engine/skeleton/animation/Timeline.h"

#include <string>
#include <vector>

namespace engine::skeleton {

// Keys of the attachment a slot shows, by name (empty for none). Frames: time.
class AttachmentTimeline : public Timeline {
public:
    AttachmentTimeline(int frameCount, int slotIndex);

    int getSlotIndex() const { return m_slotIndex; }
    void setFrame(int frame, float time, std::string attachmentName);
    const std::string& getAttachmentName(int frame) const { return m_names[static_cast<std::size_t>(frame)]; }

    // Built from the timeline type and slot alone, so two attachment timelines for the same slot
    // share an id.
    std::uint64_t getPropertyId() const override { return makeId(m_type, static_cast<std::uint64_t>(m_slotIndex)); }
    void apply(Skeleton& skeleton, float lastTime, float time, std::vector<const Event*>* events, float alpha,
               Blend_e blend, Direction_e direction) const override;

private:
    int m_slotIndex;
    std::vector<std::string> m_names;
};

} // namespace engine::skeleton
