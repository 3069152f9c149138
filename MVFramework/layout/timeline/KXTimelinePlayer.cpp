/*
 * Plays animations by cloning one stored timeline. After load, a play method optionally stops
 * earlier plays, clones the timeline, sends the clone through start, and then picks a named clip
 * or the full frame range. The tag set in start is what stopAllAnimation searches for on the
 * layout. Until a load succeeds, the play methods return null and the duration is 0.
 */
#include "MVFramework/layout/timeline/KXTimelinePlayer.h"

#include "MVFramework/layout/timeline/KXActionTimeline.h"

KXTimelinePlayer::KXTimelinePlayer() = default;

KXTimelinePlayer::~KXTimelinePlayer() { reset(); }

void KXTimelinePlayer::reset() {
    m_timeline = nullptr;
    m_layout = nullptr;
}

bool KXTimelinePlayer::load(KXLayerJson* layout, const Json* scene) {
    // Resetting first means a failed load leaves the player empty instead of still holding the
    // previous layout's timeline.
    reset();
    KXActionTimeline* timeline = KXActionTimeline::createActionTimeline(scene);
    if (!timeline || !layout) return false;
    m_layout = layout;
    m_timeline = timeline;
    m_timeline->gotoFrame(layout, 0);
    return true;
}

void KXTimelinePlayer::stopOthers() {
    stopAllAnimation();
    if (m_timeline) m_timeline->stopAllNodeAction(m_layout);
}

void KXTimelinePlayer::stopAllAnimation() {
    // Several plays can run at once when callers do not stop the others, so the loop repeats until
    // no tagged action is left. Copies started on a separate target are not searched here.
    if (!m_layout) return;
    while (m_layout->getActionByTag(PLAY_TAG)) m_layout->stopActionByTag(PLAY_TAG);
}

KXActionTimeline* KXTimelinePlayer::start(KXActionTimeline* copy, engine::Node* target,
                                          const TimelineCallback& onStarted) {
    copy->setTag(PLAY_TAG);
    engine::Node* runner = target ? target : m_layout;
    if (target) copy->setAnimationTarget(target);
    runner->runAction(copy);
    // The callback gets the copy after it is attached but before the caller selects a clip or
    // frame range, so it must not expect playback to be positioned yet.
    if (onStarted) onStarted(copy);
    return copy;
}

KXActionTimeline* KXTimelinePlayer::playAllAnimation(bool stopOthersFirst, bool loop, engine::Node* target,
                                                     const TimelineCallback& onStarted) {
    if (!m_timeline) return nullptr;
    if (stopOthersFirst) stopOthers();
    KXActionTimeline* copy = m_timeline->clone();
    if (!copy) return nullptr;
    start(copy, target, onStarted);
    copy->gotoFrameAndPlay(0, copy->getDuration(), loop);
    return copy;
}

// An empty name plays the whole timeline and still hands the copy to the caller's callback.
KXActionTimeline* KXTimelinePlayer::playAnimation(const char* name, bool stopOthersFirst, bool loop,
                                                  engine::Node* target, const TimelineCallback& onStarted) {
    if (!name || !*name) return playAllAnimation(stopOthersFirst, loop, target, onStarted);
    if (!m_timeline) return nullptr;
    if (stopOthersFirst) stopOthers();
    KXActionTimeline* copy = m_timeline->clone();
    if (!copy) return nullptr;
    start(copy, target, onStarted);
    copy->play(name, loop);
    return copy;
}

KXActionTimeline* KXTimelinePlayer::playAnimationFramesOnly(const char* name, bool, bool loop, engine::Node* target,
                                                            const TimelineCallback& onStarted, bool trimFrames) {
    if (!m_timeline) return nullptr;
    stopOthers();
    KXActionTimeline* copy = m_timeline->clone();
    if (!copy) return nullptr;
    // Trimming works on the clone, so the stored timeline keeps its other animations for later
    // plays.
    copy->removeOtherAnimationTimeline(name, trimFrames);
    start(copy, target, onStarted);
    if (name && *name)
        copy->play(name, loop);
    else
        copy->gotoFrameAndPlay(0, copy->getDuration(), loop);
    return copy;
}

KXActionTimeline* KXTimelinePlayer::playAnimationRelative(engine::Node* target, const char* name,
                                                          bool stopOthersFirst, bool loop,
                                                          const TimelineCallback& onStarted) {
    if (!m_timeline || !target) return nullptr;
    // Unlike the other play methods, this clears every action on the target, not only tagged
    // copies, and leaves the layout's own plays running.
    if (stopOthersFirst) target->stopAllActions();
    KXActionTimeline* copy = m_timeline->clone();
    if (!copy) return nullptr;
    if (name) copy->removeOtherAnimationTimeline(name, true);
    copy->setAnimationTarget(target);
    // Must come before start, so the positions are already relative to the target when the copy
    // begins to run.
    copy->setPositionFrameRelative(target);
    start(copy, target, onStarted);
    if (name)
        copy->play(name, loop);
    else
        copy->gotoFrameAndPlay(0, copy->getDuration(), loop);
    return copy;
}

float KXTimelinePlayer::getAnimationDuration(const char* name) const {
    return m_timeline ? m_timeline->getAnimationDuration(name) : 0.0f;
}
