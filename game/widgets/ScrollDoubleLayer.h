#pragma once

#include "game/widgets/ScrollBaseLayer.h"

#include <initializer_list>
#include <string>
#include <vector>

// The two-level picker: a column of category tabs beside the item bar. Opening a tab shrinks the bar,
// loads that category's items and grows it again.
class ScrollDoubleLayer : public ScrollBaseLayer {
public:
    static constexpr int ITEMS_BAR_TAG = 222;

    static ScrollDoubleLayer* create(_eDirection direction, engine::Node* parent);

    // Counts the keys that do not end in "_cancel" and have a tab, then builds the column.
    void initCategoryIcons(int count, float spacing, float startMargin, std::initializer_list<const char*> keys);
    // Rebuilds the tab column; the count is left as it is.
    void initCategoryIcons(const std::vector<std::string>& keys, float spacing, float startMargin);
    // False when the throttle refuses or the tab is already open.
    bool clickedCategory(KXSprite* icon, bool withSound);
    void setCategoryIconIsSelected(KXSprite* icon, bool selected);
    bool isCategoryIconSelected(KXSprite* icon) const;
    void setItemsBar(bool open, bool animated);
    void hideSecendMenu() override;
    void showSecendMenu();

    const std::vector<KXSprite*>& getCategoryIcons() const { return m_categoryIcons; }
    KXSprite* getSelectedCategoryIcon() const { return m_selectedCategoryIcon; }
    bool isBannerHidden() const { return m_bannerHidden; }
    // The cell spacing of the column for a spacing argument.
    static float columnSpacing(float spacing) { return spacing > 50 ? spacing : 10; }
    // The scale of the tab cells that lets count cells of a height fit the list's height.
    static float tabScale(int count, float cellHeight, float listHeight, float spacing, float startMargin);

    IconCallback m_onCategoryTouch;
    IconCallback m_onCategoryClick;

protected:
    ScrollDoubleLayer() = default;

    // The icon of a key, or null when it has no row or picture; logged.
    KXSprite* makeTabIcon(const std::string& key);
    void onTabEnded(engine::Node* node, KXTouchEvent* event);
    bool onTabMove(engine::Node* node, KXTouchEvent* event);
    // The scene's click callback, else clickedCategory.
    void openTab(engine::Node* node, KXTouchEvent* event);

    bool m_bannerHidden = false;
    KXSprite* m_selectedCategoryIcon = nullptr;
    std::vector<KXSprite*> m_categoryIcons;
};
