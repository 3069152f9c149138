#pragma once

#include "engine/actions/Action.h"
#include "engine/base/RefVector.h"
#include "engine/timeline/AnimationInfo.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class EventFrame;
class Timeline;

// Plays key-frame timelines on a node and its descendants. Time runs in frames of 1/60 s scaled by the
// time speed; key frames are numbered from 0, and a play runs from a start frame to an end frame, once
// or looping. Each timeline animates the node that carries its action tag (see startWithTarget).
//
// Playing: gotoFrameAndPlay shows the start frame at once; the first step after it counts no time, and
// every later step adds dt × speed. On reaching the end frame the last-frame callback runs; a single play
// then stops (and the action is done), a loop goes back to the start frame. Key frames passed by a step
// are entered in order; a jump (goto, or a loop going back) enters only the last key at or before the
// frame it lands on in each timeline.
class ActionTimeline : public Action {
public:
    static constexpr float FRAME_INTERVAL = 1.0f / 60.0f;

    static ActionTimeline* create();
    virtual bool init();
    ~ActionTimeline() override;

    // Plays from start to the end of the duration.
    void gotoFrameAndPlay(int startIndex, bool loop = true);
    void gotoFrameAndPlay(int startIndex, int endIndex, bool loop);
    // Plays a named range; false (with a log line) when there is no range of that name.
    bool play(const std::string& name, bool loop);
    // Shows frameIndex and stops playing there.
    void gotoFrameAndPause(int frameIndex);
    void pause() { m_playing = false; }
    void resume() { m_playing = true; }
    bool isPlaying() const { return m_playing; }
    bool isLooping() const { return m_loop; }

    int getCurrentFrame() const { return m_currentFrame; }
    int getStartFrame() const { return m_startFrame; }
    int getEndFrame() const { return m_endFrame; }
    // Length in frames.
    int getDuration() const { return m_duration; }
    void setDuration(int frames);
    float getTimeSpeed() const { return m_timeSpeed; }
    // A speed that is not a positive finite number is refused with a warning; the speed stays as it was.
    void setTimeSpeed(float speed);
    float getFrameInterval() const { return FRAME_INTERVAL; }
    // Seconds into the play, from frame 0.
    double getTime() const { return m_time; }

    void addAnimationInfo(const AnimationInfo& info);
    void removeAnimationInfo(const std::string& name);
    // The range of that name, or null.
    const AnimationInfo* getAnimationInfo(const std::string& name) const;
    const std::vector<AnimationInfo>& getAnimationInfos() const { return m_animationInfos; }

    void addTimeline(Timeline* timeline);
    void removeTimeline(Timeline* timeline);
    const RefVector<Timeline*>& getTimelines() const { return m_timelines; }
    // The timelines of one action tag, in the order they were added.
    std::vector<Timeline*> getTimelinesByTag(int tag) const;
    // Binds every timeline of the tag, or every timeline, to node (retained unless it is the target).
    void bindTimelines(int tag, Node* node);
    void bindAllTimelines(Node* node);

    // Runs each time the play reaches its end frame.
    void setLastFrameCallFunc(std::function<void()> callback) { m_lastFrameCallback = std::move(callback); }
    void clearLastFrameCallFunc() { m_lastFrameCallback = nullptr; }
    // Runs for each event frame entered.
    void setFrameEventCallFunc(std::function<void(EventFrame*)> callback) { m_frameEventCallback = std::move(callback); }
    void clearFrameEventCallFunc() { m_frameEventCallback = nullptr; }
    void emitFrameEvent(EventFrame* frame);

    // Bumped by every goto and play, so a step can tell that a callback moved the action.
    std::uint64_t getPlayGeneration() const { return m_playGeneration; }

    // A deep copy of the duration, speed, ranges, timelines and frames; no callbacks, nodes or play state.
    ActionTimeline* clone() const override;
    // Done once a single play has stopped at its end frame; a loop never is.
    bool isDone() const override;
    // Records the target, then binds each timeline to the node among target and its descendants (in
    // child order, depth first) whose action tag is the timeline's; the node visited last wins.
    void startWithTarget(Node* target) override;
    void step(float dt) override;

    // A node's action tag: by default the integer stored as its user data; 0 means none.
    virtual int getNodeActionTag(const Node* node) const;

protected:
    ActionTimeline() = default;
    // Copies the duration, speed, ranges and a clone of every timeline into copy.
    void copyTimelinesInto(ActionTimeline* copy) const;
    // Binds the descendants of node in child order, depth first, walking below each child that
    // shouldWalkInto allows.
    void bindTree(Node* node);
    // Whether the walk goes below a descendant (which is bound itself either way); always by default.
    virtual bool shouldWalkInto(const Node* node) const;

private:
    void jumpTo(int frame);
    void stepTo(int frame);
    int frameAtTime() const;

    RefVector<Timeline*> m_timelines;
    std::vector<AnimationInfo> m_animationInfos;
    int m_duration = 0;
    float m_timeSpeed = 1.0f;
    double m_time = 0.0;
    int m_startFrame = 0;
    int m_endFrame = 0;
    int m_currentFrame = 0;
    bool m_playing = false;
    bool m_loop = false;
    bool m_firstTick = false;
    std::uint64_t m_playGeneration = 0;
    std::function<void()> m_lastFrameCallback;
    std::function<void(EventFrame*)> m_frameEventCallback;
};

} // namespace engine
