/*
 * Shows a map inside a clipped view by moving and scaling a content layer that carries the map
 * node. Touch callbacks on the content only record the drag, and the per-frame update turns it
 * into a damped step. On release the content springs back, is flung on or is nudged into place.
 * Limits come from MapBounds, built afresh from the view size and the margins that setCurZoom
 * computes, so margins must be up to date before bounds are asked for.
 */
#include "game/shell/hub/TNMapLayer.h"

#include "MVFramework/base/KXTouchEvent.h"
#include "MVFramework/base/actions/KXActionSetEnabled.h"
#include "engine/actions/composite/Sequence.h"
#include "engine/actions/interval/MoveBy.h"
#include "engine/actions/interval/MoveTo.h"

#include <algorithm>
#include <cmath>

TNMapLayer* TNMapLayer::create(const engine::Size& viewSize, engine::Node* mapNode) {
    auto* layer = new TNMapLayer();
    if (layer->initWithMap(viewSize, mapNode)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool TNMapLayer::initWithMap(const engine::Size& viewSize, engine::Node* mapNode) {
    if (!KXLayer::init()) return false;
    const engine::Size mapSize = mapNode ? mapNode->getContentSize() : engine::Size();
    if (!mapNode || mapSize.width <= 0 || mapSize.height <= 0 || viewSize.width <= 0 || viewSize.height <= 0)
        return false;
    // The reference taken here keeps the map node alive while it is detached from its old parent
    // below.
    m_mapNode = mapNode;
    setContentSize(viewSize);
    setClipArea(engine::Rect(0, 0, viewSize.width, viewSize.height), false);
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // Only a touch inside the view belongs to the map.
    setCustomizeTouchRect(engine::Rect(0, 0, viewSize.width, viewSize.height), true);

    m_content = KXLayer::create();
    m_content->setContentSize(mapSize);
    m_content->setIgnoreAnchorPointForPosition(false);
    m_content->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_content->setPosition(viewSize.width / 2, viewSize.height / 2);
    m_content->setTouchSwallowsTouches(false);
    addChild(m_content.get());

    // Detached without cleanup, so that actions and schedules of the map node survive the change
    // of parent.
    if (mapNode->getParent()) mapNode->removeFromParentAndCleanup(false);
    m_content->addChild(mapNode, -1);
    mapNode->setScale(1);
    mapNode->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    mapNode->setPosition(mapSize.width / 2, mapSize.height / 2);
    m_content->noClickMoveEffect();

    // Must be set before setZoomInfo, because setCurZoom derives the margins from it.
    m_border = BORDER;
    // The larger ratio is the smallest scale that covers the view both ways. A 1000x600 view on a
    // 2000x1000 map gives 0.5 and 0.6, so cover is 0.6 and the zoom runs from 0.72 to 1.08.
    const float cover = std::max(viewSize.width / mapSize.width, viewSize.height / mapSize.height);
    const float minimum = cover * 1.2f;
    setZoomInfo(true, minimum, minimum * 1.5f, minimum);

    m_content->setMoveAble(true);
    m_content->setZoomAble(true, false);
    m_content->setOnTouchAble([this](engine::Node* node, KXTouchEvent* event) { return layerTouchAble(node, event); });
    m_content->setOnWillMoveTo([this](engine::Node* node, KXTouchEvent* event) { return layerWillMoveTo(node, event); });
    m_content->setOnTouchEnded([this](engine::Node* node, KXTouchEvent* event) { layerTouchEnded(node, event); });
    scheduleUpdate();
    return true;
}

void TNMapLayer::setZoomInfo(bool enabled, float minimum, float maximum, float current) {
    m_isZoomEnabled = enabled;
    m_minZoom = minimum;
    m_maxZoom = maximum;
    setCurZoom(MapBounds::clampZoom(minimum, maximum, current));
    m_content->setZoomMinScale(minimum);
    m_content->setZoomMaxScale(maximum);
}

void TNMapLayer::setCurZoom(float zoom, bool) {
    m_curZoom = zoom;
    m_content->setScale(zoom);
    m_marginX = m_marginY = m_border;
    // A border this small is used as the margin directly, whatever the zoom.
    if (m_border <= 0.1f) return;
    const engine::Size size = m_content->getContentSize();
    const engine::Size view = getContentSize();
    m_marginX = MapBounds::margin(size.width * zoom, view.width, m_border);
    m_marginY = MapBounds::margin(size.height * zoom, view.height, m_border);
}

MapBox TNMapLayer::getContentBox() const {
    const engine::Rect box = m_content->getBoundingBox();
    return MapBox{box.getMinX(), box.getMaxX(), box.getMinY(), box.getMaxY()};
}

MapBounds TNMapLayer::getBounds() const {
    const engine::Size view = getContentSize();
    return MapBounds{view.width, view.height, m_marginX, m_marginY};
}

bool TNMapLayer::layerTouchAble(engine::Node*, KXTouchEvent* event) {
    if (!m_isTouchEnabled) return false;
    // Drops what an earlier drag left, so a new touch does not start with a jump.
    m_dragDelta = engine::Vec2::ZERO;
    m_isTouching = event && containsTouchLocation(event->touch);
    return m_isTouching;
}

bool TNMapLayer::layerWillMoveTo(engine::Node*, KXTouchEvent* event) {
    // Only the latest finger step is kept. The content is moved by update, which lets the bounds
    // damp the step first.
    if (event) m_dragDelta = engine::Vec2(event->deltaX, event->deltaY);
    return false;
}

void TNMapLayer::update(float dt) {
    KXLayer::update(dt);
    if (!m_isTouching) return;
    const engine::Vec2 step = getBounds().dragStep(getContentBox(), m_dragDelta);
    // The step is used up once applied; otherwise a finger resting on the map would keep it
    // sliding.
    m_dragDelta = engine::Vec2::ZERO;
    m_content->setPosition(m_content->getPosition() + step);
}

void TNMapLayer::runContentMove(engine::FiniteTimeAction* move) {
    m_content->setEnabled(false, true);
    // Touches come back only as the last step of the sequence, so a move that is stopped halfway
    // leaves them off until another one has finished.
    m_content->runAction(engine::Sequence::create(move, KXActionSetEnabled::create(true, true)));
}

void TNMapLayer::layerTouchEnded(engine::Node*, KXTouchEvent* event) {
    m_isTouching = false;
    const MapBox box = getContentBox();
    const MapBounds bounds = getBounds();
    const engine::Vec2 snap = bounds.snapBack(box);
    // Springing back goes before a fling: a map more than 1 unit out of its band on either axis
    // returns, however quick the swipe was.
    if (std::fabs(snap.x) > 1 || std::fabs(snap.y) > 1) {
        runContentMove(engine::MoveBy::create(MOVE_SECONDS, snap));
        return;
    }
    const long long ms = event ? static_cast<long long>(event->duration) : 0;
    const engine::Vec2 offset = event ? engine::Vec2(event->worldOffsetX, event->worldOffsetY) : engine::Vec2::ZERO;
    if (MapBounds::isFling(ms, offset.x, offset.y)) {
        const engine::Vec2 fling = bounds.flingOffset(box, offset, ms);
        runContentMove(engine::MoveTo::create(MOVE_SECONDS, m_content->getPosition() + fling));
        return;
    }
    // A remainder of at most 1 unit is too small to animate and is applied at once.
    m_content->setPosition(m_content->getPosition() + snap);
}

void TNMapLayer::scrollWithOffset(const engine::Vec2& offset, float duration) {
    // Ends a running drag, so that update does not add finger steps to the scroll.
    m_isTouching = false;
    const engine::Vec2 limited = getBounds().limitScroll(getContentBox(), offset);
    m_content->stopAllActions();
    runContentMove(engine::MoveBy::create(std::max(duration, 0.0f), limited));
}
