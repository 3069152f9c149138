/*
 * On reaching its frame, clones the nested layout's timeline, attaches the clone to that layout as
 * an action, and only then passes it to the inherited playInner.
 */
#include "MVFramework/layout/timeline/KXInnerActionFrame.h"

#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/layout/timeline/KXActionTimeline.h"

KXInnerActionFrame* KXInnerActionFrame::create() {
    auto* frame = new KXInnerActionFrame();
    frame->autorelease();
    return frame;
}

void KXInnerActionFrame::onEnter(engine::Frame*, int currentFrameIndex) {
    auto* nested = dynamic_cast<KXLayerJson*>(getNode());
    // Entry at a different playhead position starts nothing: with this frame at 10, an entry at 12
    // is ignored.
    if (!nested || currentFrameIndex != m_frameIndex) return;
    KXActionTimeline* stored = nested->getActionTimeline();
    if (!stored) return;
    KXActionTimeline* copy = stored->clone();
    if (!copy) return;
    nested->runAction(copy);
    playInner(copy);
}

KXInnerActionFrame* KXInnerActionFrame::clone() const {
    KXInnerActionFrame* copy = create();
    copy->copyInnerActionProperties(*this);
    return copy;
}
