/*
 * Sends back and menu keys and taps to toolbars and checks which button is pressed, which handler
 * runs and what the music button shows. A key goes to the front-most visible toolbar that has a
 * use for it; there the button's click is logged first and the back handler after it. The static
 * guard time and the static back key switch are shared by all toolbars, so the tests move the
 * clock or reset them between keys.
 */
#include "tests/framework/dialog/DialogFixture.h"

#include "MVFramework/bridge/KXActionCode.h"
#include "MVFramework/button/KXButton.h"
#include "MVFramework/dialog/MVButtonTag.h"

#include <gtest/gtest.h>

namespace dialog_test {
namespace {

class ToolbarTest : public DialogFixture {
protected:
    // The name ends both kinds of log line, so "clickA" and "backB" tell which toolbar acted.
    MVToolbar* addToolbar(int z, const std::string& name) {
        MVToolbar* toolbar = MVToolbar::create(logger("click" + name));
        toolbar->setOnBackKey([this, name] { m_log.push_back("back" + name); });
        m_scene->addChild(toolbar, z);
        return toolbar;
    }
    KXButton* addButton(MVToolbar* toolbar, int tag) {
        return toolbar->addButton("btn.png", 100, 100, tag, 1.0f, nullptr, nullptr, 0, 0);
    }
    // Counts over all requests recorded so far; the number grows through a test and is not reset
    // by takeLog.
    int exitPrompts() const {
        int n = 0;
        for (const auto& request : m_java.requests()) n += request.code == KXAction::EXIT_PROMPT;
        return n;
    }
};

// Which target the back key presses, and when the handler runs, per toolbar set-up.
TEST_F(ToolbarTest, TheBackKeyPressesTheFirstUsableTargetAndRunsTheHandler) {
    struct Case {
        const char* name;
        std::vector<int> tags;
        bool disabled, hidden, invisibleBackKey;
        Lines expected;
    };
    // Back goes before home, and home before close, whatever the order of adding. A disabled or
    // hidden target is skipped unless invisible buttons are allowed, but the handler runs in all
    // these cases.
    const Case cases[] = {
        {"close and home: home", {MV_TAG_CLOSE, MV_TAG_HOME}, false, false, false, {"click 3105 key", "back"}},
        {"back before home", {MV_TAG_HOME, MV_TAG_BACK}, false, false, false, {"click 3103 key", "back"}},
        {"disabled back", {MV_TAG_BACK}, true, false, false, {"back"}},
        {"hidden back", {MV_TAG_BACK}, false, true, false, {"back"}},
        {"hidden back, pressed anyway", {MV_TAG_BACK}, false, true, true, {"click 3103 key", "back"}},
        {"no target", {MV_TAG_MUSIC}, false, false, false, {"back"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MVToolbar* toolbar = addToolbar(0, "");
        toolbar->setInvisibleBackKey(c.invisibleBackKey);
        for (int tag : c.tags) {
            KXButton* button = addButton(toolbar, tag);
            button->setEnabled(!c.disabled, true);
            button->setVisible(!c.hidden);
        }
        step();
        takeLog();
        // The case before took the guard a moment ago, and its time would block this key.
        MVToolbar::s_keyBackClickedTime = MVToolbar::NEVER;
        backKey();
        EXPECT_EQ(takeLog(), c.expected);
        // The guard time is taken whether or not a button was pressed.
        EXPECT_EQ(MVToolbar::s_keyBackClickedTime, KXUtils::millisecond());
        toolbar->removeFromParent();
    }
}

TEST_F(ToolbarTest, BackAndMenuKeysGoToTheFrontMostToolbarOnceWithinTheGuard) {
    MVToolbar* behind = addToolbar(1, "A");
    MVToolbar* front = addToolbar(2, "B");
    addButton(behind, MV_TAG_BACK);
    addButton(front, MV_TAG_BACK);
    // Neither a target nor a handler: it takes nothing and leaves the guard alone.
    MVToolbar* idle = MVToolbar::create(nullptr);
    m_scene->addChild(idle, 3);
    step();
    takeLog();

    backKey();
    EXPECT_EQ(takeLog(), (Lines{"clickB 3103 key", "backB"}));
    // Exactly 800 ms after the first key the guard still holds; one millisecond later the key
    // works again.
    advanceMs(800);
    backKey();
    EXPECT_TRUE(takeLog().empty());
    advanceMs(1);
    backKey();
    EXPECT_EQ(takeLog(), (Lines{"clickB 3103 key", "backB"}));

    // A hidden toolbar passes the key on to the one behind it.
    front->setVisible(false);
    advanceMs(801);
    backKey();
    EXPECT_EQ(takeLog(), (Lines{"clickA 3103 key", "backA"}));

    // The menu key has a guard of its own: the back key just before does not block it, while the
    // second menu key is dropped.
    menuKey();
    menuKey();
    EXPECT_EQ(exitPrompts(), 1);
    advanceMs(801);
    menuKey();
    EXPECT_EQ(exitPrompts(), 2);
    ASSERT_NE(m_java.last(), nullptr);
    EXPECT_EQ(m_java.last()->text, "");
}

TEST_F(ToolbarTest, TheGlobalSwitchSilencesTheBackKeyButNotTheMenuKey) {
    MVToolbar* toolbar = addToolbar(0, "");
    addButton(toolbar, MV_TAG_BACK);
    step();
    MVToolbar::setBackKeyEnabled(false);
    backKey();
    menuKey();
    EXPECT_TRUE(takeLog().empty());
    // A silenced key does not take the guard, so the key pressed right after switching on again is
    // heard without moving the clock.
    EXPECT_EQ(MVToolbar::s_keyBackClickedTime, MVToolbar::NEVER);
    EXPECT_EQ(exitPrompts(), 1);
    // The switch is static and would stay off for the tests that follow.
    MVToolbar::setBackKeyEnabled(true);
    backKey();
    EXPECT_EQ(takeLog(), (Lines{"click 3103 key", "back"}));
}

TEST_F(ToolbarTest, AToolbarAddedAgainAfterACleanUpStillHearsKeys) {
    MVToolbar* toolbar = MVToolbar::createBackKey([this] { m_log.push_back("back"); });
    // Keeps the toolbar alive between leaving the scene and being added again. The clean-up must
    // not leave it deaf to keys, so entering has to set up its key handling anew.
    toolbar->retain();
    m_scene->addChild(toolbar);
    toolbar->removeFromParentAndCleanup(true);
    m_scene->addChild(toolbar);
    toolbar->release();
    step();
    backKey();
    EXPECT_EQ(takeLog(), Lines{"back"});
}

TEST_F(ToolbarTest, TheMusicButtonFlipsBothSwitchesAndShowsTheMusicSwitch) {
    MVToolbar* toolbar = MVToolbar::create(logger("click"));
    // Added while the toolbar is still outside the scene, so the button keeps its own picture for
    // now.
    KXButton* music = addButton(toolbar, MV_TAG_MUSIC);
    // Entering the scene graph shows the switch.
    EXPECT_EQ(music->getSpriteFileName(), "btn.png");
    m_scene->addChild(toolbar);
    step();
    ASSERT_FALSE(KXUtils::getIsBGMusicMute());
    EXPECT_EQ(music->getSpriteFileName(), MVToolbar::DEFAULT_MUSIC_ON_FILE);

    // Called directly with a null event, which the log marks as "key". Music and effects are
    // flipped together, and the picture follows the music.
    toolbar->onMenuButtonClick(music, nullptr);
    EXPECT_TRUE(KXUtils::getIsBGMusicMute());
    EXPECT_TRUE(KXUtils::getIsEffectMute());
    EXPECT_EQ(music->getSpriteFileName(), MVToolbar::DEFAULT_MUSIC_OFF_FILE);
    EXPECT_EQ(takeLog(), Lines{"click 3102 key"});

    // A real tap: the button's own click.
    tap(100, 100);
    EXPECT_FALSE(KXUtils::getIsBGMusicMute());
    EXPECT_FALSE(KXUtils::getIsEffectMute());
    EXPECT_EQ(music->getSpriteFileName(), MVToolbar::DEFAULT_MUSIC_ON_FILE);
    EXPECT_EQ(takeLog(), Lines{"click 3102"});

    // Chosen pictures replace the defaults from the next refresh; a null node is accepted.
    toolbar->setMusicButtonFile("b40.png", "b60.png");
    toolbar->resetMusicButtonStatus();
    // Music is on at this point, so the first of the two chosen files is shown.
    EXPECT_EQ(music->getSpriteFileName(), "b40.png");
    toolbar->onMenuButtonClick(nullptr, nullptr);
    EXPECT_EQ(takeLog(), Lines{"click null key"});
}

TEST_F(ToolbarTest, AddedButtonsAreFoundByTag) {
    MVToolbar* toolbar = addToolbar(0, "");
    EXPECT_EQ(toolbar->getButtonByTag(MV_TAG_BACK), nullptr);
    // The last two numbers are the z-order, 4, and the touch priority, -3, as the checks below
    // read them back.
    KXButton* button = toolbar->addButton("btn.png", 5, 6, MV_TAG_BACK, 2.0f, "_sel", nullptr, 4, -3);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(toolbar->getButtonByTag(MV_TAG_BACK), button);
    EXPECT_EQ(button->getLocalZOrder(), 4);
    EXPECT_EQ(button->getTouchPriority(), -3);
    EXPECT_FLOAT_EQ(button->getScale(), 2.0f);
    EXPECT_STREQ(button->getSelectedSuffix(), "_sel");
    EXPECT_TRUE(button->isTouchSwallowsTouches());
    // A plain child with a target tag is no button.
    toolbar->addChild(engine::Node::create(), 0, MV_TAG_HOME);
    EXPECT_EQ(toolbar->getButtonByTag(MV_TAG_HOME), nullptr);
}

} // namespace
} // namespace dialog_test
