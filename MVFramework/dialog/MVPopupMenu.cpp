/*
 * Runs a toolbar whose main button slides out a horizontal and a vertical row of further buttons.
 * The rows are lists of tags, and buttons are looked up by tag whenever a row moves. Opening and
 * closing set m_opened, slide both rows, run the matching callback and update the main button's
 * picture. Buttons on a fixed list stay visible beside the main button while the menu is closed;
 * the others go back under it and are hidden. Clicks on the main button toggle the menu, and with
 * auto close a touch away from the buttons closes it.
 */
#include "MVFramework/dialog/MVPopupMenu.h"

#include "MVFramework/base/KXTouchEvent.h"
#include "MVFramework/button/KXButton.h"
#include "engine/base/RefPtr.h"
#include "engine/actions/composite/Sequence.h"
#include "engine/actions/ease/EaseCurve.h"
#include "engine/actions/instant/Hide.h"
#include "engine/actions/instant/RemoveSelf.h"
#include "engine/actions/instant/Show.h"
#include "engine/actions/interval/DelayTime.h"
#include "engine/actions/interval/MoveTo.h"
#include "engine/platform/Director.h"

#include <algorithm>

namespace {

void eraseFirst(std::vector<int>& tags, int tag) {
    auto it = std::find(tags.begin(), tags.end(), tag);
    if (it != tags.end()) tags.erase(it);
}

// Stops the slide still running on the button, so that a quick reopen is not undone by the Hide at
// the end of a closing slide. The tag leaves the button's other actions alone.
void runSlide(engine::Node* button, engine::Action* slide) {
    button->stopActionByTag(MVPopupMenu::SLIDE_ACTION_TAG);
    slide->setTag(MVPopupMenu::SLIDE_ACTION_TAG);
    button->runAction(slide);
}

} // namespace

MVPopupMenu::MVPopupMenu() { m_invisibleBackKey = true; }

MVPopupMenu* MVPopupMenu::create(TouchCallback onClick) {
    return make(new MVPopupMenu(), [&](MVPopupMenu* m) { return m->init(std::move(onClick)); });
}

bool MVPopupMenu::init(TouchCallback onClick) {
    if (!MVToolbar::init(std::move(onClick))) return false;
    // The layer hears every touch first or after the buttons, never takes it, and closes the menu when asked.
    setClickAble(true);
    noClickMoveEffect();
    setTouchSwallowsTouches(false);
    setCustomizeTouchRect(engine::Rect(engine::Vec2::ZERO, engine::Director::getInstance()->getWinSize()), false);
    // Touches on a usable button are left out: otherwise touching the main button of an open menu
    // would close it here, and the click that follows would open it again. Returning false leaves
    // the touch to others.
    setOnTouchAble([this](engine::Node*, KXTouchEvent* event) {
        if (m_autoCloseMenu && !(event && touchesButton(event->touch))) closeMenu(true, false);
        return false;
    });
    return true;
}

// Row buttons are added at (0, 0) and get their closed places here. The direction of a row depends
// on the main button's position in the window, which is settled only once its parents are in
// place.
void MVPopupMenu::onEnter() {
    MVToolbar::onEnter();
    closeRow(m_horizontalTags, true);
    closeRow(m_verticalTags, true);
}

// ---- buttons

KXButton* MVPopupMenu::setMainButton(const char* file, float x, float y, int tag, float scale,
                                     const char* selectedSuffix, const char* selectedSuffix2, int zOrder,
                                     int touchPriority) {
    m_mainButtonTag = tag;
    KXButton* button = addButton(file, x, y, tag, scale, selectedSuffix, selectedSuffix2, zOrder, touchPriority);
    // The scaled size sets the distance between row buttons: a picture 100 wide at scale 0.8
    // counts as 80.
    if (button)
        m_mainButtonSize = engine::Size(button->getContentSize().width * button->getScaleX(),
                                        button->getContentSize().height * button->getScaleY());
    return button;
}

void MVPopupMenu::setMainButtonTag(int tag) {
    m_mainButtonTag = tag;
    closeRow(m_horizontalTags, true);
    closeRow(m_verticalTags, true);
}

KXButton* MVPopupMenu::addHorizontalButton(const char* file, int tag, float scale, const char* selectedSuffix,
                                           const char* selectedSuffix2, int touchPriority) {
    // The tag is listed even if the button cannot be made; openRow and closeRow pass over tags
    // without a button.
    m_horizontalTags.push_back(tag);
    return addButton(file, 0, 0, tag, scale, selectedSuffix, selectedSuffix2, 0, touchPriority);
}

KXButton* MVPopupMenu::addVerticalButton(const char* file, int tag, float scale, const char* selectedSuffix,
                                         const char* selectedSuffix2, int touchPriority) {
    m_verticalTags.push_back(tag);
    return addButton(file, 0, 0, tag, scale, selectedSuffix, selectedSuffix2, 0, touchPriority);
}

KXButton* MVPopupMenu::addFixedHorizontalButton(const char* file, int tag, float scale, const char* selectedSuffix,
                                                const char* selectedSuffix2, int touchPriority) {
    // A fixed button is on both lists: its place in the row list gives its open position, its
    // place in the fixed list the closed one.
    m_fixedHorizontalTags.push_back(tag);
    return addHorizontalButton(file, tag, scale, selectedSuffix, selectedSuffix2, touchPriority);
}

KXButton* MVPopupMenu::addFixedVerticalButton(const char* file, int tag, float scale, const char* selectedSuffix,
                                              const char* selectedSuffix2, int touchPriority) {
    m_fixedVerticalTags.push_back(tag);
    return addVerticalButton(file, tag, scale, selectedSuffix, selectedSuffix2, touchPriority);
}

KXButton* MVPopupMenu::setVerticalMoreGameButton(const char* file, int tag, float scale, const char* selectedSuffix,
                                                 const char* selectedSuffix2, int, int touchPriority) {
    return addFixedVerticalButton(file, tag, scale, selectedSuffix, selectedSuffix2, touchPriority);
}

void MVPopupMenu::setHorizontalButtonTags(const std::vector<int>& tags) {
    m_horizontalTags = tags;
    // Passes the member and not the argument, because closeRow tells the rows apart by the address
    // of the list. Buttons whose tags were dropped stay where they are.
    closeRow(m_horizontalTags, true);
}

void MVPopupMenu::setVerticalButtonTags(const std::vector<int>& tags) {
    m_verticalTags = tags;
    closeRow(m_verticalTags, true);
}

int MVPopupMenu::getTagIndex(const std::vector<int>& tags, int tag) {
    auto it = std::find(tags.begin(), tags.end(), tag);
    return it == tags.end() ? -1 : static_cast<int>(it - tags.begin());
}

void MVPopupMenu::removeItem(int tag) {
    KXButton* button = getButtonByTag(tag);
    if (!button) return;
    if (m_opened) {
        // The tag must still be listed at this point, or closeRow would not slide this button in
        // with the others. Removal waits 0.5 s so that the slide can play.
        closeMenu(true, false);
        button->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), engine::RemoveSelf::create(true)));
    } else {
        button->removeFromParentAndCleanup(true);
    }
    eraseFirst(m_horizontalTags, tag);
    eraseFirst(m_verticalTags, tag);
    eraseFirst(m_fixedHorizontalTags, tag);
    eraseFirst(m_fixedVerticalTags, tag);
}

bool MVPopupMenu::touchesButton(engine::Touch* touch) {
    if (!touch) return false;
    for (engine::Node* child : getChildren()) {
        auto* button = dynamic_cast<KXButton*>(child);
        // Hidden and disabled buttons do not count, so a touch where one of them lies is a touch
        // outside.
        if (button && button->isVisible() && button->isEnabled() && button->containsTouchLocation(touch)) return true;
    }
    return false;
}

// ---- opening and closing

void MVPopupMenu::notifyMainClick() {
    // Calls the base handler directly, since this class's own override would toggle the menu
    // again. Handlers get a null event.
    if (KXButton* main = getMainButton()) MVToolbar::onMenuButtonClick(main, nullptr);
}

void MVPopupMenu::openMenu(bool notify) {
    if (m_opened) return;
    doOpenMenu();
    // m_opened is tested again because doOpenMenu does nothing without a main button, and the open
    // callback may have closed the menu already.
    if (notify && m_opened) notifyMainClick();
}

void MVPopupMenu::closeMenu(bool notify, bool immediately) {
    // A click is reported only when a close happened: auto close asks on every touch.
    if (!m_opened && !immediately) return;
    // An immediate close goes through even on a closed menu: it lays out the rows again and runs
    // the close callback once more.
    doCloseMenu(!immediately);
    if (notify) notifyMainClick();
}

void MVPopupMenu::toggleMenu(bool notify) {
    if (m_opened) doCloseMenu(true);
    else doOpenMenu();
    if (notify) notifyMainClick();
}

void MVPopupMenu::onMenuButtonClick(engine::Node* node, KXTouchEvent* event) {
    // The click callback may release the menu's last outside holder.
    const engine::RefPtr<MVPopupMenu> hold(this);
    // Toggles without a notice, because the base call below reports this same click and a second
    // report would double it. The handler therefore sees the new open state.
    if (node && node->getTag() == m_mainButtonTag) toggleMenu(false);
    MVToolbar::onMenuButtonClick(node, event);
}

engine::Vec2 MVPopupMenu::horizontalStep() const {
    KXButton* main = getMainButton();
    if (!main) return engine::Vec2::ZERO;
    const engine::Vec2 world = main->getWorldPosition();
    const float dx = static_cast<float>(m_buttonSpace) + m_mainButtonSize.width;
    // Rows run toward the middle of the window. With a main button 80 wide, a space of 10 and a
    // window 800 wide, the step is -90 for a button at x = 700 and 90 for one at x = 100.
    return engine::Vec2(world.x > engine::Director::getInstance()->getWinSize().width * 0.5f ? -dx : dx, 0);
}

engine::Vec2 MVPopupMenu::verticalStep() const {
    KXButton* main = getMainButton();
    if (!main) return engine::Vec2::ZERO;
    const engine::Vec2 world = main->getWorldPosition();
    const float dy = static_cast<float>(m_buttonSpace) + m_mainButtonSize.height;
    return engine::Vec2(0, world.y > engine::Director::getInstance()->getWinSize().height * 0.5f ? -dy : dy);
}

void MVPopupMenu::doOpenMenu() {
    if (m_opened || !getMainButton()) return;
    m_opened = true;
    const engine::Vec2 h = horizontalStep(), v = verticalStep();
    // The callback runs before the rows are read, so if it sets new button tags, the new rows are
    // the ones that slide out.
    if (m_openMenuCallBack) {
        MenuCallback callback = m_openMenuCallBack;
        callback();
    }
    openRow(m_horizontalTags, h, false);
    openRow(m_verticalTags, v, false);
    refreshMainItem();
}

void MVPopupMenu::doCloseMenu(bool animated) {
    m_opened = false;
    closeRow(m_horizontalTags, !animated);
    closeRow(m_verticalTags, !animated);
    if (m_closeMenuCallBack) {
        MenuCallback callback = m_closeMenuCallBack;
        callback();
    }
    refreshMainItem();
}

void MVPopupMenu::openRow(const std::vector<int>& tags, const engine::Vec2& step, bool immediately) {
    KXButton* main = getMainButton();
    if (tags.empty() || !main) return;
    engine::Vec2 position = main->getPosition();
    for (int tag : tags) {
        KXButton* button = getButtonByTag(tag);
        // A missing button leaves no gap, because the position advances only for buttons that
        // exist. From a main button at 100 with a step of 90, the first two found go to 190 and
        // 280.
        if (!button) continue;
        position = position + step;
        if (immediately) {
            button->setVisible(true);
            button->setPosition(position);
        } else {
            runSlide(button, engine::Sequence::create(engine::Show::create(),
                                                      engine::EaseBackOut::create(
                                                          engine::MoveTo::create(SLIDE_DURATION, position))));
        }
    }
}

void MVPopupMenu::closeRow(const std::vector<int>& tags, bool immediately) {
    KXButton* main = getMainButton();
    if (tags.empty() || !main) return;
    // The address decides which row this is, so callers must pass the member lists themselves; a
    // copy would be treated as the vertical row.
    const bool horizontal = &tags == &m_horizontalTags;
    const engine::Vec2 step = horizontal ? horizontalStep() : verticalStep();
    const std::vector<int>& fixed = horizontal ? m_fixedHorizontalTags : m_fixedVerticalTags;
    const engine::Vec2 origin = main->getPosition();
    // With the main button at z-order 10, the first three buttons of a row get 9, 8 and 7. This is
    // set only on an immediate close.
    const int mainZ = main->getLocalZOrder();
    for (std::size_t i = 0; i < tags.size(); ++i) {
        KXButton* button = getButtonByTag(tags[i]);
        if (!button) continue;
        // The closed slot follows the fixed list, not the row. In a row 11, 12, 13 where only 13
        // is fixed, 13 rests one step from the main button when closed and three steps away when
        // open.
        const int k = getTagIndex(fixed, tags[i]);
        if (k < 0) {
            if (immediately) {
                button->setVisible(false);
                button->setPosition(origin);
            } else {
                // Hide comes last, so the button stays visible until it has reached the main
                // button.
                runSlide(button, engine::Sequence::create(engine::MoveTo::create(SLIDE_DURATION, origin),
                                                          engine::Hide::create()));
            }
        } else {
            const engine::Vec2 slot = origin + step * static_cast<float>(k + 1);
            if (immediately) button->setPosition(slot);
            else runSlide(button, engine::MoveTo::create(SLIDE_DURATION, slot));
        }
        // Earlier buttons lie above later ones, all below the main button.
        if (immediately) button->setLocalZOrder(mainZ - static_cast<int>(i + 1));
    }
}

// Matches the main button's picture to m_opened by adding or removing a file name suffix, so it
// has to run after the flag has changed. Main buttons that are not of the sprite kind keep their
// look.
void MVPopupMenu::refreshMainItem() {
    KXButton* main = getMainButton();
    if (KXBase::nodeKXInstanceType(main) != KXBase::KX_INSTANCE_SPRITE) return;
    if (m_opened) main->loadSpriteTextureAddSuffix("_", "opened", false);
    else main->loadSpriteTextureRemoveSuffix("_", false);
}
