/*
 * Applies sorted key frames to one node, by stepping through them or by jumping. Both ways enter
 * the due keys first and then let tweenAt blend towards the following key. Entering a key may run
 * a callback that moves the owning action, so the play generation is compared before and after,
 * and a change ends the work.
 */
#include "engine/timeline/Timeline.h"

#include "engine/scene/Node.h"
#include "engine/timeline/ActionTimeline.h"

namespace engine {

Timeline* Timeline::create() {
    auto* timeline = new Timeline();
    timeline->autorelease();
    return timeline;
}

Timeline::~Timeline() {
    // Frames held elsewhere can outlive the timeline, so their back pointers are cleared.
    for (Frame* frame : m_frames) frame->setTimeline(nullptr);
    if (m_node && m_nodeRetained) m_node->release();
}

void Timeline::addFrame(Frame* frame) {
    if (!frame) return;
    std::size_t at = m_frames.size();
    while (at > 0 && m_frames[at - 1]->getFrameIndex() > frame->getFrameIndex()) --at;
    m_frames.insert(at, frame);
    frame->setTimeline(this);
}

void Timeline::removeFrame(Frame* frame) {
    if (!frame || !m_frames.contains(frame)) return;
    // Cleared before the erase, which may drop the last reference to the frame.
    frame->setTimeline(nullptr);
    m_frames.eraseObject(frame);
}

void Timeline::setNode(Node* node, bool retainNode) {
    retainNode = retainNode && node;
    if (node == m_node && retainNode == m_nodeRetained) return;
    // Retained before the old node is released, since that release could otherwise free the new
    // one.
    if (retainNode) node->retain();
    if (m_node && m_nodeRetained) m_node->release();
    m_node = node;
    m_nodeRetained = retainNode;
}

void Timeline::stepToFrame(int fromFrame, int frame) {
    const std::uint64_t generation = m_actionTimeline ? m_actionTimeline->getPlayGeneration() : 0;
    for (std::size_t i = 0; i < m_frames.size(); ++i) {
        Frame* key = m_frames[i];
        if (key->getFrameIndex() <= fromFrame) continue;
        if (key->getFrameIndex() > frame) break;
        Frame* next = i + 1 < m_frames.size() ? m_frames[i + 1] : nullptr;
        // Keeps the key alive if its own callback removes it from the timeline.
        key->retain();
        key->onEnter(next, frame);
        key->release();
        // A callback that moved the action has shown its own frame.
        if (m_actionTimeline && m_actionTimeline->getPlayGeneration() != generation) return;
    }
    tweenAt(frame);
}

void Timeline::jumpToFrame(int frame) {
    // Counts the keys at or before frame: with keys 0, 10 and 20, frame 15 gives 2, so key 10 is
    // entered with 20 as next. Before the first key nothing changes.
    std::size_t count = 0;
    while (count < m_frames.size() && m_frames[count]->getFrameIndex() <= frame) ++count;
    if (count == 0) return;
    const std::uint64_t generation = m_actionTimeline ? m_actionTimeline->getPlayGeneration() : 0;
    Frame* key = m_frames[count - 1];
    Frame* next = count < m_frames.size() ? m_frames[count] : nullptr;
    key->retain();
    m_jumping = true;
    key->onEnter(next, frame);
    m_jumping = false;
    key->release();
    if (m_actionTimeline && m_actionTimeline->getPlayGeneration() != generation) return;
    tweenAt(frame);
}

void Timeline::tweenAt(int frame) {
    for (std::size_t i = 0; i + 1 < m_frames.size(); ++i) {
        Frame* key = m_frames[i];
        Frame* next = m_frames[i + 1];
        if (key->getFrameIndex() > frame) return;
        // Also passes over the first of two keys with equal numbers, so span below is at least 1.
        if (next->getFrameIndex() <= frame) continue;
        // frame lies strictly inside key's span.
        if (key->isTween() && frame > key->getFrameIndex()) {
            float span = static_cast<float>(next->getFrameIndex() - key->getFrameIndex());
            // Keys 10 and 20 at frame 15 give 5 / 10 = 0.5, before easing.
            float percent = static_cast<float>(frame - key->getFrameIndex()) / span;
            key->applyTween(next, key->easedPercent(percent));
        }
        return;
    }
}

Timeline* Timeline::clone() const {
    Timeline* copy = create();
    copy->m_actionTag = m_actionTag;
    for (Frame* frame : m_frames)
        if (Frame* frameCopy = frame->clone()) copy->addFrame(frameCopy);
    return copy;
}

} // namespace engine
