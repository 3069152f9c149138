#pragma once

#include "engine/base/Ref.h"
#include "engine/skeleton/animation/Timeline.h"
#include "engine/skeleton/animation/TrackEvent.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine::skeleton {

class Animation;

// One animation played on a track of an AnimationState. The state holds a reference until it disposes
// the entry (TrackEvent DISPOSE); retain it to keep it longer.
class TrackEntry : public Ref {
public:
    Animation* getAnimation() const { return m_animation; }
    const std::string& getAnimationName() const;
    int getTrackIndex() const { return m_trackIndex; }

    bool getLoop() const { return m_loop; }
    void setLoop(bool loop) { m_loop = loop; }
    // Seconds to wait (scaled by this entry's time scale) before it plays.
    float getDelay() const { return m_delay; }
    void setDelay(float delay) { m_delay = delay; }
    // Seconds played; set it to seek.
    float getTrackTime() const { return m_trackTime; }
    void setTrackTime(float time) { m_trackTime = time; }
    // 0 pauses the entry; negative plays it backwards (events and completion are not reported then).
    float getTimeScale() const { return m_timeScale; }
    void setTimeScale(float scale) { m_timeScale = scale; }
    float getAlpha() const { return m_alpha; }
    void setAlpha(float alpha) { m_alpha = alpha; }
    // Seconds over which this entry is mixed in from the one it replaced.
    float getMixDuration() const { return m_mixDuration; }
    void setMixDuration(float d) { m_mixDuration = d; }
    float getMixTime() const { return m_mixTime; }
    void setMixTime(float t) { m_mixTime = t; }
    // The part of the animation played: [start, end] seconds (0 to the duration by default).
    float getAnimationStart() const { return m_animationStart; }
    float getAnimationEnd() const { return m_animationEnd; }
    void setAnimationStart(float t) { m_animationStart = t; }
    void setAnimationEnd(float t) { m_animationEnd = t; }
    // Track time at which the track is emptied (very large by default).
    float getTrackEnd() const { return m_trackEnd; }
    void setTrackEnd(float t) { m_trackEnd = t; }
    // The animation time shown for the current track time (wrapped when looping).
    float getAnimationTime() const;
    // Whether the track time has reached the end of the animation at least once.
    bool isComplete() const { return m_trackTime >= m_animationEnd - m_animationStart; }

    TrackEntry* getNext() const { return m_next; }
    TrackEntry* getMixingFrom() const { return m_mixingFrom; }
    TrackEntry* getMixingTo() const { return m_mixingTo; }

    // Called for this entry's events, before the state's listener.
    void setListener(TrackListener listener) { m_listener = std::move(listener); }
    const TrackListener& getListener() const { return m_listener; }

private:
    friend class AnimationState;
    TrackEntry() = default;

    Animation* m_animation = nullptr;
    TrackEntry* m_next = nullptr;
    TrackEntry* m_mixingFrom = nullptr;
    TrackEntry* m_mixingTo = nullptr;
    int m_trackIndex = 0;
    bool m_loop = false;
    float m_animationStart = 0, m_animationEnd = 0, m_animationLast = -1, m_nextAnimationLast = -1;
    float m_delay = 0, m_trackTime = 0, m_trackLast = -1, m_nextTrackLast = -1, m_trackEnd = 0;
    float m_timeScale = 1, m_alpha = 1, m_interruptAlpha = 1;
    float m_mixTime = 0, m_mixDuration = 0;
    Timeline::Blend_e m_mixBlend = Timeline::Blend_e::REPLACE;
    std::vector<unsigned char> m_timelineModes;
    std::vector<TrackEntry*> m_timelineHoldMix;
    TrackListener m_listener;
};

} // namespace engine::skeleton
