#pragma once

#include "MVFramework/dialog/MVButtonTag.h"
#include "MVFramework/dialog/MVToolbar.h"
#include "engine/base/Size.h"

#include <functional>
#include <vector>

// A toolbar with one main button that opens and closes two rows of further buttons, a horizontal and a
// vertical one, both sliding out from the main button toward the middle of the window and back onto it.
// Fixed buttons stay visible in a closed menu, in slots next to the main button. With auto close, a
// touch anywhere but on the menu's buttons closes an open menu (the touch goes on to the nodes below).
// An open menu shows the main button's "_opened" picture. The back key may press a hidden target button.
// Render thread only.
class MVPopupMenu : public MVToolbar {
public:
    using MenuCallback = std::function<void()>;
    // Action tag of the row slides.
    static constexpr int SLIDE_ACTION_TAG = 9681;
    static constexpr float SLIDE_DURATION = 0.2f;

    static MVPopupMenu* create(TouchCallback onClick);
    bool init(TouchCallback onClick) override;
    using MVToolbar::init;

    KXButton* setMainButton(const char* file, float x, float y, int tag, float scale, const char* selectedSuffix,
                            const char* selectedSuffix2, int zOrder, int touchPriority);
    // Lays both rows out closed at once.
    void setMainButtonTag(int tag);
    int getMainButtonTag() const { return m_mainButtonTag; }
    KXButton* getMainButton() const { return getButtonByTag(m_mainButtonTag); }

    KXButton* addHorizontalButton(const char* file, int tag, float scale, const char* selectedSuffix,
                                  const char* selectedSuffix2, int touchPriority);
    KXButton* addVerticalButton(const char* file, int tag, float scale, const char* selectedSuffix,
                                const char* selectedSuffix2, int touchPriority);
    KXButton* addFixedHorizontalButton(const char* file, int tag, float scale, const char* selectedSuffix,
                                       const char* selectedSuffix2, int touchPriority);
    KXButton* addFixedVerticalButton(const char* file, int tag, float scale, const char* selectedSuffix,
                                     const char* selectedSuffix2, int touchPriority);
    // A fixed vertical button; the sixth argument is not used.
    KXButton* setVerticalMoreGameButton(const char* file, int tag, float scale, const char* selectedSuffix,
                                        const char* selectedSuffix2, int unused, int touchPriority);
    // Replace a row's tags and lay it out closed at once.
    void setHorizontalButtonTags(const std::vector<int>& tags);
    void setVerticalButtonTags(const std::vector<int>& tags);
    int getHorizontalButtonCount() const { return static_cast<int>(m_horizontalTags.size()); }
    int getVerticalButtonCount() const { return static_cast<int>(m_verticalTags.size()); }
    const std::vector<int>& getHorizontalTags() const { return m_horizontalTags; }
    const std::vector<int>& getVerticalTags() const { return m_verticalTags; }
    // Index of the first equal entry, -1 when absent.
    static int getTagIndex(const std::vector<int>& tags, int tag);

    // Each notify reports a main-button click (null event), and only when the menu opened or closed.
    void openMenu(bool notify);
    // Closes an open menu, animated; immediately lays the rows out closed at once even when closed.
    void closeMenu(bool notify, bool immediately);
    void toggleMenu(bool notify);
    bool isOpened() const { return m_opened; }

    int getButtonSpace() const { return m_buttonSpace; }
    void setButtonSpace(int space) { m_buttonSpace = space; }
    bool isAutoCloseMenu() const { return m_autoCloseMenu; }
    void setAutoCloseMenu(bool on) { m_autoCloseMenu = on; }
    void setOpenMenuCallBack(MenuCallback callback) { m_openMenuCallBack = std::move(callback); }
    void setCloseMenuCallBack(MenuCallback callback) { m_closeMenuCallBack = std::move(callback); }

    // The main button toggles the menu; every click then goes the toolbar's way.
    void onMenuButtonClick(engine::Node* node, KXTouchEvent* event) override;
    // An open menu closes (reporting a main-button click) and the button leaves 0.5 s later; a closed
    // menu drops it at once. The tag leaves every row list.
    void removeItem(int tag);

    void onEnter() override;

protected:
    MVPopupMenu();
    void doOpenMenu();
    void doCloseMenu(bool animated);
    void openRow(const std::vector<int>& tags, const engine::Vec2& step, bool immediately);
    void closeRow(const std::vector<int>& tags, bool immediately);
    // The row steps from the main button, toward the middle of the window.
    engine::Vec2 horizontalStep() const;
    engine::Vec2 verticalStep() const;
    void refreshMainItem();
    // Whether a touch lands on one of the menu's visible buttons.
    bool touchesButton(engine::Touch* touch);
    void notifyMainClick();

    int m_mainButtonTag = MV_TAG_MENU;
    MenuCallback m_openMenuCallBack;
    MenuCallback m_closeMenuCallBack;
    engine::Size m_mainButtonSize;
    std::vector<int> m_horizontalTags;
    std::vector<int> m_verticalTags;
    std::vector<int> m_fixedHorizontalTags;
    std::vector<int> m_fixedVerticalTags;
    bool m_opened = false;
    int m_buttonSpace = 10;
    bool m_autoCloseMenu = false;
};
