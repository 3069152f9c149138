/*
 * Adds a column of category tabs to the picker and opens or closes the items bar beside it.
 * initCategoryIcons builds a cell and an icon per key, and has to run before a tab can open. A
 * click or a sideways drag on a tab goes through openTab to the scene's callback or to
 * clickedCategory, which shrinks the bar, loads the items and grows it again.
 * m_selectedCategoryIcon ties these steps together, while the highlight itself sits on the icon's
 * parent cell.
 */
#include "game/widgets/ScrollDoubleLayer.h"

#include "game/common/Common.h"
#include "game/common/helpers/TNUtils.h"
#include "game/common/motion/TNActionHelper.h"
#include "game/config/ScrollCategoryConfig.h"
#include "game/widgets/VScrollLayer.h"

#include "MVFramework/base/KXTouchEvent.h"
#include "MVFramework/scroll/KXVScrollLayer.h"
#include "MVFramework/sprite/KXSprite.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"

#include <algorithm>

namespace {

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string replaceFirst(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

} // namespace

ScrollDoubleLayer* ScrollDoubleLayer::create(_eDirection direction, engine::Node* parent) {
    auto* picker = new ScrollDoubleLayer();
    if (!picker->init(2, direction, parent)) {
        // A failed init may already have attached the picker, so it is taken off its parent before
        // being deleted.
        if (picker->getParent()) picker->removeFromParent();
        delete picker;
        return nullptr;
    }
    picker->autorelease();
    // The bar starts closed, at scale 0.01, until a category is opened.
    picker->setItemsBar(false, false);
    return picker;
}

KXSprite* ScrollDoubleLayer::makeTabIcon(const std::string& key) {
    const ScrollCategoryConfig* row = ConfigDataTemplate<ScrollCategoryConfig>::row(key);
    // A missing row, an empty tabIcon and a picture that fails to load all end as null with a
    // warning, and the caller goes on with the next key.
    KXSprite* icon = row && !row->tabIcon.empty() ? KXSprite::create(row->tabIcon, true) : nullptr;
    if (!icon) engine::Log::warn("ScrollDoubleLayer", "no tab for the category %s", key.c_str());
    return icon;
}

void ScrollDoubleLayer::initCategoryIcons(int count, float spacing, float startMargin,
                                          std::initializer_list<const char*> keys) {
    // Counted anew once the tabs exist; the overload taking a vector leaves this count untouched.
    m_categoryCount = 0;
    std::vector<std::string> list;
    for (const char* key : keys) {
        if (static_cast<int>(list.size()) >= count) break;
        // Null keys take up no place: with count 2, {"a", null, "b"} gives tabs for both "a" and
        // "b".
        if (key) list.emplace_back(key);
    }
    initCategoryIcons(list, spacing, startMargin);
    // Only tabs that were built count, so every counted category can be worn.
    for (KXSprite* icon : m_categoryIcons)
        if (!endsWith(icon->getUserString(), "_cancel")) ++m_categoryCount;
}

void ScrollDoubleLayer::initCategoryIcons(const std::vector<std::string>& keys, float spacing, float startMargin) {
    m_bannerHidden = false;
    // These are plain pointers to the old tabs, so they are dropped before the list gets new
    // cells. Stored selections of every category are forgotten as well.
    m_selectedCategoryIcon = nullptr;
    m_selections.clear();
    m_categoryIcons.clear();
    if (!m_categoryList || !m_categoryBg) return;
    // The cell picture is named after the background: "bg.png" leads to "bga.png".
    const std::string cellFile = replaceFirst(m_categoryBg->getSpriteFileName(), ".png", "a.png");
    const engine::Size bg = m_categoryBg->getContentSize();
    const engine::Rect listRect(10, 14, bg.width - 20, bg.height - 26);
    engine::RefVector<KXScrollItem*> cells;
    for (const std::string& key : keys) {
        KXSprite* cell = KXSprite::create(cellFile, true);
        if (!cell) continue;
        cell->setSelectedSpriteSuffix("_", "l", false);
        cell->noClickMoveEffect();
        cell->setPositionX(bg.width / 2);
        const engine::Size size = cell->getContentSize();
        // Every tab shows whole in the column: cells shrink when they would not all fit.
        const float scale = tabScale(static_cast<int>(keys.size()), size.height, listRect.size.height,
                                     columnSpacing(spacing), startMargin);
        cell->setScale(scale);
        // The list is given the scaled size, as it cannot work out positions from the unscaled
        // one. The cell is added before its icon is made, so a key without a picture leaves an
        // empty place in the column.
        cells.pushBack(KXScrollItem::create(cell, size.width * scale, size.height * scale));
        KXSprite* icon = makeTabIcon(key);
        if (!icon) continue;
        // Uses the unscaled size, because the icon is a child of the cell and takes on its scale.
        icon->setPosition(size.width / 2, size.height / 2);
        icon->setUserString(key);
        cell->addChild(icon);
        m_categoryIcons.push_back(icon);
        icon->setTouchSwallowsTouches(false);
        icon->setMoveAble(true);
        icon->noClickMoveEffect();
        icon->setOnTouchAble([this](engine::Node*, KXTouchEvent* event) {
            // Auto-hide is cancelled even if the touch is then refused for lying outside the list,
            // where tabs may have scrolled out of view.
            cancelAutoHide();
            return event && event->touch && m_categoryList->containsTouchLocation(event->touch);
        });
        icon->setOnWillMoveTo([this](engine::Node* node, KXTouchEvent* event) { return onTabMove(node, event); });
        icon->setOnTouchEnded([this](engine::Node* node, KXTouchEvent* event) { onTabEnded(node, event); });
    }
    m_categoryList->initWithItems(cells, listRect, nullptr, false, 255,
                                  engine::Color3B::GRAY, false, false, true, columnSpacing(spacing), startMargin);
    m_categoryList->updateScrollPosition(0, 0);
}

float ScrollDoubleLayer::tabScale(int count, float cellHeight, float listHeight, float spacing, float startMargin) {
    // Keeps the division below from meeting zero.
    if (count <= 0 || cellHeight <= 0) return 1.0f;
    // Six cells of height 120 in a list of 574, with spacing 10 and margin 14, have 574 - 14 - 50
    // = 510 for 720, so the scale is about 0.71. Cells are never enlarged, and with no room left
    // the scale stops at 0.1.
    const float room = listHeight - startMargin - spacing * static_cast<float>(count - 1);
    return std::clamp(room / (cellHeight * static_cast<float>(count)), 0.1f, 1.0f);
}

void ScrollDoubleLayer::openTab(engine::Node* node, KXTouchEvent* event) {
    // A set callback replaces the default, so the scene then has to call clickedCategory itself
    // for the tab to open.
    if (m_onCategoryClick) m_onCategoryClick(node, event);
    else clickedCategory(dynamic_cast<KXSprite*>(node), true);
}

void ScrollDoubleLayer::onTabEnded(engine::Node* node, KXTouchEvent* event) {
    // The callbacks may drop the picker, and dealAutoHide still needs it afterwards.
    engine::RefPtr<ScrollDoubleLayer> hold(this);
    if (event && event->isClick()) {
        if (m_onCategoryTouch) m_onCategoryTouch(node, event);
        openTab(node, event);
    }
    dealAutoHide();
}

bool ScrollDoubleLayer::onTabMove(engine::Node* node, KXTouchEvent* event) {
    if (!event) return false;
    bool draggedOut = false;
    // The drag that counts is rightward for DIRECTION_LEFT and leftward for DIRECTION_RIGHT. False
    // is returned in every case, as the drag serves only as a gesture.
    if (m_direction == DIRECTION_LEFT) draggedOut = event->isDragOutRight(20, 50, 10);
    else if (m_direction == DIRECTION_RIGHT) draggedOut = event->isDragOutLeft(20, 50, 10);
    if (!draggedOut) return false;
    engine::RefPtr<ScrollDoubleLayer> hold(this);
    if (m_onCategoryTouch) m_onCategoryTouch(node, event);
    // The touch is cancelled before the tab opens, so that the same gesture does not go on to open
    // it again.
    if (KXBase* base = KXBase::convertToKXBase(node)) base->cancelThisTouch(event->touch);
    openTab(node, event);
    return false;
}

bool ScrollDoubleLayer::clickedCategory(KXSprite* icon, bool withSound) {
    if (!icon) return false;
    // The 800 ms gate outlasts the 0.5 s reload below. It also holds for calls made from code,
    // which then return false with nothing changed.
    if (!TNUtils::canClick("click_category", 800)) return false;
    if (withSound) Common::sound.play("Common:010");
    // The open tab only bounces, without reloading its items.
    if (icon == m_selectedCategoryIcon) {
        TNActionHelper::playBounceAction(icon, 1, false);
        return false;
    }
    m_category = icon->getUserString();
    setCategoryIconIsSelected(icon, true);
    TNActionHelper::playBounceAction(icon, 1, false);

    if (endsWith(m_category, "shoes") || endsWith(m_category, "socks")) {
        KXUtils::hideAds();
        m_bannerHidden = true;
    } else if (m_bannerHidden && !KXUtils::isAdsVisible()) {
        Common::showAds(false);
    }

    // Stops a reload still under way by its tag, so two sequences do not scale the bar at once.
    m_itemsBg->stopActionByTag(ITEMS_BAR_TAG);
    // Items are swapped while the bar is at 0.01 and practically invisible. The icon is read at
    // that moment, so a selection cleared in the meantime loads nothing.
    engine::Action* reload = engine::Sequence::create(
        engine::ScaleTo::create(0.2f, 0.01f), engine::CallFunc::create([this] {
            if (m_selectedCategoryIcon) loadItemsWithCategory(m_selectedCategoryIcon->getUserString());
        }),
        engine::ScaleTo::create(0.3f, 1.0f));
    reload->setTag(ITEMS_BAR_TAG);
    m_itemsBg->runAction(reload);
    return true;
}

void ScrollDoubleLayer::setCategoryIconIsSelected(KXSprite* icon, bool selected) {
    if (m_selectedCategoryIcon)
        if (KXBase* cell = KXBase::convertToKXBase(m_selectedCategoryIcon->getParent())) cell->setIsSelected(false);
    // The former cell has lost its highlight by now; passing null therefore just clears the
    // selection.
    m_selectedCategoryIcon = icon;
    if (!icon) return;
    if (KXBase* cell = KXBase::convertToKXBase(icon->getParent())) cell->setIsSelected(selected);
}

bool ScrollDoubleLayer::isCategoryIconSelected(KXSprite* icon) const {
    if (!icon || !icon->getParent()) return false;
    KXBase* cell = KXBase::convertToKXBase(icon->getParent());
    return cell && cell->isSelected();
}

void ScrollDoubleLayer::setItemsBar(bool open, bool animated) {
    // This also stops a pending reload, so closing the bar during one prevents its load.
    m_itemsBg->stopAllActions();
    const float scale = open ? 1.0f : 0.01f;
    if (animated) m_itemsBg->runAction(engine::ScaleTo::create(0.2f, scale));
    else m_itemsBg->setScale(scale);
}

void ScrollDoubleLayer::hideSecendMenu() {
    ScrollBaseLayer::hideSecendMenu();
    setItemsBar(false, false);
    for (KXSprite* icon : m_categoryIcons)
        if (isCategoryIconSelected(icon)) KXBase::convertToKXBase(icon->getParent())->setIsSelected(false);
    // Without this reset, clickedCategory would take the next tap on the same tab as a repeat and
    // only bounce it, leaving the bar closed.
    m_selectedCategoryIcon = nullptr;
}

void ScrollDoubleLayer::showSecendMenu() {
    // Goes directly to clickedCategory, past the scene's callback and without the click sound.
    if (!m_categoryIcons.empty()) clickedCategory(m_categoryIcons.front(), false);
}
