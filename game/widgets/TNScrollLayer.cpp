/*
 * Scrolls a row of nodes sideways inside a clipped view, in three ways: a plain row moves the
 * content layer between two limits, a free ring moves the nodes themselves and relays them around
 * the view, and paging slides the content layer one view width at a time. A touch layer over the
 * content feeds drags to scrollWithOffset, and the release becomes a glide or a page turn. Glides
 * of a plain row and page turns are actions on the content layer; glides of a free ring run
 * through update. Either kind is stopped by the next accepted touch.
 */
#include "game/widgets/TNScrollLayer.h"

#include "MVFramework/base/KXTouchEvent.h"
#include "engine/actions/composite/Sequence.h"
#include "engine/actions/ease/EaseCurve.h"
#include "engine/actions/instant/CallFunc.h"
#include "engine/actions/interval/MoveTo.h"
#include "game/common/helpers/TNUtils.h"

#include <algorithm>
#include <cmath>

namespace {

// The overshoot at which a drag counts half: 20 / (20 + 20).
constexpr float kElasticStiffness = 20.0f;
// Used both as the longest single step of a ring and as the strip laid out beyond each side of the
// view, so that no step outruns the laid-out nodes.
constexpr float kRingPiece = 0.3f;

} // namespace

TNScrollLayer* TNScrollLayer::create(const engine::Size& viewSize, const std::vector<engine::Node*>& nodes, bool ring,
                                     int margin) {
    auto* layer = new TNScrollLayer();
    if (layer->init(viewSize, nodes, ring, margin)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

TNScrollLayer::~TNScrollLayer() = default;

bool TNScrollLayer::init(const engine::Size& viewSize, const std::vector<engine::Node*>& nodes, bool ring,
                         int margin) {
    if (!KXLayer::init()) return false;
    // A ring has no ends to pull beyond, so it takes no margin.
    m_margin = ring ? 0 : margin;
    m_ring = ring;
    m_paging = false;
    m_contentWidth = 0;

    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setContentSize(viewSize);
    setClipEnabled(true);
    setClipArea(engine::Rect(0, 0, viewSize.width, viewSize.height), false);

    m_contentLayer = KXLayer::create();
    if (!m_contentLayer) return false;
    m_contentLayer->setContentSize(viewSize);
    addChild(m_contentLayer);

    m_touchLayer = KXLayer::create();
    if (!m_touchLayer) return false;
    // The touch layer lies above the nodes; by not swallowing touches it leaves them available to
    // the nodes below.
    m_touchLayer->setTouchSwallowsTouches(false);
    m_touchLayer->setContentSize(viewSize);
    m_touchLayer->setCustomizeTouchRect(engine::Rect(0, 0, viewSize.width, viewSize.height), true);
    m_touchLayer->setOnTouchAble([this](engine::Node* node, KXTouchEvent* event) { return scrollTouchAble(node, event); });
    m_touchLayer->setOnWillMoveTo([this](engine::Node* node, KXTouchEvent* event) { return scrollWillMove(node, event); });
    m_touchLayer->setOnTouchEnded([this](engine::Node* node, KXTouchEvent* event) { scrollTouchEnd(node, event); });
    m_touchLayer->setMoveAble(true);
    addChild(m_touchLayer);

    addSubnodes(nodes);
    m_currentPage = 1;
    return true;
}

void TNScrollLayer::addSubnodes(const std::vector<engine::Node*>& nodes) {
    // A negative margin tucks both ends of the row out of view. With -10 and two nodes 100 wide,
    // the row runs from -10 to 190 and the content width becomes 180. The sign is dropped at the
    // end, and the 10 then serves as the distance an elastic drag may go beyond the limits.
    float x = static_cast<float>(std::min(m_margin, 0));
    const float middle = getContentSize().height / 2;
    for (engine::Node* node : nodes) {
        if (!node) continue;
        TNUtils::reorderNodeToOtherParent(node, m_contentLayer, 0);
        node->setIgnoreAnchorPointForPosition(false);
        node->setAnchorPoint(engine::Vec2(0, 0.5f));
        node->setPosition(engine::Vec2(x, middle));
        // The bounding box includes the node's scale, so scaled nodes still sit edge to edge.
        x = node->getBoundingBox().getMaxX();
        auto record = std::make_unique<RingRecord>();
        record->node = node;
        m_records.push_back(std::move(record));
    }
    const std::size_t count = m_records.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The modulo closes the circle: with three records, the first gets (0 + 3 - 1) % 3 = 2 as
        // its previous. A single record points to itself, which the layout code uses as its stop
        // sign.
        m_records[i]->previous = m_records[(i + count - 1) % count].get();
        m_records[i]->next = m_records[(i + 1) % count].get();
    }
    m_contentWidth = x + (m_margin < 0 ? static_cast<float>(m_margin) : 0.0f);
    m_margin = std::abs(m_margin);
    if (m_ring) resetSubNodesPosition();
}

float TNScrollLayer::getMaxX() const { return m_margin < -1 ? static_cast<float>(m_margin) : 0.0f; }

float TNScrollLayer::getMinX() const {
    const float width = m_margin < -1 ? m_contentWidth + 2.0f * static_cast<float>(m_margin) : m_contentWidth;
    return getMaxX() - (width - getContentSize().width);
}

// Gives the content layer's x after a move by offset, without moving anything. A ring has no
// limits; otherwise the result is clamped hard, or damped when elastic.
float TNScrollLayer::getContentOffset(float offset, bool elastic) const {
    const float current = m_contentLayer ? m_contentLayer->getPositionX() : 0.0f;
    float x = current + offset;
    if (m_ring) return x;
    const float minX = getMinX();
    const float maxX = getMaxX();
    // Content narrower than the view puts minX above maxX: 300 in a view of 500 gives 200 and 0.
    // The inner min keeps the clamp's bounds in order, and the content then stays at 0.
    if (!elastic) return std::clamp(x, std::min(minX, maxX), maxX);
    if (x < minX) {
        x = current + offset * kElasticStiffness / (std::fabs(x - minX) + kElasticStiffness);
    } else if (x > maxX) {
        // Resistance grows with the overshoot: from 0, an offset of 20 past a limit of 0 moves 20
        // * 20 / (20 + 20) = 10.
        x = current + offset * kElasticStiffness / (std::fabs(x - maxX) + kElasticStiffness);
    }
    const float margin = static_cast<float>(m_margin);
    // The lower bound wins when the bounds cross.
    return std::max(std::min(x, margin), minX - margin);
}

// A time above 0.01 glides and reports scrollEnded when done; a shorter one moves at once and
// reports nothing. Drags come through here with time 0.
void TNScrollLayer::scrollWithOffset(float offset, float time, bool elastic) {
    if (!m_contentLayer) return;
    if (!m_ring || m_paging) {
        const float x = getContentOffset(offset, elastic);
        m_contentLayer->stopAllActions();
        if (time > 0.01f) {
            // Short times are only a request for a glide, and the real one follows from the
            // distance: 100 units take 0.2 s, and the result stays within 0.1 to 0.4 s.
            if (time < 0.5f) time = std::clamp(std::fabs(x - m_contentLayer->getPositionX()) / 500.0f, 0.1f, 0.4f);
            auto* move = engine::MoveTo::create(time, engine::Vec2(x, m_contentLayer->getPositionY()));
            m_contentLayer->runAction(
                engine::Sequence::create(engine::EaseSineOut::create(move), engine::CallFunc::create([this] { scrollEnded(); })));
        } else {
            m_contentLayer->setPositionX(x);
        }
        return;
    }
    if (time > 0.01f) {
        m_inertia = false;
        m_flingDistance = std::fabs(offset);
        // Spreads the offset over updates, reckoning with 60 a second: 300 in 0.5 s gives steps of
        // 10 for 30 updates. m_flingDistance holds what is left, without a sign.
        m_ringStep = offset / (time * 60.0f);
        startUpdates();
        return;
    }
    const float piece = kRingPiece * getContentSize().width;
    float left = std::fabs(offset);
    const float sign = offset < 0 ? -1.0f : 1.0f;
    // A long move is cut into pieces with a new layout after each, so nodes from the far side are
    // in place before they are needed. In a view 400 wide, 300 becomes 120, 120 and 60.
    while (left > 0) {
        const float step = piece > 0 ? std::min(left, piece) : left;
        left -= step;
        for (const auto& record : m_records) record->node->setPositionX(record->node->getPositionX() + sign * step);
        resetSubNodesPosition();
    }
}

float TNScrollLayer::getScrollOffset() const {
    if (m_records.empty()) return 0;
    engine::Node* first = m_records.front()->node;
    // Taken from the first node rather than the content layer, because a free ring moves its nodes
    // and leaves the layer where it is.
    return convertToNodeSpace(first->getWorldPosition()).x;
}

float TNScrollLayer::getTouchEndScrollDistance() const {
    // The fling is cut to the scroll limits first: content at -100 with a limit of -250 and a
    // fling of -200 gives -150. For a ring the fling comes back whole.
    return getContentOffset(m_flingDistance, false) - (m_contentLayer ? m_contentLayer->getPositionX() : 0.0f);
}

void TNScrollLayer::resetSubNodesPosition() {
    if (m_records.empty()) return;
    const float viewWidth = getContentSize().width;
    if (m_paging) {
        if (m_currentPage < 1 || m_currentPage > static_cast<std::int64_t>(m_records.size())) return;
        // The page turn has moved the content layer by a view width. Setting it back to zero and
        // the new page to x 0 together leaves the picture unchanged and ready for the next turn.
        m_contentLayer->setPosition(engine::Vec2::ZERO);
        RingRecord* current = m_records[static_cast<std::size_t>(m_currentPage - 1)].get();
        for (const auto& record : m_records) record->node->setVisible(false);
        current->node->setPositionX(0);
        current->node->setVisible(true);
        if (current->next != current) {
            current->next->node->setPositionX(viewWidth);
            current->next->node->setVisible(true);
        }
        if (current->previous != current) {
            current->previous->node->setPositionX(-viewWidth);
            current->previous->node->setVisible(true);
        }
        return;
    }
    const engine::Vec2 centre(viewWidth / 2, getContentSize().height / 2);
    RingRecord* start = nullptr;
    for (const auto& record : m_records) {
        if (record->node->getBoundingBox().containsPoint(centre)) {
            start = record.get();
            break;
        }
    }
    // The node under the view's centre is the fixed point of the layout; without one, the nodes
    // keep their positions.
    if (!start) return;
    auto width = [](engine::Node* node) { return node->getContentSize().width * node->getScaleX(); };
    float edge = start->node->getPositionX();
    // Walks backwards from the centre node, placing nodes to the left until the strip is covered
    // or the circle is closed. In a view 400 wide with nodes of 100 and the centre node at 150,
    // they land at 50, -50 and -150, and the walk ends since -150 is past -120.
    for (RingRecord* record = start->previous; record != start && edge > -kRingPiece * viewWidth;
         record = record->previous) {
        edge -= width(record->node);
        record->node->setPositionX(edge);
    }
    edge = start->node->getPositionX() + width(start->node);
    for (RingRecord* record = start->next; record != start && edge < (1.0f + kRingPiece) * viewWidth;
         record = record->next) {
        record->node->setPositionX(edge);
        edge += width(record->node);
    }
}

bool TNScrollLayer::scrollTouchAble(engine::Node* node, KXTouchEvent* event) {
    if (!m_touchFlag) return false;
    // A finger on the view halts a running glide at once, whether it is an action or runs through
    // update.
    m_contentLayer->stopAllActions();
    stopUpdates();
    m_flingDistance = 0;
    if (m_onTouchBegan) m_onTouchBegan(node, event);
    return true;
}

bool TNScrollLayer::scrollWillMove(engine::Node* node, KXTouchEvent* event) {
    // The content follows the finger at once. A margin above 1 allows the elastic pull past the
    // limits; otherwise the drag stops dead there.
    if (event) scrollWithOffset(event->deltaX * m_dragFactor, 0, std::abs(m_margin) > 1);
    if (m_onWillMove) m_onWillMove(node, event);
    return false;
}

void TNScrollLayer::scrollTouchEnd(engine::Node* node, KXTouchEvent* event) {
    const float viewWidth = getContentSize().width;
    const std::int64_t t = event ? event->duration : 0;
    if (m_paging) {
        const float dx = event ? event->offsetX : 0.0f;
        const float distance = std::fabs(dx);
        std::int64_t target = m_currentPage;
        // A turn needs a quick flick, a long drag or a medium drag within a second. In a view 400
        // wide, -60 in 150 ms goes to the next page, while -60 in 500 ms leaves the target
        // unchanged and slides back.
        if ((distance > 50 && t <= 199) || distance > 0.4f * viewWidth || (distance > 150 && t <= 999)) {
            if (dx < 0) target = m_currentPage + 1;
            if (dx > 0) target = m_currentPage - 1;
        }
        turnToPage(target, true);
    } else {
        const float dx = event ? event->worldOffsetX : 0.0f;
        if (t >= 1 && t <= 299 && std::fabs(dx) > 5) {
            // Scales the drag to 200 ms: 60 units in 100 ms give a fling of 120, and the clamp
            // holds it to 500 either way.
            const float fling = std::clamp(200.0f / static_cast<float>(t) * dx, -500.0f, 500.0f);
            m_flingDistance = fling;
            if (m_ring) {
                m_inertia = true;
                // Units per second, since the duration is in milliseconds: 60 in 100 ms starts the
                // ring at 600.
                m_ringVelocity = dx / (static_cast<float>(t) / 1000.0f);
                startUpdates();
            } else {
                scrollWithOffset(fling, 0.4f, false);
            }
        } else {
            // An offset of 0 still has work to do: the clamp without elasticity brings content
            // pulled past a limit back to it.
            scrollWithOffset(0, 0.4f, false);
        }
    }
    if (m_onTouchEnd) m_onTouchEnd(node, event);
}

void TNScrollLayer::update(float dt) {
    if (m_inertia) {
        scrollWithOffset(dt * m_ringVelocity, 0, false);
        // The decay is applied per update, not per second: 600 becomes 540, then 486, until the
        // speed falls below 1.
        m_ringVelocity *= 0.9f;
        if (std::fabs(m_ringVelocity) < 1.0f) {
            // Updates stop before the callback, so a scroll started from inside it is not
            // cancelled.
            stopUpdates();
            scrollEnded();
        }
        return;
    }
    // A step of 0 would never use up the distance.
    if (m_ringStep != 0) {
        m_flingDistance -= std::fabs(m_ringStep);
        scrollWithOffset(m_ringStep, 0, false);
    }
    if (m_flingDistance <= 0 || m_ringStep == 0) {
        stopUpdates();
        scrollEnded();
    }
}

void TNScrollLayer::startUpdates() {
    m_updating = true;
    scheduleUpdate();
}

void TNScrollLayer::stopUpdates() {
    m_updating = false;
    unscheduleUpdate();
}

void TNScrollLayer::scrollEnded() {
    if (m_onScrollEnded) m_onScrollEnded();
}

void TNScrollLayer::setPagingEnable(bool on) {
    m_paging = on;
    const float viewWidth = getContentSize().width;
    // The 10 added forgives a row slightly short of whole pages: 1196 in a view of 400 gives 3
    // rather than 2.
    m_pageCount = viewWidth > 0 ? static_cast<std::int64_t>((m_contentWidth + 10.0f) / viewWidth) : 1;
}

void TNScrollLayer::turnToPage(std::int64_t page, bool animated) {
    if (m_turning || !m_contentLayer) return;
    m_contentLayer->stopAllActions();
    m_turning = true;
    // Touches are off during a turn because scrollTouchAble stops the content's actions. That
    // would drop the call to turnEnded and leave m_turning set, and further turns would be
    // refused.
    m_touchLayer->setEnabled(false, false);
    const float duration = animated ? 0.2f : 0.0f;
    const float viewWidth = getContentSize().width;
    float targetX = 0;
    if (m_ring) {
        // The direction comes from the requested page before it wraps. On the last of three pages,
        // asking for 4 slides left like any step forward, and the page then becomes 1; asking for
        // 0 from page 1 slides right and gives 3.
        if (page > m_currentPage) targetX = -viewWidth;
        if (page < m_currentPage) targetX = viewWidth;
        m_currentPage = page < 1 ? m_pageCount : page > m_pageCount ? 1 : page;
    } else {
        page = std::min(std::max<std::int64_t>(page, 1), m_pageCount);
        m_currentPage = page;
        targetX = -static_cast<float>(page - 1) * viewWidth;
    }
    const bool relayout = m_ring;
    // A turn without animation uses the same sequence with duration 0, so turnEnded is reached the
    // same way.
    auto* move = engine::MoveTo::create(duration, engine::Vec2(targetX, m_contentLayer->getPositionY()));
    m_contentLayer->runAction(engine::Sequence::create(engine::EaseSineOut::create(move),
                                                       engine::CallFunc::create([this, relayout] { turnEnded(relayout); })));
}

void TNScrollLayer::turnEnded(bool relayout) {
    // The ring is laid out around the new page before touches return, so the next drag finds both
    // neighbours in place. m_turning is cleared before the callback, which may therefore turn
    // again.
    if (relayout) resetSubNodesPosition();
    m_turning = false;
    m_touchLayer->setEnabled(true, false);
    if (m_onPageTurned) m_onPageTurned();
}

void TNScrollLayer::turnToPrePage() {
    // A ring may pass 0 from its first page, and turnToPage wraps it; a plain row stops at its
    // first page.
    if (m_ring || m_currentPage > 1) turnToPage(m_currentPage - 1, true);
}

void TNScrollLayer::turnToNextPage() {
    if (m_ring || m_currentPage < m_pageCount) turnToPage(m_currentPage + 1, true);
}
