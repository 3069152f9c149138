#pragma once

#include "MVFramework/layout/KXJson.h"
#include "engine/base/Vec2.h"
#include "engine/timeline/ActionTimeline.h"

#include <string>

namespace engine {
class Frame;
class Node;
class Timeline;
} // namespace engine

// The timeline action of a layout file: timelines bound by the framework's action tag (never into a
// nested layout), or all to one fixed node; ranges trimmed, position keys offset.
class KXActionTimeline : public engine::ActionTimeline {
public:
    static KXActionTimeline* create();
    // The timeline of a scene object ("Animation", "AnimationList"); null without one or with a
    // duration below 1.
    static KXActionTimeline* createActionTimeline(const Json* scene);

    // ---- readers of one timeline object and its frames
    static engine::Timeline* readTimeline(const Json* json);
    static void readFrameEasingData(engine::Frame* frame, const Json* json);
    static engine::Frame* readVisibleFrame(const Json* json);
    static engine::Frame* readPositionFrame(const Json* json);
    static engine::Frame* readScaleFrame(const Json* json);
    static engine::Frame* readRotationSkewFrame(const Json* json);
    static engine::Frame* readColorFrame(const Json* json);
    static engine::Frame* readEventFrame(const Json* json);
    static engine::Frame* readTextureFrame(const Json* json);
    static engine::Frame* readAlphaFrame(const Json* json);
    static engine::Frame* readAnchorPointFrame(const Json* json);
    static engine::Frame* readZOrderFrame(const Json* json);
    static engine::Frame* readInnerActionFrame(const Json* json);

    KXActionTimeline* clone() const override;
    // Not playing and at its end frame; a loop or a pause before the end is never done.
    bool isDone() const override;
    // Binds every timeline to the animation target when set, else to the descendants by action tag.
    void startWithTarget(engine::Node* target) override;
    // The KXBase animation action tag, or the user data of a node without the mix-in.
    int getNodeActionTag(const engine::Node* node) const override;

    void setAnimationTarget(engine::Node* node) { m_animationTarget = node; }
    engine::Node* getAnimationTarget() const { return m_animationTarget; }

    // Binds to node and pauses at frame.
    void gotoFrame(engine::Node* node, int frame);
    // Stops every action of each descendant of node that this timeline animates.
    void stopAllNodeAction(engine::Node* node);
    // Drops the timelines wholly outside the named range; with trimFrames also the frames outside it.
    void removeOtherAnimationTimeline(const char* name, bool trimFrames);
    // Seconds of the whole timeline (null or empty name) or of a range; 0 for an unknown range.
    float getAnimationDuration(const char* name) const;

    void setPositionFrameRelative(engine::Node* node);
    void setPositionFrameOffset(const engine::Vec2& offset);
    void setPositionFrameOffset(const std::string& nodeName, const engine::Vec2& offset);
    void setFirstKeyframePosition();
    void setLastKeyframePosition(const engine::Vec2& position);
    void setKeyframePosition(int index, const engine::Vec2& position);

protected:
    KXActionTimeline() = default;
    bool shouldWalkInto(const engine::Node* node) const override;

private:
    engine::Node* m_animationTarget = nullptr;
};
