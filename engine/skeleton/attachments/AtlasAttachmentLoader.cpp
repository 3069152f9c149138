/*
 * Creates attachments and ties the textured ones to their atlas region. Region and mesh
 * attachments share one path through newTextured, which looks up the region by path, not by
 * attachment name. Once the caller has filled in a region attachment's values, configureAttachment
 * computes its quad.
 */
#include "engine/skeleton/attachments/AtlasAttachmentLoader.h"

#include "engine/skeleton/atlas/Atlas.h"
#include "engine/skeleton/attachments/BoundingBoxAttachment.h"
#include "engine/skeleton/attachments/MeshAttachment.h"
#include "engine/skeleton/attachments/RegionAttachment.h"

namespace engine::skeleton {

// Defined here rather than in the header because only the two callers below instantiate it.
template <typename T>
T* AtlasAttachmentLoader::newTextured(const std::string& name, const std::string& path, std::string& error) {
    AtlasRegion* region = nullptr;
    if (m_atlas) {
        region = m_atlas->findRegion(path);
        // Fails before the attachment is allocated, so a null return leaves nothing to free.
        if (!region) {
            error = "region not found in the atlas: " + path;
            return nullptr;
        }
    }
    auto* attachment = new T(name);
    attachment->setPath(path);
    // The atlas goes along as owner because the region pointer is valid only while the atlas
    // lives.
    attachment->setRegion(region, m_atlas);
    return attachment;
}

RegionAttachment* AtlasAttachmentLoader::newRegionAttachment(const std::string& name, const std::string& path,
                                                             std::string& error) {
    return newTextured<RegionAttachment>(name, path, error);
}

MeshAttachment* AtlasAttachmentLoader::newMeshAttachment(const std::string& name, const std::string& path,
                                                         std::string& error) {
    return newTextured<MeshAttachment>(name, path, error);
}

BoundingBoxAttachment* AtlasAttachmentLoader::newBoundingBoxAttachment(const std::string& name) {
    return new BoundingBoxAttachment(name);
}

void AtlasAttachmentLoader::configureAttachment(RegionAttachment& attachment) { attachment.updateOffset(); }

} // namespace engine::skeleton
