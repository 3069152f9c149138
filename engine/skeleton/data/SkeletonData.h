#pragma once

#include "engine/base/Ref.h"
#include "engine/skeleton/animation/Animation.h"
#include "engine/skeleton/data/BoneData.h"
#include "engine/skeleton/data/EventData.h"
#include "engine/skeleton/data/SlotData.h"
#include "engine/skeleton/data/Skin.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::skeleton {

class Atlas;

// Everything read from one skeleton file: bones, slots, skins, events and animations. Shared, read
// only, by every skeleton made from it; it keeps the atlas its attachments use alive.
class SkeletonData : public Ref {
public:
    // An empty data object holding one reference for the caller (readers fill it).
    static SkeletonData* make(Atlas* atlas);
    ~SkeletonData() override;

    const std::vector<std::unique_ptr<BoneData>>& getBones() const { return m_bones; }
    const std::vector<std::unique_ptr<SlotData>>& getSlots() const { return m_slots; }
    const std::vector<std::unique_ptr<Skin>>& getSkins() const { return m_skins; }
    const std::vector<std::unique_ptr<EventData>>& getEvents() const { return m_events; }
    const std::vector<std::unique_ptr<Animation>>& getAnimations() const { return m_animations; }
    Skin* getDefaultSkin() const { return m_defaultSkin; }
    Atlas* getAtlas() const { return m_atlas; }

    // Lookups by name; null (or -1) when absent.
    BoneData* findBone(const std::string& name) const;
    int findBoneIndex(const std::string& name) const;
    SlotData* findSlot(const std::string& name) const;
    int findSlotIndex(const std::string& name) const;
    Skin* findSkin(const std::string& name) const;
    EventData* findEvent(const std::string& name) const;
    Animation* findAnimation(const std::string& name) const;

    // File header values.
    std::string hash, version, imagesPath;
    float x = 0, y = 0, width = 0, height = 0;

    // For readers.
    BoneData* addBone(std::unique_ptr<BoneData> bone);
    SlotData* addSlot(std::unique_ptr<SlotData> slot);
    Skin* addSkin(std::unique_ptr<Skin> skin);
    EventData* addEvent(std::unique_ptr<EventData> event);
    Animation* addAnimation(std::unique_ptr<Animation> animation);
    void setDefaultSkin(Skin* skin) { m_defaultSkin = skin; }

private:
    explicit SkeletonData(Atlas* atlas);

    Atlas* m_atlas;
    std::vector<std::unique_ptr<BoneData>> m_bones;
    std::vector<std::unique_ptr<SlotData>> m_slots;
    std::vector<std::unique_ptr<Skin>> m_skins;
    std::vector<std::unique_ptr<EventData>> m_events;
    std::vector<std::unique_ptr<Animation>> m_animations;
    Skin* m_defaultSkin = nullptr;
};

} // namespace engine::skeleton
