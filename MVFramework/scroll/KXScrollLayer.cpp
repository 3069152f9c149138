/*
 * Lays cells out along the scroll axis, turns their summed length into a scroll range and a page
 * count, and maps positions to pages and pages to cells. The code serves both axes: isHScrollbox
 * picks the coordinate, and a column runs the other way, since it starts at the top and its layer
 * moves up to show later cells. A node's tag leads back to its cell's index, so code that shifts
 * cells in m_items has to retag their nodes. initWithItems places the cells but shows no page;
 * onEnter asks for the first one.
 */
#include "MVFramework/scroll/KXScrollLayer.h"

#include "MVFramework/base/KXTouchEvent.h"
#include "MVFramework/scroll/KXTrackBar.h"
#include "engine/events/Touch.h"

#include <algorithm>
#include <cmath>

int KXScrollLayer::s_scheduleNo = 0;

KXScrollLayer::KXScrollLayer() {
    m_moveAble = true;
    m_horizontalMove = true;
    m_verticalMove = false;
    m_relativeMove = false;
    m_clickAble = false;
    m_moveEffect = false;
    m_swallowsTouches = true;
}

KXScrollLayer::~KXScrollLayer() {
    // Covers a list destroyed without cleanup; after a cleanup there is nothing left to release.
    releasePendingInserts();
}

// ---- building

void KXScrollLayer::initWithItems(const ItemList& items, const engine::Rect& scrollRect, const engine::Rect* touchRect,
                                  bool lazyLoad, std::uint8_t pressOpacity, const engine::Color3B& pressColor,
                                  bool itemsClickAble, bool clipLayerItemTouch, bool clip, float itemSpace,
                                  float startMargin) {
    m_builtFromSubNodes = false;
    m_scrollRect = scrollRect;
    m_touchRect = touchRect ? *touchRect : scrollRect;
    m_preSelectedItem = -2;
    m_lazyLoad = lazyLoad;
    m_selectedItem = -1;
    setCustomizeTouchRect(m_touchRect, true);
    m_itemSpace = std::max(0.0f, itemSpace);
    const bool pressEffect = !(pressOpacity == 255 && pressColor == engine::Color3B::WHITE);

    // The old cells go after their nodes have left.
    ItemList old(items);
    // The copy is made before the swap, so the list's own getItems() can be passed in as items.
    m_items.swap(old);
    removeAllChildrenWithCleanup(true);
    old.clear();
    if (m_items.empty()) {
        contentLength() = 0;
        m_pageCount = 0;
        return;
    }
    if (clip) setClipArea(m_scrollRect, true);

    const bool horizontal = isHScrollbox();
    float cursor = 0;
    if (horizontal) {
        // Example: origin 10, margin 5, cells 100 and 80 wide and a gap of 10 put the near edges
        // at 15 and 125; the content length is 200 before scaling.
        cursor = scrollRect.origin.x + startMargin;
        m_contentWidth = 0;
        m_contentHeight = scrollRect.size.height;
    } else {
        cursor = scrollRect.getMaxY() - startMargin;
        m_contentWidth = scrollRect.size.width;
        m_contentHeight = 0;
    }

    const int priority = getTouchPriority();
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        KXScrollItem* item = m_items[i];
        const float width = item->getWidth(), height = item->getHeight();
        engine::Node* node = item->getContentNode();
        KXBase* base = item->getContentBase();
        // A cell without a node still takes up its room, and later cells keep their index as tag.
        if (!node) {
            cursor += horizontal ? width + m_itemSpace : -(height + m_itemSpace);
            contentLength() += (horizontal ? width : height) + m_itemSpace;
            continue;
        }
        node->setTag(static_cast<int>(i));
        float offset = 0;
        // With a gap, the anchor moves to the near edge and the node sits right at the cursor.
        // Without one, the anchor stays and the offset makes up for it: a cell 100 wide with
        // anchor 0.5 at cursor 200 puts its node at 250.
        if (horizontal) {
            if (m_itemSpace > 0) node->setAnchorPoint({0.0f, node->getAnchorPoint().y});
            else offset = width * node->getAnchorPoint().x;
            node->setPosition(cursor + offset, node->getPositionY());
            cursor += width + m_itemSpace;
            m_contentWidth += width + m_itemSpace;
        } else {
            if (m_itemSpace > 0) node->setAnchorPoint({node->getAnchorPoint().x, 1.0f});
            else offset = height * (1.0f - node->getAnchorPoint().y);
            node->setPosition(node->getPositionX(), cursor - offset);
            cursor -= height + m_itemSpace;
            m_contentHeight += height + m_itemSpace;
        }

        // Comes after the placing and before the press look, so that the cell's resting state is
        // what gets saved.
        base->saveCurrentProperties();
        base->setTouchSwallowsTouches(false);
        if (priority != 0) base->setTouchPriority(priority - 1);
        base->setClickAble(itemsClickAble);
        if (!pressEffect) {
            base->noClickMoveEffect();
        } else {
            base->setEffectOpacity(pressOpacity);
            base->setEffectColor(pressColor);
        }
        if (m_itemSelectedSuffix)
            base->setSelectedSpriteSuffix(m_itemSelectedSuffix->c_str(),
                                          m_itemSelectedSuffix2 ? m_itemSelectedSuffix2->c_str() : nullptr, false);
        if (clipLayerItemTouch && base->getKXInstanceType() == KX_INSTANCE_LAYER) {
            if (horizontal)
                base->setCustomizeTouchRect({-offset, m_touchRect.origin.y - node->getPositionY(), width, m_touchRect.size.height},
                                            true);
            else
                base->setCustomizeTouchRect({m_touchRect.origin.x - node->getPositionX(), -offset, m_touchRect.size.width, height},
                                            true);
        }
        if (itemsClickAble) {
            // Only while the node is one of this list's children.
            base->setOnClick([this](engine::Node* n, KXTouchEvent* event) {
                if (n && n->getParent() == this) onItemClick(n, event);
            });
        }
        if (node->getParent()) node->removeFromParentAndCleanup(false);
        addChild(node);
    }
    // The sums above are in the layer's own units. They are scaled once, before countPages, which
    // compares them with a window measured in the parent's space.
    m_contentWidth *= getScaleX();
    m_contentHeight *= getScaleY();
    countPages();
    // Cleared so that the next loadFirstPageOnce shows the new cells, even if the old ones had
    // been shown.
    m_firstPageLoaded = false;
    m_currentPage = 0;
    m_previousPage = 0;
}

// A rest of at most 0.05 of a window opens no page of its own. With a window of 400, a content of
// 810 (2.025) gives 2 pages and one of 900 (2.25) gives 3. Without a window there are no pages.
void KXScrollLayer::countPages() {
    const float window = windowLength();
    const float q = window > 0 ? std::max(0.0f, contentLength() / window) : 0.0f;
    const float whole = std::floor(q);
    m_pageCount = whole + (q - whole > 0.05f ? 1.0f : 0.0f);
}

// ---- range and pages

float KXScrollLayer::getMaxPosition() const {
    // A row starts at its rightmost place and moves left from there, so the content length plays
    // no part at this end.
    if (isHScrollbox()) return m_firstPagePosition.x + m_firstSpace;
    const float window = windowLength();
    // Content 1000 in a window of 400, starting at y 0, ends at 600. Content shorter than the
    // window would give a negative end; max keeps the start instead, so the range never turns
    // over.
    return std::max(m_firstPagePosition.y, m_contentHeight - window + m_firstPagePosition.y) + m_lastSpace;
}

float KXScrollLayer::getMinPosition() const {
    if (!isHScrollbox()) return m_firstPagePosition.y - m_firstSpace;
    const float window = windowLength();
    // The mirror of the column's maximum: content 1000 in a window of 400, starting at x 0, gives
    // -600.
    return std::min(m_firstPagePosition.x, m_firstPagePosition.x - (m_contentWidth - window)) - m_lastSpace;
}

engine::Vec2 KXScrollLayer::getLastPagePosition() const {
    if (isHScrollbox()) return {getMinPosition(), getPositionY()};
    return {getPositionX(), getMaxPosition()};
}

float KXScrollLayer::getPageFromPosition(float position) const {
    const float window = windowLength();
    if (window <= 0) return 0;
    const float page = isHScrollbox() ? (m_firstPagePosition.x - position) / window : (position - m_firstPagePosition.y) / window;
    // The start is not clamped: a row pulled to the right of its first page gives a negative page.
    return page >= m_pageCount ? m_pageCount - 1 : page;
}

float KXScrollLayer::getCurrentPage() const {
    return m_isPageView ? m_currentPage : getPageFromPosition(axisOf(getPosition()));
}

KXScrollItem* KXScrollLayer::getCurrentPageFirstItem() {
    int first = -1, last = -1;
    float offset = 0;
    getPageItems(getCurrentPage(), &first, &last, &offset);
    return getItem(first);
}

// The first cell is the first one with more than half its length past the page's start, counted
// without gaps; the last is the first whose end, counted with gaps, reaches the page's end. Cells
// of 100 with a gap of 10, scale 1, window 300, page 1: cell 3 is first (400 - 300 > 50) and cell
// 5 is last (660 >= 599).
void KXScrollLayer::getPageItems(float page, int* first, int* last, float* offset) {
    const bool horizontal = isHScrollbox();
    const float window = windowLength();
    const float scale = axisScale();
    const float pageStart = window * page;
    // The 1 taken off gives slack, so a cell ending on the page border still closes the page
    // despite rounding.
    const float pageEnd = window * (page + 1) - 1;
    int firstIndex = -1, lastIndex = -1;
    // lengths: the cells alone; ends: cells and gaps, the end of the current cell.
    float lengths = 0, ends = 0;
    const int count = getItemCount();
    for (int i = 0; i < count; ++i) {
        const float length = itemLength(m_items[static_cast<std::size_t>(i)]);
        const float scaled = length * scale;
        const float withGap = (length + m_itemSpace) * scale;
        lengths += scaled;
        ends += withGap;
        if (firstIndex == -1 && lengths - pageStart > scaled * 0.5f) {
            firstIndex = i;
            const float start = ends - withGap;
            // The signs fit the way each kind moves. With a cell start of 330 and a first page at
            // 20, a row gets 310 and goes to x -310; a column gets 350 and goes to y 350.
            if (offset) *offset = horizontal ? start - m_firstPagePosition.x : start + m_firstPagePosition.y;
        }
        if (ends >= pageEnd) {
            lastIndex = i;
            break;
        }
    }
    // The content ended before the page did. For an empty list this gives -1.
    if (lastIndex == -1) lastIndex = count - 1;
    if (first) *first = firstIndex;
    if (last) *last = lastIndex;
}

// ---- cells

KXScrollItem* KXScrollLayer::getItem(int index) const {
    if (index < 0 || index >= getItemCount()) return nullptr;
    return m_items[static_cast<std::size_t>(index)];
}

// The tag is returned unchecked, so the node has to be one of this list's cells for the index to
// mean anything.
int KXScrollLayer::getItemIndex(engine::Node* node) const { return node ? node->getTag() : -1; }

KXScrollItem* KXScrollLayer::getItem(engine::Node* node) const { return getItem(getItemIndex(node)); }

void KXScrollLayer::setSelectedItem(int index) {
    // The old cell is switched off before the new one is switched on, so selecting the same index
    // again leaves the cell selected.
    m_preSelectedItem = m_selectedItem;
    if (KXScrollItem* old = getItem(m_selectedItem))
        if (KXBase* base = old->getContentBase()) base->setIsSelected(false);
    m_selectedItem = index;
    if (KXScrollItem* item = getItem(index))
        if (KXBase* base = item->getContentBase()) base->setIsSelected(true);
}

void KXScrollLayer::setSpriteItemSelectedSuffix(const char* suffix, const char* suffix2) {
    m_itemSelectedSuffix = suffix ? std::optional<std::string>(suffix) : std::nullopt;
    m_itemSelectedSuffix2 = suffix2 ? std::optional<std::string>(suffix2) : std::nullopt;
}

// ---- callbacks

void KXScrollLayer::doEventScrollStoped(engine::Node*) {
    if (m_onScrollStoped) m_onScrollStoped(this);
}

void KXScrollLayer::onScrollActionEndCallback() { doEventScrollStoped(this); }

void KXScrollLayer::onItemClick(engine::Node* node, KXTouchEvent* event) {
    if (!event || !event->touch || !m_onItemClick) return;
    // The touch location is in world space and the rectangle in the parent's, hence the
    // conversion. A cell that reaches beyond the rectangle reports no click out there.
    if (m_touchRect.containsPoint(toParentSpace(event->touch->getLocation()))) m_onItemClick(node, event);
}

// ---- helpers

engine::Vec2 KXScrollLayer::positionWithAxis(float value) const {
    return isHScrollbox() ? engine::Vec2(value, getPositionY()) : engine::Vec2(getPositionX(), value);
}

engine::Vec2 KXScrollLayer::toParentSpace(const engine::Vec2& world) const {
    return m_parent ? m_parent->convertToNodeSpace(world) : world;
}

// ---- engine node

void KXScrollLayer::onEnter() {
    KXLayer::onEnter();
    loadFirstPageOnce(true, false);
}

void KXScrollLayer::onExit() { KXLayer::onExit(); }

void KXScrollLayer::cleanup() {
    // Drops the waiting nodes together with their scheduled completions, before the base class
    // cleans up.
    releasePendingInserts();
    KXLayer::cleanup();
}
