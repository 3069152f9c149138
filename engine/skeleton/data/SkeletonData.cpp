/*
 * Owns everything a loaded skeleton defines: bones, slots, skins, events and animations, plus a
 * reference to the atlas. The add methods take ownership and return a plain pointer for further
 * setup, and the find methods search the same lists by name. Those pointers are borrowed and end
 * with this object.
 */
#include "engine/skeleton/data/SkeletonData.h"

#include "engine/skeleton/atlas/Atlas.h"

namespace engine::skeleton {

namespace {
// Linear search with exact, case-sensitive comparison; the first of several equal names wins, and
// null means none matched.
template <class T>
T* findNamed(const std::vector<std::unique_ptr<T>>& list, const std::string& name) {
    for (const auto& item : list)
        if (item->getName() == name) return item.get();
    return nullptr;
}
} // namespace

SkeletonData* SkeletonData::make(Atlas* atlas) { return new SkeletonData(atlas); }

// This retain is paired with the release in the destructor.
SkeletonData::SkeletonData(Atlas* atlas) : m_atlas(atlas) { safeRetain(m_atlas); }

SkeletonData::~SkeletonData() {
    // Animations and skins refer to bones and slots; drop them first, then release the atlas last.
    m_animations.clear();
    m_skins.clear();
    m_slots.clear();
    m_bones.clear();
    safeRelease(m_atlas);
}

BoneData* SkeletonData::findBone(const std::string& name) const { return findNamed(m_bones, name); }

// Returns the index stored in the bone, not its place in the list, or -1 when the name is unknown.
// The two agree only if bones are added in index order, which addBone does not check.
int SkeletonData::findBoneIndex(const std::string& name) const {
    BoneData* b = findBone(name);
    return b ? b->getIndex() : -1;
}

SlotData* SkeletonData::findSlot(const std::string& name) const { return findNamed(m_slots, name); }

int SkeletonData::findSlotIndex(const std::string& name) const {
    SlotData* s = findSlot(name);
    return s ? s->getIndex() : -1;
}

Skin* SkeletonData::findSkin(const std::string& name) const { return findNamed(m_skins, name); }
EventData* SkeletonData::findEvent(const std::string& name) const { return findNamed(m_events, name); }
Animation* SkeletonData::findAnimation(const std::string& name) const { return findNamed(m_animations, name); }

// The list holds owning pointers, so a bone keeps its address when the list grows, and parent
// pointers in other bones stay valid.
BoneData* SkeletonData::addBone(std::unique_ptr<BoneData> bone) {
    m_bones.push_back(std::move(bone));
    return m_bones.back().get();
}

SlotData* SkeletonData::addSlot(std::unique_ptr<SlotData> slot) {
    m_slots.push_back(std::move(slot));
    return m_slots.back().get();
}

Skin* SkeletonData::addSkin(std::unique_ptr<Skin> skin) {
    m_skins.push_back(std::move(skin));
    return m_skins.back().get();
}

EventData* SkeletonData::addEvent(std::unique_ptr<EventData> event) {
    m_events.push_back(std::move(event));
    return m_events.back().get();
}

// Duplicate names are not refused; findAnimation would return the one added first.
Animation* SkeletonData::addAnimation(std::unique_ptr<Animation> animation) {
    m_animations.push_back(std::move(animation));
    return m_animations.back().get();
}

} // namespace engine::skeleton
