/*
 * Opens, closes and taps a modal dialog in a stepped scene and compares the callback log with the
 * expected lines. The dialog, its panel and the button below all write to one log, and takeLog
 * empties it, so an expectation covers what happened since the last take. Animations move by
 * stepped frames: a dialog is added and stepped once, show or close starts an animation, and the
 * checks sit at chosen moments of it. A back key that was heard starts a guard time shared by all
 * toolbars, so tests that press it repeatedly reset or outwait it.
 */
#include "tests/framework/dialog/DialogFixture.h"

#include "MVFramework/button/KXButton.h"
#include "MVFramework/dialog/MVButtonTag.h"
#include "MVFramework/dialog/MVModalDialog.h"
#include "MVFramework/dialog/MVToolbar.h"
#include "MVFramework/layer/KXLayer.h"
#include "engine/scene/LayerColor.h"

#include <gtest/gtest.h>

namespace dialog_test {
namespace {

// A dialog at z-order 12000 over a button at (50, 50); its content is a layer holding a 80 × 40 panel
// button centred in the 480 × 320 window.
class ModalDialogTest : public DialogFixture {
protected:
    // The early return is needed because a fatal assertion in the base set-up leaves just that
    // function, and m_scene may not be usable then. The button keeps its default tag, which is why
    // its log line reads "below -1".
    void SetUp() override {
        DialogFixture::SetUp();
        if (HasFatalFailure()) return;
        KXButton* below = KXButton::create("btn.png");
        below->setPosition(50, 50);
        below->setOnClick(logger("below"));
        m_scene->addChild(below);
    }

    // Returns the dialog added but still hidden. The content gets its scale before the dialog is
    // created, so that scale is the one the animations start from and return to. The 20 × 10
    // picture at scale 4 covers x 200 to 280 and y 140 to 180: a tap at (240, 160) hits it, one at
    // (50, 50) misses.
    MVModalDialog* makeDialog(bool removeOnClose = true, float contentScale = 1.0f) {
        m_content = KXLayer::create();
        m_panel = KXButton::create("btn.png");
        m_panel->setScale(4);
        m_panel->setPosition(240, 160);
        m_panel->setTag(7);
        m_panel->setOnClick(logger("panel"));
        m_content->addChild(m_panel);
        m_content->setScale(contentScale);
        MVModalDialog* dialog = MVModalDialog::create(m_content, removeOnClose);
        dialog->setOnDialogShown([this](MVModalDialog*) { m_log.push_back("shown"); });
        dialog->setOnDialogClose([this](MVModalDialog*) { m_log.push_back("closing"); });
        m_scene->addChild(dialog, 12000);
        step();
        return dialog;
    }
    // The button goes under the panel, not directly under the content, so the dialog has to search
    // deeper than the content's own children to find it by tag.
    KXButton* addContentButton(int tag, bool withCallback) {
        KXButton* button = KXButton::create("btn.png");
        button->setPosition(240, 200);
        button->setTag(tag);
        if (withCallback) button->setOnClick(logger("button"));
        m_panel->addChild(button);
        return button;
    }

    // Nodes of the latest dialog built. The fixture holds no reference to them, so they must not
    // be used once that dialog is gone.
    KXLayer* m_content = nullptr;
    KXButton* m_panel = nullptr;
};

TEST_F(ModalDialogTest, OpensOverTheSceneAndClosesOnATapOutside) {
    MVModalDialog* dialog = makeDialog();
    dialog->setClickOutsideClose(true);
    EXPECT_FALSE(dialog->isShowing());
    EXPECT_FALSE(m_content->isEnabled());
    tap(50, 50);
    EXPECT_EQ(takeLog(), Lines{"below -1"});

    dialog->show(MV_DIALOG_ANIMATION_POP);
    // Showing is true from the call to show, shown only after the animation has ended. The pop
    // starts at half the content's scale, here 1.0 × 0.5.
    EXPECT_TRUE(dialog->isShowing());
    EXPECT_FALSE(dialog->isShown());
    EXPECT_FLOAT_EQ(m_content->getScale(), 0.5f);
    stepSeconds(0.4f);
    step();
    EXPECT_EQ(takeLog(), Lines{"shown"});
    EXPECT_TRUE(dialog->isShown());
    EXPECT_NEAR(m_content->getScale(), 1.0f, 1e-4);
    stepSeconds(0.2f);
    EXPECT_EQ(dialog->getMask()->getOpacity(), 150);
    EXPECT_EQ(dialog->getMask()->getContentSize(), engine::Size(480, 320));

    // Inside the content the content takes the touch; outside the dialog swallows it and closes.
    tap(240, 160);
    EXPECT_EQ(takeLog(), Lines{"panel 7"});
    // No "below -1" follows although the button lies under this point: the dialog swallowed the
    // touch.
    tap(50, 50);
    EXPECT_EQ(takeLog(), Lines{"closing"});
    EXPECT_FALSE(m_content->isEnabled());
    // Closing ends in stages: at 0.55 s the mask is clear but the dialog still counts as showing,
    // at 0.65 s it is hidden yet still in the scene, and by 0.75 s it has been removed.
    stepSeconds(0.55f);
    EXPECT_TRUE(dialog->isShowing());
    EXPECT_EQ(dialog->getMask()->getOpacity(), 0);
    stepSeconds(0.1f);
    EXPECT_FALSE(dialog->isShowing());
    EXPECT_EQ(dialog->getParent(), m_scene);
    // The scene's reference goes with the removal, so without this one getParent would be called
    // on a destroyed dialog.
    dialog->retain();
    stepSeconds(0.1f);
    EXPECT_EQ(dialog->getParent(), nullptr);
    dialog->release();
    tap(50, 50);
    EXPECT_EQ(takeLog(), Lines{"below -1"});
}

TEST_F(ModalDialogTest, TheMaskCoversTheWindowWhereverTheDialogIsAtEveryShow) {
    MVModalDialog* dialog = makeDialog(false);
    // The mask is a child of the moved dialog, so it has to be shifted back by the dialog's offset
    // to start at the window's origin. The second pass shows that the shift does not add up from
    // show to show.
    dialog->setPosition(100, 20);
    for (int show = 0; show < 2; ++show) {
        SCOPED_TRACE(show);
        dialog->show(MV_DIALOG_ANIMATION_EASE_BACK);
        engine::LayerColor* mask = dialog->getMask();
        EXPECT_EQ(mask->convertToWorldSpace(engine::Vec2::ZERO), engine::Vec2::ZERO);
        EXPECT_EQ(mask->getContentSize(), engine::Size(480, 320));
        stepSeconds(0.6f);
        dialog->close(-1);
        stepSeconds(0.7f);
    }
}

// What the back key does by the content's back and close buttons.
TEST_F(ModalDialogTest, TheBackKeyPressesTheContentsButtonOrCloses) {
    struct Case {
        const char* name;
        // Tag 0 means that no button is added.
        int tag;
        bool callback, disabled, hidden, closeButtonToo;
        Lines expected;
    };
    // A back button goes before a close button. One that is disabled or hidden still uses up the
    // key, so nothing is logged and the dialog stays. One without a callback makes the dialog
    // close, even with a usable close button beside it.
    const Case cases[] = {
        {"no button", 0, false, false, false, false, {"closing"}},
        {"back button", MV_TAG_BACK, true, false, false, true, {"button 3103 key"}},
        {"close button", MV_TAG_CLOSE, true, false, false, false, {"button 3104 key"}},
        {"disabled back button", MV_TAG_BACK, true, true, false, false, {}},
        {"hidden back button", MV_TAG_BACK, true, false, true, false, {}},
        {"back button without a callback", MV_TAG_BACK, false, false, false, true, {"closing"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The guard time is static and outlives the dialog of a case, so a key from the case
        // before could otherwise hold back this one.
        MVToolbar::s_keyBackClickedTime = MVToolbar::NEVER;
        m_content = KXLayer::create();
        m_panel = KXButton::create("btn.png");
        m_panel->setPosition(240, 160);
        m_content->addChild(m_panel);
        if (c.tag) {
            KXButton* button = addContentButton(c.tag, c.callback);
            button->setEnabled(!c.disabled, false);
            button->setVisible(!c.hidden);
        }
        if (c.closeButtonToo) addContentButton(MV_TAG_CLOSE, true);
        MVModalDialog* dialog = MVModalDialog::create(m_content, true);
        dialog->setOnDialogClose([this](MVModalDialog*) { m_log.push_back("closing"); });
        m_scene->addChild(dialog, 12000);
        step();
        // Hidden, the dialog's back key does nothing.
        backKey();
        EXPECT_TRUE(takeLog().empty());
        dialog->show(MV_DIALOG_ANIMATION_EASE_BACK);
        // One frame is enough: the back key already works while the show animation runs.
        step();
        backKey();
        EXPECT_EQ(takeLog(), c.expected);
        dialog->removeFromParent();
    }
}

TEST_F(ModalDialogTest, ClosingIsIgnoredUnlessOpenAndShowingWhileVisible) {
    MVModalDialog* dialog = makeDialog(false);
    dialog->close(-1);
    EXPECT_TRUE(takeLog().empty());

    // Closing during the show animation stops it: no shown report for that show.
    dialog->show(MV_DIALOG_ANIMATION_POP);
    step();
    dialog->close(-1);
    // The second call finds the dialog closing already and adds no second line.
    dialog->close(-1);
    EXPECT_EQ(takeLog(), Lines{"closing"});
    stepSeconds(0.3f);
    // A show during the close animation is refused: the content stays disabled and the dialog is
    // hidden 0.65 s after the close.
    dialog->show(MV_DIALOG_ANIMATION_POP);
    EXPECT_FALSE(m_content->isEnabled());
    stepSeconds(0.35f);
    EXPECT_FALSE(dialog->isShowing());
    EXPECT_TRUE(takeLog().empty());

    // Hidden and kept, it opens again.
    dialog->show(MV_DIALOG_ANIMATION_EASE_BACK);
    stepSeconds(0.6f);
    EXPECT_EQ(takeLog(), Lines{"shown"});
    EXPECT_TRUE(m_content->isEnabled());
}

// The close animation follows the given type, or the last show's for -1; the content's saved scale is 2.
TEST_F(ModalDialogTest, TheCloseAnimationFollowsItsType) {
    struct Case {
        int closeType;
        float at;
        float scale;
    };
    // With a saved scale of 2 the expected values are factors of 1.3, 0.1 and 0.25. The first case
    // passes -1 and so takes the pop type of the show.
    const Case cases[] = {{-1, 0.2f, 2.6f}, {1, 0.4f, 0.2f}, {2, 0.5f, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.closeType);
        MVModalDialog* dialog = makeDialog(false, 2.0f);
        dialog->show(MV_DIALOG_ANIMATION_POP);
        stepSeconds(0.5f);
        EXPECT_NEAR(m_content->getScale(), 2.0f, 1e-4);
        dialog->close(c.closeType);
        // Actions take their first step in the frame after they start.
        step();
        stepSeconds(c.at);
        EXPECT_NEAR(m_content->getScale(), c.scale, 1e-3);
        stepSeconds(0.3f);
        dialog->removeFromParent();
    }
}

TEST_F(ModalDialogTest, BackKeyClosingCanBeSwitchedOffAndAClickOutsideReported) {
    MVModalDialog* dialog = makeDialog();
    dialog->setKeyEscapeClose(true);
    // The later call wins, so the back key has no effect below.
    dialog->setKeyEscapeClose(false);
    EXPECT_FALSE(dialog->isKeyEscapeClose());
    // This callback reports the outside tap without closing the dialog: no "closing" line follows.
    dialog->setOnClickOutside(logger("outside"));
    dialog->show(MV_DIALOG_ANIMATION_EASE_BACK);
    stepSeconds(0.6f);
    takeLog();
    backKey();
    tap(50, 50);
    EXPECT_EQ(takeLog(), Lines{"outside -1"});
    // Without a click callback the dialog stays modal.
    dialog->setClickOutsideClose(false);
    tap(50, 50);
    EXPECT_TRUE(takeLog().empty());
    EXPECT_TRUE(dialog->isShown());
}

// The scene's own back key (a toolbar under the dialog, as a scene's home) never hears a key the dialog
// got: the dialog closes by it, or nothing happens. Hidden, the dialog lets the key through.
TEST_F(ModalDialogTest, TheBackKeyUnderAnOpenDialogNeverReachesTheSceneBelow) {
    m_scene->addChild(MVToolbar::createBackKey([this] { m_log.push_back("scene back"); }));
    for (bool escapeCloses : {false, true}) {
        SCOPED_TRACE(escapeCloses);
        MVToolbar::s_keyBackClickedTime = MVToolbar::NEVER;
        MVModalDialog* dialog = makeDialog();
        dialog->setKeyEscapeClose(escapeCloses);
        dialog->show(MV_DIALOG_ANIMATION_EASE_BACK);
        stepSeconds(0.6f);
        takeLog();
        backKey();
        EXPECT_EQ(takeLog(), escapeCloses ? Lines{"closing"} : Lines{});
        EXPECT_EQ(dialog->isOpen(), !escapeCloses);
        // Ignored in the pass where the key has already closed the dialog; in the other pass it is
        // what closes it, so both go on with the dialog gone.
        dialog->close(-1);
        stepSeconds(0.9f);
        takeLog();
        // One millisecond more than the guard, because a key exactly at its end is still ignored.
        advanceMs(MVToolbar::KEY_GUARD_MS + 1);
        backKey();
        EXPECT_EQ(takeLog(), Lines{"scene back"});
    }
}

} // namespace
} // namespace dialog_test
