#pragma once

#include <string>

namespace engine::skeleton {

class Atlas;
class BoundingBoxAttachment;
class MeshAttachment;
class RegionAttachment;

// Makes attachments whose pictures come from an atlas. Without an atlas, attachments get no region
// (they have geometry but draw nothing). Returned attachments carry one reference for the caller.
class AtlasAttachmentLoader {
public:
    explicit AtlasAttachmentLoader(Atlas* atlas) : m_atlas(atlas) {}

    Atlas* getAtlas() const { return m_atlas; }

    // Null with a reason in `error` when the atlas has no region named `path`.
    RegionAttachment* newRegionAttachment(const std::string& name, const std::string& path, std::string& error);
    MeshAttachment* newMeshAttachment(const std::string& name, const std::string& path, std::string& error);
    BoundingBoxAttachment* newBoundingBoxAttachment(const std::string& name);

    // Called once an attachment's values are set: a region attachment's quad is computed here.
    void configureAttachment(RegionAttachment& attachment);

private:
    // A new attachment of type T on the atlas region `path`, or null with the reason in `error`.
    template <typename T>
    T* newTextured(const std::string& name, const std::string& path, std::string& error);

    Atlas* m_atlas;
};

} // namespace engine::skeleton
