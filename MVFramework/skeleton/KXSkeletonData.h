#pragma once

#include "engine/base/Ref.h"

#include <memory>

namespace engine::skeleton {
class Atlas;
class AtlasAttachmentLoader;
class SkeletonData;
} // namespace engine::skeleton

// One loaded skeleton: its data, the atlas its attachments use and the loader that made them, freed
// together. Made with one reference (the cache's); every node shown from it holds another.
//
// A holder may be made on a worker thread: reading binds no texture, the atlas pages are bound on the
// render thread when first drawn. Reference counts change on the render thread only, and a holder whose
// pages were bound is released there.
class KXSkeletonData : public engine::Ref {
public:
    // Takes over the caller's reference to data and atlas, and the loader.
    KXSkeletonData(engine::skeleton::SkeletonData* skeletonData, engine::skeleton::Atlas* atlas,
                   std::unique_ptr<engine::skeleton::AtlasAttachmentLoader> attachmentLoader);
    ~KXSkeletonData() override;

    engine::skeleton::SkeletonData* getSkeletonData() const { return m_skeletonData; }
    engine::skeleton::Atlas* getAtlas() const { return m_atlas; }
    engine::skeleton::AtlasAttachmentLoader* getAttachmentLoader() const { return m_attachmentLoader.get(); }

private:
    engine::skeleton::SkeletonData* m_skeletonData;
    engine::skeleton::Atlas* m_atlas;
    std::unique_ptr<engine::skeleton::AtlasAttachmentLoader> m_attachmentLoader;
};
