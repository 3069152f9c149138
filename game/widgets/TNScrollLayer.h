#pragma once

#include "MVFramework/layer/KXLayer.h"
#include "engine/base/Size.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// A clipped horizontal row of nodes: dragged with a rubber band at its ends, flung, turned page by page,
// or, as a ring, scrolled endlessly (the nodes themselves move and wrap around). Render thread only.
class TNScrollLayer : public KXLayer {
public:
    using EventCallback = std::function<void(engine::Node*, KXTouchEvent*)>;
    using NoticeCallback = std::function<void()>;

    // One node of the row, linked to its neighbours in a ring.
    struct RingRecord {
        engine::Node* node = nullptr;
        RingRecord* previous = nullptr;
        RingRecord* next = nullptr;
    };

    // Null when a layer of the scroller cannot be made.
    static TNScrollLayer* create(const engine::Size& viewSize, const std::vector<engine::Node*>& nodes, bool ring,
                                 int margin);
    ~TNScrollLayer() override;

    using KXLayer::init;
    virtual bool init(const engine::Size& viewSize, const std::vector<engine::Node*>& nodes, bool ring, int margin);

    // Moves the nodes into the row after the ones there, keeping their place on screen until laid out.
    void addSubnodes(const std::vector<engine::Node*>& nodes);

    void setPagingEnable(bool on);
    void turnToPage(std::int64_t page, bool animated);
    void turnToPrePage();
    void turnToNextPage();

    // Scrolls by offset points over time seconds (0: at once), with or without the rubber band.
    void scrollWithOffset(float offset, float time, bool elastic);
    // The content layer's x after scrolling by offset.
    float getContentOffset(float offset, bool elastic) const;
    // The content layer's x at the start and at the end of the row.
    float getMaxX() const;
    float getMinX() const;
    // The first node's x in the scroller's space; 0 without nodes.
    float getScrollOffset() const;
    // How far the last fling still moves the content layer.
    float getTouchEndScrollDistance() const;
    // Lays the ring out around the current page (paging) or the node at the view centre.
    void resetSubNodesPosition();

    bool scrollTouchAble(engine::Node* node, KXTouchEvent* event);
    bool scrollWillMove(engine::Node* node, KXTouchEvent* event);
    void scrollTouchEnd(engine::Node* node, KXTouchEvent* event);

    void update(float dt) override;

    // ---- state
    KXLayer* getContentLayer() const { return m_contentLayer; }
    KXLayer* getTouchLayer() const { return m_touchLayer; }
    const std::vector<std::unique_ptr<RingRecord>>& getRingRecords() const { return m_records; }
    bool isRing() const { return m_ring; }
    int getMargin() const { return m_margin; }
    float getContentWidth() const { return m_contentWidth; }
    float getDragFactor() const { return m_dragFactor; }
    void setDragFactor(float factor) { m_dragFactor = factor; }
    bool isPagingEnabled() const { return m_paging; }
    std::int64_t getCurrentPage() const { return m_currentPage; }
    std::int64_t getPageCount() const { return m_pageCount; }
    float getFlingDistance() const { return m_flingDistance; }
    bool isTurning() const { return m_turning; }
    bool isInertia() const { return m_inertia; }
    // Whether the per-frame ring motion runs.
    bool isRingMoving() const { return m_updating; }

    void setOnScrollTouchBegan(EventCallback callback) { m_onTouchBegan = std::move(callback); }
    void setOnScrollWillMove(EventCallback callback) { m_onWillMove = std::move(callback); }
    void setOnScrollTouchEnd(EventCallback callback) { m_onTouchEnd = std::move(callback); }
    void setOnScrollEnded(NoticeCallback callback) { m_onScrollEnded = std::move(callback); }
    void setOnPageTurned(NoticeCallback callback) { m_onPageTurned = std::move(callback); }

protected:
    TNScrollLayer() = default;

    void startUpdates();
    void stopUpdates();
    void scrollEnded();
    void turnEnded(bool relayout);

    KXLayer* m_contentLayer = nullptr;
    KXLayer* m_touchLayer = nullptr;
    std::vector<std::unique_ptr<RingRecord>> m_records;
    bool m_ring = false;
    int m_margin = 0;
    float m_contentWidth = 0;
    float m_dragFactor = 1.0f;
    bool m_paging = false;
    bool m_touchFlag = true;
    std::int64_t m_currentPage = 1;
    std::int64_t m_pageCount = 0;
    float m_flingDistance = 0;
    float m_ringVelocity = 0;
    float m_ringStep = 0;
    bool m_turning = false;
    bool m_inertia = true;
    bool m_updating = false;
    EventCallback m_onTouchBegan;
    EventCallback m_onWillMove;
    EventCallback m_onTouchEnd;
    NoticeCallback m_onScrollEnded;
    NoticeCallback m_onPageTurned;
};
