/*
 * Plays a set of timelines over a range of frames. Time is kept as a double and the frame is
 * derived from it: the goto methods set the time and jump each timeline, and step then advances
 * the time and moves the timelines over the frames passed, ending or looping at m_endFrame. Code
 * called from a timeline may start another range in the middle of this, so jumpTo raises
 * m_playGeneration and the loops under way stop when they see it changed. startWithTarget ties
 * timelines to nodes with the same action tag.
 */
#include "engine/timeline/ActionTimeline.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/timeline/EventFrame.h"
#include "engine/timeline/Timeline.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

// Frame times are compared with this slack (in frames), so that steps of a float 1/60 land on frames.
constexpr double FRAME_SLACK = 1e-4;

} // namespace

ActionTimeline* ActionTimeline::create() {
    auto* action = new ActionTimeline();
    if (action->init()) {
        // The caller gets an autoreleased object and must retain it to keep it.
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

bool ActionTimeline::init() { return true; }

ActionTimeline::~ActionTimeline() {
    // A timeline may be retained elsewhere and outlive the action, so its pointer back is cleared.
    for (Timeline* timeline : m_timelines) timeline->setActionTimeline(nullptr);
}

void ActionTimeline::setDuration(int frames) {
    // The end moves along only while it equals the old duration: with duration 60 and end 60, a
    // new duration of 90 moves the end to 90, while an end of 30 stays.
    if (m_endFrame == m_duration) m_endFrame = frames;
    m_duration = frames;
}

void ActionTimeline::setTimeSpeed(float speed) {
    // Written as a negation so that NaN is refused as well, since every comparison with it is
    // false.
    if (!(speed > 0.0f) || !std::isfinite(speed)) {
        Log::warn("ActionTimeline", "time speed %g refused: it must be a positive finite number; staying at %g",
                  static_cast<double>(speed), static_cast<double>(m_timeSpeed));
        return;
    }
    m_timeSpeed = speed;
}

void ActionTimeline::gotoFrameAndPlay(int startIndex, bool loop) { gotoFrameAndPlay(startIndex, m_duration, loop); }

void ActionTimeline::gotoFrameAndPlay(int startIndex, int endIndex, bool loop) {
    if (endIndex < startIndex) {
        Log::warn("ActionTimeline", "range %d..%d ends before it starts; playing frame %d", startIndex, endIndex,
                  startIndex);
        endIndex = startIndex;
    }
    // All play state is set before jumpTo, because a timeline may start another range from there
    // and nothing may overwrite that afterwards.
    m_startFrame = startIndex;
    m_endFrame = endIndex;
    m_loop = loop;
    m_playing = true;
    // The first step after this adds no time, so the start frame is held for one tick whatever its
    // dt.
    m_firstTick = true;
    m_time = startIndex * static_cast<double>(FRAME_INTERVAL);
    jumpTo(startIndex);
}

bool ActionTimeline::play(const std::string& name, bool loop) {
    const AnimationInfo* info = getAnimationInfo(name);
    if (!info) {
        Log::warn("ActionTimeline", "no range named %s", name.c_str());
        return false;
    }
    gotoFrameAndPlay(info->startIndex, info->endIndex, loop);
    return true;
}

void ActionTimeline::gotoFrameAndPause(int frameIndex) {
    m_playing = false;
    m_firstTick = false;
    m_time = frameIndex * static_cast<double>(FRAME_INTERVAL);
    jumpTo(frameIndex);
}

void ActionTimeline::addAnimationInfo(const AnimationInfo& info) {
    if (getAnimationInfo(info.name)) {
        Log::warn("ActionTimeline", "range %s is already there", info.name.c_str());
        return;
    }
    m_animationInfos.push_back(info);
}

void ActionTimeline::removeAnimationInfo(const std::string& name) {
    std::erase_if(m_animationInfos, [&](const AnimationInfo& info) { return info.name == name; });
}

// The pointer leads into m_animationInfos, so adding or removing a range may invalidate it.
const AnimationInfo* ActionTimeline::getAnimationInfo(const std::string& name) const {
    for (const AnimationInfo& info : m_animationInfos)
        if (info.name == name) return &info;
    return nullptr;
}

void ActionTimeline::addTimeline(Timeline* timeline) {
    // A timeline added twice would be stepped twice per tick.
    if (!timeline || m_timelines.contains(timeline)) return;
    m_timelines.pushBack(timeline);
    timeline->setActionTimeline(this);
}

void ActionTimeline::removeTimeline(Timeline* timeline) {
    if (!timeline || !m_timelines.contains(timeline)) return;
    // Done before the erase, which may drop the last reference to the timeline.
    timeline->setActionTimeline(nullptr);
    m_timelines.eraseObject(timeline);
}

std::vector<Timeline*> ActionTimeline::getTimelinesByTag(int tag) const {
    std::vector<Timeline*> found;
    for (Timeline* timeline : m_timelines)
        if (timeline->getActionTag() == tag) found.push_back(timeline);
    return found;
}

void ActionTimeline::bindTimelines(int tag, Node* node) {
    // The second argument is false only when the node is the action's own target.
    for (Timeline* timeline : m_timelines)
        if (timeline->getActionTag() == tag) timeline->setNode(node, node != m_target);
}

void ActionTimeline::bindAllTimelines(Node* node) {
    for (Timeline* timeline : m_timelines) timeline->setNode(node, node != m_target);
}

void ActionTimeline::emitFrameEvent(EventFrame* frame) {
    if (m_frameEventCallback) {
        auto callback = m_frameEventCallback; // may be replaced from inside
        callback(frame);
    }
}

ActionTimeline* ActionTimeline::clone() const {
    ActionTimeline* copy = create();
    if (copy) copyTimelinesInto(copy);
    return copy;
}

// Copies the duration, speed, named ranges and timelines. The callbacks, the target and the
// playing state are not carried over.
void ActionTimeline::copyTimelinesInto(ActionTimeline* copy) const {
    copy->setDuration(m_duration);
    copy->m_timeSpeed = m_timeSpeed;
    copy->m_animationInfos = m_animationInfos;
    for (Timeline* timeline : m_timelines)
        if (Timeline* timelineCopy = timeline->clone()) copy->addTimeline(timelineCopy);
}

// A looping action is never done. One that is paused counts as done only when its time has reached
// the end, within the slack.
bool ActionTimeline::isDone() const {
    if (m_playing || m_loop) return false;
    return m_time + FRAME_SLACK * FRAME_INTERVAL >= m_endFrame * static_cast<double>(FRAME_INTERVAL);
}

void ActionTimeline::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    if (!target) return;
    // Tag 0 means the node has none and is not bound. The target is handled here because bindTree
    // looks only at children.
    if (int tag = getNodeActionTag(target)) bindTimelines(tag, target);
    bindTree(target);
}

// Goes depth first, so when several nodes share a tag, setNode is called for each and the last one
// visited comes last.
void ActionTimeline::bindTree(Node* node) {
    for (Node* child : node->getChildren()) {
        if (int tag = getNodeActionTag(child)) bindTimelines(tag, child);
        if (shouldWalkInto(child)) bindTree(child);
    }
}

bool ActionTimeline::shouldWalkInto(const Node*) const { return true; }

int ActionTimeline::getNodeActionTag(const Node* node) const {
    // The user data pointer holds the tag number itself, not an address, so these nodes cannot use
    // it for anything else. Null gives 0.
    return node ? static_cast<int>(reinterpret_cast<std::intptr_t>(node->getUserData())) : 0;
}

int ActionTimeline::frameAtTime() const {
    // The slack lifts a time that rounding left just short of a frame: 2.99995 frames gives 3,
    // while 2.5 still gives 2.
    return static_cast<int>(std::floor(m_time / FRAME_INTERVAL + FRAME_SLACK));
}

void ActionTimeline::jumpTo(int frame) {
    // Raised before any timeline runs, so a jumpTo or stepTo further up the call stack stops as
    // soon as control returns to it.
    ++m_playGeneration;
    const std::uint64_t generation = m_playGeneration;
    m_currentFrame = frame;
    // Uses an index and reads the size again each round, because code called from a timeline may
    // add or remove timelines, which would break an iterator.
    for (std::size_t i = 0; i < m_timelines.size(); ++i) {
        m_timelines[i]->jumpToFrame(frame);
        if (m_playGeneration != generation) return;
    }
}

void ActionTimeline::stepTo(int frame) {
    // A tick shorter than a frame often ends on the same frame; leaving here keeps that frame from
    // being stepped twice.
    if (frame <= m_currentFrame) return;
    const std::uint64_t generation = m_playGeneration;
    int from = m_currentFrame;
    // Set before the timelines run, so code called from them already sees the new frame.
    m_currentFrame = frame;
    for (std::size_t i = 0; i < m_timelines.size(); ++i) {
        m_timelines[i]->stepToFrame(from, frame);
        if (m_playGeneration != generation) return;
    }
}

void ActionTimeline::step(float dt) {
    if (!m_playing) return;
    retain(); // callbacks may stop the action
    if (m_firstTick)
        m_firstTick = false;
    else
        m_time += static_cast<double>(dt) * m_timeSpeed;

    const double interval = FRAME_INTERVAL;
    const double endTime = m_endFrame * interval;
    const std::uint64_t generation = m_playGeneration;
    if (m_time + FRAME_SLACK * interval < endTime) {
        stepTo(frameAtTime());
    } else {
        // A long tick stops at the end frame first, so the timelines cover the rest of the range
        // before it ends or wraps.
        stepTo(m_endFrame);
        // A changed generation means a timeline has started or paused at another frame, and that
        // new state must be left alone.
        if (m_playGeneration == generation) {
            if (!m_loop) {
                // Settled before the callback, so isDone is already true inside it and a range
                // started there is not switched off afterwards.
                m_time = endTime;
                m_playing = false;
            }
            const double over = m_time - endTime;
            if (m_lastFrameCallback) {
                // Called through a copy, because the callback may replace itself while it runs.
                auto callback = m_lastFrameCallback;
                callback();
            }
            // The callback may have stopped the loop, paused or jumped elsewhere; any of these
            // cancels the wrap.
            if (m_loop && m_playing && m_playGeneration == generation) {
                const double span = (m_endFrame - m_startFrame) * interval;
                // Time past the end carries over: in range 10..20, reaching frame 23 resumes at
                // 13, and reaching 43 also gives 13, as whole rounds are dropped. The slack can
                // make over slightly negative, hence the max. A range of one frame has span 0, for
                // which fmod would give NaN.
                m_time = m_startFrame * interval + (span > 0.0 ? std::fmod(std::max(over, 0.0), span) : 0.0);
                // Jumps to the start, then steps over the frames the carried time covers, so they
                // are played and not skipped.
                jumpTo(m_startFrame);
                stepTo(frameAtTime());
            }
        }
    }
    // Pairs with retain above and may destroy the action, so no member may be used after it.
    release();
}

} // namespace engine
