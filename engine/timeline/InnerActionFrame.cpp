/*
 * Starts, or shows one frame of, a nested timeline action when the outer timeline lands on the key
 * frame; onEnter finds the action by tag and playInner picks the range.
 */
#include "engine/timeline/InnerActionFrame.h"

#include "engine/scene/Node.h"
#include "engine/timeline/ActionTimeline.h"

namespace engine {

// playInner tests for this name before looking up ranges, so a range added under the same name is
// not used.
const char* const InnerActionFrame::ALL_ANIMATION = "-- ALL --";

InnerActionFrame* InnerActionFrame::create() {
    auto* frame = new InnerActionFrame();
    frame->autorelease();
    return frame;
}

void InnerActionFrame::onEnter(Frame*, int currentFrameIndex) {
    Node* node = getNode();
    // A step from 9 to 11 passes over a frame at 10 without starting the nested play.
    if (!node || currentFrameIndex != m_frameIndex || m_innerActionTag == Action::INVALID_TAG) return;
    if (auto* inner = dynamic_cast<ActionTimeline*>(node->getActionByTag(m_innerActionTag))) playInner(inner);
}

void InnerActionFrame::playInner(ActionTimeline* inner) const {
    if (!inner) return;
    if (m_innerActionType == SINGLE_FRAME_e) {
        inner->gotoFrameAndPause(m_singleFrameIndex);
        return;
    }
    int start = m_startFrameIndex;
    int end = m_endFrameIndex;
    if (m_enterWithName) {
        if (m_animationName == ALL_ANIMATION) {
            start = 0;
            end = inner->getDuration();
        } else if (const AnimationInfo* info = inner->getAnimationInfo(m_animationName)) {
            start = info->startIndex;
            end = info->endIndex;
        }
    }
    if (ActionTimeline* outer = getActionTimeline()) {
        int left = outer->getDuration() - m_frameIndex;
        // With an outer duration of 60, this frame at 40 and a range of 10..50, left is 20 and the
        // end becomes 30.
        if (left < end - start) end = start + left;
    }
    inner->gotoFrameAndPlay(start, end, m_innerActionType == LOOP_ACTION_e);
}

// Separate from clone so that a subclass can copy these fields into its own type.
void InnerActionFrame::copyInnerActionProperties(const InnerActionFrame& source) {
    copyFrameProperties(source);
    m_innerActionType = source.m_innerActionType;
    m_singleFrameIndex = source.m_singleFrameIndex;
    m_enterWithName = source.m_enterWithName;
    m_animationName = source.m_animationName;
    m_startFrameIndex = source.m_startFrameIndex;
    m_endFrameIndex = source.m_endFrameIndex;
    m_innerActionTag = source.m_innerActionTag;
}

InnerActionFrame* InnerActionFrame::clone() const {
    InnerActionFrame* copy = create();
    copy->copyInnerActionProperties(*this);
    return copy;
}

} // namespace engine
