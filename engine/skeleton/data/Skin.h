#pragma once

#include <map>
#include <string>
#include <vector>

namespace engine::skeleton {

class Attachment;
class Skeleton;

// A set of attachments by slot and name. The skin holds one reference to each.
class Skin {
public:
    explicit Skin(std::string name) : m_name(std::move(name)) {}
    ~Skin();
    Skin(const Skin&) = delete;
    Skin& operator=(const Skin&) = delete;

    const std::string& getName() const { return m_name; }

    // Adds or replaces; null removes.
    void setAttachment(int slotIndex, const std::string& name, Attachment* attachment);
    Attachment* getAttachment(int slotIndex, const std::string& name) const;
    // Attachments of one slot by name (null when the skin has none for it).
    const std::map<std::string, Attachment*>* getAttachments(int slotIndex) const;
    int getSlotCount() const { return static_cast<int>(m_slots.size()); }

    // Where a slot of the skeleton shows `oldSkin`'s attachment of some name, shows this skin's
    // attachment of that name instead (when this skin has one).
    void attachAll(Skeleton& skeleton, const Skin& oldSkin) const;

private:
    std::string m_name;
    std::vector<std::map<std::string, Attachment*>> m_slots;
};

} // namespace engine::skeleton
