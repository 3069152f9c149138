/*
 * Opens and closes a popup menu by tap, by code and by the back key, and checks button positions,
 * visibility and the order of callbacks. The menu writes "opened", "closed" and "click" lines to
 * the fixture's log; a click made without a touch event ends in "key". Positions are read before a
 * slide, during it and after settle, since opening and closing change the state at once while the
 * buttons still move.
 */
#include "tests/framework/dialog/DialogFixture.h"

#include "MVFramework/button/KXButton.h"
#include "MVFramework/dialog/MVButtonTag.h"
#include "MVFramework/dialog/MVPopupMenu.h"

#include <gtest/gtest.h>

namespace dialog_test {
namespace {

// Tags for buttons without a meaning of their own to the menu, apart from the MV_TAG values used
// beside them.
constexpr int CAMERA = 9001, EXTRA = 9002, MORE = 9003;

// A menu with a 20 × 20 main button, a horizontal row (home, fixed camera) and a vertical row (music,
// extra, fixed more-games); rows step 30 points (10 apart).
class PopupMenuTest : public DialogFixture {
protected:
    // The order of the calls sets the slots of the open menu: home then camera in the row, music
    // then extra then more-games in the column. With mainZ 5 the sliding buttons lie at 4 and the
    // fixed ones at 3.
    MVPopupMenu* makeMenu(float x, float y, int mainZ = 5) {
        MVPopupMenu* menu = MVPopupMenu::create(logger("click"));
        menu->setMainButton("button/menu.png", x, y, MV_TAG_MENU, 1.0f, nullptr, nullptr, mainZ, 0);
        menu->addHorizontalButton("btn.png", MV_TAG_HOME, 1.0f, nullptr, nullptr, 0);
        menu->addFixedHorizontalButton("btn.png", CAMERA, 1.0f, nullptr, nullptr, 0);
        menu->addVerticalButton("btn.png", MV_TAG_MUSIC, 1.0f, nullptr, nullptr, 0);
        menu->addVerticalButton("btn.png", EXTRA, 1.0f, nullptr, nullptr, 0);
        menu->setVerticalMoreGameButton("btn.png", MORE, 1.0f, nullptr, nullptr, 99, 0);
        menu->setOpenMenuCallBack([this] { m_log.push_back("opened"); });
        menu->setCloseMenuCallBack([this] { m_log.push_back("closed"); });
        m_scene->addChild(menu, 10);
        step();
        return menu;
    }
    // The tag must belong to a button of the menu, as the result is used without a null check.
    static engine::Vec2 at(MVPopupMenu* menu, int tag) { return menu->getButtonByTag(tag)->getPosition(); }
    static bool shown(MVPopupMenu* menu, int tag) { return menu->getButtonByTag(tag)->isVisible(); }
    // Past the slides (they start on the next frame).
    void settle() { stepSeconds(0.25f); }
};

TEST_F(PopupMenuTest, RowsSlideOutTowardTheMiddleOfTheWindowAndBack) {
    struct Case {
        const char* corner;
        float x, y, dx, dy;
    };
    // The window's middle is (240, 160). From (440, 280) the rows therefore run left and down, 30
    // points a step, and from (40, 40) right and up.
    const Case cases[] = {{"top right", 440, 280, -30, -30}, {"bottom left", 40, 40, 30, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.corner);
        MVPopupMenu* menu = makeMenu(c.x, c.y);
        const engine::Vec2 p(c.x, c.y), h(c.dx, 0), v(0, c.dy);
        // Closed: only the fixed buttons show, one step from the main button, all below it.
        EXPECT_FALSE(shown(menu, MV_TAG_HOME));
        EXPECT_EQ(at(menu, MV_TAG_HOME), p);
        EXPECT_TRUE(shown(menu, CAMERA));
        EXPECT_EQ(at(menu, CAMERA), p + h);
        EXPECT_EQ(at(menu, MORE), p + v);
        EXPECT_EQ(menu->getButtonByTag(MV_TAG_HOME)->getLocalZOrder(), 4);
        EXPECT_EQ(menu->getButtonByTag(CAMERA)->getLocalZOrder(), 3);

        tap(c.x, c.y);
        EXPECT_TRUE(menu->isOpened());
        // The menu's own callback comes before the click report of the main button.
        EXPECT_EQ(takeLog(), (Lines{"opened", "click 3101"}));
        EXPECT_EQ(menu->getMainButton()->getSpriteFileName(), "button/menu_opened.png");
        step(2);
        // Half way the ease-back curve has not reached the slots yet, and every button shows.
        EXPECT_TRUE(shown(menu, MV_TAG_HOME));
        EXPECT_NE(at(menu, EXTRA), p + v * 2);
        settle();
        // Open, a fixed button gives up the first slot and moves behind the sliding ones. From the
        // top right corner the column is music at y 250, extra at 220 and more-games at 190.
        EXPECT_EQ(at(menu, MV_TAG_HOME), p + h);
        EXPECT_EQ(at(menu, CAMERA), p + h * 2);
        EXPECT_EQ(at(menu, MV_TAG_MUSIC), p + v);
        EXPECT_EQ(at(menu, EXTRA), p + v * 2);
        EXPECT_EQ(at(menu, MORE), p + v * 3);

        tap(c.x, c.y);
        EXPECT_FALSE(menu->isOpened());
        EXPECT_EQ(takeLog(), (Lines{"closed", "click 3101"}));
        EXPECT_EQ(menu->getMainButton()->getSpriteFileName(), "button/menu.png");
        settle();
        EXPECT_FALSE(shown(menu, EXTRA));
        EXPECT_EQ(at(menu, EXTRA), p);
        EXPECT_TRUE(shown(menu, MORE));
        // Closed again, the fixed button is back in the first slot and the sliding ones are hidden
        // on the main button.
        EXPECT_EQ(at(menu, MORE), p + v);
        menu->removeFromParent();
    }
}

TEST_F(PopupMenuTest, ARowTagWithoutAButtonTakesNoSlot) {
    MVPopupMenu* menu = makeMenu(440, 280);
    // Tags 777 and 778 have no button. Home still takes the first slot, 440 - 30 = 410, and camera
    // the second, 380.
    menu->setHorizontalButtonTags({777, MV_TAG_HOME, 778, CAMERA});
    menu->openMenu(false);
    settle();
    EXPECT_EQ(at(menu, MV_TAG_HOME), engine::Vec2(410, 280));
    EXPECT_EQ(at(menu, CAMERA), engine::Vec2(380, 280));
    EXPECT_EQ(takeLog(), Lines{"opened"});
}

TEST_F(PopupMenuTest, ATouchElsewhereClosesAnOpenMenuAndGoesOnBelow) {
    KXButton* below = KXButton::create("btn.png");
    below->setPosition(100, 100);
    below->setOnClick(logger("below"));
    m_scene->addChild(below);
    // Main z-order 0: the rows lie behind the menu layer, which hears touches before them.
    MVPopupMenu* menu = makeMenu(440, 280, 0);
    menu->setAutoCloseMenu(true);

    // Closed, a touch elsewhere reports nothing.
    tap(100, 100);
    EXPECT_EQ(takeLog(), Lines{"below -1"});

    menu->openMenu(true);
    settle();
    EXPECT_EQ(takeLog(), (Lines{"opened", "click 3101 key"}));
    // A row button inside the menu: the music switches flip and the menu stays open.
    tap(440, 250);
    EXPECT_EQ(takeLog(), Lines{"click 3102"});
    EXPECT_TRUE(KXUtils::getIsBGMusicMute());
    EXPECT_TRUE(menu->isOpened());

    tap(100, 100);
    EXPECT_FALSE(menu->isOpened());
    // The menu closes and reports first, and the same touch then reaches the button below because
    // it is not swallowed.
    EXPECT_EQ(takeLog(), (Lines{"closed", "click 3101 key", "below -1"}));
    settle();
    EXPECT_FALSE(shown(menu, MV_TAG_MUSIC));
}

TEST_F(PopupMenuTest, OpenAndCloseFromCodeNotifyOnlyWhenTheyActed) {
    MVPopupMenu* menu = makeMenu(440, 280);
    // The first argument asks for the click report, the second forces the close. Without force a
    // closed menu does nothing; with force it reports "closed" even though it was not open.
    menu->closeMenu(true, false);
    EXPECT_TRUE(takeLog().empty());
    menu->closeMenu(false, true);
    EXPECT_EQ(takeLog(), Lines{"closed"});
    menu->openMenu(true);
    menu->openMenu(true);
    EXPECT_EQ(takeLog(), (Lines{"opened", "click 3101 key"}));
    menu->toggleMenu(false);
    EXPECT_EQ(takeLog(), Lines{"closed"});
    menu->toggleMenu(true);
    EXPECT_EQ(takeLog(), (Lines{"opened", "click 3101 key"}));
    // The index counts from 0 in the order of adding: music 0, extra 1, more-games 2. Camera is in
    // the other row, hence -1.
    EXPECT_EQ(MVPopupMenu::getTagIndex(menu->getVerticalTags(), MORE), 2);
    EXPECT_EQ(MVPopupMenu::getTagIndex(menu->getVerticalTags(), CAMERA), -1);
}

TEST_F(PopupMenuTest, RemovingAButtonClosesAnOpenMenuFirst) {
    MVPopupMenu* menu = makeMenu(440, 280);
    menu->openMenu(false);
    settle();
    takeLog();
    menu->removeItem(EXTRA);
    EXPECT_EQ(takeLog(), (Lines{"closed", "click 3101 key"}));
    // The tag leaves the list at once, but the button itself stays until the closing slide is
    // over, so the two are checked at different times.
    EXPECT_EQ(menu->getVerticalButtonCount(), 2);
    ASSERT_NE(menu->getButtonByTag(EXTRA), nullptr);
    stepSeconds(0.55f);
    EXPECT_EQ(menu->getButtonByTag(EXTRA), nullptr);

    // Closed, the button goes at once, fixed lists included.
    menu->removeItem(MORE);
    EXPECT_EQ(menu->getButtonByTag(MORE), nullptr);
    EXPECT_EQ(menu->getVerticalTags(), std::vector<int>{MV_TAG_MUSIC});
    EXPECT_TRUE(takeLog().empty());
    // An unknown tag has to be accepted without harm.
    menu->removeItem(12345);
}

TEST_F(PopupMenuTest, TheBackKeyPressesAHiddenHomeButtonOfTheClosedMenu) {
    MVPopupMenu* menu = makeMenu(440, 280);
    // The hidden state is a precondition: if home were showing, the key would prove nothing about
    // hidden buttons.
    ASSERT_FALSE(shown(menu, MV_TAG_HOME));
    backKey();
    EXPECT_EQ(takeLog(), Lines{"click 3105 key"});
}

} // namespace
} // namespace dialog_test
