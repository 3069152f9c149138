/*
 * Keeps a slot's attachment, its reference and its deform offsets in step as the attachment
 * changes.
 */
#include "engine/skeleton/Slot.h"

#include "engine/skeleton/Bone.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/attachments/VertexAttachment.h"

namespace engine::skeleton {

namespace {
const VertexAttachment* deformOf(const Attachment* a) {
    if (!a || a->getType() == Attachment::Type_e::REGION) return nullptr;
    return static_cast<const VertexAttachment*>(a)->getDeformAttachment();
}
} // namespace

Slot::Slot(const SlotData& data, Bone& bone) : m_data(&data), m_bone(&bone), m_color(data.color) {}

Slot::~Slot() { safeRelease(m_attachment); }

Slot::Slot(Slot&& other) noexcept
    : m_data(other.m_data), m_bone(other.m_bone), m_color(other.m_color), m_attachment(other.m_attachment),
      m_deform(std::move(other.m_deform)) {
    // The reference moved along with the pointer, so the other slot's destructor must not release
    // it.
    other.m_attachment = nullptr;
}

Skeleton& Slot::getSkeleton() const { return m_bone->getSkeleton(); }

void Slot::setAttachment(Attachment* attachment) {
    if (attachment == m_attachment) return;
    const VertexAttachment* before = deformOf(m_attachment);
    const VertexAttachment* after = deformOf(attachment);
    // Two attachments without a deform source both give null and would compare equal, hence the
    // separate test of before.
    if (!before || before != after) m_deform.clear();
    assignRetained(m_attachment, attachment);
}

void Slot::setToSetupPose() {
    m_color = m_data->color;
    if (m_data->attachmentName.empty()) {
        setAttachment(nullptr);
        return;
    }
    // Emptying the slot first clears the deform even when the setup attachment is already shown,
    // since setAttachment returns early for the same pointer.
    setAttachment(nullptr);
    setAttachment(getSkeleton().getAttachment(m_data->getIndex(), m_data->attachmentName));
}

} // namespace engine::skeleton
