/*
 * Stores the parts of one loaded skeleton and gives them back when the last reference to the
 * holder goes.
 */
#include "MVFramework/skeleton/KXSkeletonData.h"

#include "engine/skeleton/atlas/Atlas.h"
#include "engine/skeleton/attachments/AtlasAttachmentLoader.h"
#include "engine/skeleton/data/SkeletonData.h"

KXSkeletonData::KXSkeletonData(engine::skeleton::SkeletonData* skeletonData, engine::skeleton::Atlas* atlas,
                               std::unique_ptr<engine::skeleton::AtlasAttachmentLoader> attachmentLoader)
    : m_skeletonData(skeletonData), m_atlas(atlas), m_attachmentLoader(std::move(attachmentLoader)) {}

KXSkeletonData::~KXSkeletonData() {
    // The data goes before the atlas because its attachments use the atlas.
    engine::safeRelease(m_skeletonData);
    engine::safeRelease(m_atlas);
    m_attachmentLoader.reset();
}
