#pragma once

#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/layout/timeline/KXTimelinePlayer.h"
#include "engine/base/Color.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/label/TextAlignment.h"
#include "engine/render/BlendFunc.h"

#include <string>
#include <vector>

// Reads a layout of the newer export format: the node tree under "Content" → "Content" →
// "ObjectData", nodes typed by "ctype", children under "Children" with z-orders 10, 20, 30...
// Geometric numbers are cut to two decimals. A nested layout file that is already being read
// further up (or nests too deep) is logged and left empty.
class KXLayerJson2x : public KXLayerJson {
public:
    static KXLayerJson2x* create(const char* file);
    // An empty layout (for a nested file filled later by initFromJsonFile).
    static KXLayerJson2x* create();

    engine::Node* createJsonNodeByType(const char* name, JsonNodeType type, const char* file, const char* atlasFile,
                                       bool horizontal) override;
    KXActionTimeline* playAllAnimation(bool stopOthersFirst, bool loop, engine::Node* target,
                                       const TimelineCallback& onStarted) override;
    KXActionTimeline* playAnimation(const char* name, bool stopOthersFirst, bool loop, engine::Node* target,
                                    const TimelineCallback& onStarted) override;
    KXActionTimeline* playAnimationOnly(const char* name, bool stopOthersFirst, bool loop, engine::Node* target,
                                        const TimelineCallback& onStarted) override;
    KXActionTimeline* playAnimationFramesOnly(const char* name, bool stopOthersFirst, bool loop, engine::Node* target,
                                              const TimelineCallback& onStarted) override;
    KXActionTimeline* playAnimationRelative(engine::Node* target, const char* name, bool stopOthersFirst, bool loop,
                                            const TimelineCallback& onStarted) override;
    void stopAllAnimation() override;
    float getAnimationDuration(const char* name) override;
    KXActionTimeline* getActionTimeline() override { return m_timelinePlayer.getActionTimeline(); }
    bool initFromJson(const Json* document, const char* file) override;

    // ---- option readers: each returns the node to use, or null for no node
    virtual engine::Node* readJsonNodeOptionsGeneral(const Json* json, engine::Node* node, JsonNodeType type);
    virtual engine::Node* readJsonNodeOptionsLayer(const Json* json, engine::Node* node);
    virtual engine::Node* readJsonNodeOptionsSprite(const Json* json, engine::Node* node);
    virtual engine::Node* readJsonNodeOptionsImageView(const Json* json, engine::Node* node);
    virtual engine::Node* readJsonNodeOptionsButton(const Json* json, engine::Node* node);
    virtual engine::Node* readJsonNodeOptionsParticle(const Json* json, const char* name);
    virtual engine::Node* readJsonNodeOptionsSpine(const Json* json, const char* name);
    virtual engine::Node* readJsonNodeOptionsLabel(const Json* json, engine::Node* node);
    virtual engine::Node* readJsonNodeOptionsBMFont(const Json* json, engine::Node* node);
    virtual engine::Node* readJsonNodeOptionsScrollLayer(const Json* json, const char* name, JsonNodeType type);
    virtual engine::Node* readJsonNodeOptionsTMXTiledMap(const Json* json, const char* name);
    virtual engine::Node* readJsonNodeOptionsLayerJson(const Json* json, engine::Node* node);
    // Reads file into this layout; false (one log line) when unreadable or nesting itself.
    virtual bool initFromJsonFile(const char* file);

    // ---- value readers
    static JsonNodeType getJsonNodeType(const Json* json);
    // trunc(v × 100) ÷ 100 in single precision.
    static float truncate2(float value);
    static engine::Vec2 parseJsonPosition(const Json* json, const char* key);
    // The size; *present tells whether the object was there.
    static engine::Size parseJsonSize(const Json* json, const char* key, bool* present);
    static engine::Vec2 parseJsonScale(const Json* json, const char* key);
    static engine::Vec2 parseJsonAnchorPoint(const Json* json, const char* key);
    static engine::Color3B parseJsonColor(const Json* json, const char* key);
    // "Path" of the file object; empty for none.
    static std::string parseJsonFilePath(const Json* json, const char* key);
    static engine::BlendFunc parseJsonBlendFunc(const Json* json, const char* key);
    static engine::TextHAlignment_e parseJsonTextHAlignment(const Json* json, const char* key);
    static engine::TextVAlignment_e parseJsonTextVAlignment(const Json* json, const char* key);

    // Deepest chain of layout files read inside one another.
    static constexpr int MAX_NESTING = 8;

protected:
    KXLayerJson2x() = default;
    friend class KXLayerJson;

    engine::Node* readJsonNodeOptions(const Json* json, engine::Node* node, JsonNodeType* typeOut);
    engine::Node* createAndReadJsonNode(const Json* json, JsonNodeType* typeOut);
    engine::Node* readJsonNode(const Json* json, engine::Node* node);
    void alignListChildren(engine::Node* list);

    // Full paths of the layout files being read around this one, outermost first.
    std::vector<std::string> m_enclosingFiles;
    KXTimelinePlayer m_timelinePlayer;
};
