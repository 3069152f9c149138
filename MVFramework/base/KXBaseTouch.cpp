/*
 * Turns engine touches into clicks, drags, pinches and turns of the node that nodeInstance()
 * returns. One finger is claimed in touchBegan and followed by its id through touchMoved to
 * touchEnded, while the two-finger handlers act only as long as that first finger is held. They
 * share state: touchMoved stores the first finger's place, and touchesMoved reads it to get
 * distance and angle. What the hooks see is a record from newTouchEvent, measured against the
 * stored points, so these are updated after it is made. Code can end a touch through endThisTouch,
 * which leaves the work to a scheduled call, or drop it through cancelThisTouch.
 */
#include "MVFramework/base/KXBase.h"

#include "MVFramework/base/KXTouchEvent.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/base/Log.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerTouchAllAtOnce.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchInput.h"
#include "engine/platform/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace {

using EventPtr = std::unique_ptr<KXTouchEvent>;

// The point in the parent's space; a node without a parent takes world space for it.
engine::Vec2 toParentSpace(engine::Node* node, const engine::Vec2& world) {
    engine::Node* parent = node->getParent();
    return parent ? parent->convertToNodeSpace(world) : world;
}

// Keeps the sign; the size goes to [min, max] (the minimum first, then the maximum).
float clampScale(float scale, float minScale, float maxScale) {
    // With limits 0.5 and 2, a mirrored scale of -3 becomes -2 and 0.1 becomes 0.5. Should the
    // limits be crossed, the maximum wins, being applied last.
    const float sign = std::signbit(scale) ? -1.0f : 1.0f;
    float size = std::fabs(scale);
    if (size < minScale) size = minScale;
    if (size > maxScale) size = maxScale;
    return sign * size;
}

} // namespace

// ---- registration

void KXBase::autoAddTouchEventListener() {
    if (!m_autoRegisterTouchEventListener) return;
    // Clicks and moves need the one-finger listener, zoom and rotation the one for several
    // fingers. Both can be asked for together.
    addTouchEventListener(m_clickAble || m_moveAble, m_zoomAble || m_rotateAble);
}

void KXBase::addTouchEventListener(bool single, bool multi) {
    engine::Node* node = nodeInstance();
    if (!node) return;
    engine::EventDispatcher* dispatcher = node->getEventDispatcher();
    if (!dispatcher) return;
    // Listeners the engine dropped meanwhile (a clean-up of the node) are made again.
    if ((m_singleTouchListener && !m_singleTouchListener->isRegistered()) ||
        (m_multiTouchListener && !m_multiTouchListener->isRegistered())) {
        // Removal below clears both members, so the kinds that existed are noted first. Otherwise
        // a call for one kind would lose the other.
        single = single || m_singleTouchListener;
        multi = multi || m_multiTouchListener;
        removeTouchEventListener();
    }
    if ((single && !m_singleTouchListener) || (multi && !m_multiTouchListener)) {
        // removeTouchEventListener works through m_listenerDispatcher, so listeners on another
        // dispatcher must go before that member is overwritten.
        if (m_listenerDispatcher && m_listenerDispatcher != dispatcher) removeTouchEventListener();
        m_listenerDispatcher = dispatcher;
    }
    // A priority of 0 stands for scene graph order; another value is passed on as a fixed
    // priority. The result decides whether the caller stores the listener.
    auto add = [&](engine::EventListener* listener) {
        // This class tests visibility itself (invisible nodes may take touches).
        listener->setHearsHiddenNode(true);
        return m_touchPriority != 0 ? dispatcher->addEventListenerWithFixedPriority(listener, m_touchPriority)
                                    : dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
    };

    if (single && !m_singleTouchListener) {
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(m_swallowsTouches);
        listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
            // The handler runs hooks that may release the node. This local reference keeps it
            // alive until the handler has returned, and the other callbacks do the same.
            const engine::RefPtr<engine::Node> hold(nodeInstance());
            return touchBegan(touch, event);
        };
        listener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) {
            const engine::RefPtr<engine::Node> hold(nodeInstance());
            touchMoved(touch, event);
        };
        listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) {
            const engine::RefPtr<engine::Node> hold(nodeInstance());
            touchEnded(touch, event);
        };
        listener->onTouchCancelled = [this](engine::Touch* touch, engine::Event* event) {
            const engine::RefPtr<engine::Node> hold(nodeInstance());
            touchCancelled(touch, event);
        };
        if (add(listener)) {
            m_singleTouchListener = listener;
            // Added along with the one-finger listener, because onFreeStarted can end just a touch
            // which that listener brought in.
            auto* freeStarted = engine::EventListenerCustom::create(FREE_STARTED_EVENT, [this](engine::EventCustom*) {
                const engine::RefPtr<engine::Node> hold(nodeInstance());
                onFreeStarted();
            });
            if (dispatcher->addEventListenerWithFixedPriority(freeStarted, 1)) {
                m_freeStartedListener = freeStarted;
            }
        }
    }

    if (multi && !m_multiTouchListener) {
        auto* listener = engine::EventListenerTouchAllAtOnce::create();
        // Wraps a member handler so that the four callbacks for several fingers share the same
        // hold on the node.
        auto bind = [this](void (KXBase::*handler)(const std::vector<engine::Touch*>&, engine::Event*)) {
            return [this, handler](const std::vector<engine::Touch*>& touches, engine::Event* event) {
                const engine::RefPtr<engine::Node> hold(nodeInstance());
                (this->*handler)(touches, event);
            };
        };
        listener->onTouchesBegan = bind(&KXBase::touchesBegan);
        listener->onTouchesMoved = bind(&KXBase::touchesMoved);
        listener->onTouchesEnded = bind(&KXBase::touchesEnded);
        listener->onTouchesCancelled = bind(&KXBase::touchesCancelled);
        if (add(listener)) {
            m_multiTouchListener = listener;
        }
    }
}

void KXBase::removeTouchEventListener() {
    // The local references keep the listeners alive while the members are emptied, so the members
    // already read as unregistered when the dispatcher is called.
    const engine::RefPtr<engine::EventListener> listeners[] = {m_freeStartedListener, m_singleTouchListener,
                                                               m_multiTouchListener};
    m_freeStartedListener = nullptr;
    m_singleTouchListener = nullptr;
    m_multiTouchListener = nullptr;
    for (engine::EventListener* listener : listeners)
        if (listener && m_listenerDispatcher) m_listenerDispatcher->removeEventListener(listener);
}

// ---- hit test

bool KXBase::containsTouchLocation(engine::Touch* touch) {
    engine::Node* node = nodeInstance();
    if (!node || !touch) return false;
    // A custom rectangle replaces the content rectangle, and the hollow one cuts a hole in it,
    // tested in the same space. With a custom area of 100 by 100 at the origin and a hole of 20 by
    // 20 at (40, 40), the point (10, 10) hits and (50, 50) misses.
    if (m_customizeTouchRectEnabled) {
        const engine::Vec2 p = m_customizeTouchRectInNode ? node->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
        if (!m_customizeTouchRect.containsPoint(p)) return false;
        return !(m_hollowTouchRectEnabled && m_hollowTouchRect.containsPoint(p));
    }
    return getContentRectInNode().containsPoint(node->convertToNodeSpace(touch->getLocation()));
}

// ---- the record

KXTouchEvent* KXBase::newTouchEvent(engine::Touch* touch) {
    // The caller owns the record; the handlers here put it in an EventPtr. Making one also widens
    // m_maxWorldOffset, so the call changes the state of the touch.
    auto* e = new KXTouchEvent();
    engine::Node* node = nodeInstance();
    // Without a touch the last known point is used, which makes both deltas 0.
    const engine::Vec2 w = touch ? touch->getLocation() : m_lastTouchInWorld;
    engine::Node* parent = node ? node->getParent() : nullptr;
    const engine::Vec2 p = parent ? parent->convertToNodeSpace(w) : m_lastTouchInParent;
    e->x = p.x;
    e->y = p.y;
    e->offsetX = p.x - m_touchStartInParent.x;
    e->offsetY = p.y - m_touchStartInParent.y;
    e->worldOffsetX = w.x - m_touchStartInWorld.x;
    e->worldOffsetY = w.y - m_touchStartInWorld.y;
    // Keeps the farthest distance per axis, not the present one: records made at offsets 80 and
    // then 10 both report a maximum of 80. The drag tests of KXTouchEvent rely on this to notice a
    // finger that strayed and came back.
    m_maxWorldOffset.x = std::max(m_maxWorldOffset.x, std::fabs(e->worldOffsetX));
    m_maxWorldOffset.y = std::max(m_maxWorldOffset.y, std::fabs(e->worldOffsetY));
    e->maxOffsetX = m_maxWorldOffset.x;
    e->maxOffsetY = m_maxWorldOffset.y;
    e->deltaX = w.x - m_lastTouchInWorld.x;
    e->deltaY = w.y - m_lastTouchInWorld.y;
    // Counted from the last change of direction, which touchMoved keeps up to date, not from the
    // start of the touch.
    e->directionOffsetX = w.x - m_directionStartInWorld.x;
    e->directionOffsetY = w.y - m_directionStartInWorld.y;
    e->duration = KXUtils::millisecond() - m_touchStartTime;
    e->touch = touch;
    e->target = this;
    return e;
}

// ---- one finger

bool KXBase::touchBegan(engine::Touch* touch, engine::Event*) {
    engine::Node* node = nodeInstance();
    if (!node || !touch) return false;
    const int id = touch->getId();
    if (!m_clickAble && !m_moveAble) return false;
    if (!m_enabled) return false;
    if (!m_invisibleTouchAble && !KXUtils::isVisibleInParent(node)) return false;
    // globalMovingTouchId is the finger claimed last, -1 for none. With m_touchOneNodeOnce set, a
    // different finger is turned away while one is claimed; the same finger passes, so several
    // nodes can take it.
    if (globalMovingTouchId != -1 && globalMovingTouchId != id && m_touchOneNodeOnce) return false;
    if (m_touching || m_multiTouched) return false;
    if (!containsTouchLocation(touch)) return false;

    // Kept so that a refusal by the hook can put the earlier claim back.
    const int previousOwner = globalMovingTouchId;
    // m_touchId goes back to -1 when the touch ends. m_firstFingerId stays, and touchesBegan uses
    // it to tell the second finger from the first.
    m_touchId = m_firstFingerId = id;
    m_secondFingerId = -1;
    m_touching = true;
    m_touchForceEnded = false;
    globalMovingTouchId = id;

    m_nodeStartPosition = node->getPosition();
    const engine::Vec2 w = touch->getLocation();
    const engine::Vec2 p = toParentSpace(node, w);
    // Start, last and direction points begin at the same place, so the record made for the hook
    // below has zero offsets and deltas.
    m_touchStartInParent = m_lastTouchInParent = p;
    m_touchStartInWorld = m_lastTouchInWorld = m_directionStartInWorld = w;
    m_maxWorldOffset = engine::Vec2::ZERO;
    m_touchStartTime = KXUtils::millisecond();
    m_firstMove = true;
    m_isClick = true;
    m_lastFingerDistance = m_lastFingerAngle = 0;
    // Makes touchesMoved take its first distance and angle as a base instead of comparing them
    // with values from an earlier pinch.
    m_fingerDistanceMeasured = m_fingerAngleMeasured = false;

    // The hook runs with the touch fully set up, so it may call endThisTouch or cancelThisTouch.
    // Both set m_touchForceEnded, which is why the flag is tested next to the hook's answer.
    bool ok;
    {
        EventPtr e(newTouchEvent(touch));
        ok = doEventTouchAble(node, e.get());
    }
    if (!ok || m_touchForceEnded) {
        // Refused, or ended by the hook: the touch is not this node's, and the owner before it stays.
        m_touching = false;
        m_touchId = -1;
        globalMovingTouchId = previousOwner;
        m_multiTouched = false;
        // The hook's own answer is returned. A touch it accepted but also ended is reported as
        // taken, and the cleared m_touching makes later moves and the end pass without effect.
        return ok;
    }
    if (pressLookApplies()) setEffect(true);
    return true;
}

void KXBase::touchMoved(engine::Touch* touch, engine::Event*) {
    engine::Node* node = nodeInstance();
    if (!node || !touch || !m_touching || touch->getId() != m_touchId) return;
    const engine::Vec2 w = touch->getLocation();
    const engine::Vec2 p = toParentSpace(node, w);

    if (!m_twoFingers && !m_touchForceEnded) {
        // Reaching the limit on one axis is enough. Moving back to the start does not make the
        // touch a click again.
        if (m_isClick && (m_multiTouched || std::fabs(w.x - m_touchStartInWorld.x) >= CLICK_MOVE_LIMIT ||
                          std::fabs(w.y - m_touchStartInWorld.y) >= CLICK_MOVE_LIMIT))
            m_isClick = false;

        bool vetoed = false;
        if (m_moveAble) {
            // Made before the last points change at the end of the method; made later, its deltas
            // would be 0.
            EventPtr e(newTouchEvent(touch));
            const engine::Vec2 d = w - m_lastTouchInWorld;
            // Steps within DIRECTION_FLIP_DELTA keep the direction known so far, so a trembling
            // finger does not count as turning.
            bool up = m_movingUp;
            if (d.y > DIRECTION_FLIP_DELTA) up = true;
            else if (d.y < -DIRECTION_FLIP_DELTA) up = false;
            bool right = m_movingRight;
            if (d.x > DIRECTION_FLIP_DELTA) right = true;
            else if (d.x < -DIRECTION_FLIP_DELTA) right = false;
            // On a turn the point before this step becomes the new direction start. For x going
            // 100, 130, 120, 105, with steps above the limit, the record at 120 still reports 20
            // from the old start, and the one at 105 reports -25 from 130. The first move is left
            // out because its old direction comes from an earlier touch.
            if (!m_firstMove && (up != m_movingUp || right != m_movingRight)) m_directionStartInWorld = m_lastTouchInWorld;
            m_movingUp = up;
            m_movingRight = right;
            m_firstMove = false;

            // With both axes locked the node stays put, and the hook gets the finger's place in
            // the parent's space.
            if (!m_horizontalMove && !m_verticalMove) {
                e->x = p.x;
                e->y = p.y;
                doEventMoving(node, e.get());
            } else {
                engine::Vec2 target;
                // The two modes differ after the limits below have held the node back. Take a node
                // at x 50, a right limit of 60 and a finger going 200, 230, 220. Relative moves
                // add each step to the present position, giving 60 and then 50. Absolute moves
                // count from the start of the touch, giving 80 and then 70, both held at 60.
                if (m_relativeMove) {
                    target = node->getPosition();
                    if (m_horizontalMove) target.x += p.x - m_lastTouchInParent.x;
                    if (m_verticalMove) target.y += p.y - m_lastTouchInParent.y;
                } else {
                    target.x = m_horizontalMove ? m_nodeStartPosition.x + (p.x - m_touchStartInParent.x) : m_nodeStartPosition.x;
                    target.y = m_verticalMove ? m_nodeStartPosition.y + (p.y - m_touchStartInParent.y) : m_nodeStartPosition.y;
                }
                const engine::Rect& r = m_moveAbleRect;
                // A size of 0 by 0 means no limits. If just one side is 0, that axis is pinned to
                // the origin of the rectangle.
                if (r.size.width != 0 || r.size.height != 0) {
                    if (target.x < r.origin.x) target.x = r.origin.x;
                    if (target.x > r.origin.x + r.size.width) target.x = r.origin.x + r.size.width;
                    if (target.y < r.origin.y) target.y = r.origin.y;
                    if (target.y > r.origin.y + r.size.height) target.y = r.origin.y + r.size.height;
                }
                // The hook gets the limited target and may change it: setPosition reads the record
                // afterwards, without applying the limits again.
                e->x = target.x;
                e->y = target.y;
                const bool ok = doEventWillMoveTo(node, e.get());
                // The flags are read again because the hook may have switched moving off or ended
                // the touch. In both cases the node stays where it is.
                if (!ok || !m_moveAble || m_touchForceEnded) {
                    vetoed = true;
                } else {
                    node->setPosition(e->x, e->y);
                    doEventMoving(node, e.get());
                }
            }
        }
        // A click-only node loses its press look once the finger has wandered off.
        if (!vetoed && m_clickAble && !m_isClick && !m_moveAble && (m_clickEffect || m_selectedSuffix))
            setEffect(m_isSelected);
    }
    // Also done during a pinch, when the node is not dragged. touchesMoved needs the current
    // point, and a relative move would otherwise jump by the whole distance covered meanwhile.
    m_lastTouchInParent = p;
    m_lastTouchInWorld = w;
}

void KXBase::touchEnded(engine::Touch* touch, engine::Event*) {
    engine::Node* node = nodeInstance();
    // After endThisTouch the flag turns away the engine's own end of the finger; finishEndedTouch
    // lifts it briefly to let its call through.
    if (!node || !touch || m_touchForceEnded || !m_touching || touch->getId() != m_touchId) return;
    // The look is set back before the hooks run, so a look chosen by a hook is not overwritten
    // here.
    if (pressLookApplies()) setEffect(m_isSelected);
    EventPtr e(newTouchEvent(touch));
    if (m_clickAble && m_isClick) {
        if (!m_multiTouched && m_enabled) {
            const std::int64_t now = KXUtils::millisecond();
            // The time is renewed after a double click too, so quick clicks go on counting as
            // double. With a limit of 300, clicks at 1000, 1200 and 1400 give one click and two
            // double clicks. Without a double click callback they are three plain clicks.
            if (m_hasClicked && now - m_lastClickTime <= m_doubleClickSpeed && m_onDoubleClick)
                doEventDblClick(node, e.get());
            else
                doEventClick(node, e.get());
            m_lastClickTime = now;
            m_hasClicked = true;
        }
    } else if (m_moveAble) {
        // A node that takes no clicks gets this even if the finger did not move. On a node that
        // takes both, a touch still counted as a click does not come here.
        doEventMoveEnded(node, e.get());
    }
    // Another finger may have been claimed since, and its claim must stay. The state is cleared
    // before the last hook, which therefore finds the node free.
    if (m_touchId == globalMovingTouchId) globalMovingTouchId = -1;
    m_touching = false;
    m_touchId = -1;
    m_multiTouched = false;
    doEventTouchEnded(node, e.get());
}

void KXBase::touchCancelled(engine::Touch* touch, engine::Event* event) {
    engine::Log::debug("KXUtils", "%s: %s", "touchCancelled", "touch cancelled");
    engine::Node* node = nodeInstance();
    // Same test as in touchEnded, so the cancel hook is not run for a finger this node does not
    // follow.
    if (!node || !touch || m_touchForceEnded || !m_touching || touch->getId() != m_touchId) return;
    {
        EventPtr e(newTouchEvent(touch));
        doEventTouchCancelled(node, e.get());
    }
    // A cancelled touch that still counts as a click ends as a click.
    touchEnded(touch, event);
}

// ---- two fingers

void KXBase::touchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
    engine::Node* node = nodeInstance();
    // Needs touchBegan to have run first. A known second finger blocks a further one until the
    // next touchBegan resets its id to -1.
    if (!node || !m_touching || !(m_zoomAble || m_rotateAble) || m_secondFingerId != -1) return;
    auto found = std::find_if(touches.begin(), touches.end(),
                              [&](engine::Touch* t) { return t && t->getId() != m_firstFingerId; });
    if (found == touches.end()) return;
    engine::Touch* second = *found;
    m_secondFingerId = second->getId();
    m_twoFingers = true;
    // Outlasts m_twoFingers: it stays set until the first finger's touch is over, so lifting the
    // second finger cannot turn the rest into a click.
    m_multiTouched = true;
    m_isClick = false;

    if (!m_pinchAtFingers || node->isIgnoreAnchorPointForPosition()) return;
    const engine::Size& size = node->getContentSize();
    // A node without a size has no anchor to move.
    if (size.width == 0 || size.height == 0) return;
    const engine::Vec2 a = node->convertToNodeSpace(m_lastTouchInWorld);
    const engine::Vec2 b = node->convertToNodeSpace(second->getLocation());
    const engine::Vec2 m = a + (b - a) * 0.5f;
    // The node stays where it is on screen; scaling and turning now pivot at the fingers' midpoint.
    node->setWorldPosition(node->convertToWorldSpace(m));
    // The position had to be set first, since its world point is worked out under the old anchor.
    // Anchors are fractions of the size: a midpoint of (30, 20) in a node of 100 by 50 gives (0.3,
    // 0.4).
    node->setAnchorPoint(engine::Vec2(m.x / size.width, m.y / size.height));
}

void KXBase::touchesMoved(const std::vector<engine::Touch*>& touches, engine::Event*) {
    engine::Node* node = nodeInstance();
    if (!node || !m_touching || !m_twoFingers || m_touchForceEnded) return;
    auto found = std::find_if(touches.begin(), touches.end(),
                              [&](engine::Touch* t) { return t && t->getId() == m_secondFingerId; });
    // A batch without the second finger changes nothing; the first finger's progress is taken in
    // when the second is next reported.
    if (found == touches.end()) return;
    const engine::Vec2 s = (*found)->getLocation();
    // The first finger's moves reach only touchMoved, which keeps this point current.
    const engine::Vec2 f = m_lastTouchInWorld;
    const double dx = static_cast<double>(s.x) - f.x;
    const double dy = static_cast<double>(s.y) - f.y;
    // Fingers on one point give no distance change and no angle.
    if (dx == 0 && dy == 0) return;
    const double dist = std::sqrt(dx * dx + dy * dy);
    // The first distance serves as a base. Compared with 0 instead, fingers 200 apart on a window
    // 800 wide would enlarge the node by half at once.
    if (!m_fingerDistanceMeasured) {
        m_lastFingerDistance = dist;
        m_fingerDistanceMeasured = true;
        return;
    }

    if (m_zoomAble) {
        const float width = engine::Director::getInstance()->getWinSize().width;
        if (width > 0) {
            // Spreading the fingers by half the window width doubles the scale. From 200 to 248
            // apart on a width of 960 the factor is 1 + 2 * 48 / 960 = 1.1, so a scale of 2
            // becomes 2.2 before the limits.
            const float factor = static_cast<float>(1.0 + 2.0 * (dist - m_lastFingerDistance) / width);
            const float sx = clampScale(factor * node->getScaleX(), m_zoomMinScale, m_zoomMaxScale);
            if (node->getScaleX() == node->getScaleY()) {
                node->setScale(sx);
            } else {
                // Each axis is limited by itself, so the ratio of the two can change once one of
                // them reaches a limit.
                const float sy = clampScale(factor * node->getScaleY(), m_zoomMinScale, m_zoomMaxScale);
                node->setScale(sx, sy);
            }
        }
    }

    if (m_rotateAble) {
        // Counter-clockwise from the x axis, in [0, 360).
        double angle = std::atan2(dy, dx) * 180.0 / std::numbers::pi;
        if (angle < 0) angle += 360.0;
        // A tiny negative angle plus 360 can round to exactly 360, which must count as 0.
        if (angle >= 360.0) angle -= 360.0;
        if (!m_fingerAngleMeasured) {
            m_lastFingerAngle = angle;
            m_fingerAngleMeasured = true;
            // The early return skips the update at the end. Without this line the zoom just
            // applied would be applied again on the next move.
            m_lastFingerDistance = dist;
            return;
        }
        // Node rotation is clockwise.
        float r = node->getRotation() - static_cast<float>(angle - m_lastFingerAngle);
        // Also corrects the jump where the finger angle passes 0. From 359 to 1 degree the
        // difference is -358, so a rotation of 100 becomes 458 and then 98, the 2 degrees really
        // turned.
        if (r > 360.0f) r -= 360.0f;
        else if (r < 0.0f) r += 360.0f;
        node->setRotation(r);
        m_lastFingerAngle = angle;
    }
    m_lastFingerDistance = dist;
}

void KXBase::touchesEnded(const std::vector<engine::Touch*>&, engine::Event*) {
    // The second finger stays known: no new pinch before the first finger lifts.
    m_twoFingers = false;
    // Dropped so that no later measurement is compared with this pinch.
    m_lastFingerDistance = m_lastFingerAngle = 0;
    m_fingerDistanceMeasured = m_fingerAngleMeasured = false;
}

void KXBase::touchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    engine::Log::debug("KXUtils", "%s: %s", "touchesCancelled", "touches cancelled");
    touchesEnded(touches, event);
}

// ---- ending from code

void KXBase::endThisTouch(engine::Touch* touch) {
    engine::Node* node = nodeInstance();
    // Set at once, so moves and the engine's own end are ignored from here on. The end itself runs
    // later from the scheduler, after the calling code, possibly a hook, has finished.
    m_touchForceEnded = true;
    if (!node) return;
    // Gives each call its own key, by which a pending end can be found and unscheduled.
    ++s_endTouchCounter;
    const std::string key = KXUtils::stringAddInt("EndTouchId", s_endTouchCounter, 1);
    // The end is worked out at this node's own finger.
    engine::Touch copy;
    // Taken by value, as the engine's touch may be gone when the callback runs. A touch with
    // another id is not used; the node's own finger is looked up, or else rebuilt from its last
    // known place.
    if (touch && touch->getId() == m_touchId) {
        copy = *touch;
    } else if (engine::Touch* own = engine::TouchInput::getInstance()->findTouch(m_touchId)) {
        copy = *own;
    } else {
        copy = engine::Touch(m_touchId, m_lastTouchInWorld,
                             engine::Director::getInstance()->getDesignResolution().designToFrame(m_lastTouchInWorld));
    }
    engine::Scheduler* scheduler = node->getScheduler();
    // Pending keys belong to the scheduler they were registered with, so they are cancelled there
    // before the member changes.
    if (m_endTouchScheduler != scheduler) {
        cancelPendingEnds();
        m_endTouchScheduler = scheduler;
    }
    m_pendingEndKeys.push_back(key);
    scheduler->schedule(
        [this, copy, key](float) {
            // This end is no longer pending, so its key goes before the hooks run and
            // cancelPendingEnds will not count it.
            m_pendingEndKeys.erase(std::remove(m_pendingEndKeys.begin(), m_pendingEndKeys.end(), key), m_pendingEndKeys.end());
            const engine::RefPtr<engine::Node> hold(nodeInstance());
            finishEndedTouch(copy);
        },
        this, 0.0f, 0, 0.0f, false, key);
}

void KXBase::finishEndedTouch(const engine::Touch& touch) {
    engine::Touch copy = touch;
    // Lifted for this one call, which touchEnded would otherwise refuse. Set again afterwards, it
    // lasts until the next touchBegan.
    m_touchForceEnded = false;
    touchEnded(&copy, nullptr);
    m_touchForceEnded = true;
}

bool KXBase::cancelPendingEnds() {
    if (m_pendingEndKeys.empty()) return false;
    std::vector<std::string> keys;
    // Emptied before unscheduling, so the list no longer names ends that are being cancelled. The
    // result tells the caller whether there were any.
    keys.swap(m_pendingEndKeys);
    if (m_endTouchScheduler)
        for (const std::string& key : keys) m_endTouchScheduler->unschedule(key, this);
    return true;
}

void KXBase::onFreeStarted() {
    if (m_touchForceEnded || !m_touching) return;
    // If the finger is not found, endThisTouch falls back on the last known place.
    endThisTouch(engine::TouchInput::getInstance()->findTouch(m_touchId));
}

void KXBase::cancelThisTouch(engine::Touch*) {
    if (pressLookApplies()) setEffect(m_isSelected);
    // Unlike endThisTouch, this drops the touch at once, with no click, move or end hook and
    // nothing scheduled.
    m_touchForceEnded = true;
    resetVariable();
}

void KXBase::resetVariable() {
    // A claim held by another finger is left alone. Start points and the click flag are not reset
    // here, since touchBegan sets them anew.
    if (m_touchId == globalMovingTouchId) globalMovingTouchId = -1;
    m_touching = false;
    m_touchId = -1;
    m_multiTouched = false;
    m_twoFingers = false;
    m_lastFingerDistance = m_lastFingerAngle = 0;
    m_fingerDistanceMeasured = m_fingerAngleMeasured = false;
}
