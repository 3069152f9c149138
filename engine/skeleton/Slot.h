#pragma once

#include "engine/base/Color.h"
#include "engine/skeleton/data/SlotData.h"

#include <vector>

namespace engine::skeleton {

class Attachment;
class Bone;
class Skeleton;

// A slot of a posed skeleton: colour, the attachment it shows (retained) and mesh deform offsets.
class Slot {
public:
    Slot(const SlotData& data, Bone& bone);
    ~Slot();
    Slot(Slot&& other) noexcept;
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;
    Slot& operator=(Slot&&) = delete;

    const SlotData& getData() const { return *m_data; }
    Bone& getBone() const { return *m_bone; }
    Skeleton& getSkeleton() const;

    Color4F& getColor() { return m_color; }
    const Color4F& getColor() const { return m_color; }
    void setColor(const Color4F& c) { m_color = c; }

    Attachment* getAttachment() const { return m_attachment; }
    // Shows `attachment` (null for none). The deform is cleared unless both attachments share deform keys.
    void setAttachment(Attachment* attachment);

    // Vertex offsets set by deform keys (empty: the attachment's own vertices).
    std::vector<float>& getDeform() { return m_deform; }
    const std::vector<float>& getDeform() const { return m_deform; }

    // Setup colour and the setup attachment (looked up through the skeleton's skins).
    void setToSetupPose();

private:
    const SlotData* m_data;
    Bone* m_bone;
    Color4F m_color;
    Attachment* m_attachment = nullptr;
    std::vector<float> m_deform;
};

} // namespace engine::skeleton
