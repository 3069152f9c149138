#pragma once

#include "MVFramework/layout/KXLayerJson.h"
#include "engine/base/RefPtr.h"

class KXActionTimeline;

// The play operations of a format-2 layout over its stored timeline. The stored timeline is bound
// once to the layout's nodes and paused at frame 0; every play runs a fresh copy tagged PLAY_TAG.
class KXTimelinePlayer {
public:
    using TimelineCallback = KXLayerJson::TimelineCallback;
    static constexpr int PLAY_TAG = 32019;

    KXTimelinePlayer();
    ~KXTimelinePlayer();
    KXTimelinePlayer(const KXTimelinePlayer&) = delete;
    KXTimelinePlayer& operator=(const KXTimelinePlayer&) = delete;

    // Reads the scene object's timeline for layout (replacing any earlier one); false without one.
    bool load(KXLayerJson* layout, const Json* scene);
    void reset();

    KXActionTimeline* playAllAnimation(bool stopOthersFirst, bool loop, engine::Node* target,
                                       const TimelineCallback& onStarted);
    KXActionTimeline* playAnimation(const char* name, bool stopOthersFirst, bool loop, engine::Node* target,
                                    const TimelineCallback& onStarted);
    KXActionTimeline* playAnimationFramesOnly(const char* name, bool stopOthersFirst, bool loop, engine::Node* target,
                                              const TimelineCallback& onStarted, bool trimFrames);
    KXActionTimeline* playAnimationRelative(engine::Node* target, const char* name, bool stopOthersFirst, bool loop,
                                            const TimelineCallback& onStarted);
    // Stops every play copy running on the layout itself.
    void stopAllAnimation();
    float getAnimationDuration(const char* name) const;
    KXActionTimeline* getActionTimeline() const { return m_timeline; }

private:
    void stopOthers();
    // A copy run on target (fixed to it) or on the layout, handed to onStarted.
    KXActionTimeline* start(KXActionTimeline* copy, engine::Node* target, const TimelineCallback& onStarted);

    KXLayerJson* m_layout = nullptr;
    engine::RefPtr<KXActionTimeline> m_timeline;
};
