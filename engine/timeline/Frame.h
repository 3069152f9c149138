#pragma once

#include "engine/actions/TweenFunction.h"
#include "engine/base/Ref.h"

#include <cstdint>
#include <vector>

namespace engine {

class ActionTimeline;
class Node;
class Timeline;

// A key frame of one property. When the timeline reaches the frame, onEnter applies its value; between
// this frame and the next, a tweened frame blends the two values by its own ease curve.
class Frame : public Ref {
public:
    int getFrameIndex() const { return m_frameIndex; }
    void setFrameIndex(int index) { m_frameIndex = index; }
    bool isTween() const { return m_tween; }
    void setTween(bool tween) { m_tween = tween; }
    tweenfunc::TweenType_e getTweenType() const { return m_tweenType; }
    void setTweenType(tweenfunc::TweenType_e type) { m_tweenType = type; }
    // Custom easing control points x1, y1, x2, y2 … (used by CUSTOM_EASING).
    const std::vector<float>& getEasingParams() const { return m_easingParams; }
    void setEasingParams(const std::vector<float>& params) { m_easingParams = params; }

    Timeline* getTimeline() const { return m_timeline; }
    void setTimeline(Timeline* timeline) { m_timeline = timeline; }
    // The timeline's bound node, or null.
    Node* getNode() const;
    // The action the timeline belongs to, or null.
    ActionTimeline* getActionTimeline() const;

    // Called when the timeline reaches the frame; currentFrameIndex is the timeline's frame then (past
    // this frame's number when a step went over it).
    virtual void onEnter(Frame* nextFrame, int currentFrameIndex);
    // Blends this frame's value towards next's; percent is already eased (may leave 0..1).
    virtual void applyTween(const Frame* next, float percent);
    // The eased percent for a linear percent through the span to the next frame.
    float easedPercent(float percent) const;

    // An autoreleased deep copy, not bound to a timeline.
    virtual Frame* clone() const = 0;

protected:
    Frame() = default;
    // Copies the number, tween flag, curve and easing points.
    void copyFrameProperties(const Frame& source);
    // One colour channel part of the way from one value to another, rounded and kept in 0..255.
    static std::uint8_t blendChannel(int from, int to, float percent);

    int m_frameIndex = 0;
    bool m_tween = true;
    tweenfunc::TweenType_e m_tweenType = tweenfunc::TweenType_e::LINEAR;
    std::vector<float> m_easingParams;
    Timeline* m_timeline = nullptr;
};

} // namespace engine
