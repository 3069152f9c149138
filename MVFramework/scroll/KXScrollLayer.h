#pragma once

#include "MVFramework/layer/KXLayer.h"
#include "MVFramework/scroll/KXScrollItem.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class FiniteTimeAction;
} // namespace engine

class KXTrackBar;

// A layer showing a row (horizontal kind) or a column (vertical kind) of cells that the player scrolls
// along one axis by dragging the layer itself: free scrolling with a fling, a damped pull beyond the
// ends and a bounce back, or one page per drag for page views. Pictures can be loaded only around the
// shown page; cell clicks count only inside the touch rectangle. Cells carry their index as node tag.
//
// Spaces: the scroll and touch rectangles are in the parent's space; the scroll range is the layer's
// position on the axis; content lengths include the layer's scale; a page is one window length.
// Scroll animations carry the action tag SCROLL_ACTION_TAG and a new touch stops them. Render thread only.
class KXScrollLayer : public KXLayer {
public:
    using ItemList = engine::RefVector<KXScrollItem*>;
    using ItemClickCallback = std::function<void(engine::Node*, KXTouchEvent*)>;
    using PageChangeCallback = std::function<void(engine::Node*, int newPage, int oldPage)>;
    using ScrollCallback = std::function<void(KXScrollLayer*)>;

    // The tag of the settle, fling and page animations.
    static constexpr int SCROLL_ACTION_TAG = 3101;
    // The tag of the background pieces a scene file puts into the protected node.
    static constexpr int LAYOUT_BACKGROUND_TAG = 32020;
    // Counts the scheduled insert and remove completions (their keys end in it).
    static int s_scheduleNo;

    ~KXScrollLayer() override;

    // ---- building
    // Lays the cells out from the start of the scroll rectangle (plus startMargin) with itemSpace between
    // them (negative = 0; with a gap, cells are aligned by their near edge). touchRect null: the scroll
    // rectangle. Cells stop swallowing touches, save their properties, take the press look (none when
    // opacity 255 and white) and, when itemsClickAble, report clicks through onItemClick. With
    // clipLayerItemTouch a layer cell only takes touches inside its own cell and the touch rectangle. An
    // empty list leaves the layer without children, content or pages.
    void initWithItems(const ItemList& items, const engine::Rect& scrollRect, const engine::Rect* touchRect,
                       bool lazyLoad, std::uint8_t pressOpacity, const engine::Color3B& pressColor,
                       bool itemsClickAble, bool clipLayerItemTouch, bool clip, float itemSpace, float startMargin);
    // Cells from the layer's own framework children in axis order (the top one first for columns), each
    // reaching halfway to its neighbours; the window is the layer's bounding box. Children keep their own
    // click handling. No framework child: no content and no pages.
    void initWithSubNodes(bool clip);

    // ---- pages
    // Wraps or clamps the page, loads around it (lazy lists) and moves there, animated or at once.
    void showPage(float page, bool loadTexture, bool animated);
    void showCurrPage(bool animated) { showPage(m_currentPage, true, animated); }
    void showNextPage() { showPage(m_currentPage + 1, true, true); }
    void showPrevPage() { showPage(m_currentPage - 1, true, true); }
    // The current page, unless a page has been shown already.
    void loadFirstPageOnce(bool loadTexture, bool animated);
    // The page, at once; every cell outside it is hidden.
    void showPageAndHideOther(float page);
    // Page views show the last page; other lists jump to the end and settle.
    void showLast(bool loadTexture, bool animated);
    // Settles after a drag: delta is the drag's offset on the axis (world), ms its duration.
    void updateScrollPosition(float delta, std::int64_t milliseconds);

    // ---- range and pages
    float getMinPosition() const;
    float getMaxPosition() const;
    const engine::Vec2& getFirstPagePosition() const { return m_firstPagePosition; }
    engine::Vec2 getLastPagePosition() const;
    // Not rounded; at most the last page; 0 without a window.
    float getPageFromPosition(float position) const;
    float getCurrentPage() const;
    // The first cell of the current page; null when none qualifies.
    KXScrollItem* getCurrentPageFirstItem();
    float getPageCount() const { return m_pageCount; }
    // The cells of a page, first to last (-1 when none); offset (content units, written only when a
    // first cell is found) is where the layer goes to show the page: x = -offset, or y = offset.
    virtual void getPageItems(float page, int* first, int* last, float* offset);
    // Loads and shows the cells from the page before to the page after; hides the others.
    void lazyLoadPage(float page, bool loadTexture);
    // The scroll position at the end of cell index.
    virtual float getItemScrollPosition(int index) = 0;
    virtual bool isHScrollbox() const = 0;

    // ---- window
    // Sets the scroll and touch rectangles (the clip area follows, keeping its on/off state) and settles.
    void setScrollRect(const engine::Rect& rect);
    // The current position becomes the first page's, the bounding box the window.
    void resetScrollRectWithBoundingBox();
    const engine::Rect& getScrollRect() const { return m_scrollRect; }
    const engine::Rect& getTouchRect() const { return m_touchRect; }
    // Extra room before the first and after the last cell; settles.
    void setScrollFirstLastSpace(float first, float last);
    // On: drags stay within the scroll range widened by overMin and overMax, undamped; off: no limit.
    void setLimitScroll(bool limit, float overMax, float overMin);
    bool isLimitScroll() const { return m_limitScroll; }
    // Freezes the list; resumeScroll thaws it 0.1 s later.
    void pauseScroll();
    void resumeScroll();
    // Thaws the list at once.
    void resumeScrollNow();
    bool isScrollPaused() const { return m_scrollPaused; }
    // Off: the list neither follows the finger nor settles.
    void setIsPageScrollAni(bool on);
    bool getIsPageScrollAni() const { return m_isPageScrollAni; }
    void setIsPageView(bool on) { m_isPageView = on; }
    bool isPageView() const { return m_isPageView; }

    // ---- callbacks
    void setOnItemClick(ItemClickCallback callback) { m_onItemClick = std::move(callback); }
    void setOnPageChange(PageChangeCallback callback) { m_onPageChange = std::move(callback); }
    void setOnScrollStoped(ScrollCallback callback) { m_onScrollStoped = std::move(callback); }
    virtual void doEventScrollStoped(engine::Node* node);
    // The end of every settle animation.
    void onScrollActionEndCallback();
    // Passes a cell's click on when the touch lies inside the touch rectangle.
    void onItemClick(engine::Node* node, KXTouchEvent* event);

    // ---- cells
    // Unselects the old cell, selects a valid index (any index is stored).
    void setSelectedItem(int index);
    int getSelectedItem() const { return m_selectedItem; }
    int getPreSelectedItem() const { return m_preSelectedItem; }
    // Given to the cells of the next initWithItems (copied; null: none).
    void setSpriteItemSelectedSuffix(const char* suffix, const char* suffix2);
    const ItemList& getItems() const { return m_items; }
    int getItemCount() const { return static_cast<int>(m_items.size()); }
    // Null when out of range.
    KXScrollItem* getItem(int index) const;
    // The node's tag.
    int getItemIndex(engine::Node* node) const;
    // The cell at the node's tag; null when out of range.
    KXScrollItem* getItem(engine::Node* node) const;
    void setFirstPageLoaded(bool loaded) { m_firstPageLoaded = loaded; }
    bool isFirstPageLoaded() const { return m_firstPageLoaded; }
    bool isBuiltFromSubNodes() const { return m_builtFromSubNodes; }

    // ---- editing
    // Inserts a cell at index (clamped) and returns its node's position. After delay the later cells
    // slide over by the new cell's length plus the gap; after delay + duration the node joins the layer
    // and done runs. A pending node is released with the layer.
    engine::Vec2 insertItem(int index, KXScrollItem* item, float duration, ScrollCallback done, float delay);
    engine::Vec2 addItem(KXScrollItem* item, float duration, ScrollCallback done, float delay);
    // Removes a cell: later cells take their new tags at once and slide back by its length plus the gap;
    // after duration the content length is recomputed and done runs. Bad indexes do nothing.
    void removeItem(int index, float duration, bool removeNode, ScrollCallback done);
    void removeItem(KXScrollItem* item, float duration, bool removeNode, ScrollCallback done);
    // The cell whose content is node (found by its tag).
    void removeItem(engine::Node* node, float duration, bool removeNode, ScrollCallback done);
    // Recomputes the content length from the cells (pages stay) and settles unless paused.
    void refreshScrollContent();
    void setScrollContentLength(float length);
    float getContentWidth() const { return m_contentWidth; }
    float getContentHeight() const { return m_contentHeight; }
    float getItemSpace() const { return m_itemSpace; }

    // ---- background and page indicator
    // Replaces the background node (kept at z-order -1000 at (x, y)); null removes it.
    void setBackground(KXBase* background, float x, float y);
    KXBase* getBackground() const { return m_background.second; }
    // Keeps the protected node's background pieces still at the window's centre while the list scrolls.
    void lockLayerJsonBackground();
    // One dot per page, showing the current one; visible only with more than one page.
    void setPageChangedTrackbar(KXTrackBar* bar);
    KXTrackBar* getPageChangedTrackbar() const { return m_pageChangedTrackbar; }

    // ---- KXBase and engine node
    bool doEventTouchAble(engine::Node* node, KXTouchEvent* event) override;
    bool doEventWillMoveTo(engine::Node* node, KXTouchEvent* event) override;
    void doEventMoveEnded(engine::Node* node, KXTouchEvent* event) override;
    // Inside the customised touch rectangle, which stays put in the parent's space while the layer moves.
    bool containsTouchLocation(engine::Touch* touch) override;
    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;

protected:
    KXScrollLayer();

    // Along the scroll axis.
    float axisOf(const engine::Vec2& v) const { return isHScrollbox() ? v.x : v.y; }
    float axisScale() const { return isHScrollbox() ? getScaleX() : getScaleY(); }
    // The window's length along the axis.
    float windowLength() const { return isHScrollbox() ? m_scrollRect.size.width : m_scrollRect.size.height; }
    float itemLength(const KXScrollItem* item) const { return isHScrollbox() ? item->getWidth() : item->getHeight(); }
    float& contentLength() { return isHScrollbox() ? m_contentWidth : m_contentHeight; }
    // The position with the axis coordinate replaced.
    engine::Vec2 positionWithAxis(float value) const;
    // The point in the parent's space (world without a parent).
    engine::Vec2 toParentSpace(const engine::Vec2& world) const;
    // The page count of the content on the axis.
    void countPages();
    // Runs a scroll animation (a sequence ended by onScrollActionEndCallback) under the scroll tag.
    void runScrollAction(const std::vector<engine::FiniteTimeAction*>& steps);
    // The scheduled end of an insert.
    void finishInsert(const std::string& key, const engine::Vec2& position, ScrollCallback done);
    // Releases the nodes of inserts that have not finished.
    void releasePendingInserts();
    // Places the protected node's background pieces.
    void placeLayoutBackground();

    bool m_lazyLoad = false;
    ItemList m_items;
    bool m_builtFromSubNodes = false;
    float m_contentWidth = 0;
    float m_contentHeight = 0;
    float m_pageCount = 0;
    float m_currentPage = 0;
    float m_previousPage = 0;
    engine::Rect m_scrollRect;
    engine::Rect m_touchRect;
    int m_selectedItem = -1;
    int m_preSelectedItem = -2;
    float m_itemSpace = 0;
    engine::RefPtr<KXTrackBar> m_pageChangedTrackbar;
    // The background's node, held, and its KXBase.
    std::pair<engine::RefPtr<engine::Node>, KXBase*> m_background{nullptr, nullptr};
    ItemClickCallback m_onItemClick;
    PageChangeCallback m_onPageChange;
    ScrollCallback m_onScrollStoped;
    bool m_isPageScrollAni = true;
    bool m_firstPageLoaded = false;
    std::optional<std::string> m_itemSelectedSuffix;
    std::optional<std::string> m_itemSelectedSuffix2;
    bool m_scrollPaused = false;
    bool m_limitScroll = false;
    engine::Vec2 m_firstPagePosition;
    engine::Vec2 m_lastTouchPoint;
    float m_firstSpace = 0;
    float m_lastSpace = 0;
    bool m_isPageView = false;

    // Inserted nodes waiting for their completion, by schedule key (each retained).
    std::vector<std::pair<std::string, engine::RefPtr<engine::Node>>> m_pendingInserts;
    // The transform the background pieces were last placed for.
    bool m_backgroundPlaced = false;
    engine::AffineTransform m_backgroundTransform;
};
