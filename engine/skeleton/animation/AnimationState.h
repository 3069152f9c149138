#pragma once

#include "engine/skeleton/animation/AnimationStateData.h"
#include "engine/skeleton/animation/TrackEntry.h"
#include "engine/skeleton/animation/TrackEvent.h"

#include <string>
#include <unordered_set>
#include <vector>

namespace engine::skeleton {

class Animation;
class Event;
class Skeleton;
class SkeletonData;

// Plays animations on tracks and mixes between them. Each frame: update(dt) advances time, then
// apply(skeleton) poses the skeleton (higher tracks over lower ones); the caller then updates the
// skeleton's world transforms. Listeners are called after the state has changed, never in the middle
// of an update; they may set or add animations.
class AnimationState {
public:
    explicit AnimationState(SkeletonData* data);
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    AnimationStateData& getData() { return m_data; }
    const AnimationStateData& getData() const { return m_data; }

    void update(float delta);
    // False when no track had anything to apply.
    bool apply(Skeleton& skeleton);

    // Sets the animation of a track now, mixing from what played there. Null (with a log line) when
    // the data has no animation of that name.
    TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    TrackEntry* setAnimation(int track, Animation* animation, bool loop);
    // Queues an animation after the track's last entry. `delay` counts from the start of that entry;
    // a delay <= 0 means: when it ends (looping: at the end of the loop in progress when queued), less
    // the mix duration, plus the delay.
    TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay);
    TrackEntry* addAnimation(int track, Animation* animation, bool loop, float delay);
    // Mixes from the current pose to the setup pose over mixDuration, then empties the track.
    TrackEntry* setEmptyAnimation(int track, float mixDuration);
    TrackEntry* addEmptyAnimation(int track, float mixDuration, float delay);
    void setEmptyAnimations(float mixDuration);

    // Empties tracks at once; the skeleton keeps its pose.
    void clearTrack(int track);
    void clearTracks();

    TrackEntry* getCurrent(int track) const;
    const std::vector<TrackEntry*>& getTracks() const { return m_tracks; }

    // Multiplies every track's time step.
    float getTimeScale() const { return m_timeScale; }
    void setTimeScale(float scale) { m_timeScale = scale; }

    // Called for the events of every entry, after the entry's own listener.
    void setListener(TrackListener listener) { m_listener = std::move(listener); }

private:
    enum : unsigned char { SUBSEQUENT, FIRST, HOLD, HOLD_MIX };
    struct Queued {
        TrackEvent::Type_e type;
        TrackEntry* entry;
        const Event* event;
        int loopCount;
    };

    // Mixing modes are computed before every apply that follows a change; FIRST covers a gap.
    static unsigned char modeOf(const TrackEntry& entry, std::size_t k);
    TrackEntry* newEntry(int track, Animation* animation, bool loop, TrackEntry* last);
    TrackEntry*& slot(int track);
    void setCurrent(int track, TrackEntry* entry, bool interrupt);
    void disposeNext(TrackEntry* entry);
    bool updateMixingFrom(TrackEntry* to, float delta);
    float applyMixingFrom(TrackEntry* to, Skeleton& skeleton, Timeline::Blend_e blend);
    // Events [0, beforeEnd) of m_events came before the end of a loop or of the animation.
    void queueEvents(TrackEntry* entry, float animationTime, bool forward, std::size_t beforeEnd);
    void refreshModes();
    void computeHold(TrackEntry* entry);

    void queue(TrackEvent::Type_e type, TrackEntry* entry, const Event* event = nullptr, int loopCount = 0);
    void drain();

    AnimationStateData m_data;
    std::vector<TrackEntry*> m_tracks;
    std::vector<const Event*> m_events;
    std::vector<Queued> m_queue;
    std::unordered_set<std::uint64_t> m_propertyIds;
    TrackListener m_listener;
    float m_timeScale = 1;
    bool m_modesDirty = false;
    bool m_draining = false;
    bool m_silent = false;
};

} // namespace engine::skeleton
