#pragma once

#include "engine/skeleton/attachments/AtlasAttachmentLoader.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine::skeleton {

class Animation;
class Atlas;
class MeshAttachment;
class SkeletonData;
class Skin;

// Reads skeleton data from the skeleton JSON format (see docs/skeleton-format.md), with pictures from
// an atlas. Holds no shared state: readers on different threads are independent.
class SkeletonJson {
public:
    // Attachments take their regions from `atlas`; without one they get none.
    explicit SkeletonJson(Atlas* atlas);
    ~SkeletonJson();

    // Lengths and positions are multiplied by the scale (1 by default).
    void setScale(float scale) { m_scale = scale; }
    float getScale() const { return m_scale; }

    // Data holding one reference for the caller, or null with the reason in getError() and one log line.
    SkeletonData* readSkeletonData(const std::string& jsonText);
    SkeletonData* readSkeletonDataFile(const std::string& path);
    const std::string& getError() const { return m_error; }

private:
    struct LinkedMesh;

    SkeletonData* parse(const std::string& jsonText);
    void readSkeleton(const nlohmann::json& root, SkeletonData& data);
    void readSkins(const nlohmann::json& skins, SkeletonData& data);
    void readSkin(const std::string& name, const nlohmann::json& attachments, SkeletonData& data);
    void readAttachment(const nlohmann::json& map, Skin& skin, int slotIndex, const std::string& key,
                        SkeletonData& data);
    void readVertices(const nlohmann::json& map, class VertexAttachment& attachment, int verticesLength,
                      const SkeletonData& data);
    void resolveLinkedMeshes(SkeletonData& data);
    std::unique_ptr<Animation> readAnimation(const nlohmann::json& map, const std::string& name,
                                             SkeletonData& data);

    AtlasAttachmentLoader m_loader;
    float m_scale = 1.0f;
    std::string m_error;
    std::vector<LinkedMesh> m_linkedMeshes;
    std::size_t m_deformFloats = 0;
    int m_skippedAttachments = 0;
    std::string m_skippedKinds;
};

} // namespace engine::skeleton
