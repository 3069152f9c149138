/*
 * Keeps the parts of one slot replacement together and frees them in a fixed order; the slot is
 * only pointed to, so it must outlive its use here.
 */
#include "MVFramework/skeleton/ReplacedAttachment.h"

#include "engine/skeleton/atlas/Atlas.h"
#include "engine/skeleton/attachments/AtlasAttachmentLoader.h"
#include "engine/skeleton/attachments/RegionAttachment.h"

ReplacedAttachment::ReplacedAttachment(engine::skeleton::Slot* slot, engine::skeleton::Atlas* atlas,
                                       engine::skeleton::RegionAttachment* attachment, std::string key,
                                       std::unique_ptr<engine::skeleton::AtlasAttachmentLoader> loader)
    : m_slot(slot), m_atlas(atlas), m_attachment(attachment), m_key(std::move(key)), m_loader(std::move(loader)) {}

ReplacedAttachment::~ReplacedAttachment() {
    // A slot still showing the attachment keeps it (and through it the atlas) alive.
    engine::safeRelease(m_attachment);
    // The loader was made over the atlas, so it goes while the atlas is still held.
    m_loader.reset();
    engine::safeRelease(m_atlas);
}
