/*
 * Decides which touches become strokes and passes them to the doTouch methods. The touch listener
 * lives from onEnter to onExit, and a touch must be accepted by touchBegan before its moves and
 * its end count.
 */
#include "MVFramework/canvas/KXCanvas.h"

void KXCanvas::setTouchDrawEnabled(bool enabled, bool temporary, bool smooth, bool pointsOnly) {
    m_touchDrawEnabled = enabled;
    m_touchDrawTemporary = temporary;
    m_touchDrawSmooth = smooth;
    m_touchDrawPointsOnly = pointsOnly;
}

void KXCanvas::setTouchDrawOffset(const engine::Vec2& offset, bool inNodeSpace) {
    m_touchDrawOffset = offset;
    m_touchDrawOffsetInNodeSpace = inNodeSpace;
}

void KXCanvas::onEnter() {
    KXLayer::onEnter();
    addTouchEventListener(true, false);
}

void KXCanvas::onExit() {
    removeTouchEventListener();
    KXLayer::onExit();
}

bool KXCanvas::touchBegan(engine::Touch* touch, engine::Event* event) {
    // While a stroke is open a second finger is refused, so two touches never feed one line.
    if (!touch || !m_touchDrawEnabled || !m_enabled || m_isTouchDrawing) return false;
    if (!m_touchDrawOutside && !m_touchRect.containsPoint(touchPoint(touch))) return false;
    KXBase::touchBegan(touch, event);
    doTouchBegan(touch);
    return true;
}

void KXCanvas::touchMoved(engine::Touch* touch, engine::Event* event) {
    if (!m_touchDrawEnabled) return;
    KXBase::touchMoved(touch, event);
    doTouchMoved(touch);
}

void KXCanvas::touchEnded(engine::Touch* touch, engine::Event* event) {
    if (m_touchDrawEnabled) KXBase::touchEnded(touch, event);
    // The listener only delivers touches this canvas took, so an open stroke is this touch's.
    if (m_touchDrawEnabled || m_isTouchDrawing) doTouchEnded(touch);
}

void KXCanvas::touchCancelled(engine::Touch* touch, engine::Event* event) {
    if (m_touchDrawEnabled) KXBase::touchCancelled(touch, event);
    // A cancelled touch closes its stroke as a lifted one does, even when drawing was switched off
    // in between; otherwise m_isTouchDrawing could stay set and block later touches.
    if (m_isTouchDrawing) doTouchEnded(touch);
}
