/*
 * Builds the cells of a category from its config row, puts them in the list and finds them again.
 * loadItemsWithCategory gets the cells from the delegate or from createScrollItems and hands them
 * to loadItems, which fills the list and takes out the items removed earlier. m_items holds the
 * loaded cells, m_itemList the ones now listed, and m_removedItems the keys of those taken out,
 * which outlast a change of category. Cells are matched by the index in their user tag, and keys
 * have the form category, underscore, index.
 */
#include "game/widgets/ScrollBaseLayer.h"

#include "game/common/helpers/TNUtils.h"
#include "game/common/motion/TNActionHelper.h"
#include "game/config/ScrollCategoryConfig.h"
#include "game/config/items/ScrollItemsConfig.h"
#include "game/widgets/ScrollBaseLayerDelegate.h"
#include "game/widgets/VScrollLayer.h"

#include "MVFramework/sprite/KXSprite.h"
#include "engine/actions/instant/CallFunc.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// A text without the searched part comes back unchanged.
std::string replaceFirst(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

const ScrollCategoryConfig* categoryRow(const std::string& key) {
    return ConfigDataTemplate<ScrollCategoryConfig>::row(key);
}

} // namespace

// A null picker gives an empty set of cells.
engine::RefVector<KXScrollItem*> ScrollBaseLayerDelegate::createScrollItems(ScrollBaseLayer* picker,
                                                                           const std::string& category) {
    return picker ? picker->createScrollItems(category) : engine::RefVector<KXScrollItem*>();
}

// ---- cells

void ScrollBaseLayer::loadItemsWithCategory(const std::string& category) {
    // Set before the cells are made, because loadItems reads it for the selections and the removed
    // items, and a delegate may ask the picker for it.
    m_category = category;
    engine::RefVector<KXScrollItem*> cells =
        m_delegate ? m_delegate->createScrollItems(this, category) : createScrollItems(category);
    loadItems(cells);
}

engine::RefVector<KXScrollItem*> ScrollBaseLayer::createScrollItems(const std::string& category) {
    engine::RefVector<KXScrollItem*> cells;
    const ScrollCategoryConfig* row = categoryRow(category);
    // An unknown category yields no cells, so loading it empties the list.
    if (!row) return cells;
    const int count = row->lastIndex();
    for (int index = row->firstIndex(); index <= count; ++index) {
        KXScrollItem* cell = createScrollItem(category, row->itemIcon(index), index);
        // Cells stop at the first one that can't be made: with indexes 1 to 5 and no icon for 3,
        // the category shows 1 and 2.
        if (!cell) break;
        cells.pushBack(cell);
    }
    return cells;
}

KXScrollItem* ScrollBaseLayer::createScrollItem(const std::string& category, const std::string& iconFile, int index) {
    // The cell picture is named after the background, so "bar.png" leads to "bara.png".
    const std::string cellFile = replaceFirst(m_itemsBg->getSpriteFileName(), ".png", "a.png");
    KXSprite* cell = KXSprite::create(cellFile, true);
    if (!cell) return nullptr;
    cell->setSelectedSpriteSuffix("_", "l", false);
    cell->noClickMoveEffect();
    cell->setPositionX(m_itemsBg->getContentSize().width / 2);
    cell->setScale(1);

    KXSprite* icon = KXSprite::create(iconFile, true);
    if (!icon) {
        engine::Log::warn("ScrollBaseLayer", "no icon %s; the category stops before it", iconFile.c_str());
        return nullptr;
    }
    icon->setName("item_icon");
    icon->setPosition(cell->getContentSize().width / 2, cell->getContentSize().height / 2);
    // The icon doesn't swallow the touch, so the list beneath can scroll with the same finger.
    icon->setTouchSwallowsTouches(false);
    icon->setMoveAble(true);
    // isItemTouchAble bars clickable icons from dragging, so index 0 can be tapped but not pulled
    // out.
    icon->setClickAble(index == 0);
    icon->setUserTag(static_cast<float>(index));
    icon->setUserString(category);
    // These callbacks hold a plain pointer to the picker, so the icon must not receive touches
    // after the picker is gone.
    icon->setOnTouchAble([this](engine::Node* node, KXTouchEvent* event) { return itemTouchAble(node, event); });
    icon->setOnWillMoveTo([this](engine::Node* node, KXTouchEvent* event) { return itemWillMoveTo(node, event); });
    icon->setOnTouchEnded([this](engine::Node* node, KXTouchEvent* event) { itemTouchEnd(node, event); });
    icon->noClickMoveEffect();
    cell->addChild(icon);
    // Cell and icon carry the same index and category, because the list lookups read the cell
    // while the config keys are made from the icon.
    cell->setUserTag(icon->getUserTag());
    cell->setUserString(category);
    const engine::Size size = cell->getContentSize();
    return KXScrollItem::create(cell, size.width, size.height);
}

void ScrollBaseLayer::loadItems(const engine::RefVector<KXScrollItem*>& cells) {
    m_items = cells;
    m_itemList->initWithItems(m_items, m_itemListRect, nullptr, false, 255, engine::Color3B::GRAY, false, false, true,
                              m_itemSpacing < 0 ? 1 : m_itemSpacing, 0);
    refreshItemsSelectState(m_category);
    const std::string prefix = m_category;
    // The loop walks a copy because removeScrollItem may append to m_removedItems.
    const std::vector<std::string> removed = m_removedItems;
    for (const std::string& key : removed) {
        if (key.compare(0, prefix.size(), prefix) != 0) continue;
        // The index follows the last underscore, so a category may contain underscores itself:
        // "fruit_red_12" gives 12.
        const auto cut = key.rfind('_');
        if (cut == std::string::npos) continue;
        removeScrollItem(m_category, std::atoi(key.c_str() + cut + 1), false, true);
    }
    // Raised around this one refresh, so that corners are asked for when the cells are new and not
    // at the periodic checks.
    m_createCorners = true;
    m_itemStates.clear();
    // Each icon starts as owned, which replaces the states of the category shown before.
    for (KXScrollItem* cell : m_items)
        if (KXSprite* icon = iconOf(cell)) m_itemStates[getItemConfigKey(icon)] = ItemState_Owned;
    refreshItems();
    m_createCorners = false;
    // Style 1 plays its demo and refresh when the bar is shown; style 2 does both here, on each
    // load.
    if (m_style == 2) {
        const float delay = TNActionHelper::playScrollBarDemoAction(m_itemList, 0.5f, m_category.c_str());
        TNUtils::delayExecuteWithNode(m_itemList, delay, engine::CallFunc::create([this] { refreshWaitGetItems(); }));
    }
}

void ScrollBaseLayer::addItem(int index, KXScrollItem* cell) {
    if (!cell) return;
    // The place in m_items is always the front; the index given to the list decides where the cell
    // appears. The single-item lookups go by tag, so they don't depend on this order.
    if (!m_items.contains(cell)) m_items.insert(0, cell);
    if (engine::Node* content = cell->getContentNode()) content->setPositionX(m_itemsBg->getContentSize().width / 2);
    m_itemList->insertItem(index, cell, [this](VScrollLayer*) {
        if (m_categoryList) m_categoryList->resumeScroll();
        m_itemList->resumeScroll();
    });
}

// Puts a removed item back. The return value tells whether a cell went into the list now; an item
// of another category just loses its removed mark and appears when that category is next loaded.
bool ScrollBaseLayer::insertScrollItem(const std::string& category, int index) {
    const std::string key = category + "_" + std::to_string(index);
    if (auto it = std::find(m_removedItems.begin(), m_removedItems.end(), key); it != m_removedItems.end())
        m_removedItems.erase(it);
    if (category == m_category) {
        // The cell goes before the first one with an equal or higher index: with 1, 2, 4 and 5
        // listed, index 3 gets position 2. If none is higher it goes to the end.
        int position = 0;
        for (KXScrollItem* listed : m_itemList->getItems()) {
            KXSprite* sprite = cellSpriteOf(listed);
            if (sprite && sprite->getUserTag() >= static_cast<float>(index)) break;
            ++position;
        }
        KXScrollItem* cell = nullptr;
        // removeScrollItem leaves the cell in m_items, so it is reused here and not built again.
        for (KXScrollItem* item : m_items) {
            KXSprite* sprite = cellSpriteOf(item);
            if (sprite && static_cast<int>(sprite->getUserTag()) == index) {
                cell = item;
                break;
            }
        }
        if (cell) {
            m_itemList->insertItem(position, cell, [this](VScrollLayer*) {
                if (m_categoryList) m_categoryList->resumeScroll();
                m_itemList->resumeScroll();
            });
            return true;
        }
    }
    // With nothing to insert there is no callback to wait for, so both lists are resumed directly.
    if (m_categoryList) m_categoryList->resumeScroll();
    m_itemList->resumeScroll();
    return false;
}

void ScrollBaseLayer::removeScrollItem(const std::string& category, int index, bool animated, bool remove) {
    const std::string key = category + "_" + std::to_string(index);
    // The key is recorded once, even for a category that isn't loaded; loadItems applies it when
    // that category comes up.
    if (std::find(m_removedItems.begin(), m_removedItems.end(), key) == m_removedItems.end())
        m_removedItems.push_back(key);
    if (category != m_category) return;
    // A copy, so that taking a cell out doesn't change the sequence being walked.
    engine::RefVector<KXScrollItem*> listed = m_itemList->getItems();
    for (KXScrollItem* cell : listed) {
        KXSprite* sprite = cellSpriteOf(cell);
        if (sprite && static_cast<int>(sprite->getUserTag()) == index) {
            m_itemList->removeItem(cell, animated, remove, nullptr);
            return;
        }
    }
}

void ScrollBaseLayer::removeItem(KXScrollItem* cell, bool animated) {
    if (!cell) return;
    // Erasing from m_items may drop the last reference but one held elsewhere, so the cell is kept
    // alive until the list has let it go. Unlike removeScrollItem this records no key, so the item
    // returns when its category is loaded again.
    engine::RefPtr<KXScrollItem> hold(cell);
    m_items.eraseObject(cell);
    m_itemList->removeItem(cell, animated, true, nullptr);
}

// ---- lookups

KXSprite* ScrollBaseLayer::cellSpriteOf(KXScrollItem* cell) {
    return cell ? dynamic_cast<KXSprite*>(cell->getContentNode()) : nullptr;
}

KXSprite* ScrollBaseLayer::iconOf(KXScrollItem* cell) {
    KXSprite* sprite = cellSpriteOf(cell);
    return sprite ? dynamic_cast<KXSprite*>(sprite->getChildByName("item_icon")) : nullptr;
}

// Searches the cells now listed, not m_items, so an item that was taken out gives null.
KXSprite* ScrollBaseLayer::getCellSprite(int index) const {
    for (KXScrollItem* cell : m_itemList->getItems()) {
        KXSprite* sprite = cellSpriteOf(cell);
        if (sprite && static_cast<int>(sprite->getUserTag()) == index) return sprite;
    }
    return nullptr;
}

std::string ScrollBaseLayer::getItemConfigKey(KXSprite* icon) const {
    if (!icon) return "";
    int n = static_cast<int>(icon->getUserTag());
    const ScrollCategoryConfig* row = categoryRow(icon->getUserString());
    const int count = row ? row->lastIndex() : 0;
    // An index outside the category falls back to item 1: with a last index of 8, tag 9 gives the
    // key ending in _1. Without a category row the count is 0, so positive indexes all become 1
    // while 0 stays 0.
    if (n > count || n < 0) n = 1;
    return icon->getUserString() + "_" + std::to_string(n);
}

ScrollItemsConfig ScrollBaseLayer::getItemConfig(KXSprite* icon) const {
    const ScrollItemsConfig* row = ConfigDataTemplate<ScrollItemsConfig>::row(getItemConfigKey(icon));
    // Returns a copy, with default values when there is no row, so callers can read its fields
    // without a null test.
    return row ? *row : ScrollItemsConfig{};
}

ScrollCategoryConfig ScrollBaseLayer::getCategoryConfig(KXSprite* icon) const {
    const ScrollCategoryConfig* row = icon ? categoryRow(icon->getUserString()) : nullptr;
    return row ? *row : ScrollCategoryConfig{};
}

std::string ScrollBaseLayer::savedKeyOf(const std::string& itemKey) {
    const ScrollItemsConfig* row = ConfigDataTemplate<ScrollItemsConfig>::row(itemKey);
    return row && row->name.size() > 2 ? row->name : itemKey;
}

// Compares in the space of the list's parent, going through world space. A cell that is partly in
// the scroll window counts as visible.
bool ScrollBaseLayer::isIconVisible(engine::Node* node) const {
    if (!node || !m_itemList || !m_itemList->getParent()) return false;
    const engine::Size size = node->getContentSize();
    const engine::Vec2 corners[2] = {node->convertToWorldSpace(engine::Vec2::ZERO),
                                     node->convertToWorldSpace(engine::Vec2(size.width, size.height))};
    engine::Node* space = m_itemList->getParent();
    const engine::Vec2 a = space->convertToNodeSpace(corners[0]);
    const engine::Vec2 b = space->convertToNodeSpace(corners[1]);
    // A flipped or turned node can swap its corners, so the smaller coordinate is taken as origin
    // and the size is made positive.
    const engine::Rect rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
    return rect.intersectsRect(m_itemList->getScrollRect());
}

KXSprite* ScrollBaseLayer::getItemIconFramCache(int index) const {
    KXSprite* cell = getCellSprite(index);
    return cell ? dynamic_cast<KXSprite*>(cell->getChildByName("item_icon")) : nullptr;
}

void ScrollBaseLayer::setItemsClickAble(bool clickAble) {
    for (KXScrollItem* cell : m_items)
        if (KXSprite* icon = iconOf(cell)) icon->setClickAble(clickAble);
}

_eItemState ScrollBaseLayer::getItemState(const std::string& key) const {
    auto it = m_itemStates.find(key);
    // A key that isn't listed counts as owned.
    return it == m_itemStates.end() ? ItemState_Owned : it->second;
}

const std::vector<std::string>& ScrollBaseLayer::getSelections(const std::string& category) const {
    // The method returns a reference, so the empty answer has to live on after the call.
    static const std::vector<std::string> s_none;
    auto it = m_selections.find(category);
    return it == m_selections.end() ? s_none : it->second;
}

engine::Node* ScrollBaseLayer::dragNodeOf(engine::Node* icon) {
    // Null also when the user object is something other than a node, so callers can take a result
    // as a running drag.
    return icon ? dynamic_cast<engine::Node*>(icon->getUserObject()) : nullptr;
}
