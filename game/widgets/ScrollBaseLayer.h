#pragma once

#include "game/common/Direction.h"
#include "game/widgets/ItemState.h"

#include "MVFramework/layer/KXLayer.h"
#include "MVFramework/sprite/KXSprite.h"
#include "MVFramework/scroll/KXScrollItem.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class KXTouchEvent;
class KXVScrollLayer;
class KXLayerJson;
class ScrollBaseLayerDelegate;
class VScrollLayer;
struct ScrollCategoryConfig;
struct ScrollItemsConfig;

// The side-bar item picker: a bar that slides in from a side of the screen, holding a vertical list of
// the item cells of one category. Each item shows its state (owned, priced in hearts, daily gift, to be
// won), re-checked every 0.5 s; a tap selects an owned item or opens the dialog of its state; an owned
// item dragged toward the scene becomes a drag node the scene receives. Subclasses allocate it and call
// init. Render thread only.
class ScrollBaseLayer : public KXLayer {
public:
    using IconCallback = std::function<void(engine::Node*, KXTouchEvent*)>;
    using IconPredicate = std::function<bool(engine::Node*, KXTouchEvent*)>;
    using DragNodeFactory = std::function<engine::Node*(engine::Node*, KXTouchEvent*)>;
    using Callback = std::function<void()>;

    static constexpr const char* LAYOUT_FILE = "game/json/sroll_double.json";
    static constexpr const char* CLOSE_PICTURE = "button/close.png";
    static constexpr const char* COLLAPSE_PICTURE = "game/01_common/ui/down.png";
    static constexpr const char* EXPAND_PICTURE = "game/01_common/ui/up.png";
    static constexpr const char* CORNER_PICTURE = "game/01_common/ui/jiaobiao.png";
    static constexpr const char* BONUS_PICTURE = "game/03_minigame/p001/icon/bonus_%s.png";
    static constexpr const char* PRICE_FONT = "fonts/SquareAntiquaBold.ttf";
    static constexpr int PICKER_Z = 300;
    static constexpr int DRAG_NODE_Z = 100;
    static constexpr int AUTO_HIDE_TAG = 312;
    static constexpr int DRAG_NODE_TAG = 3212;
    static constexpr int DRAG_TIP_TAG = 3314;
    static constexpr float SLIDE_DURATION = 0.6f;
    static constexpr float REFRESH_INTERVAL = 0.5f;

    ~ScrollBaseLayer() override;

    // ---- life and layout
    virtual void hideSecendMenu() {}
    virtual bool init(int style, _eDirection direction, engine::Node* parent);
    void initUI(engine::Node* parent);
    // The handle collapses and expands a right-side bar from now on.
    void updataCloseBtn();

    // ---- showing; show returns the seconds until the bar is in place
    float show(bool animated, float delay, bool playSound);
    void hide(bool animated, bool fully, float delay, bool playSound, bool hideSecond);
    void setAutoHide(float delay, bool repeat);
    void dealAutoHide();
    void cancelAutoHide();

    // ---- cells
    void loadItemsWithCategory(const std::string& category);
    void loadItems(const engine::RefVector<KXScrollItem*>& cells);
    engine::RefVector<KXScrollItem*> createScrollItems(const std::string& category);
    KXScrollItem* createScrollItem(const std::string& category, const std::string& iconFile, int index);
    void addItem(int index, KXScrollItem* cell);
    bool insertScrollItem(const std::string& category, int index);
    void removeScrollItem(const std::string& category, int index, bool animated, bool remove);
    void removeItem(KXScrollItem* cell, bool animated);

    // ---- lookups
    std::string getItemConfigKey(KXSprite* icon) const;
    ScrollItemsConfig getItemConfig(KXSprite* icon) const;
    ScrollCategoryConfig getCategoryConfig(KXSprite* icon) const;
    bool isIconVisible(engine::Node* node) const;
    KXSprite* getItemIconFramCache(int index) const;
    void setItemsClickAble(bool clickAble);

    // ---- states and selection
    void setIsRefresh(bool on, float delay);
    void refreshItems(float elapsed = 0);
    void refreshItem(KXSprite* cell, _eItemState state, const std::string& price, bool createCorner);
    void refreshWaitGetItems();
    void setItemIsSelected(const std::string& category, int index, bool selected, const char* group);
    void refreshItemsSelectState(const std::string& category);
    std::vector<KXSprite*> getSelectedIcons() const;
    void setClickCancelAbleCategories(const std::vector<std::string>& categories);
    void setClickCancelAbleCategories(int count, std::initializer_list<const char*> categories);
    void clickedItem(KXSprite* icon, KXTouchEvent* event);
    static void showDialog(KXLayerJson* layout, const std::string& tag,
                           const std::function<void(const std::string&, const std::string&)>& answer,
                           engine::Node* parent, engine::Node* anchor);
    static void showGetFromMinigameDialog(int game, engine::Node* parent);

    // ---- dragging out
    bool itemTouchAble(engine::Node* node, KXTouchEvent* event);
    bool itemWillMoveTo(engine::Node* node, KXTouchEvent* event);
    void itemTouchEnd(engine::Node* node, KXTouchEvent* event);
    bool isItemTouchAble(engine::Node* node, KXTouchEvent* event);
    bool doItemWillMoveTo(engine::Node* node, KXTouchEvent* event);
    void doItemTouchEnded(engine::Node* node, KXTouchEvent* event);
    engine::Node* createDragoutNode(KXSprite* icon);
    engine::Node* createDragoutNodeInTouch(engine::Node* node, KXTouchEvent* event);
    void resumeScroll(engine::Node* icon);
    void showWithDragTip(const char* key, const engine::Vec2& target, float delay);
    void startDragTip(const char* key, const engine::Vec2& target, float delay);
    void showDragTip();
    static bool isDragTip(const char* key);
    void stopDragTip();

    // ---- reading
    KXLayer* getBarLayer() const { return m_barLayer; }
    KXSprite* getItemsBg() const { return m_itemsBg; }
    KXSprite* getHandle() const { return m_handle; }
    KXSprite* getCategoryBg() const { return m_categoryBg; }
    VScrollLayer* getItemList() const { return m_itemList; }
    KXVScrollLayer* getCategoryList() const { return m_categoryList; }
    const engine::RefVector<KXScrollItem*>& getItems() const { return m_items; }
    const std::string& getCategory() const { return m_category; }
    int getStyle() const { return m_style; }
    // The state shown for an item key; 0 when not listed.
    _eItemState getItemState(const std::string& key) const;
    const std::vector<std::string>& getSelections(const std::string& category) const;
    KXSprite* getLastClickedItem() const { return m_lastClickedItem.get(); }
    // The drag node an icon carries, or null.
    static engine::Node* dragNodeOf(engine::Node* icon);
    // The cell sprite of the list cell whose index is given, or null.
    KXSprite* getCellSprite(int index) const;

    // A saved key of an item: its catalogue name when that is longer than 2 characters.
    static std::string savedKeyOf(const std::string& itemKey);
    // The drag-tip keys shown are kept in HintState (HintState.h).

    // ---- set by the scenes
    bool m_handleToggles = false;
    IconPredicate m_itemTouchAbleOverride;
    IconPredicate m_itemWillMoveToOverride;
    IconCallback m_itemTouchEndOverride;
    IconCallback m_onItemClick;
    IconCallback m_onItemDragOut;
    IconCallback m_onItemDragMoving;
    IconCallback m_onItemTouchEnded;
    Callback m_onClose;
    Callback m_onCollapse;
    Callback m_onExpand;
    DragNodeFactory m_createDragoutNode;
    ScrollBaseLayerDelegate* m_delegate = nullptr;
    int m_categoryCount = 0;

protected:
    using KXLayer::init;
    ScrollBaseLayer() = default;

    void onHandleClick();
    // The slide's target x for a hide.
    float hideTargetX(bool fully) const;
    void playSlideSound(bool playSound);
    // The scroll-stopped hook of the item list.
    void onItemListStopped();
    // The icon of a cell, or null.
    static KXSprite* iconOf(KXScrollItem* cell);
    static KXSprite* cellSpriteOf(KXScrollItem* cell);
    // The first-pick effect of a daily-gift or won item that was just collected.
    void playFirstPickEffect(KXSprite* icon, const std::string& savedKey, int index, bool won);
    void setPriceCorner(KXSprite* cell, const std::string& price, bool createCorner);
    void becameOwned(KXSprite* cell, KXSprite* icon);
    // A particle on the picker at the cell's centre.
    void playOnCellCentre(engine::Node* cell, const char* particle);
    void buyItem(KXSprite* icon, const ScrollItemsConfig& row, const std::string& savedKey);
    void offerPet(KXSprite* icon, int index);
    // Moves the drag node by the touch's world movement and tells the scene.
    void followFinger(engine::Node* icon, KXTouchEvent* event);
    // Alive and in a scene: dialog answers and delayed calls act only then.
    bool isInScene() const;

    KXSprite* m_categoryBg = nullptr;
    KXLayer* m_barLayer = nullptr;
    KXSprite* m_itemsBg = nullptr;
    KXSprite* m_handle = nullptr;
    KXVScrollLayer* m_categoryList = nullptr;
    VScrollLayer* m_itemList = nullptr;
    std::vector<std::string> m_waitGetItems;
    int m_style = 1;
    engine::RefVector<KXScrollItem*> m_items;
    std::string m_category;
    engine::RefPtr<KXSprite> m_lastClickedItem;
    _eDirection m_direction = DIRECTION_RIGHT;
    engine::Rect m_itemListRect;
    std::vector<std::string> m_removedItems;
    std::vector<std::string> m_clickCancelAbleCategories;
    std::map<std::string, _eItemState> m_itemStates;
    std::map<std::string, std::vector<std::string>> m_selections;
    bool m_createCorners = false;
    bool m_itemDragAllowed = false;
    float m_itemSpacing = -1;
    bool m_autoHideRepeat = false;
    bool m_autoHide = false;
    float m_autoHideDelay = 0;
    std::string m_dragTipKey;
    engine::Vec2 m_dragTipTarget;
};
