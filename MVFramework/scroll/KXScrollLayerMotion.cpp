/*
 * Brings a scroll list to rest: it shows pages, loads and hides cells around them, and settles the
 * list after a drag. A drag enters at doEventTouchAble, which stops a running settle move;
 * doEventWillMoveTo damps it past the ends, and doEventMoveEnded hands its length and duration to
 * updateScrollPosition. That flips a page, flings, pulls back to an end or stays put. Animated
 * moves go through runScrollAction, which keeps one tagged action at a time.
 */
#include "MVFramework/base/KXTouchEvent.h"
#include "MVFramework/scroll/KXScrollLayer.h"
#include "MVFramework/scroll/KXTrackBar.h"
#include "engine/actions/composite/Sequence.h"
#include "engine/actions/ease/EaseCurve.h"
#include "engine/actions/instant/CallFunc.h"
#include "engine/actions/interval/DelayTime.h"
#include "engine/actions/interval/MoveTo.h"
#include "engine/events/Touch.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPageMoveSeconds = 0.3f;
constexpr float kBounceOutSeconds = 0.1f;
constexpr float kBounceBackSeconds = 0.3f;
constexpr float kReturnSeconds = 0.2f;
// How far a fling past an end overshoots before it comes back.
constexpr float kBounceOvershoot = 50.0f;
// The pull beyond an end: a move d becomes d * k / (distance beyond + k).
constexpr float kPullStiffness = 50.0f;
// A page view flips when the drag is longer than this.
constexpr float kPageFlipDrag = 100.0f;
// A fling: a drag shorter than kFlingMaxMs that travelled more than kFlingMinDrag.
constexpr std::int64_t kFlingMaxMs = 299;
constexpr float kFlingMinDrag = 30.0f;
constexpr std::int64_t kFlingFactorMs = 200;
const char* const kResumeKey = "resumeScroll";

} // namespace

// ---- showing pages

void KXScrollLayer::showPage(float page, bool loadTexture, bool animated) {
    const engine::RefPtr<KXScrollLayer> hold(this); // callbacks may drop the list
    // With page animation on, an out-of-range page stops at the nearest end; with it off, it wraps
    // around. Of 5 pages, 5 becomes 4 or 0, and -1 becomes 0 or 4.
    if (page < 0) page = m_isPageScrollAni ? 0 : m_pageCount - 1;
    if (page >= m_pageCount) page = m_isPageScrollAni ? m_pageCount - 1 : 0;
    // Without pages the list stays on page 0.
    if (page < 0) page = 0;
    m_currentPage = page;

    int first = -1, last = -1;
    // A page without a first cell keeps the list where it is.
    float offset = isHScrollbox() ? -getPositionX() : getPositionY();
    getPageItems(page, &first, &last, &offset);
    if (m_lazyLoad) lazyLoadPage(page, loadTexture);

    // The offset grows towards later cells, which is negative x on a horizontal list and positive
    // y on a vertical one.
    const engine::Vec2 target = positionWithAxis(isHScrollbox() ? -offset : offset);
    if (animated && m_isPageScrollAni) {
        runScrollAction({engine::EaseSineOut::create(engine::MoveTo::create(kPageMoveSeconds, target))});
    } else {
        setPosition(target);
        // A jump starts no action, so runScrollAction's end callback never comes and the stop
        // event is raised here.
        doEventScrollStoped(this);
    }

    // m_previousPage is updated only after the handlers, which get both the new and the old page.
    // Showing the same page again reports nothing.
    if (m_currentPage != m_previousPage) {
        if (m_pageChangedTrackbar) m_pageChangedTrackbar->setSelectIndex(static_cast<int>(m_currentPage));
        if (m_onPageChange) m_onPageChange(this, static_cast<int>(m_currentPage), static_cast<int>(m_previousPage));
    }
    m_firstPageLoaded = true;
    m_previousPage = m_currentPage;
}

void KXScrollLayer::loadFirstPageOnce(bool loadTexture, bool animated) {
    if (!m_firstPageLoaded) showPage(m_currentPage, loadTexture, animated);
}

void KXScrollLayer::showPageAndHideOther(float page) {
    const engine::RefPtr<KXScrollLayer> hold(this); // callbacks may drop the list
    // This must come first: with lazy loading it makes the neighbouring pages' cells visible, and
    // the loop below hides them again.
    showPage(page, m_lazyLoad, false);
    int first = -1, last = -1;
    float offset = 0;
    getPageItems(m_currentPage, &first, &last, &offset);
    if (first < 0) first = last;
    for (int i = 0; i < getItemCount(); ++i) {
        if (i >= first && i <= last) continue;
        if (engine::Node* node = getItem(i)->getContentNode()) node->setVisible(false);
    }
}

void KXScrollLayer::showLast(bool loadTexture, bool animated) {
    if (m_isPageView) {
        showPage(m_pageCount - 1, loadTexture, animated);
        return;
    }
    setPosition(positionWithAxis(isHScrollbox() ? getMinPosition() : getMaxPosition()));
    // A zero drag cannot be a fling, so with page animation on this loads the cells around the new
    // position and reports the stop.
    updateScrollPosition(0, 0);
}

// Loads from the page before to the page after: for page 2 of 5, the cells of pages 1 to 3. At
// either end the page itself stands in for the missing neighbour.
void KXScrollLayer::lazyLoadPage(float page, bool loadTexture) {
    int first = -1, last = -1, unused = -1;
    float offset = 0;
    getPageItems(page > 0 ? page - 1 : page, &first, &unused, &offset);
    getPageItems(page < m_pageCount - 1 ? page + 1 : page, &unused, &last, &offset);
    // No cell starts that page: begin with the last one reached.
    if (first < 0) first = last;
    // A copy is walked, so a change to m_items while textures load cannot shift the indexes.
    const engine::RefVector<KXScrollItem*> items = m_items;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        KXScrollItem* item = items[static_cast<std::size_t>(i)];
        engine::Node* node = item->getContentNode();
        if (!node) continue;
        if (i >= first && i <= last) {
            item->getContentBase()->loadSpriteTexture(loadTexture);
            node->setVisible(true);
        } else {
            node->setVisible(false);
        }
    }
}

// ---- settling

void KXScrollLayer::runScrollAction(const std::vector<engine::FiniteTimeAction*>& steps) {
    // Stopping the old action also drops its end callback, so a replaced move never reports its
    // end.
    stopActionByTag(SCROLL_ACTION_TAG);
    std::vector<engine::FiniteTimeAction*> all(steps);
    all.push_back(engine::CallFunc::create([this] { onScrollActionEndCallback(); }));
    engine::Action* action = engine::Sequence::create(all);
    if (!action) return;
    action->setTag(SCROLL_ACTION_TAG);
    runAction(action);
}

void KXScrollLayer::updateScrollPosition(float delta, std::int64_t milliseconds) {
    if (!m_isPageScrollAni) return;
    const engine::RefPtr<KXScrollLayer> hold(this); // callbacks may drop the list
    const bool horizontal = isHScrollbox();
    if (m_isPageView) {
        // Dragging left on a horizontal list, or up on a vertical one, leads to the next page. A
        // drag of exactly 100 goes back to the current page.
        const bool forward = horizontal ? delta < -kPageFlipDrag : delta > kPageFlipDrag;
        const bool backward = horizontal ? delta > kPageFlipDrag : delta < -kPageFlipDrag;
        if (forward) showNextPage();
        else if (backward) showPrevPage();
        else showCurrPage(true);
        return;
    }

    const float position = axisOf(getPosition());
    const float low = getMinPosition(), high = getMaxPosition();
    const float window = windowLength();
    auto moveTo = [this](float seconds, float value) { return engine::MoveTo::create(seconds, positionWithAxis(value)); };

    // The lower bound of 1 ms keeps the division below from dividing by zero, and calls with (0,
    // 0) never count as a fling.
    if (milliseconds >= 1 && milliseconds <= kFlingMaxMs && std::fabs(delta) > kFlingMinDrag) {
        // Whole-number division: 80 ms gives 2, so a drag of 60 aims 120 further; 150 ms gives 1.
        const auto factor = static_cast<float>(kFlingFactorMs / milliseconds);
        const float target = std::min(std::max(position + delta * factor, low - window), high + window);
        if (target < low || target > high) {
            const float edge = target < low ? low : high;
            const float over = target < low ? low - kBounceOvershoot : high + kBounceOvershoot;
            // With limited scrolling a zero delay takes the place of the overshoot, so the
            // sequence goes straight to the edge.
            engine::FiniteTimeAction* out = m_limitScroll
                                                ? static_cast<engine::FiniteTimeAction*>(engine::DelayTime::create(0))
                                                : engine::EaseSineIn::create(moveTo(kBounceOutSeconds, over));
            if (m_lazyLoad) lazyLoadPage(getPageFromPosition(edge), true);
            runScrollAction({out, engine::EaseSineOut::create(moveTo(kBounceBackSeconds, edge))});
        } else {
            if (m_lazyLoad) lazyLoadPage(getPageFromPosition(target), true);
            runScrollAction({engine::EaseSineOut::create(moveTo(kPageMoveSeconds, target))});
        }
        return;
    }
    if (position < low || position > high) {
        const float edge = position < low ? low : high;
        if (m_lazyLoad) lazyLoadPage(getPageFromPosition(edge), true);
        runScrollAction({engine::EaseSineOut::create(moveTo(kReturnSeconds, edge))});
        return;
    }
    if (m_lazyLoad) lazyLoadPage(getPageFromPosition(position), true);
    doEventScrollStoped(this);
}

// ---- dragging

bool KXScrollLayer::doEventTouchAble(engine::Node* node, KXTouchEvent* event) {
    // A touch catches a list that is still settling. The touch point is recorded so that the first
    // move is measured from it.
    stopActionByTag(SCROLL_ACTION_TAG);
    if (event && event->touch) m_lastTouchPoint = toParentSpace(event->touch->getLocation());
    return KXBase::doEventTouchAble(node, event);
}

bool KXScrollLayer::doEventWillMoveTo(engine::Node* node, KXTouchEvent* event) {
    if (m_limitScroll || !event || !event->touch) return KXBase::doEventWillMoveTo(node, event);
    const engine::Vec2 point = toParentSpace(event->touch->getLocation());
    const float delta = axisOf(point) - axisOf(m_lastTouchPoint);
    m_lastTouchPoint = point;
    const float position = axisOf(getPosition());
    const float low = getMinPosition(), high = getMaxPosition();
    float* target = isHScrollbox() ? &event->x : &event->y;
    // A move of 20 made 50 beyond the end becomes 20 * 50 / (50 + 50) = 10; at 100 beyond, only a
    // third of it is left. Inside the range the event's target stays as it came.
    if (position < low) *target = position + delta * kPullStiffness / (std::fabs(position - low) + kPullStiffness);
    else if (position > high) *target = position + delta * kPullStiffness / (std::fabs(position - high) + kPullStiffness);
    return KXBase::doEventWillMoveTo(node, event);
}

void KXScrollLayer::doEventMoveEnded(engine::Node* node, KXTouchEvent* event) {
    const engine::RefPtr<KXScrollLayer> hold(this); // callbacks may drop the list
    KXBase::doEventMoveEnded(node, event);
    if (!event || !isEnabled() || m_scrollPaused) return;
    updateScrollPosition(isHScrollbox() ? event->worldOffsetX : event->worldOffsetY, event->duration);
}

bool KXScrollLayer::containsTouchLocation(engine::Touch* touch) {
    if (!touch) return false;
    const engine::Vec2& world = touch->getLocation();
    // The custom rectangle is tested in parent or world space, neither of which moves with the
    // layer's own scrolling, so the touch window stays put.
    if (m_customizeTouchRectEnabled)
        return m_customizeTouchRect.containsPoint(m_customizeTouchRectInNode ? toParentSpace(world) : world);
    return getContentRectInNode().containsPoint(convertToNodeSpace(world));
}

// ---- window

void KXScrollLayer::setScrollRect(const engine::Rect& rect) {
    m_scrollRect = rect;
    // The switch is read before the new area is set and put back afterwards, so a new window
    // leaves clipping on or off as it was.
    const bool clipOn = isClipAreaEnabled();
    setClipArea(rect, true);
    setClipEnabled(clipOn);
    m_touchRect = rect;
    setCustomizeTouchRect(rect, true);
    updateScrollPosition(0, 0);
}

void KXScrollLayer::resetScrollRectWithBoundingBox() {
    // Taken before setScrollRect, whose settling can move the list.
    m_firstPagePosition = getPosition();
    setScrollRect(getBoundingBox());
}

void KXScrollLayer::setScrollFirstLastSpace(float first, float last) {
    m_firstSpace = first;
    m_lastSpace = last;
    updateScrollPosition(0, 0);
}

void KXScrollLayer::setLimitScroll(bool limit, float overMax, float overMin) {
    m_limitScroll = limit;
    if (!limit) {
        setMoveAbleRect(engine::Rect(0, 0, 0, 0));
        return;
    }
    // The rectangle uses the limits of this moment, so a later change of them needs another call.
    // Limits 0 and 300 with 20 over on each side give a start of -20 and a length of 340.
    const float low = getMinPosition(), high = getMaxPosition();
    const float length = (high - low) + overMin + overMax;
    if (isHScrollbox()) setMoveAbleRect(engine::Rect(low - overMin, -10000, length, 20000));
    else setMoveAbleRect(engine::Rect(-10000, low - overMin, 20000, length));
}

void KXScrollLayer::pauseScroll() {
    // A resume still waiting would thaw the list again.
    unschedule(kResumeKey);
    m_scrollPaused = true;
    setHorizontalMove(false);
    setVerticalMove(false);
    setEnabled(false, false);
}

void KXScrollLayer::resumeScroll() {
    scheduleOnce([this](float) { resumeScrollNow(); }, 0.1f, kResumeKey);
}

void KXScrollLayer::resumeScrollNow() {
    unschedule(kResumeKey);
    m_scrollPaused = false;
    setHorizontalMove(isHScrollbox());
    setVerticalMove(!isHScrollbox());
    setEnabled(true, false);
}

void KXScrollLayer::setIsPageScrollAni(bool on) {
    m_isPageScrollAni = on;
    setMoveAble(on);
}
