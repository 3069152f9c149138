#pragma once

#include "MVFramework/layer/KXLayer.h"
#include "MVFramework/layout/JsonNodeType.h"
#include "MVFramework/layout/KXJson.h"
#include "engine/base/RefPtr.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Label;
class ParticleSystem;
} // namespace engine

class KXActionTimeline;
class KXButton;
class KXScrollLayer;
class KXSkeletonAnimation;
class KXSprite;
class KXSpriteImageView;

// The layer a layout file turns into: the file's node tree as children, and a table that finds any
// node of the file by its name (first registered wins). The table retains its nodes, so an entry
// never points at a freed node; removing or replacing through the table drops the entries of the
// whole removed subtree.
class KXLayerJson : public KXLayer {
public:
    using TimelineCallback = std::function<void(KXActionTimeline*)>;

    // Reads and parses file and builds the layout in the file's format; null (one log line) when the
    // file is missing, empty, malformed or of a format this build does not read.
    static KXLayerJson* create(const char* file);
    ~KXLayerJson() override;

    // ---- JSON helpers (no shared state; usable from any thread)
    static std::vector<std::uint8_t> readJsonFileData(const char* file);
    // The parsed document or null (one log line naming the file); clears *flag.
    static Json* readJsonFromFile(const char* file, bool* flag);
    static void disposeJson(Json* json, bool flag);
    // The document the preloader kept for file (taken over), else the file read and parsed; null as
    // readJsonFromFile. Render thread.
    static std::unique_ptr<Json> loadDocument(const char* file);
    static const Json* Json_getItemAt(const Json* json, int index);
    static bool Json_getBool(const Json* json, const char* key, bool defaultValue);
    static bool isJson1x(const Json* json);

    // ---- node factory
    virtual engine::Node* createJsonNodeByType(const char* name, JsonNodeType type, const char* file,
                                               const char* atlasFile, bool horizontal);
    // Called for every node read, after its subtree and before it is attached.
    virtual void readJsonNodeCompleted(const char* name, engine::Node* node);

    // ---- animations
    virtual KXActionTimeline* playAllAnimation(bool stopOthersFirst, bool loop, engine::Node* target,
                                               const TimelineCallback& onStarted) = 0;
    virtual KXActionTimeline* playAnimation(const char* name, bool stopOthersFirst, bool loop, engine::Node* target,
                                            const TimelineCallback& onStarted) = 0;
    virtual KXActionTimeline* playAnimationOnly(const char* name, bool stopOthersFirst, bool loop,
                                                engine::Node* target, const TimelineCallback& onStarted);
    virtual KXActionTimeline* playAnimationFramesOnly(const char* name, bool stopOthersFirst, bool loop,
                                                      engine::Node* target, const TimelineCallback& onStarted);
    virtual KXActionTimeline* playAnimationRelative(engine::Node* target, const char* name, bool stopOthersFirst,
                                                    bool loop, const TimelineCallback& onStarted);
    virtual void stopAllAnimation() = 0;
    virtual float getAnimationDuration(const char* name) = 0;
    virtual KXActionTimeline* getActionTimeline() { return nullptr; }
    // Stores the file name, removes all children and empties the table. The readers return false, with
    // one log line naming the file, for a document they cannot build.
    virtual bool initFromJson(const Json* document, const char* file);

    // ---- sub-node table
    int getSubNodeIndexByKey(const std::string& key) const;
    engine::Node* getSubNode(const std::string& key) const;
    KXBase* getSubBase(const std::string& key) const;
    KXSprite* getSubSprite(const std::string& key) const;
    KXSpriteImageView* getSubImageView(const std::string& key) const;
    KXLayer* getSubLayer(const std::string& key) const;
    KXButton* getSubButton(const std::string& key) const;
    engine::Label* getSubLabel(const std::string& key) const;
    KXSkeletonAnimation* getSubSkeleton(const std::string& key) const;
    KXScrollLayer* getSubScrollLayer(const std::string& key) const;
    engine::ParticleSystem* getSubParticle(const std::string& key) const;
    KXLayerJson* getSubLayerJson(const std::string& key) const;
    // Tile maps are not built: always null.
    engine::Node* getSubTMXTiledMap(const std::string& key) const;

    int getSubNodeCount() const { return static_cast<int>(m_subNodes.size()); }
    engine::Node* getSubNodeByIndex(int index) const;
    const char* getSubKeyByIndex(int index) const;
    const char* getSubKeyByNode(const engine::Node* node) const;
    // Appends an entry; the tree is not changed.
    void addSubNode(const std::string& key, engine::Node* node);
    // The first entry of key now holds node, or a new entry; the tree is not changed.
    void setSubNode(const std::string& key, engine::Node* node);
    // Removes the node from its parent and drops its entries and those of its descendants.
    void removeSubNode(const std::string& key, bool cleanupNode);
    // Puts newNode where the key's node is (name, parent, z-order, tag; with keepTransform also
    // position, scale, rotation, opacity and colour) and drops the old subtree's entries.
    void replaceSubNode(const std::string& key, engine::Node* newNode, bool keepTransform);
    // Click callback on the key's KXBase node; effect mode 0 none, 1 default, other unchanged.
    KXBase* setSubNodeOnClick(const std::string& key, KXBase::TouchCallback onClick, int effectMode,
                              int touchPriority, bool swallow);
    const std::string& getJsonFileName() const { return m_jsonFileName; }

protected:
    KXLayerJson() = default;
    // Appends an entry while a file is read.
    void registerSubNode(const std::string& key, engine::Node* node) { addSubNode(key, node); }
    void clearSubNodes();
    // Drops every entry whose node is node or one of its descendants.
    void dropSubtreeEntries(engine::Node* node);
    void eraseEntry(std::size_t index);

    std::string m_jsonFileName;
    std::vector<std::string> m_subNodeKeys;
    std::vector<engine::RefPtr<engine::Node>> m_subNodes;
};
