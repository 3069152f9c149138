#pragma once

#include <memory>

namespace engine::skeleton {
class Atlas;
class AtlasAttachmentLoader;
class RegionAttachment;
class Slot;
} // namespace engine::skeleton

// A picture put on a slot in place of its attachment: the one-region atlas made for the picture, the
// region attachment shown and the loader that made it. The three are disposed together.
class ReplacedAttachment {
public:
    // Takes over the caller's references to atlas and attachment, and the loader.
    ReplacedAttachment(engine::skeleton::Slot* slot, engine::skeleton::Atlas* atlas,
                       engine::skeleton::RegionAttachment* attachment,
                       std::unique_ptr<engine::skeleton::AtlasAttachmentLoader> loader);
    ~ReplacedAttachment();
    ReplacedAttachment(const ReplacedAttachment&) = delete;
    ReplacedAttachment& operator=(const ReplacedAttachment&) = delete;

    engine::skeleton::Slot* getSlot() const { return m_slot; }
    engine::skeleton::Atlas* getAtlas() const { return m_atlas; }
    engine::skeleton::RegionAttachment* getAttachment() const { return m_attachment; }

private:
    engine::skeleton::Slot* m_slot;
    engine::skeleton::Atlas* m_atlas;
    engine::skeleton::RegionAttachment* m_attachment;
    std::unique_ptr<engine::skeleton::AtlasAttachmentLoader> m_loader;
};
