/*
 * Passes an event frame on to its action, which runs the frame-event callback.
 */
#include "engine/timeline/EventFrame.h"

#include "engine/timeline/ActionTimeline.h"
#include "engine/timeline/Timeline.h"

namespace engine {

EventFrame* EventFrame::create() {
    auto* frame = new EventFrame();
    frame->autorelease();
    return frame;
}

void EventFrame::onEnter(Frame*, int currentFrameIndex) {
    ActionTimeline* action = getActionTimeline();
    if (!action) return;
    // After a jump to 12 a key at 10 is entered but sends nothing. m_timeline cannot be null here,
    // since an action was found through it.
    if (m_timeline->isJumping() && currentFrameIndex != m_frameIndex) return;
    action->emitFrameEvent(this);
}

EventFrame* EventFrame::clone() const {
    EventFrame* copy = create();
    copy->copyFrameProperties(*this);
    copy->m_event = m_event;
    return copy;
}

} // namespace engine
