/*
 * Steps a modal dialog frame by frame through its show and close types and checks when its hooks
 * run, how the content and mask look, which sounds start and how layout buttons pop in. The helper
 * makeDialog builds the content, wraps it in a dialog and installs hooks that write the time and
 * the content's state into members of the test class. The table tests set those members back, call
 * show or close, step the clock past the expected time and compare. The members outlive a table
 * row, so the reset has to come before the call under test.
 */
#include "tests/game/widgets/DialogWidgetFixture.h"

#include "game/widgets/MVModalDialogEx.h"

#include "MVFramework/layer/KXLayer.h"
#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/sprite/KXSprite.h"
#include "engine/scene/LayerColor.h"
#include "tests/support/TestKXNode.h"

#include <gtest/gtest.h>

namespace widgets_dialogs_test {
namespace {

// A scale other than 1 lets the tests tell a return to the content's own scale from a return to
// full size.
constexpr float SAVED = 0.8f;
// Two frames at 60 per second, about 0.033 s. A hook runs on a whole frame and so can miss its
// nominal time slightly; different durations in the tables lie at least 0.1 s apart, so the slack
// cannot hide a mix-up.
constexpr double FRAME_SLACK = 2.0 / 60.0;

// A dialog over a 400 × 300 content layer at (600, 200) with the saved scale 0.8.
class MVModalDialogExTest : public DialogWidgetFixture {
protected:
    // The content gets its size, place and scale before the dialog is created around it, so
    // whatever the dialog records from it already holds these values. Calling this again points
    // m_content at new content but leaves the recorded times and the count as they were.
    MVModalDialogEx* makeDialog() {
        m_content = KXLayer::create();
        m_content->setContentSize(engine::Size(400, 300));
        m_content->setPosition(600, 200);
        m_content->setScale(SAVED);
        m_content->addChild(testing_support::TestKXNode::create(engine::Size(400, 300)));
        MVModalDialogEx* dialog = MVModalDialogEx::create(m_content, false);
        m_scene->addChild(dialog, 100);
        dialog->setOnDialogShown([this](MVModalDialog*) { m_shownAt = seconds(); });
        dialog->setOnDialogCloseDone([this](MVModalDialog*) {
            m_doneAt = seconds();
            ++m_doneCount;
            // The state is copied inside the hook because the tests read it after stepping a full
            // second, when the content may have changed again.
            m_atDone = {m_content->getScaleX(), m_content->getScaleY(), m_content->getPositionY(), m_content->isVisible()};
        });
        step();
        return dialog;
    }

    struct State {
        float scaleX, scaleY, y;
        bool visible;
    };
    KXLayer* m_content = nullptr;
    double m_shownAt = -1, m_doneAt = -1;
    int m_doneCount = 0;
    State m_atDone{};
};

// When the shown hook runs after show(type), where the content settles and what the mask duration becomes.
TEST_F(MVModalDialogExTest, EachShowTypeEndsAtItsTimeAtTheSavedScale) {
    struct Case {
        int type;
        double shownAfter; // -1: never
        float maskDuration;
        bool visible;
    };
    // Types 0 and 11 lie just outside 1 to 10: the shown hook stays silent and the content stays
    // hidden, yet it keeps its scale and place.
    const Case cases[] = {
        {1, 0.4, 0.5f, true}, {2, 0.5, 0.5f, true},  {3, 0.3, 0.3f, true}, {4, 0.5, 0.5f, true},
        {5, 0.2, 0.2f, true}, {6, 0.5, 0.5f, true},  {7, 0.5, 0.5f, true}, {8, 0.4, 0.4f, true},
        {9, 0.5, 0.5f, true}, {10, 0.0, 0.5f, true}, {0, -1, 0.5f, false}, {11, -1, 0.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        runFreshScene();
        MVModalDialogEx* dialog = makeDialog();
        m_shownAt = -1;
        const double start = seconds();
        dialog->show(c.type, true);
        // More than twice the longest time in the table, 0.5 s, so a hook that should stay silent
        // has had its chance to run.
        stepSeconds(1.2f);
        if (c.shownAfter < 0) {
            EXPECT_EQ(m_shownAt, -1);
        } else {
            ASSERT_NE(m_shownAt, -1);
            EXPECT_NEAR(m_shownAt - start, c.shownAfter, FRAME_SLACK);
            EXPECT_TRUE(dialog->isShown());
        }
        EXPECT_NEAR(m_content->getScaleX(), SAVED, 1e-4);
        EXPECT_NEAR(m_content->getScaleY(), SAVED, 1e-4);
        EXPECT_EQ(m_content->getPosition(), engine::Vec2(600, 200)) << "types 6 and 7 come back to the place";
        EXPECT_EQ(m_content->isVisible(), c.visible);
        EXPECT_EQ(m_content->isEnabled(), true) << "the base opens the content whatever the type";
    }
}

// When the close-done hook runs after close(type) and how the content looks at that moment.
TEST_F(MVModalDialogExTest, EachCloseTypeEndsAtItsTimeAndScale) {
    // 150 is half the content's height of 300, with 10 more to spare, which gives 928 for ABOVE
    // and -160 for BELOW.
    constexpr float ABOVE = 768 + 150 + 10, BELOW = -150 - 10;
    struct Case {
        int type;
        double doneAfter; // -1: never
        float scaleX, scaleY, y;
        bool visible;
    };
    // Most end scales are factors of the saved 0.8: type 1 ends at 0.08, type 5 at 1.2 and type 8
    // at 0.24 by 0.04. The state fields of the two rows with -1 are fillers, since the loop leaves
    // before comparing them.
    const Case cases[] = {
        {1, 0.4, 0.1f * SAVED, 0.1f * SAVED, 200, false},
        // The end scale is 0.5 itself, not half the saved scale.
        {2, 0.5, 0.5f, 0.5f, 200, false},
        {3, 0.3, SAVED, SAVED, 200, false},
        {4, 0.3, 0, 0, 200, false},
        {5, 0.2, 1.5f * SAVED, 1.5f * SAVED, 200, false},
        {6, 0.5, SAVED, SAVED, ABOVE, true},
        {7, 0.5, SAVED, SAVED, BELOW, true},
        {8, 0.4, 0.3f * SAVED, 0.05f * SAVED, 200, true},
        {9, 0.5, SAVED, SAVED, 200, false},
        {10, 0.0, SAVED, SAVED, 200, false},
        {0, -1, 0, 0, 0, false},
        {12, -1, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        runFreshScene();
        MVModalDialogEx* dialog = makeDialog();
        // Show type 4 opens the dialog for each row and takes 0.5 s, so after 0.6 s the closing
        // starts from settled content.
        dialog->show(4, true);
        stepSeconds(0.6f);
        m_doneAt = -1;
        m_doneCount = 0;
        const double start = seconds();
        dialog->close(c.type);
        // Checked before any frame is stepped: close disables the content within the call, not at
        // the end of its animation.
        EXPECT_FALSE(m_content->isEnabled());
        stepSeconds(1.0f);
        EXPECT_FALSE(dialog->isShowing()) << "the base hides the dialog whatever the type";
        if (c.doneAfter < 0) {
            EXPECT_EQ(m_doneCount, 0);
            continue;
        }
        ASSERT_EQ(m_doneCount, 1);
        EXPECT_NEAR(m_doneAt - start, c.doneAfter, FRAME_SLACK);
        EXPECT_NEAR(m_atDone.scaleX, c.scaleX, 1e-4);
        EXPECT_NEAR(m_atDone.scaleY, c.scaleY, 1e-4);
        EXPECT_NEAR(m_atDone.y, c.y, 1e-3);
        EXPECT_EQ(m_atDone.visible, c.visible);
    }
}

// The mask stays clear for the mask duration, then fades in over 1 s; without the mask it is hidden, and
// a later show with the mask brings it back.
TEST_F(MVModalDialogExTest, TheMaskWaitsForItsDurationThenFadesIn) {
    MVModalDialogEx* dialog = makeDialog();
    engine::LayerColor* mask = dialog->getMask();
    // Type 2 waits 0.5 s, so the mask is still clear at 0.45 s. At 1.05 s it is a little over
    // halfway through the fade, and at 1.55 s, just past the end at 1.5 s, it has its full 150.
    dialog->show(2, true);
    stepSeconds(0.45f);
    EXPECT_EQ(mask->getOpacity(), 0);
    stepSeconds(0.6f);
    EXPECT_GT(mask->getOpacity(), 0);
    EXPECT_LT(mask->getOpacity(), 150);
    stepSeconds(0.5f);
    EXPECT_EQ(mask->getOpacity(), 150);
    dialog->close(-1);
    stepSeconds(1.0f);

    dialog->show(3, false);
    EXPECT_FALSE(mask->isVisible());
    stepSeconds(0.5f);
    dialog->close(3);
    // The close fades the hidden mask over the duration type 3 set.
    stepSeconds(0.25f);
    // 0.25 s lies inside the 0.3 s fade of type 3, and 0.35 s lies past it.
    EXPECT_GT(mask->getOpacity(), 0);
    stepSeconds(0.1f);
    EXPECT_EQ(mask->getOpacity(), 0);
    stepSeconds(0.5f);

    dialog->show(1, true);
    EXPECT_TRUE(mask->isVisible());
    stepSeconds(1.4f);
    EXPECT_EQ(mask->getOpacity(), 150);
}

// The pop-up and close sounds follow m_playSound; type 10 stops the sound it has just started.
TEST_F(MVModalDialogExTest, SoundsFollowTheFlagAndType10SilencesThem) {
    for (bool playSound : {true, false}) {
        SCOPED_TRACE(playSound);
        // Records left by the pass with sound would make the checks for a missing record fail in
        // the pass without it.
        Common::sound.stopAndClearAll();
        runFreshScene();
        MVModalDialogEx* dialog = makeDialog();
        dialog->m_playSound = playSound;
        dialog->show(2, true);
        EXPECT_EQ(soundRecord(MVModalDialogEx::POPUP_SOUND) != nullptr, playSound);
        stepSeconds(0.6f);
        dialog->close(2);
        EXPECT_EQ(soundRecord(MVModalDialogEx::CLOSE_SOUND) != nullptr, playSound);
        stepSeconds(1.0f);
    }

    Common::sound.stopAndClearAll();
    MVModalDialogEx* dialog = makeDialog();
    dialog->show(10, true);
    const ConParam* popup = soundRecord(MVModalDialogEx::POPUP_SOUND);
    ASSERT_NE(popup, nullptr);
    // The record's id shows that an effect was really started. Without this check, a sound that
    // was not started at all would also pass as not playing.
    EXPECT_NE(popup->effectId, -1) << "the sound was started";
    EXPECT_EQ(popup->state, ConParam::State_Done);
    EXPECT_FALSE(KXUtils::isEffectPlayingOrPaused(popup->effectId));
    step();
    dialog->close(10);
    const ConParam* close = soundRecord(MVModalDialogEx::CLOSE_SOUND);
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(KXUtils::isEffectPlayingOrPaused(close->effectId));
}

// A dialog that left the window by close type 6 or 7 opens in its place again, whatever the next type.
TEST_F(MVModalDialogExTest, ADialogThatLeftTheWindowOpensInItsPlaceAgain) {
    // One dialog serves both rounds, so a displacement left over from type 6 would show up in the
    // round for type 7.
    MVModalDialogEx* dialog = makeDialog();
    for (int leave : {6, 7}) {
        SCOPED_TRACE(leave);
        dialog->show(leave, true);
        stepSeconds(0.6f);
        dialog->close(leave);
        stepSeconds(1.0f);
        // Makes sure the content really ended elsewhere; otherwise the position check after the
        // next show would prove nothing.
        EXPECT_NE(m_content->getPositionY(), 200);
        // Type 4 works on the scale and has no vertical move to bring the content back, so show
        // itself must restore the position.
        dialog->show(4, true);
        stepSeconds(0.6f);
        EXPECT_EQ(m_content->getPosition(), engine::Vec2(600, 200));
        dialog->close(4);
        stepSeconds(1.0f);
    }
}

// Named buttons of a layout content pop in one after another; a name the layout lacks is skipped.
TEST_F(MVModalDialogExTest, ButtonsPopInOneAfterAnother) {
    writeLayout("buttons.json", spriteNode("a", "lock.png", 100, 100) + "," + spriteNode("b", "lock.png", 200, 100) +
                                    "," + spriteNode("c", "lock.png", 300, 100));
    KXLayerJson* layout = KXLayerJson::create("game/json/buttons.json");
    ASSERT_NE(layout, nullptr);
    MVModalDialogEx* dialog = MVModalDialogEx::create(layout, true);
    m_scene->addChild(dialog);
    for (const char* name : {"a", "missing", "b", "c"}) dialog->addAniButton(name);
    EXPECT_FLOAT_EQ(dialog->getAddButtonInterval(), 0.2f);
    step();
    KXSprite* buttons[] = {layout->getSubSprite("a"), layout->getSubSprite("b"), layout->getSubSprite("c")};

    dialog->show(4, true);
    // Read before the first frame: show shrinks the buttons to 0 within the call, so they cannot
    // flash at full size before their turn.
    for (KXSprite* button : buttons) EXPECT_EQ(button->getScale(), 0);
    // Each starts at 0.2 s plus its place times the interval ("missing" takes a place).
    const float starts[] = {0.2f, 0.6f, 0.8f};
    // Time since show. The places are 0, 2 and 3 because "missing" holds place 1, so "b" starts at
    // 0.2 + 2 × 0.2 = 0.6 s.
    float at = 0;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Stops 0.05 s before the start, then crosses it by 0.1 s. For "b" this steps 0.6 - 0.25 -
        // 0.05 = 0.3 s, to 0.55 s, and then on to 0.65 s.
        stepSeconds(starts[i] - at - 0.05f);
        EXPECT_EQ(buttons[i]->getScale(), 0);
        stepSeconds(0.1f);
        EXPECT_GT(buttons[i]->getScale(), 0);
        at = starts[i] + 0.05f;
    }
    stepSeconds(0.4f);
    for (KXSprite* button : buttons) EXPECT_NEAR(button->getScale(), 1, 1e-4);
}

} // namespace
} // namespace widgets_dialogs_test
