#pragma once

#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/layout/v1/KXJsonAnimation.h"
#include "engine/base/RefPtr.h"

#include <map>
#include <string>

namespace engine {
class ActionInterval;
}

class KXJsonAnimation;

// Reads a layout of the older export format: the node tree under "widgetTree" (each node
// {"classname", "options", "children"}) and the named key-frame animations of "animation" →
// "actionlist". Animations are kept by name and played as copies of their prebuilt actions.
class KXLayerJson1x : public KXLayerJson {
public:
    static KXLayerJson1x* create(const char* file);
    static KXLayerJson1x* create();
    ~KXLayerJson1x() override;

    bool initFromJson(const Json* document, const char* file) override;
    virtual bool initFromJsonFile(const char* file);

    // ---- animations (loop, target and onStarted do nothing here; the result is always null)
    KXActionTimeline* playAllAnimation(bool stopOthersFirst, bool loop, engine::Node* target,
                                       const TimelineCallback& onStarted) override;
    KXActionTimeline* playAnimation(const char* name, bool stopOthersFirst, bool loop, engine::Node* target,
                                    const TimelineCallback& onStarted) override;
    void stopAnimation(const char* name);
    void stopAllAnimation() override;
    bool isAnimationLoop(const char* name) const;
    bool isAnimationPlaying(const char* name) const;
    float getAnimationDuration(const char* name) override;
    KXJsonAnimation* getAnimation(const char* name) const;

    // ---- readers
    static JsonNodeType getJsonNodeType(const Json* options);
    // The "path" text of the option object under key; empty when absent.
    static std::string getJsonOptionsPath(const Json* options, const char* key);
    engine::Node* readJsonNodeOptions(const Json* options, engine::Node* node, JsonNodeType* kindOut);
    engine::Node* readJsonNode(const Json* json, engine::Node* node);
    engine::Node* createAndReadJsonNode(const Json* json);
    // One key frame: a spawn of move, rotate, scale and fade over seconds, under the frame's ease.
    static engine::ActionInterval* readJsonNodeAnimationFrame(engine::Node* node, const Json* frame, float seconds);
    // The action of one node element; *duration gets its last frame's time.
    static engine::Action* readJsonNodeAnimation(engine::Node* node, const Json* element, bool loop, float unitTime,
                                                 float* duration);
    void readJsonAnimation(const Json* entry);
    void readAllJsonAnimation(const Json* animation);
    // The ease of a format-1 tween type around action (the action itself for none).
    static engine::ActionInterval* easeOf(int tweenType, engine::ActionInterval* action);

protected:
    KXLayerJson1x() = default;
    friend class KXLayerJson;

private:
    std::map<std::string, engine::RefPtr<KXJsonAnimation>> m_animations;
    bool m_useSpriteFrames = false;
};
