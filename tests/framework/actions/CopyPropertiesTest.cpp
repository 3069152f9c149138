/*
 * Copying settings from one framework node to another falls into three groups: those copied on
 * every call, those copied only on request, and those left alone. A helper builds a source whose
 * values differ from a new node's, so that after the copy a value tells where it came from. The
 * main test runs the copy both ways and checks the groups in turn. A second test covers source
 * settings that are empty or off, which must not wipe what the target already has.
 */
#include "tests/framework/actions/ActionFixture.h"

#include "engine/base/Ref.h"

#include <gtest/gtest.h>

namespace actions_test {
namespace {

class KXBaseCopyProperties : public ActionFixture {
protected:
    // A source with everything set away from the start values.
    static TestKXNode* richSource(int& clicks, int& selections) {
        // The callbacks hold references to the caller's counters, so those must outlive the node
        // and any node that the callbacks are copied to. Copies share the same counters, which
        // lets a test see that the target runs the source's callback.
        TestKXNode* from = TestKXNode::create();
        from->setScaleX(2);
        from->setScaleY(3);
        from->setRotationSkewX(10);
        from->setRotationSkewY(20);
        from->setAnchorPoint(engine::Vec2(0.2f, 0.3f));
        from->setPosition(5, 6);
        from->setVisible(false);
        from->setName("source");
        from->setOnClick([&clicks](engine::Node*, KXTouchEvent*) { ++clicks; });
        from->setOnMoving([](engine::Node*, KXTouchEvent*) {});
        from->setOnTouchCancelled([](engine::Node*, KXTouchEvent*) {});
        from->setOnSelected([&selections](engine::Node*, bool) { ++selections; });
        from->setUserString("user");
        from->setUserTag(4);
        from->setRelativeMove(false);
        from->setEnabled(false, false);
        from->setInvisibleTouchAble(true);
        from->setCustomizeTouchRect(engine::Rect(1, 2, 3, 4), false);
        from->setCustomizeHollowTouchRect(engine::Rect(2, 2, 1, 1));
        from->setSelectedSpriteSuffix("_s", "png", true);
        from->setHorizontalMove(false);
        from->setTouchPriority(3);
        from->setTouchSwallowsTouches(false);
        from->setEffectColor(engine::Color3B(10, 20, 30));
        from->setEffectOpacity(99);
        from->setEffectColorEnabled(false);
        from->setZoomAble(true, true);
        from->setZoomMaxScale(5);
        from->setDoubleClickSpeed(999);
        from->setTouchOneNodeOnce(false);
        from->setAnimationActionTag(12);
        from->setUserRef(engine::Node::create());
        from->setSavedPosition(engine::Vec2(7, 7));
        // Selected last, with the selection callback already in place, so building the source may
        // itself count a selection. Callers reset the counter before they measure.
        from->setIsSelected(true);
        return from;
    }
};

// Both passes start from new nodes, so nothing copied with one setting of the flag can leak into
// the other.
TEST_F(KXBaseCopyProperties, PlacementAndSharedSettingsAlwaysTheRestOnlyWithAll) {
    for (bool all : {false, true}) {
        SCOPED_TRACE(all);
        int clicks = 0, selections = 0, ownClicks = 0;
        TestKXNode* from = richSource(clicks, selections);
        TestKXNode* to = TestKXNode::create();
        // The target gets a callback that the source lacks, to show what an empty source callback
        // does to it: kept without all, cleared with it.
        to->setOnDoubleClick([&ownClicks](engine::Node*, KXTouchEvent*) { ++ownClicks; });
        // Drops whatever was counted while the source was built; from here on, a count could come
        // only from the copy.
        selections = 0;

        KXBase::copyProperties(from, to, all);

        // Always: the node's placement and the settings a clone shares.
        EXPECT_EQ(to->getScaleX(), 2);
        EXPECT_EQ(to->getScaleY(), 3);
        EXPECT_EQ(to->getRotationSkewX(), 10);
        EXPECT_EQ(to->getRotationSkewY(), 20);
        EXPECT_EQ(to->getAnchorPoint(), engine::Vec2(0.2f, 0.3f));
        EXPECT_EQ(to->getPosition(), engine::Vec2(5, 6));
        EXPECT_FALSE(to->isVisible());
        EXPECT_EQ(to->getName(), "source");
        EXPECT_EQ(to->getUserString(), "user");
        EXPECT_EQ(to->getUserTag(), 4);
        EXPECT_FALSE(to->isRelativeMove());
        EXPECT_FALSE(to->isEnabled());
        EXPECT_TRUE(to->isInvisibleTouchAble());
        EXPECT_TRUE(to->isCustomizeTouchRectEnabled());
        EXPECT_FALSE(to->isCustomizeTouchRectInNode());
        EXPECT_EQ(to->getCustomizeTouchRect(), engine::Rect(1, 2, 3, 4));
        ASSERT_NE(to->getSelectedSuffix(), nullptr);
        EXPECT_STREQ(to->getSelectedSuffix(), "_s");
        EXPECT_EQ(to->getSelectedExtra(), "png");
        EXPECT_FALSE(to->isSelectedAsync());
        EXPECT_TRUE(to->isSelected());

        // Only with all: callbacks, abilities, effects and touch settings.
        EXPECT_EQ(static_cast<bool>(to->getOnClick()), all);
        EXPECT_EQ(static_cast<bool>(to->getOnMoving()), all);
        EXPECT_EQ(to->isMoveAble(), all);
        EXPECT_EQ(to->isZoomAble(), all);
        EXPECT_EQ(to->isPinchAtFingers(), all);
        EXPECT_EQ(to->getZoomMaxScale(), all ? 5.0f : 2.0f);
        // The source has false where a new node has true, so the expected value is the opposite of
        // all. The same holds for touch swallowing and the effect colour switch below.
        EXPECT_EQ(to->getHorizontalMove(), !all);
        EXPECT_EQ(to->getTouchPriority(), all ? 3 : 0);
        EXPECT_EQ(to->isTouchSwallowsTouches(), !all);
        EXPECT_EQ(to->getEffectColor(), all ? engine::Color3B(10, 20, 30) : engine::Color3B::GRAY);
        EXPECT_EQ(to->getEffectOpacity(), all ? 99 : 200);
        EXPECT_EQ(to->getEffectColorEnabled(), !all);
        EXPECT_EQ(static_cast<bool>(to->getOnSelected()), all);
        // The selected state came before the selected callback.
        EXPECT_EQ(selections, 0);
        if (all) {
            // Called directly, without a touch, hence the null event. The count goes up in the
            // source's counter because the copied callback holds the same reference.
            to->getOnClick()(to, nullptr);
            EXPECT_EQ(clicks, 1);
            // The double-click callback of from was empty and replaced the own one.
            EXPECT_FALSE(to->getOnDoubleClick());
        } else {
            EXPECT_TRUE(to->getOnDoubleClick());
            // The target's own double-click callback still makes it clickable, since no click
            // callback came over.
            EXPECT_TRUE(to->isClickAble());
        }

        // Never.
        EXPECT_FALSE(to->getOnTouchCancelled());
        // The values from here on are those of a new node, although the source had others, such as
        // 999 against 250 for the double-click speed.
        EXPECT_EQ(to->getCustomizeHollowTouchRect(), engine::Rect::ZERO);
        EXPECT_EQ(to->getDoubleClickSpeed(), 250);
        EXPECT_TRUE(to->getTouchOneNodeOnce());
        EXPECT_EQ(to->getAnimationActionTag(), 0);
        EXPECT_EQ(to->getUserRef(), nullptr);
        EXPECT_EQ(to->getSavedPosition(), engine::Vec2::ZERO);
    }
}

// Run with all, the most far-reaching form, and the target's string and rectangle survive even so.
// Switching a custom rectangle off on the target therefore takes a call of its own; copying from a
// node without one does not do it.
TEST_F(KXBaseCopyProperties, AnEmptyUserStringAndAnOffCustomRectLeaveTheTargetsOwn) {
    TestKXNode* from = TestKXNode::create();
    TestKXNode* to = TestKXNode::create();
    to->setUserString("kept");
    to->setCustomizeTouchRect(engine::Rect(0, 0, 9, 9), true);
    KXBase::copyProperties(from, to, true);
    EXPECT_EQ(to->getUserString(), "kept");
    EXPECT_TRUE(to->isCustomizeTouchRectEnabled());
    EXPECT_EQ(to->getCustomizeTouchRect(), engine::Rect(0, 0, 9, 9));
    EXPECT_EQ(to->getSelectedSuffix(), nullptr);
}

} // namespace
} // namespace actions_test
