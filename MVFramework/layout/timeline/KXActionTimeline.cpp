/*
 * Binds the timelines of a layout action to nodes and edits their frames afterwards. Starting the
 * action gives the timelines their nodes, either one fixed target or the descendants matched by
 * action tag, and the methods that read a timeline's node depend on that having happened. The
 * range methods work on the named animations registered with the action, and the position methods
 * rewrite position frames in place, so their changes last and add up over repeated calls.
 */
#include "MVFramework/layout/timeline/KXActionTimeline.h"

#include "MVFramework/base/KXBase.h"
#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/layout/timeline/NodeDescendants.h"
#include "engine/scene/Node.h"
#include "engine/timeline/PositionFrame.h"
#include "engine/timeline/Timeline.h"

#include <cstdint>
#include <vector>

KXActionTimeline* KXActionTimeline::create() {
    auto* action = new KXActionTimeline();
    if (action->init()) {
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

KXActionTimeline* KXActionTimeline::clone() const {
    KXActionTimeline* copy = create();
    if (copy) copyTimelinesInto(copy);
    return copy;
}

bool KXActionTimeline::isDone() const { return ActionTimeline::isDone(); }

void KXActionTimeline::startWithTarget(engine::Node* target) {
    // The tag is put back after the base call, so starting on a target cannot change it. Naming
    // engine::Action directly passes over any start code of ActionTimeline; the binding below
    // takes its place.
    int tag = getTag();
    engine::Action::startWithTarget(target);
    setTag(tag);
    if (m_animationTarget) {
        bindAllTimelines(m_animationTarget);
        return;
    }
    if (target) bindTree(target);
}

bool KXActionTimeline::shouldWalkInto(const engine::Node* node) const {
    return dynamic_cast<const KXLayerJson*>(node) == nullptr;
}

// Without the mix-in, the user data pointer itself is the number, not an address to follow: a
// pointer value of 57 gives tag 57. Such nodes must not keep other data there. The tag 0 means
// none.
int KXActionTimeline::getNodeActionTag(const engine::Node* node) const {
    if (!node) return 0;
    if (auto* base = dynamic_cast<const KXBase*>(node)) return base->getAnimationActionTag();
    return static_cast<int>(reinterpret_cast<std::intptr_t>(node->getUserData()));
}

void KXActionTimeline::gotoFrame(engine::Node* node, int frame) {
    startWithTarget(node);
    gotoFrameAndPause(frame);
}

void KXActionTimeline::stopAllNodeAction(engine::Node* node) {
    foreachNodeDescendant(node, [this](engine::Node* child) {
        int tag = getNodeActionTag(child);
        if (tag != 0 && !getTimelinesByTag(tag).empty()) child->stopAllActions();
    });
}

// Counts on frames sorted by index, so that front and back bound a timeline, and both ends of the
// range belong to it. For the range 10 to 20, a timeline with frames 0 and 5 goes; one with frames
// 5, 15 and 25 stays, and trimFrames leaves it only 15. An unknown name changes nothing.
void KXActionTimeline::removeOtherAnimationTimeline(const char* name, bool trimFrames) {
    const engine::AnimationInfo* info = getAnimationInfo(name ? name : "");
    if (!info) return;
    int start = info->startIndex;
    int end = info->endIndex;
    // Collected first and removed afterwards, because removing during the loop would change the
    // list being walked. The frames below are handled the same way.
    std::vector<engine::Timeline*> outside;
    for (engine::Timeline* timeline : getTimelines()) {
        const auto& frames = timeline->getFrames();
        if (frames.empty()) continue;
        if (frames.front()->getFrameIndex() > end || frames.back()->getFrameIndex() < start)
            outside.push_back(timeline);
    }
    for (engine::Timeline* timeline : outside) removeTimeline(timeline);
    if (!trimFrames) return;
    for (engine::Timeline* timeline : getTimelines()) {
        std::vector<engine::Frame*> drop;
        for (engine::Frame* frame : timeline->getFrames())
            if (frame->getFrameIndex() < start || frame->getFrameIndex() > end) drop.push_back(frame);
        for (engine::Frame* frame : drop) timeline->removeFrame(frame);
    }
}

float KXActionTimeline::getAnimationDuration(const char* name) const {
    // Speed 1 plays 60 frames per second. At speed 0.5 that is 30, so a range from 0 to 45 lasts
    // 1.5 seconds. A speed of zero or less gives 0 instead of a division by zero or a negative
    // time.
    float framesPerSecond = getTimeSpeed() * 60.0f;
    if (framesPerSecond <= 0.0f) return 0.0f;
    if (!name || !*name) return static_cast<float>(getDuration()) / framesPerSecond;
    const engine::AnimationInfo* info = getAnimationInfo(name);
    if (!info) return 0.0f;
    return static_cast<float>(info->endIndex - info->startIndex) / framesPerSecond;
}

namespace {
// Calls visit(timeline, frame) for each position frame in order.
template <typename Visit> void eachPositionFrame(const engine::RefVector<engine::Timeline*>& timelines, Visit visit) {
    for (engine::Timeline* timeline : timelines)
        for (engine::Frame* frame : timeline->getFrames())
            if (auto* position = dynamic_cast<engine::PositionFrame*>(frame)) visit(timeline, position);
}
} // namespace

void KXActionTimeline::setPositionFrameRelative(engine::Node* node) {
    if (node) setPositionFrameOffset(node->getPosition());
}

void KXActionTimeline::setPositionFrameOffset(const engine::Vec2& offset) {
    eachPositionFrame(getTimelines(), [&](engine::Timeline*, engine::PositionFrame* frame) {
        frame->setPosition(frame->getPosition() + offset);
    });
}

// Moves only timelines whose bound node has this name, so it has no effect on timelines not yet
// bound.
void KXActionTimeline::setPositionFrameOffset(const std::string& nodeName, const engine::Vec2& offset) {
    eachPositionFrame(getTimelines(), [&](engine::Timeline* timeline, engine::PositionFrame* frame) {
        if (timeline->getNode() && timeline->getNode()->getName() == nodeName)
            frame->setPosition(frame->getPosition() + offset);
    });
}

// Writes the bound node's current position into the first position frame of its timeline, so the
// motion starts from where the node is now. Later frames keep their values.
void KXActionTimeline::setFirstKeyframePosition() {
    for (engine::Timeline* timeline : getTimelines()) {
        if (!timeline->getNode()) continue;
        for (engine::Frame* frame : timeline->getFrames())
            if (auto* position = dynamic_cast<engine::PositionFrame*>(frame)) {
                position->setPosition(timeline->getNode()->getPosition());
                break;
            }
    }
}

void KXActionTimeline::setLastKeyframePosition(const engine::Vec2& position) {
    for (engine::Timeline* timeline : getTimelines()) {
        engine::PositionFrame* last = nullptr;
        for (engine::Frame* frame : timeline->getFrames())
            if (auto* p = dynamic_cast<engine::PositionFrame*>(frame)) last = p;
        if (last) last->setPosition(position);
    }
}

// index counts position frames only, from 0 and separately in each timeline: 1 changes the second
// one of every timeline that has it. A negative or too large index changes nothing.
void KXActionTimeline::setKeyframePosition(int index, const engine::Vec2& position) {
    for (engine::Timeline* timeline : getTimelines()) {
        int count = 0;
        for (engine::Frame* frame : timeline->getFrames())
            if (auto* p = dynamic_cast<engine::PositionFrame*>(frame)) {
                if (count++ == index) {
                    p->setPosition(position);
                    break;
                }
            }
    }
}
