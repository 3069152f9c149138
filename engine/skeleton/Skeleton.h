#pragma once

#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/Slot.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::skeleton {

class Attachment;
class SkeletonData;
class Skin;

// A posed instance of skeleton data (which it retains). Animations set the local pose of bones and
// slots; updateWorldTransform then computes world transforms, in the skeleton's own space.
class Skeleton {
public:
    explicit Skeleton(SkeletonData* data);
    ~Skeleton();
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    SkeletonData* getData() const { return m_data; }
    std::vector<Bone>& getBones() { return m_bones; }
    const std::vector<Bone>& getBones() const { return m_bones; }
    std::vector<Slot>& getSlots() { return m_slots; }
    const std::vector<Slot>& getSlots() const { return m_slots; }
    // Slots in drawing order (back to front); draw order keys reorder it.
    std::vector<Slot*>& getDrawOrder() { return m_drawOrder; }
    const std::vector<Slot*>& getDrawOrder() const { return m_drawOrder; }
    Bone* getRootBone() { return m_bones.empty() ? nullptr : &m_bones.front(); }

    Bone* findBone(const std::string& name);
    Slot* findSlot(const std::string& name);

    void updateWorldTransform();
    void setToSetupPose();
    void setBonesToSetupPose();
    // Setup colours, attachments and draw order.
    void setSlotsToSetupPose();

    Skin* getSkin() const { return m_skin; }
    // Null clears the skin (slots keep what they show). Switching from a skin: where a slot shows the
    // old skin's attachment of some name, it shows the new skin's attachment of that name. Switching
    // from no skin: slots show the new skin's attachment named by their setup attachment, if any.
    void setSkin(Skin* skin);
    // False (nothing changed) when the data has no skin of that name; an empty name clears the skin.
    bool setSkin(const std::string& name);

    // Through this skeleton's own attachments first, then the skin, then the default skin.
    Attachment* getAttachment(int slotIndex, const std::string& attachmentName) const;
    // An attachment of this skeleton alone that takes the place of the skins' attachment of that name in
    // the slot, for animations keying the name too (retained; null removes it). Skin changes keep it.
    void setOwnAttachment(int slotIndex, const std::string& attachmentName, Attachment* attachment);
    // Removes every own attachment of the slot.
    void clearOwnAttachments(int slotIndex);
    Attachment* getAttachment(const std::string& slotName, const std::string& attachmentName) const;
    // An empty attachment name empties the slot. False when the slot or attachment does not exist.
    bool setAttachment(const std::string& slotName, const std::string& attachmentName);

    // Tint of the whole skeleton, and its placement (scale -1 mirrors).
    Color4F color{1, 1, 1, 1};
    float x = 0, y = 0, scaleX = 1, scaleY = 1;

    // Axis-aligned box around the world vertices of every region and mesh shown; false (and a zero
    // rectangle) when nothing is shown. `scratch` is reused for vertices.
    bool getBounds(Rect& out, std::vector<float>& scratch) const;

private:
    SkeletonData* m_data;
    std::vector<Bone> m_bones;
    std::vector<Slot> m_slots;
    std::vector<Slot*> m_drawOrder;
    Skin* m_skin = nullptr;
    std::unique_ptr<Skin> m_ownAttachments;
};

} // namespace engine::skeleton
