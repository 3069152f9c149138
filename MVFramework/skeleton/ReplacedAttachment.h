#pragma once

#include <memory>
#include <string>

namespace engine::skeleton {
class Atlas;
class AtlasAttachmentLoader;
class RegionAttachment;
class Slot;
} // namespace engine::skeleton

// A picture put on a slot in place of its attachment: the one-region atlas made for the picture, the
// region attachment shown, the attachment name it is filed under for animations, and the loader that made
// it. The three are disposed together.
class ReplacedAttachment {
public:
    // Takes over the caller's references to atlas and attachment, and the loader.
    ReplacedAttachment(engine::skeleton::Slot* slot, engine::skeleton::Atlas* atlas,
                       engine::skeleton::RegionAttachment* attachment, std::string key,
                       std::unique_ptr<engine::skeleton::AtlasAttachmentLoader> loader);
    ~ReplacedAttachment();
    ReplacedAttachment(const ReplacedAttachment&) = delete;
    ReplacedAttachment& operator=(const ReplacedAttachment&) = delete;

    engine::skeleton::Slot* getSlot() const { return m_slot; }
    engine::skeleton::Atlas* getAtlas() const { return m_atlas; }
    engine::skeleton::RegionAttachment* getAttachment() const { return m_attachment; }
    const std::string& getKey() const { return m_key; }

private:
    engine::skeleton::Slot* m_slot;
    engine::skeleton::Atlas* m_atlas;
    engine::skeleton::RegionAttachment* m_attachment;
    std::string m_key;
    std::unique_ptr<engine::skeleton::AtlasAttachmentLoader> m_loader;
};
