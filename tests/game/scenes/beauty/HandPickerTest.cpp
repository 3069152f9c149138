/*
 * Checks what the hand does with picker items: patterns, stickers, colours, bracelets and designs,
 * plus the reset, apply-to-all, design tip and bracelet bin that act on the results. Items are
 * small sprites carrying a category and a tag. Nail items go to the selected nail and so need a
 * zoom first, while wrist items are given in the overview. Tag 0 is the "none" item, which takes
 * something off instead of putting it on. Results are read from the nails, the wrist layer and the
 * recording host, after stepped time where an animation or timer is involved.
 */
#include "tests/game/scenes/beauty/HandFixture.h"

#include "game/scenes/beauty/nails/TipDialog.h"

#include "MVFramework/layout/KXLayerJson.h"
#include "game/widgets/ScrollDoubleLayer.h"

#include "MVFramework/button/KXButton.h"

#include "engine/base/RefPtr.h"

namespace beauty_test {
namespace {

// The hand's picker flows: items handed to the hand as the pickers would, on the built pictures.
class HandPickerTest : public HandLayerTest {
protected:
    // The icon has no parent, so the returned RefPtr is what keeps it alive while a handler uses
    // it.
    engine::RefPtr<KXSprite> item(const char* category, int tag) {
        engine::RefPtr<KXSprite> icon(KXSprite::create());
        icon->setUserString(category);
        icon->setUserTag(static_cast<float>(tag));
        return icon;
    }
    void tap(const char* category, int tag) {
        auto icon = item(category, tag);
        m_hand->onScrollItemTouchAble(icon.get(), nullptr);
    }
    void wrist(const char* category, int tag) {
        auto icon = item(category, tag);
        m_hand->onClickWristStyleScrollItem(icon.get(), nullptr);
    }
    static bool endsWith(const std::string& text, const std::string& tail) {
        return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
    }
    // Reads the wrist's nodes and not the hand's bracelet list. The two can differ, because a
    // bracelet that was taken off may stay on the wrist as a hidden child.
    std::vector<int> visibleBraceletTags() const {
        std::vector<int> tags;
        for (engine::Node* child : m_hand->getWristLayer()->getChildren())
            if (child->isVisible()) tags.push_back(child->getTag());
        return tags;
    }
    // Nail 1 is the source, nails 3 to 5 start finished and nail 2 does not. The mix makes the
    // copy visible both ways: a finished source has to finish nail 2, and an unfinished one has to
    // take the mark from nails 3 to 5.
    void applyToAllFrom(bool fromDone) {
        m_hand->getNail(3)->setIsCompletedDraw(true);
        m_hand->getNail(4)->setIsCompletedDraw(true);
        m_hand->getNail(5)->setIsCompletedDraw(true);
        zoomOn(1);
        NailLayer* selected = m_hand->getSelectNailLayer();
        // Putting on a pattern and a sticker counts as work, which is what makes the source
        // finished without any painting.
        if (fromDone) {
            tap(HandLayer::PATTERN, 2);
            tap(HandLayer::DECO, 3);
        }
        ASSERT_EQ(selected->getIsCompletedDraw(), fromDone);

        m_hand->onClickApplyToAll(nullptr);
        for (int i = 1; i <= 5; ++i) {
            NailLayer* nail = m_hand->getNail(i);
            EXPECT_EQ(nail->getIsCompletedDraw(), fromDone) << "nail " << i;
            EXPECT_EQ(nail->getPatternFile(), fromDone ? selected->getPatternFile() : HandLayer::NONE_FILE)
                << "nail " << i;
            EXPECT_EQ(nail->getDecorations().size(), selected->getDecorations().size()) << "nail " << i;
        }
        // Back to the overview without a tap: the count follows the copies.
        stepSeconds(0.6f);
        EXPECT_EQ(m_hand->getHandstate(), HandLayerState_Overview);
        ASSERT_FALSE(m_host->m_stars.empty());
        // Five finished nails without bracelets are worth 2 stars. With none finished the count is
        // 1, although three nails were finished before the copy.
        EXPECT_EQ(m_host->m_stars.back(), fromDone ? 2 : 1);
    }
    // The design tip at the first zoom after a design: closeWith 0 leaves it open, 1 "no", 2 "yes".
    void designTip(int closeWith) {
        wrist(HandLayer::DESIGN, 1);
        EXPECT_EQ(m_hand->getDesignTipState(), 1);
        zoomOn(2);
        TipDialog* tip = m_hand->getDesignTip();
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(tipInScene(), tip);
        EXPECT_EQ(m_hand->getDesignTipState(), 3);
        // As the dialog's own buttons do: the callback, then the close.
        if (closeWith == 1) tip->doEventClickClose();
        if (closeWith == 2) tip->doEventClickOk();
        if (closeWith != 0) tip->closeMySelf();
        // At most 2.6 s have passed since the zoom began (0.6 + 2.0), well short of the
        // five-second limit, so a tip that is closed by now was closed by its button. The further
        // 4 s below take the time past the limit.
        stepSeconds(2.0f);
        EXPECT_EQ(m_hand->isDesignTipClosed(), closeWith != 0);
        // At five seconds an open tip is closed (it leaves the scene), a closed one is left alone.
        stepSeconds(4.0f);
        // Searches the scene instead of using the earlier pointer, since a closed tip may already
        // have been freed.
        EXPECT_EQ(tipInScene(), nullptr);
        EXPECT_TRUE(m_hand->isDesignTipClosed());
        // Never again in the scene.
        m_hand->onClickBackButton(m_hand->getBackButton(), nullptr);
        stepSeconds(0.6f);
        zoomOn(3);
        EXPECT_EQ(tipInScene(), nullptr);
    }
    // Looks through the direct children of the scene, which is where the hand has to put the tip
    // for this to find it. Returns null when there is none.
    engine::Node* tipInScene() const {
        for (engine::Node* child : m_scene->getChildren())
            if (dynamic_cast<TipDialog*>(child)) return child;
        return nullptr;
    }
};

// One "none" tap does two things: it clears the pattern and removes the newest sticker. Of
// stickers 1 and 2, the first has to remain, and it must be the same object rather than a new
// copy.
TEST_F(HandPickerTest, NonePatternTakesThePatternAndTheLastStickerOff) {
    zoomOn(2);
    NailLayer* nail = m_hand->getSelectNailLayer();
    tap(HandLayer::PATTERN, 3);
    EXPECT_EQ(m_hand->getHandstate(), HandLayerState_Pattern);
    EXPECT_TRUE(endsWith(nail->getPatternFile(), "pattern/003.png")) << nail->getPatternFile();
    tap(HandLayer::DECO, 1);
    tap(HandLayer::DECO, 2);
    ASSERT_EQ(nail->getDecorations().size(), 2u);
    DecorSprite* first = nail->getDecorations().at(0);

    tap(HandLayer::PATTERN, 0);
    EXPECT_EQ(nail->getPatternFile(), HandLayer::NONE_FILE);
    ASSERT_EQ(nail->getDecorations().size(), 1u);
    EXPECT_EQ(nail->getDecorations().at(0), first);
    // The "none" item leaves the idle voice waiting for the next action.
    EXPECT_TRUE(m_host->m_idleVoiceStopped);
}

TEST_F(HandPickerTest, ResetEmptiesPatternsAndStickersWithoutFinishingTheNail) {
    zoomOn(1);
    NailLayer* nail = m_hand->getSelectNailLayer();
    nail->visitPatternTextureT(HandLayer::designFile(2, 5), false);
    tap(HandLayer::DECO, 4);
    tap(HandLayer::DECO, 5);
    ASSERT_EQ(nail->getDecorations().size(), 2u);
    // Stickers count as work on the nail; the reset must not add to that.
    nail->setIsCompletedDraw(false);

    m_hand->onClickUsedNailsButton(m_hand->getResetButton(), nullptr);
    // Gives anything the reset sets going three seconds to finish, so a nail marked as done with a
    // delay would be caught too.
    stepSeconds(3.0f);
    EXPECT_EQ(nail->getPatternFile(), HandLayer::NONE_FILE);
    EXPECT_EQ(nail->getPatternFileT(), HandLayer::NONE_FILE);
    EXPECT_TRUE(nail->getDecorations().empty());
    EXPECT_FALSE(nail->getIsCompletedDraw());
}

TEST_F(HandPickerTest, ApplyToAllFromAnUnfinishedNailLeavesEveryNailUnfinished) { applyToAllFrom(false); }

TEST_F(HandPickerTest, ApplyToAllFromAFinishedNailFinishesEveryNail) { applyToAllFrom(true); }

// The touch lies on the selected nail, so choosing a colour could be mistaken for the start of a
// stroke. Neither canvas may be drawing afterwards; the brush is simply loaded (item 4 gives brush
// tag 3) and can be moved.
TEST_F(HandPickerTest, ATappedColourLoadsTheBrushWithoutOpeningAStroke) {
    zoomOn(3);
    NailLayer* nail = m_hand->getSelectNailLayer();
    auto icon = item(HandLayer::NORMAL_COLOR, 4);
    const Vec2 at = nail->getParent()->convertToWorldSpace(nail->getPosition());
    engine::Touch touch(1, at, at);
    KXTouchEvent event;
    event.touch = &touch;
    m_hand->onScrollItemTouchAble(icon.get(), &event);
    EXPECT_FALSE(nail->getStarCanvas()->isTouchDrawing());
    EXPECT_FALSE(nail->getNailCanvas()->isTouchDrawing());
    EXPECT_EQ(static_cast<int>(m_hand->getColorBrush()->getUserTag()), 3);
    EXPECT_TRUE(m_hand->getColorBrush()->isMoveAble());
}

TEST_F(HandPickerTest, BraceletItemsToggleAndNoneHidesOnlyTheNewest) {
    // The same bracelet twice: the first tap puts it on and the second takes it off again.
    wrist(HandLayer::BRACELET, 3);
    wrist(HandLayer::BRACELET, 3);
    EXPECT_TRUE(m_hand->getBracelets().empty());
    step();
    EXPECT_TRUE(visibleBraceletTags().empty());

    wrist(HandLayer::BRACELET, 2);
    wrist(HandLayer::BRACELET, 5);
    // Takes off bracelet 5, the last one put on, and leaves 2 in the list and in view.
    wrist(HandLayer::BRACELET, 0);
    ASSERT_EQ(m_hand->getBracelets().size(), 1u);
    EXPECT_EQ(m_hand->getBracelets().at(0)->getTag(), 2);
    EXPECT_EQ(visibleBraceletTags(), std::vector<int>{2});
    // "none" again takes the next one; on an empty wrist it does nothing.
    wrist(HandLayer::BRACELET, 0);
    wrist(HandLayer::BRACELET, 0);
    EXPECT_TRUE(m_hand->getBracelets().empty());
    // Counts how often a bracelet was put on, not how many are worn. Bracelets 3, 2 and 5 make
    // three, and taking them off does not lower it.
    EXPECT_EQ(m_hand->getBraceletsPutOn(), 3);

    // A zoom and back shows the bracelets of the list only.
    wrist(HandLayer::BRACELET, 7);
    zoomOn(1);
    EXPECT_TRUE(visibleBraceletTags().empty());
    m_hand->onClickBackButton(m_hand->getBackButton(), nullptr);
    stepSeconds(0.6f);
    // Bracelets taken off earlier may still be hidden children of the wrist, so coming back must
    // not simply show every child again.
    EXPECT_EQ(visibleBraceletTags(), std::vector<int>{7});
    // The next button was asked for once, at the first wrist item.
    EXPECT_EQ(m_host->m_nextShown, 1);
}

// The parts run against the nail numbers: nail i gets part 6 - i, so nail 5 has part 1 and nail 1
// has part 5. Design 0 clears the design from all five nails.
TEST_F(HandPickerTest, DesignPutsItsFirstPartOnTheLastNail) {
    wrist(HandLayer::DESIGN, 4);
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(m_hand->getNail(i)->getPatternFileT(), HandLayer::designFile(4, 6 - i)) << "nail " << i;
    EXPECT_TRUE(endsWith(HandLayer::designFile(4, 1), "design/004/001.png"));
    wrist(HandLayer::DESIGN, 0);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(m_hand->getNail(i)->getPatternFileT(), HandLayer::NONE_FILE);
}

TEST_F(HandPickerTest, DesignTipLeftOpenIsClosedAtFiveSeconds) { designTip(0); }

TEST_F(HandPickerTest, DesignTipClosedWithNoIsLeftAlone) { designTip(1); }

TEST_F(HandPickerTest, DesignTipClosedWithYesIsLeftAlone) { designTip(2); }

TEST_F(HandPickerTest, BinThrowsEveryWristChildAwayAndGivesTheControlsBackWithTheLast) {
    KXSprite* bin = KXSprite::create("game/03_minigame/p004/bracelet/001.png", true);
    ASSERT_NE(bin, nullptr);
    bin->setPosition(Vec2(200, 150));
    m_layout->addChild(bin);
    for (int t : {1, 2, 3}) wrist(HandLayer::BRACELET, t);
    wrist(HandLayer::BRACELET, 0); // hidden, still on the wrist
    ASSERT_EQ(m_hand->getWristLayer()->getChildren().size(), 3u);

    m_hand->throwBraceletsInto(bin);
    // The list and the wrist are emptied at once, before anything has landed. The hand and wrist
    // stay disabled during the flight, so no new item can be put on in the meantime.
    EXPECT_TRUE(m_hand->getBracelets().empty());
    EXPECT_TRUE(m_hand->getWristLayer()->getChildren().empty());
    EXPECT_FALSE(m_hand->isEnabled());
    EXPECT_FALSE(m_hand->getWristLayer()->isEnabled());
    // The third starts 0.04 s late and takes 0.25 s.
    stepSeconds(0.2f);
    EXPECT_FALSE(m_hand->isEnabled());
    // The last flight ends at 0.04 + 0.25 = 0.29 s. The check at 0.2 s falls before that and this
    // one, at 0.35 s, after it.
    stepSeconds(0.15f);
    EXPECT_TRUE(m_hand->isEnabled());
    EXPECT_TRUE(m_hand->getWristLayer()->isEnabled());
    stepSeconds(0.2f);
    int flying = 0;
    // Thrown bracelets are looked for in the layout, recognised by their tags 1 to 3. None may be
    // left there once the flights are over.
    for (engine::Node* child : m_layout->getChildren()) flying += child->getTag() >= 1 && child->getTag() <= 3;
    EXPECT_EQ(flying, 0);
    // Throwing bracelets away does not lower the count either, so what was put on still counts for
    // the stars.
    EXPECT_EQ(m_hand->getBraceletsPutOn(), 3);
}

} // namespace
} // namespace beauty_test
