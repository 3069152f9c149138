/*
 * Changes a list's contents and surroundings: it takes cells from existing children, inserts and
 * removes cells, and places the background and the page indicator. insertItem and removeItem
 * update m_items and the tags at once, slide the later nodes with actions, and leave the content
 * length to a completion scheduled for the end of the slide. Until then an inserted node waits in
 * m_pendingInserts under its schedule key; finishInsert moves it into the layer,
 * releasePendingInserts gives it up. Keys are numbered by s_scheduleNo, so several edits can be
 * under way together. The layout background is handled apart from this, by update.
 */
#include "MVFramework/scroll/KXScrollLayer.h"
#include "MVFramework/scroll/KXScrollNodeOrder.h"
#include "MVFramework/scroll/KXTrackBar.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/actions/composite/Sequence.h"
#include "engine/actions/instant/CallFunc.h"
#include "engine/actions/interval/DelayTime.h"
#include "engine/actions/interval/MoveBy.h"
#include "engine/base/Log.h"

#include <algorithm>

namespace {

const char* const kInsertKey = "scrollInsertItemKey";
const char* const kRemoveKey = "scrollRemoveItemKey";
constexpr int kBackgroundZ = -1000;
// Where the search for the lowest bottom edge starts.
constexpr float kBottomStart = 99999.0f;

// Moves a node by delta after delay, then saves where it is.
engine::Action* slide(KXBase* base, float delay, float duration, const engine::Vec2& delta) {
    std::vector<engine::FiniteTimeAction*> steps;
    if (delay > 0) steps.push_back(engine::DelayTime::create(delay));
    steps.push_back(engine::MoveBy::create(duration, delta));
    // Comes after the move so that the place where the cell comes to rest is saved, not one along
    // the way.
    steps.push_back(engine::CallFunc::create([base] {
        if (base) base->saveCurrentPosition();
    }));
    return engine::Sequence::create(steps);
}

} // namespace

// ---- cells from the children

void KXScrollLayer::initWithSubNodes(bool clip) {
    m_builtFromSubNodes = true;
    m_scrollRect = getBoundingBox();
    if (clip) setClipArea(m_scrollRect, true);
    m_touchRect = m_scrollRect;
    setCustomizeTouchRect(m_touchRect, true);
    m_preSelectedItem = -2;
    m_selectedItem = -1;
    // Emptied before the loop, which uses the growing cell count as the next index.
    m_items.clear();

    const bool horizontal = isHScrollbox();
    std::vector<engine::Node*> sorted;
    engine::Node* background = m_background.first;
    // The background is a child of the layer too, but must not become a cell.
    for (engine::Node* child : m_children)
        if (child != background) sorted.push_back(child);
    if (horizontal) {
        std::stable_sort(sorted.begin(), sorted.end(), compareNodeByPositionX);
    } else {
        std::stable_sort(sorted.begin(), sorted.end(), compareNodeByPositionY);
        // The reversal puts the top child first, as a column counts its cells from the top.
        // Children that compare equal end up in reverse child order.
        std::reverse(sorted.begin(), sorted.end());
    }

    const engine::Size size = getContentSize();
    const int priority = getTouchPriority();
    float maxRight = 0, minBottom = kBottomStart;
    engine::Node* prev = nullptr;
    for (std::size_t k = 0; k < sorted.size(); ++k) {
        engine::Node* child = sorted[k];
        KXBase* base = convertToKXBase(child);
        if (!base) continue;
        engine::Node* next = k + 1 < sorted.size() ? sorted[k + 1] : nullptr;
        const engine::Rect box = child->getBoundingBox();
        float width = 0, height = 0;
        if (horizontal) {
            // Neighbours meet in the middle of the space between them. Boxes from 10 to 110 and
            // from 130 to 230 give cells from 0 to 120 and from 120 to 230: the first also takes
            // the room before it, the last ends with its box.
            const float start = prev ? prev->getBoundingBox().getMaxX() + (box.getMinX() - prev->getBoundingBox().getMaxX()) * 0.5f : 0.0f;
            const float end = next ? box.getMaxX() + (next->getBoundingBox().getMinX() - box.getMaxX()) * 0.5f : box.getMaxX();
            width = end - start;
            height = size.height;
        } else {
            // The same from the top down: in a layer 500 high, boxes from 400 to 480 and from 300
            // to 380 give cells from 500 to 390 and from 390 to 300.
            const float top = prev ? prev->getBoundingBox().getMinY() - (prev->getBoundingBox().getMinY() - box.getMaxY()) * 0.5f
                                   : size.height;
            const float bottom = next ? box.getMinY() - (box.getMinY() - next->getBoundingBox().getMaxY()) * 0.5f : box.getMinY();
            height = top - bottom;
            width = size.width;
        }
        base->setTouchSwallowsTouches(false);
        if (priority != 0) base->setTouchPriority(priority - 1);
        KXScrollItem* item = KXScrollItem::create(base, width, height);
        if (!item) continue;
        // Read before the push, the count is the index this cell is about to get.
        child->setTag(getItemCount());
        m_items.pushBack(item);
        maxRight = std::max(maxRight, box.getMaxX());
        minBottom = std::min(minBottom, box.getMinY());
        prev = child;
    }

    if (m_items.empty()) {
        m_contentWidth = horizontal ? 0 : m_scrollRect.size.width;
        m_contentHeight = horizontal ? m_scrollRect.size.height : 0;
    } else if (horizontal) {
        // Measured from the layer's left edge, so the room before the first child counts as
        // content.
        m_contentWidth = maxRight * getScaleX();
        m_contentHeight = m_scrollRect.size.height;
    } else {
        m_contentWidth = m_scrollRect.size.width;
        // Children below the layer's bottom edge have a negative minBottom, which lengthens the
        // content: a window of 400 and a lowest edge at -600 with scale 1 give 1000.
        m_contentHeight = m_scrollRect.size.height - minBottom * getScaleY();
    }
    // The children already stand as page 0 shows them, so the layer's present position becomes the
    // start of the scroll range.
    m_firstPagePosition = getPosition();
    countPages();
    m_firstPageLoaded = false;
    m_currentPage = 0;
    m_previousPage = 0;
}

// ---- inserting and removing

engine::Vec2 KXScrollLayer::insertItem(int index, KXScrollItem* item, float duration, ScrollCallback done, float delay) {
    if (!item) {
        engine::Log::debug("KXUtils", "%s: %s", "insertItem", "no cell");
        return engine::Vec2::ZERO;
    }
    const int count = getItemCount();
    index = std::min(std::max(index, 0), count);
    m_items.insert(static_cast<std::size_t>(index), item);

    const bool horizontal = isHScrollbox();
    engine::Vec2 origin;
    // Cells made from children are measured from the layer's own left or top edge, laid-out ones
    // from the scroll rectangle.
    if (horizontal) origin = m_builtFromSubNodes ? engine::Vec2(0, 0) : engine::Vec2(m_scrollRect.origin.x, 0);
    else origin = m_builtFromSubNodes ? engine::Vec2(0, getContentSize().height) : engine::Vec2(0, m_scrollRect.getMaxY());

    // The cells before it, gaps included, as the layout and the slides of the others count them.
    float before = 0, above = 0;
    for (int j = 0; j < index; ++j) {
        const KXScrollItem* cell = m_items[static_cast<std::size_t>(j)];
        before += cell->getWidth() + m_itemSpace;
        above += cell->getHeight() + m_itemSpace;
    }
    const engine::Size size = item->getContentBase() ? item->getContentBase()->getContentScaleSize() : engine::Size();
    const float cellWidth = item->getWidth(), cellHeight = item->getHeight();
    engine::Vec2 position;
    // The position is that of the content's centre. The first cell's content touches the near end,
    // the last one's the far end, others sit mid-cell. In a row from 0 with three cells of 100 and
    // a gap of 10, a new cell of 100 with content 80 wide lands at 40 for index 0, at 160 for
    // index 1 and at 390 for index 3.
    if (index == 0)
        position = {origin.x + size.width / 2, origin.y - size.height / 2};
    else if (index == count)
        position = {origin.x + before + cellWidth - size.width / 2, origin.y - above - cellHeight + size.height / 2};
    else
        position = {origin.x + before + cellWidth / 2, origin.y - above - cellHeight / 2};

    engine::Node* node = item->getContentNode();
    if (node) {
        // Across the axis the content keeps the place its creator gave it.
        if (horizontal) position.y = node->getPositionY();
        else position.x = node->getPositionX();
        node->setTag(index);
    }

    const float length = (horizontal ? cellWidth : cellHeight) + m_itemSpace;
    const engine::Vec2 delta = horizontal ? engine::Vec2(length, 0) : engine::Vec2(0, -length);
    // The list already holds count + 1 cells here, so count itself is a valid index and the loop
    // includes it.
    for (int j = index + 1; j <= count; ++j) {
        KXScrollItem* later = m_items[static_cast<std::size_t>(j)];
        engine::Node* laterNode = later->getContentNode();
        if (!laterNode) continue;
        laterNode->setTag(laterNode->getTag() + 1);
        if (engine::Action* action = slide(later->getContentBase(), delay, duration, delta)) laterNode->runAction(action);
    }

    ++s_scheduleNo;
    const std::string key = KXUtils::stringAddInt(kInsertKey, s_scheduleNo, 1);
    // The entry holds a reference of its own, so the node outlives its cell if that is removed
    // before the completion runs.
    if (node) m_pendingInserts.emplace_back(key, node);
    // Timed for the end of the slides, when the gap is fully open. It is scheduled for a cell
    // without a node as well, so done still runs.
    scheduleOnce([this, key, position, done](float) { finishInsert(key, position, done); }, delay + duration, key);
    return position;
}

engine::Vec2 KXScrollLayer::addItem(KXScrollItem* item, float duration, ScrollCallback done, float delay) {
    return insertItem(getItemCount(), item, duration, std::move(done), delay);
}

void KXScrollLayer::finishInsert(const std::string& key, const engine::Vec2& position, ScrollCallback done) {
    const engine::RefPtr<KXScrollLayer> hold(this); // done may drop the list
    // Nothing is found for a cell that came without a node; then the content is refreshed and done
    // runs, but no node is placed.
    auto it = std::find_if(m_pendingInserts.begin(), m_pendingInserts.end(), [&](const auto& p) { return p.first == key; });
    if (it != m_pendingInserts.end()) {
        // Taken over before the erase, which would otherwise drop the entry's reference while the
        // node is still needed.
        const engine::RefPtr<engine::Node> node = std::move(it->second);
        m_pendingInserts.erase(it);
        if (node->getParent() != this) {
            if (node->getParent()) node->removeFromParentAndCleanup(false);
            addChild(node);
        }
        engine::Vec2 placed = position;
        // Read again rather than taken from position, since the node may have been moved across
        // the axis while it waited.
        if (isHScrollbox()) placed.y = node->getPositionY();
        else placed.x = node->getPositionX();
        node->setPosition(placed);
        if (KXBase* base = convertToKXBase(node)) base->saveCurrentPosition();
    }
    refreshScrollContent();
    if (done) done(this);
}

void KXScrollLayer::releasePendingInserts() {
    std::vector<std::pair<std::string, engine::RefPtr<engine::Node>>> pending;
    // The member is emptied first, so anything that comes back here while the nodes are let go
    // finds no entries.
    pending.swap(m_pendingInserts);
    for (const auto& entry : pending) unschedule(entry.first);
}

void KXScrollLayer::removeItem(int index, float duration, bool removeNode, ScrollCallback done) {
    const int count = getItemCount();
    // The node overload passes -1 when the node does not match a cell, and that ends here too.
    if (index < 0 || index >= count) return;
    KXScrollItem* item = m_items[static_cast<std::size_t>(index)];
    const bool horizontal = isHScrollbox();
    const float length = itemLength(item) + m_itemSpace;
    const engine::Vec2 delta = horizontal ? engine::Vec2(-length, 0) : engine::Vec2(0, length);
    for (int j = index + 1; j < count; ++j) {
        KXScrollItem* later = m_items[static_cast<std::size_t>(j)];
        engine::Node* laterNode = later->getContentNode();
        if (!laterNode) continue;
        // Retagged at once and not after the slide, so a click during the animation already finds
        // the right cell.
        laterNode->setTag(laterNode->getTag() - 1);
        if (engine::Action* action = slide(later->getContentBase(), 0, duration, delta)) laterNode->runAction(action);
    }
    if (removeNode)
        if (engine::Node* node = item->getContentNode()) node->removeFromParentAndCleanup(true);
    // Comes after the last use of item, because the list may hold the last reference to the cell.
    m_items.erase(static_cast<std::size_t>(index));

    ++s_scheduleNo;
    // The content length keeps its old value while the cells slide; the scroll range shrinks when
    // they have arrived.
    scheduleOnce(
        [this, done](float) {
            const engine::RefPtr<KXScrollLayer> hold(this); // done may drop the list
            refreshScrollContent();
            if (done) done(this);
        },
        duration, KXUtils::stringAddInt(kRemoveKey, s_scheduleNo, 1));
}

void KXScrollLayer::removeItem(KXScrollItem* item, float duration, bool removeNode, ScrollCallback done) {
    removeItem(static_cast<int>(m_items.indexOf(item)), duration, removeNode, std::move(done));
}

void KXScrollLayer::removeItem(engine::Node* node, float duration, bool removeNode, ScrollCallback done) {
    KXScrollItem* item = getItem(node);
    // A matching tag is not enough. A node left in the layer by removeItem with removeNode false
    // keeps its old tag, which by then belongs to the cell that moved up, so the nodes themselves
    // are compared.
    removeItem(item && item->getContentNode() == node ? node->getTag() : -1, duration, removeNode, std::move(done));
}

void KXScrollLayer::refreshScrollContent() {
    float length = 0;
    // A gap is counted after the last cell as well, as in initWithItems: cells of 100 and 80 with
    // a gap of 10 and scale 2 give 400.
    for (const KXScrollItem* item : m_items) length += m_itemSpace + itemLength(item);
    contentLength() = length * axisScale();
    // An offset and a duration of 0 stand for no drag: the list just settles into the new range.
    if (!m_scrollPaused) updateScrollPosition(0, 0);
}

// Stored as given, so the caller has to include the layer's scale.
void KXScrollLayer::setScrollContentLength(float length) { contentLength() = length; }

// ---- background and page indicator

void KXScrollLayer::setBackground(KXBase* background, float x, float y) {
    if (m_background.first) {
        // Moved into a local so that the node lives until it has left the layer, while the member
        // is already empty.
        const engine::RefPtr<engine::Node> old = std::move(m_background.first);
        m_background.second = nullptr;
        old->removeFromParentAndCleanup(true);
    }
    engine::Node* node = background ? background->nodeInstance() : nullptr;
    if (!node) return;
    m_background = {node, background};
    if (node->getParent()) node->removeFromParentAndCleanup(false);
    node->setPosition(x, y);
    addChild(node, kBackgroundZ);
}

void KXScrollLayer::lockLayerJsonBackground() {
    if (!hasProtectedNode()) return;
    // Forces a placing at the next update even if the layer has not moved since the last one.
    m_backgroundPlaced = false;
    scheduleUpdate();
}

void KXScrollLayer::update(float dt) {
    KXLayer::update(dt);
    if (!m_protectedNode) return;
    const engine::AffineTransform transform = getNodeToParentAffineTransform();
    // The pieces move with the layer, so they need a new place just when its transform has
    // changed; other frames cost one comparison.
    if (m_backgroundPlaced && transform == m_backgroundTransform) return;
    m_backgroundPlaced = true;
    m_backgroundTransform = transform;
    placeLayoutBackground();
}

void KXScrollLayer::placeLayoutBackground() {
    const engine::Vec2 centre(m_scrollRect.getMidX(), m_scrollRect.getMidY());
    // The window's centre is fixed in the parent's space, so its local point moves against the
    // layer: when an unscaled layer goes from x 0 to -600, the local x grows by 600.
    const engine::Vec2 local = getParentToNodeAffineTransform().apply(centre);
    // Needs a protected node; update checks for it before calling.
    for (engine::Node* piece : m_protectedNode->getChildren())
        if (piece->getTag() == LAYOUT_BACKGROUND_TAG) piece->setPosition(local);
}

void KXScrollLayer::setPageChangedTrackbar(KXTrackBar* bar) {
    m_pageChangedTrackbar = bar;
    if (!bar) return;
    bar->setCount(static_cast<int>(m_pageCount));
    // The page may be a fraction in a freely scrolling list; the cast cuts it, so 1.5 marks dot 1.
    bar->setSelectIndex(static_cast<int>(getCurrentPage()));
    bar->setVisible(m_pageCount > 1);
}
