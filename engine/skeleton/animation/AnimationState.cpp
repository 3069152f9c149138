/*
 * Plays animations on numbered tracks, mixes each new entry with those it replaces and reports
 * progress to listeners. Each frame, update moves the clocks and starts queued entries, then apply
 * poses the skeleton from the lowest track up and records the times reached, where the next window
 * begins. m_next links waiting entries, while m_mixingFrom and m_mixingTo link an entry to those
 * fading out beneath it. Changes to what plays go into m_queue and set m_modesDirty: drain
 * delivers the events and releases ended entries, and refreshModes runs before the next pose.
 */
#include "engine/skeleton/animation/AnimationState.h"

#include "engine/base/Log.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/animation/Animation.h"
#include "engine/skeleton/animation/Event.h"
#include "engine/skeleton/data/SkeletonData.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace engine::skeleton {

namespace {

// One shared animation without timelines serves every empty entry. It keys no property, so mixing
// to it fades the earlier values out instead of replacing them.
Animation* emptyAnimation() {
    static Animation s_empty("<empty>", {}, 0);
    return &s_empty;
}

// These timelines are not held during a mix: computeHold leaves them at FIRST even when the next
// entry keys the same property.
bool keepsAcrossMix(const Timeline& t) {
    return t.getType() == Timeline::Type_e::ATTACHMENT || t.getType() == Timeline::Type_e::DRAW_ORDER ||
           t.getType() == Timeline::Type_e::EVENT;
}

} // namespace

AnimationState::AnimationState(SkeletonData* data) : m_data(data) {}

AnimationState::~AnimationState() {
    // Teardown still goes through the queue, which releases the entries, but no listener is
    // called.
    m_silent = true;
    clearTracks();
    drain();
}

// Entries that computeHold has not visited, such as additive ones being mixed out, may have no
// modes and count as FIRST.
unsigned char AnimationState::modeOf(const TrackEntry& entry, std::size_t k) {
    return k < entry.m_timelineModes.size() ? entry.m_timelineModes[k] : static_cast<unsigned char>(FIRST);
}

// Grows the track list on demand and returns a reference into it, which a later growth would
// invalidate. The index must not be negative, so setAnimation and addAnimation check it first.
TrackEntry*& AnimationState::slot(int track) {
    if (track >= static_cast<int>(m_tracks.size())) m_tracks.resize(static_cast<std::size_t>(track) + 1, nullptr);
    return m_tracks[static_cast<std::size_t>(track)];
}

TrackEntry* AnimationState::getCurrent(int track) const {
    if (track < 0 || track >= static_cast<int>(m_tracks.size())) return nullptr;
    return m_tracks[static_cast<std::size_t>(track)];
}

// ---------------------------------------------------------------- time

void AnimationState::update(float delta) {
    delta *= m_timeScale;
    for (std::size_t i = 0; i < m_tracks.size(); ++i) {
        TrackEntry* current = m_tracks[i];
        if (!current) continue;
        // Takes over the times the last apply reached, so the next event window begins where the
        // previous pose ended.
        current->m_animationLast = current->m_nextAnimationLast;
        current->m_trackLast = current->m_nextTrackLast;

        float currentDelta = delta * current->m_timeScale;
        if (current->m_delay > 0) {
            current->m_delay -= currentDelta;
            if (current->m_delay > 0) continue;
            // The part of the step beyond the delay is kept: a delay of 0.1 and a scaled step of
            // 0.25 leave -0.15, so the entry advances by 0.15.
            currentDelta = -current->m_delay;
            current->m_delay = 0;
        }

        if (TrackEntry* next = current->m_next) {
            // The queued entry starts once the last applied time reached its delay.
            float nextTime = current->m_trackLast - next->m_delay;
            if (nextTime >= 0) {
                next->m_delay = 0;
                // The time by which the delay was overshot is converted from the current entry's
                // time scale to the next one's. With both scales 1, a last time of 1.05, a delay
                // of 1 and a delta of 0.1, the next entry starts at 0.15. A scale of 0 is kept out
                // of the division.
                next->m_trackTime +=
                    current->m_timeScale == 0 ? 0 : (nextTime / current->m_timeScale + delta) * next->m_timeScale;
                current->m_trackTime += currentDelta;
                current->m_next = nullptr;
                setCurrent(static_cast<int>(i), next, true);
                // setCurrent has just set the new mix time to 0 and the continue skips
                // updateMixingFrom, so the mixes in the chain get this step here.
                for (TrackEntry* e = next; e->m_mixingFrom; e = e->m_mixingFrom) e->m_mixTime += delta;
                continue;
            }
        } else if (current->m_trackLast >= current->m_trackEnd && !current->m_mixingFrom) {
            // The test uses the last applied time, so the entry was posed at or past its end
            // before it leaves the track.
            m_tracks[i] = nullptr;
            queue(TrackEvent::Type_e::END, current);
            disposeNext(current);
            m_modesDirty = true;
            continue;
        }

        if (current->m_mixingFrom && updateMixingFrom(current, delta)) {
            // Everything it mixed from is done.
            TrackEntry* from = current->m_mixingFrom;
            current->m_mixingFrom = nullptr;
            if (from) from->m_mixingTo = nullptr;
            while (from) {
                TrackEntry* older = from->m_mixingFrom;
                from->m_mixingFrom = nullptr;
                queue(TrackEvent::Type_e::END, from);
                from = older;
            }
            m_modesDirty = true;
        }
        current->m_trackTime += currentDelta;
    }
    // Listeners run after every track has moved, so one that changes tracks cannot disturb the
    // loop above.
    drain();
}

// Advances the chain beneath an entry, oldest first, and returns true once nothing is left to mix
// from. When the entry is fully mixed in, the one directly below it is unlinked and anything still
// older is hooked to the entry itself.
bool AnimationState::updateMixingFrom(TrackEntry* to, float delta) {
    TrackEntry* from = to->m_mixingFrom;
    if (!from) return true;
    bool finished = updateMixingFrom(from, delta);
    from->m_animationLast = from->m_nextAnimationLast;
    from->m_trackLast = from->m_nextTrackLast;

    // Mixed in completely (and applied at least once): drop the entry mixed from.
    if (to->m_mixTime > 0 && to->m_mixTime >= to->m_mixDuration) {
        to->m_mixingFrom = from->m_mixingFrom;
        if (from->m_mixingFrom) from->m_mixingFrom->m_mixingTo = to;
        // This factor weighs what lies beneath an entry, so it has to move up together with the
        // older entry.
        to->m_interruptAlpha = from->m_interruptAlpha;
        from->m_mixingFrom = nullptr;
        from->m_mixingTo = nullptr;
        queue(TrackEvent::Type_e::END, from);
        m_modesDirty = true;
        return finished;
    }
    from->m_trackTime += delta * from->m_timeScale;
    // The mix time moves after the test above, so the step that completes a mix is still applied
    // once before the lower entry is dropped.
    to->m_mixTime += delta;
    return false;
}

// ---------------------------------------------------------------- posing

bool AnimationState::apply(Skeleton& skeleton) {
    // Modes depend on all playing entries together, so they are rebuilt before any track reads
    // them.
    if (m_modesDirty) refreshModes();
    bool applied = false;
    for (std::size_t i = 0; i < m_tracks.size(); ++i) {
        TrackEntry* current = m_tracks[i];
        if (!current || current->m_delay > 0) continue;
        applied = true;
        Timeline::Blend_e blend = i == 0 ? Timeline::Blend_e::FIRST : current->m_mixBlend;

        float mix = current->m_alpha;
        // The entries being mixed out are applied first because this one goes over them, and the
        // returned progress scales its alpha. With nothing beneath and nothing queued, an entry
        // past its end gets mix 0 and lets go of what it keyed.
        if (current->m_mixingFrom) mix *= applyMixingFrom(current, skeleton, blend);
        else if (current->m_trackTime >= current->m_trackEnd && !current->m_next) mix = 0;

        const bool forward = current->m_trackTime >= current->m_trackLast;
        const float animationLast = current->m_animationLast;
        const float animationTime = current->getAnimationTime();
        const float duration = current->m_animationEnd - current->m_animationStart;
        // A loop ended since the last apply (the animation time alone cannot tell a whole loop jumped).
        const bool wrapped = current->m_loop && duration > 0 && current->m_trackLast >= 0 &&
                             std::floor(current->m_trackTime / duration) > std::floor(current->m_trackLast / duration);
        // These cases pass their blend to every timeline. Otherwise a timeline that is the first
        // to key its property blends from the setup pose, so a partial mix does not build on the
        // value left by the previous frame.
        const bool fast = (i == 0 && mix == 1) || blend == Timeline::Blend_e::ADD;
        std::size_t beforeEnd = 0;
        const auto& timelines = current->m_animation->getTimelines();
        for (std::size_t k = 0; k < timelines.size(); ++k) {
            const Timeline& t = *timelines[k];
            if (t.getType() == Timeline::Type_e::EVENT) {
                if (!forward) continue;
                if (wrapped) {
                    // Collects keys up to the end of the loop, then again from -1 so that a key at
                    // time 0 counts. In a loop from 0 to 2, a step from 1.8 to 2.3 takes the keys
                    // after 1.8 and then those up to 0.3, and beforeEnd marks the border between
                    // them.
                    t.apply(skeleton, animationLast, FLT_MAX, &m_events, mix, blend, Timeline::Direction_e::IN);
                    beforeEnd = m_events.size();
                    t.apply(skeleton, -1, animationTime, &m_events, mix, blend, Timeline::Direction_e::IN);
                } else {
                    t.apply(skeleton, animationLast, animationTime, &m_events, mix, blend, Timeline::Direction_e::IN);
                    beforeEnd = m_events.size();
                }
                continue;
            }
            Timeline::Blend_e timelineBlend =
                fast || modeOf(*current, k) == SUBSEQUENT ? blend : Timeline::Blend_e::SETUP;
            t.apply(skeleton, animationLast, animationTime, nullptr, mix, timelineBlend, Timeline::Direction_e::IN);
        }
        queueEvents(current, animationTime, forward, beforeEnd);
        m_events.clear();
        // Stored apart from m_animationLast until update copies them, so a second apply in between
        // covers the same window.
        current->m_nextAnimationLast = animationTime;
        current->m_nextTrackLast = current->m_trackTime;
    }
    drain();
    return applied;
}

// Poses everything beneath an entry, oldest first through the recursion, and returns how far the
// entry is mixed in, which is 1 for a mix without duration. The entry must have an m_mixingFrom.
float AnimationState::applyMixingFrom(TrackEntry* to, Skeleton& skeleton, Timeline::Blend_e blend) {
    TrackEntry* from = to->m_mixingFrom;
    if (from->m_mixingFrom) applyMixingFrom(from, skeleton, blend);

    float mix = to->m_mixDuration <= 0 ? 1.0f : std::min(1.0f, to->m_mixTime / to->m_mixDuration);
    if (blend != Timeline::Blend_e::FIRST) blend = from->m_mixBlend;

    const float animationLast = from->m_animationLast;
    const float animationTime = from->getAnimationTime();
    // alphaHold is the weight before fading and includes the factor of an interrupted mix. An
    // alpha of 1, a factor of 0.5 and a mix of 0.25 give alphaHold 0.5 and alphaMix 0.375.
    const float alphaHold = from->m_alpha * to->m_interruptAlpha;
    const float alphaMix = alphaHold * (1 - mix);
    const auto& timelines = from->m_animation->getTimelines();
    if (blend == Timeline::Blend_e::ADD) {
        for (const auto& t : timelines)
            t->apply(skeleton, animationLast, animationTime, nullptr, alphaMix, blend, Timeline::Direction_e::OUT);
    } else {
        for (std::size_t k = 0; k < timelines.size(); ++k) {
            const Timeline& t = *timelines[k];
            Timeline::Blend_e timelineBlend = Timeline::Blend_e::SETUP;
            float alpha = alphaMix;
            switch (modeOf(*from, k)) {
            case SUBSEQUENT:
                // Keyed by an earlier track or entry too: attachments and draw order are left to it.
                if (t.getType() == Timeline::Type_e::ATTACHMENT || t.getType() == Timeline::Type_e::DRAW_ORDER)
                    continue;
                timelineBlend = blend;
                break;
            case FIRST: break;
            // Not faded, since the entry above keys the property too and mixes over it. Fading
            // both would let the setup pose show through midway.
            case HOLD: alpha = alphaHold; break;
            default: {
                const TrackEntry* holdMix = k < from->m_timelineHoldMix.size() ? from->m_timelineHoldMix[k] : nullptr;
                // The held value fades with the later entry that does not key the property: 0.1
                // into a mix of 0.4 leaves 0.75 of alphaHold. Past the end of that mix the weight
                // stays at 0.
                float ratio = holdMix && holdMix->m_mixDuration > 0 ? holdMix->m_mixTime / holdMix->m_mixDuration : 1.0f;
                alpha = alphaHold * std::max(0.0f, 1.0f - ratio);
                break;
            }
            }
            t.apply(skeleton, animationLast, animationTime, nullptr, alpha, timelineBlend, Timeline::Direction_e::OUT);
        }
    }
    // The timelines above were given no event list, so the only thing queueEvents can report here
    // is COMPLETE.
    if (to->m_mixDuration > 0) queueEvents(from, animationTime, from->m_trackTime >= from->m_trackLast, 0);
    m_events.clear();
    from->m_nextAnimationLast = animationTime;
    from->m_nextTrackLast = from->m_trackTime;
    return mix;
}

// Queues what an entry passed in this step in the order it happened: events up to the loop's end,
// COMPLETE, then events of the new loop. Nothing is reported while time runs backwards.
void AnimationState::queueEvents(TrackEntry* entry, float animationTime, bool forward, std::size_t beforeEnd) {
    if (!forward) return;
    const float start = entry->m_animationStart, end = entry->m_animationEnd;
    const float duration = end - start;
    beforeEnd = std::min(beforeEnd, m_events.size());
    // The pass up to FLT_MAX may collect keys beyond the entry's end, which are dropped here. The
    // last loop drops keys before its start in the same way, as that pass began at -1.
    for (std::size_t i = 0; i < beforeEnd; ++i)
        if (m_events[i]->getTime() <= end) queue(TrackEvent::Type_e::EVENT, entry, m_events[i]);

    bool complete;
    int loops = 1;
    if (entry->m_loop) {
        // With a duration of 2, a step from 3.9 to 4.5 moves from loop 1 to loop 2, so it
        // completes with a count of 2. A negative m_trackLast rules out completion.
        complete = entry->m_trackLast >= 0 &&
                   (duration <= 0 || std::floor(entry->m_trackTime / duration) > std::floor(entry->m_trackLast / duration));
        // Capped before the cast, since converting a float beyond the range of int is undefined.
        if (duration > 0) loops = static_cast<int>(std::min(entry->m_trackTime / duration, 2.0e9f));
    } else {
        // Only the step that crosses the end completes, as later steps begin at or past it.
        complete = animationTime >= end && entry->m_animationLast < end;
    }
    if (complete) queue(TrackEvent::Type_e::COMPLETE, entry, nullptr, loops);

    for (std::size_t i = beforeEnd; i < m_events.size(); ++i)
        if (m_events[i]->getTime() >= start) queue(TrackEvent::Type_e::EVENT, entry, m_events[i]);
}

// ---------------------------------------------------------------- mixing modes

void AnimationState::refreshModes() {
    m_modesDirty = false;
    m_propertyIds.clear();
    for (TrackEntry* entry : m_tracks) {
        if (!entry) continue;
        while (entry->m_mixingFrom) entry = entry->m_mixingFrom;
        do {
            // An additive entry that is being mixed out claims no properties, so an entry above it
            // can still be the first to key them.
            if (!entry->m_mixingTo || entry->m_mixBlend != Timeline::Blend_e::ADD) computeHold(entry);
            entry = entry->m_mixingTo;
        } while (entry);
    }
}

void AnimationState::computeHold(TrackEntry* entry) {
    const TrackEntry* to = entry->m_mixingTo;
    const auto& timelines = entry->m_animation->getTimelines();
    entry->m_timelineModes.assign(timelines.size(), FIRST);
    entry->m_timelineHoldMix.assign(timelines.size(), nullptr);
    for (std::size_t k = 0; k < timelines.size(); ++k) {
        const Timeline& t = *timelines[k];
        std::uint64_t id = t.getPropertyId();
        // A failed insert means an entry visited earlier keys this property, so the timeline
        // blends over that value.
        if (!m_propertyIds.insert(id).second) {
            entry->m_timelineModes[k] = SUBSEQUENT;
        } else if (!to || keepsAcrossMix(t) || !to->m_animation->hasTimeline(id)) {
            entry->m_timelineModes[k] = FIRST;
        } else {
            // The entry mixed to keys it too: hold this value while that one mixes in over it.
            entry->m_timelineModes[k] = HOLD;
            // Looks for the first later entry in the chain that does not key the property. If A, B
            // and C mix in turn and only A and B key a bone, A is held under B and fades as C
            // mixes in, provided A has a mix duration. If all later entries key it, plain HOLD
            // remains.
            for (TrackEntry* next = to->m_mixingTo; next; next = next->m_mixingTo) {
                if (next->m_animation->hasTimeline(id)) continue;
                if (entry->m_mixDuration > 0) {
                    entry->m_timelineModes[k] = HOLD_MIX;
                    entry->m_timelineHoldMix[k] = next;
                }
                break;
            }
        }
    }
}

// ---------------------------------------------------------------- track changes

TrackEntry* AnimationState::newEntry(int track, Animation* animation, bool loop, TrackEntry* last) {
    // The state's reference to the entry is given up in drain, after its END or DISPOSE.
    auto* entry = new TrackEntry();
    entry->m_trackIndex = track;
    entry->m_animation = animation;
    entry->m_loop = loop;
    entry->m_animationEnd = animation->getDuration();
    // FLT_MAX stands for no end: the entry stays until it is replaced or cleared.
    entry->m_trackEnd = FLT_MAX;
    entry->m_mixDuration = last ? m_data.getMix(last->m_animation, animation) : 0.0f;
    return entry;
}

// Makes the entry current and links the one it replaces beneath it. Events are only queued here,
// and the callers drain once their own changes are complete.
void AnimationState::setCurrent(int track, TrackEntry* entry, bool interrupt) {
    TrackEntry*& current = slot(track);
    TrackEntry* from = current;
    current = entry;
    if (from) {
        if (interrupt) queue(TrackEvent::Type_e::INTERRUPT, from);
        entry->m_mixingFrom = from;
        from->m_mixingTo = entry;
        entry->m_mixTime = 0;
        // A mix interrupted midway keeps only what it had mixed in so far.
        if (from->m_mixingFrom && from->m_mixDuration > 0)
            entry->m_interruptAlpha *= std::min(1.0f, from->m_mixTime / from->m_mixDuration);
    }
    queue(TrackEvent::Type_e::START, entry);
    m_modesDirty = true;
}

// Waiting entries never started, so they get a DISPOSE but no END.
void AnimationState::disposeNext(TrackEntry* entry) {
    TrackEntry* next = entry->m_next;
    entry->m_next = nullptr;
    while (next) {
        TrackEntry* after = next->m_next;
        next->m_next = nullptr;
        queue(TrackEvent::Type_e::DISPOSE, next);
        next = after;
    }
}

TrackEntry* AnimationState::setAnimation(int track, const std::string& name, bool loop) {
    Animation* animation = m_data.getSkeletonData() ? m_data.getSkeletonData()->findAnimation(name) : nullptr;
    if (!animation) {
        Log::warn("skeleton", "no animation named '%s'", name.c_str());
        return nullptr;
    }
    return setAnimation(track, animation, loop);
}

TrackEntry* AnimationState::setAnimation(int track, Animation* animation, bool loop) {
    if (!animation || track < 0) return nullptr;
    bool interrupt = true;
    TrackEntry* current = slot(track);
    if (current) {
        if (current->m_nextTrackLast == -1) {
            // Never applied: replace it outright instead of mixing from it.
            m_tracks[static_cast<std::size_t>(track)] = current->m_mixingFrom;
            if (current->m_mixingFrom) current->m_mixingFrom->m_mixingTo = nullptr;
            current->m_mixingFrom = nullptr;
            queue(TrackEvent::Type_e::INTERRUPT, current);
            queue(TrackEvent::Type_e::END, current);
            disposeNext(current);
            // The new entry mixes from whatever the skipped one was mixing from, so the pose last
            // applied can still fade out. That older entry was already replaced once, so it gets
            // no further INTERRUPT.
            current = m_tracks[static_cast<std::size_t>(track)];
            interrupt = false;
        } else {
            disposeNext(current);
        }
    }
    TrackEntry* entry = newEntry(track, animation, loop, current);
    setCurrent(track, entry, interrupt);
    drain();
    return entry;
}

TrackEntry* AnimationState::addAnimation(int track, const std::string& name, bool loop, float delay) {
    Animation* animation = m_data.getSkeletonData() ? m_data.getSkeletonData()->findAnimation(name) : nullptr;
    if (!animation) {
        Log::warn("skeleton", "no animation named '%s'", name.c_str());
        return nullptr;
    }
    return addAnimation(track, animation, loop, delay);
}

TrackEntry* AnimationState::addAnimation(int track, Animation* animation, bool loop, float delay) {
    if (!animation || track < 0) return nullptr;
    TrackEntry* last = slot(track);
    while (last && last->m_next) last = last->m_next;
    TrackEntry* entry = newEntry(track, animation, loop, last);
    if (!last) {
        // On an empty track the entry becomes current at once, and update then counts down the
        // delay stored at the end of this method.
        setCurrent(track, entry, true);
        drain();
    } else {
        last->m_next = entry;
        if (delay <= 0) {
            // A delay of 0 or less counts from the end of the last entry, less the mix time. After
            // a looping entry of length 2 at track time 3, a delay of 0 and a mix of 0.2 give 2 *
            // (1 + 1) - 0.2 = 3.8, the end of the loop now playing.
            float duration = last->m_animationEnd - last->m_animationStart;
            if (duration > 0) {
                if (last->m_loop) delay += duration * (1.0f + std::floor(last->m_trackTime / duration));
                else delay += std::max(duration, last->m_trackTime);
                delay -= m_data.getMix(last->m_animation, animation);
            } else {
                delay = last->m_trackTime;
            }
        }
    }
    entry->m_delay = delay;
    return entry;
}

TrackEntry* AnimationState::setEmptyAnimation(int track, float mixDuration) {
    TrackEntry* entry = setAnimation(track, emptyAnimation(), false);
    if (!entry) return nullptr;
    entry->m_mixDuration = mixDuration;
    // Once the mix is over there is nothing left to show, so this end lets update free the track.
    entry->m_trackEnd = mixDuration;
    return entry;
}

TrackEntry* AnimationState::addEmptyAnimation(int track, float mixDuration, float delay) {
    // Moves the start forward by the length of the mix, while addAnimation still counts the delay
    // from the end of the last entry.
    if (delay <= 0) delay -= mixDuration;
    TrackEntry* entry = addAnimation(track, emptyAnimation(), false, delay);
    if (!entry) return nullptr;
    entry->m_mixDuration = mixDuration;
    entry->m_trackEnd = mixDuration;
    return entry;
}

void AnimationState::setEmptyAnimations(float mixDuration) {
    for (std::size_t i = 0; i < m_tracks.size(); ++i)
        if (m_tracks[i]) setEmptyAnimation(static_cast<int>(i), mixDuration);
}

// Ends the current entry and the chain it mixes from, and disposes of what waits behind it. The
// skeleton keeps its last pose, as nothing here touches it.
void AnimationState::clearTrack(int track) {
    TrackEntry* current = getCurrent(track);
    if (!current) return;
    m_tracks[static_cast<std::size_t>(track)] = nullptr;
    queue(TrackEvent::Type_e::END, current);
    disposeNext(current);
    TrackEntry* entry = current;
    while (TrackEntry* from = entry->m_mixingFrom) {
        queue(TrackEvent::Type_e::END, from);
        entry->m_mixingFrom = nullptr;
        from->m_mixingTo = nullptr;
        entry = from;
    }
    m_modesDirty = true;
    drain();
}

void AnimationState::clearTracks() {
    bool wasDraining = m_draining;
    // Keeps the clearTrack calls from delivering events, so listeners run after all tracks are
    // empty. When a listener made this call, the flag stays set and the drain already running
    // delivers the rest.
    m_draining = true;
    for (std::size_t i = 0; i < m_tracks.size(); ++i) clearTrack(static_cast<int>(i));
    m_tracks.clear();
    m_draining = wasDraining;
    drain();
}

// ---------------------------------------------------------------- listeners

void AnimationState::queue(TrackEvent::Type_e type, TrackEntry* entry, const Event* event, int loopCount) {
    m_queue.push_back({type, entry, event, loopCount});
}

// A nested call, as when a listener changes a track, returns at once and leaves its events to the
// outer loop, which keeps them in order.
void AnimationState::drain() {
    if (m_draining) return;
    m_draining = true;
    // Listeners may queue more; the index walk picks those up too.
    for (std::size_t i = 0; i < m_queue.size(); ++i) {
        // Copied because a listener that queues more can make m_queue reallocate.
        Queued q = m_queue[i];
        auto deliver = [&](TrackEvent::Type_e type) {
            if (m_silent) return;
            TrackEvent e{type, q.entry, q.event, q.loopCount};
            if (q.entry->m_listener) {
                // Called through a copy, so a listener may replace or clear itself while it runs.
                TrackListener listener = q.entry->m_listener;
                listener(e);
            }
            if (m_listener) {
                TrackListener listener = m_listener;
                listener(e);
            }
        };
        deliver(q.type);
        // END brings its own DISPOSE, so an ended entry needs no second item in the queue and is
        // released once.
        if (q.type == TrackEvent::Type_e::END) deliver(TrackEvent::Type_e::DISPOSE);
        if (q.type == TrackEvent::Type_e::END || q.type == TrackEvent::Type_e::DISPOSE) {
            // The links are cut so that an entry retained elsewhere does not point to entries
            // already released.
            q.entry->m_next = nullptr;
            q.entry->m_mixingFrom = nullptr;
            q.entry->m_mixingTo = nullptr;
            q.entry->m_listener = nullptr;
            q.entry->release();
        }
    }
    m_queue.clear();
    m_draining = false;
}

} // namespace engine::skeleton
