#include "game/scenes/beauty/nails/P004.h"

#include "tests/game/scenes/beauty/BeautyFixture.h"
#include "game/common/hints/HintState.h"
#include "game/common/motion/TNActionHelper.h"
#include "game/scenes/beauty/DecorSprite.h"
#include "game/scenes/beauty/nails/HandLayer.h"
#include "game/scenes/beauty/nails/NailLayer.h"
#include "game/widgets/NpcTalking.h"
#include "game/widgets/ScrollDoubleLayer.h"
#include "game/widgets/VScrollLayer.h"

#include "MVFramework/button/KXButton.h"
#include "MVFramework/canvas/KXCanvas.h"
#include "MVFramework/sprite/KXSprite.h"
#include "engine/base/RefPtr.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchInput.h"
#include "engine/image/Image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace beauty_test {
namespace {

using engine::Vec2;

// The salon played as a child plays it: every tap and drag goes through the engine's touch input, so the
// pickers, the brush, the nails and the wrist take them through their own listeners.
class NailSalonDragTest : public BeautyFixture {
protected:
    void SetUp() override {
        BeautyFixture::SetUp();
        if (HasFatalFailure()) return;
        resetHintState();
        director()->setRenderer(m_renderer.get());
        m_salon = dynamic_cast<P004*>(P004::createSceneNode(nullptr));
        ASSERT_NE(m_salon, nullptr);
        m_scene->addChild(m_salon);
        stepSeconds(1.0f);
        // The talk skipped with its own button.
        NpcTalking* talk = findTalk(m_salon);
        ASSERT_NE(talk, nullptr);
        ASSERT_NE(talk->getSkipButton(), nullptr);
        ASSERT_TRUE(stepUntil([&] { return talk->getSkipButton()->isEnabled(); }, 3.0f));
        tap(centreOf(talk->getSkipButton()));
        ASSERT_TRUE(stepUntil([&] { return m_salon->getHand() != nullptr; }, 3.0f));
        m_hand = m_salon->getHand();
        stepSeconds(3.0f);
    }
    static NpcTalking* findTalk(engine::Node* node) {
        if (auto* talk = dynamic_cast<NpcTalking*>(node)) return talk;
        for (engine::Node* child : node->getChildren())
            if (NpcTalking* talk = findTalk(child)) return talk;
        return nullptr;
    }
    void TearDown() override {
        engine::TouchInput::destroyInstance();
        KXBase::globalMovingTouchId = -1;
        m_salon = nullptr;
        director()->setRenderer(nullptr);
        BeautyFixture::TearDown();
    }

    static engine::TouchInput* input() { return engine::TouchInput::getInstance(); }
    void down(const Vec2& p) {
        input()->touchBegan(1, p, engine::TouchInput::Space_e::DESIGN);
        step();
    }
    void moveTo(const Vec2& p) {
        input()->touchMoved(1, p, engine::TouchInput::Space_e::DESIGN);
        step();
    }
    void up(const Vec2& p) {
        input()->touchEnded(1, p, engine::TouchInput::Space_e::DESIGN);
        step();
    }
    void tap(const Vec2& p) {
        down(p);
        up(p);
    }
    // Down at from, in steps of about 15 to to, and lifted there.
    void drag(const Vec2& from, const Vec2& to) {
        down(from);
        const int steps = std::max(2, static_cast<int>(from.distance(to) / 15));
        for (int i = 1; i <= steps; ++i) moveTo(from + (to - from) * (static_cast<float>(i) / steps));
        up(to);
    }
    static Vec2 centreOf(engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
    }

    void zoomOn(int number) {
        tap(centreOf(m_hand->getNail(number)));
        ASSERT_TRUE(stepUntil([&] { return m_hand->getHandstate() == HandLayerState_Color; }, 2.0f));
        // The picker slides in.
        ScrollDoubleLayer* picker = m_hand->getMainScrollLayer();
        ASSERT_TRUE(stepUntil([&] { return picker->getBarLayer()->getNumberOfRunningActions() == 0; }, 4.0f));
    }
    // Waits for the list to stand still: no scroll demo, not paused.
    void settle(ScrollDoubleLayer* picker) {
        ASSERT_TRUE(stepUntil([&] {
            return !picker->getItemList()->getActionByTag(TNActionHelper::TAG_SCROLL_DEMO) &&
                   !picker->getItemList()->isScrollPaused();
        }, 6.0f));
    }
    void openCategory(ScrollDoubleLayer* picker, const std::string& category) {
        for (KXSprite* tab : picker->getCategoryIcons()) {
            if (tab->getUserString() != category) continue;
            tap(centreOf(tab));
            stepSeconds(1.0f);
            return;
        }
        ADD_FAILURE() << "no tab " << category;
    }
    // An owned item of the open category, 1 or more, whose centre lies well inside the list.
    KXSprite* itemInView(ScrollDoubleLayer* picker) {
        VScrollLayer* list = picker->getItemList();
        KXSprite* best = nullptr;
        float bestDistance = 1e9f;
        const engine::Rect box = list->getBoundingBox();
        const float middle = list->getParent()->convertToWorldSpace(Vec2(box.getMidX(), box.getMidY())).y;
        for (int index = 1; index <= 30; ++index) {
            KXSprite* icon = picker->getItemIconFramCache(index);
            if (!icon || !icon->isVisible()) continue;
            if (picker->getItemState(picker->getItemConfigKey(icon)) != ItemState_Owned) continue;
            const Vec2 at = centreOf(icon);
            engine::Touch probe;
            probe.setTouchInfo(1, at, at);
            if (!list->containsTouchLocation(&probe)) continue;
            const float distance = std::fabs(at.y - middle);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = icon;
            }
        }
        return best;
    }
    // The category opened and its list at rest, an item of it in view.
    KXSprite* pick(ScrollDoubleLayer* picker, const std::string& category) {
        openCategory(picker, category);
        settle(picker);
        KXSprite* icon = itemInView(picker);
        EXPECT_NE(icon, nullptr) << category;
        return icon;
    }
    // Drags the item out of the picker to the left, then on to the point, and lets go there.
    void dragOut(KXSprite* icon, const Vec2& to) {
        const Vec2 from = centreOf(icon);
        down(from);
        for (int i = 1; i <= 4; ++i) moveTo(from - Vec2(15.0f * i, 0));
        const Vec2 out = from - Vec2(60, 0);
        const int steps = std::max(2, static_cast<int>(out.distance(to) / 15));
        for (int i = 1; i <= steps; ++i) moveTo(out + (to - out) * (static_cast<float>(i) / steps));
        up(to);
    }
    static float alphaAt(KXCanvas* canvas, const Vec2& world) {
        engine::RefPtr<engine::Image> image(canvas->getCanvasImageNew());
        if (!image) return 0;
        image->release();
        const Vec2 p = canvas->convertToNodeSpace(world);
        const int x = static_cast<int>(p.x), y = image->getHeight() - 1 - static_cast<int>(p.y);
        if (x < 0 || y < 0 || x >= image->getWidth() || y >= image->getHeight()) return 0;
        return image->getData()[(static_cast<size_t>(y) * image->getWidth() + x) * 4 + 3];
    }

    P004* m_salon = nullptr;
    HandLayer* m_hand = nullptr;
};

TEST_F(NailSalonDragTest, DragOutsOfAColourAPatternAndAStickerLandOnTheNailOneAfterAnother) {
    zoomOn(3);
    NailLayer* nail = m_hand->getNail(3);
    ScrollDoubleLayer* picker = m_hand->getMainScrollLayer();
    const Vec2 centre = centreOf(nail);

    // A colour dragged out and over the nail, then let go: the brush holds it afterwards.
    KXSprite* colour = pick(picker, HandLayer::NORMAL_COLOR);
    ASSERT_NE(colour, nullptr);
    dragOut(colour, centre);
    stepSeconds(0.5f);
    EXPECT_EQ(static_cast<int>(m_hand->getColorBrush()->getUserTag()), static_cast<int>(colour->getUserTag()) - 1);

    // The second drag-out of the visit: a pattern, let go on the nail.
    KXSprite* pattern = pick(picker, HandLayer::PATTERN);
    ASSERT_NE(pattern, nullptr);
    dragOut(pattern, centre);
    EXPECT_EQ(nail->getPatternFile(), HandLayer::patternFile(static_cast<int>(pattern->getUserTag())));
    EXPECT_TRUE(nail->getIsCompletedDraw());
    EXPECT_EQ(ScrollBaseLayer::dragNodeOf(pattern), nullptr) << "the drag copy goes with the drop";

    // A sticker let go beside the nail flies back and leaves the nail as it was.
    KXSprite* sticker = pick(picker, HandLayer::DECO);
    ASSERT_NE(sticker, nullptr);
    const Vec2 beside = centre - Vec2(nail->getContentSize().width * 3, 0);
    dragOut(sticker, beside);
    EXPECT_TRUE(nail->getDecorations().empty());
    stepSeconds(1.0f);
    EXPECT_EQ(ScrollBaseLayer::dragNodeOf(sticker), nullptr);

    // The same sticker let go on the nail stays there.
    dragOut(sticker, centre);
    ASSERT_EQ(nail->getDecorations().size(), 1u);
    DecorSprite* placed = nail->getDecorations().at(0);
    stepSeconds(3.0f);
    ASSERT_EQ(nail->getDecorations().size(), 1u);
    EXPECT_EQ(placed->getParent(), nail->getDecorLayer());
    EXPECT_TRUE(nail->isWorldPointOnNail(placed->getParent()->convertToWorldSpace(placed->getPosition())));

    // The brush after all these drags: a stroke with it still paints.
    KXSprite* again = pick(picker, HandLayer::NORMAL_COLOR);
    ASSERT_NE(again, nullptr);
    tap(centreOf(again));
    stepSeconds(1.0f);
    KXSprite* brush = m_hand->getColorBrush();
    drag(centreOf(brush), centre + Vec2(0, 60));
    EXPECT_EQ(m_hand->getDragProbe()->getParent(), brush);
}

// A sticker on the nail moved by small steps stays on the nail's list where the finger left it; dragged
// off it flies away, and a finger that catches it in its flight does not bring it back uncounted.
TEST_F(NailSalonDragTest, AStickerMovedOnTheNailStaysAndOneThrownOffCannotBeCaught) {
    zoomOn(3);
    NailLayer* nail = m_hand->getNail(3);
    ScrollDoubleLayer* picker = m_hand->getMainScrollLayer();
    const Vec2 centre = centreOf(nail);
    KXSprite* item = pick(picker, HandLayer::DECO);
    ASSERT_NE(item, nullptr);
    dragOut(item, centre);
    ASSERT_EQ(nail->getDecorations().size(), 1u);
    engine::RefPtr<DecorSprite> sticker(nail->getDecorations().at(0));
    stepSeconds(1.0f);

    for (const Vec2& d : {Vec2(1, 0), Vec2(0, -5), Vec2(-10, 0), Vec2(0, 10), Vec2(6, -8)}) {
        SCOPED_TRACE(testing::Message() << "moved by (" << d.x << ", " << d.y << ")");
        const Vec2 at = sticker->getPositionWorld();
        down(at);
        moveTo(at + d * 0.5f);
        moveTo(at + d);
        up(at + d);
        ASSERT_EQ(nail->getDecorations().size(), 1u);
        EXPECT_EQ(sticker->getParent(), nail->getDecorLayer());
        EXPECT_NEAR(sticker->getPositionWorld().distance(at + d), 0, 0.5f);
    }

    const Vec2 beside = centre - Vec2(nail->getContentSize().width * 3, 0);
    drag(sticker->getPositionWorld(), beside);
    EXPECT_TRUE(nail->getDecorations().empty());
    stepSeconds(0.3f);
    drag(sticker->getPositionWorld(), centre);
    stepSeconds(2.5f);
    EXPECT_TRUE(nail->getDecorations().empty());
    EXPECT_EQ(sticker->getParent(), nullptr) << "a sticker lies on the nail that its list does not hold";
}

TEST_F(NailSalonDragTest, TheBottleHeldOnTheZoomedNailColoursItsCentre) {
    zoomOn(2);
    NailLayer* nail = m_hand->getNail(2);
    ScrollDoubleLayer* picker = m_hand->getMainScrollLayer();
    KXSprite* colour = pick(picker, HandLayer::NORMAL_COLOR);
    ASSERT_NE(colour, nullptr);
    tap(centreOf(colour));
    stepSeconds(1.0f);
    KXSprite* brush = m_hand->getColorBrush();
    ASSERT_TRUE(brush->isMoveAble());

    // The finger on the bottle, the bottle's lower half over the nail's centre, rubbed about there.
    const Vec2 centre = centreOf(nail);
    const float lift = brush->getContentSize().height * brush->getScaleY() * 0.25f;
    down(centreOf(brush));
    for (int round = 0; round < 3; ++round)
        for (const Vec2& d : {Vec2(-30, -20), Vec2(30, -20), Vec2(30, 20), Vec2(-30, 20)}) moveTo(centre + Vec2(0, lift) + d);
    KXCanvas* star = nail->getStarCanvas();
    EXPECT_GT(alphaAt(star, centre), 100) << "the stroke misses the nail's centre";
    up(centre + Vec2(0, lift));
    stepSeconds(0.5f);
    EXPECT_TRUE(nail->getIsCompletedDraw() || alphaAt(star, centre) > 100);
}

TEST_F(NailSalonDragTest, TheWornBraceletDragsTheWristToTheBin) {
    // The wrist picker comes in after the first nail.
    zoomOn(1);
    tap(centreOf(m_hand->getBackButton()));
    ASSERT_TRUE(stepUntil([&] { return m_hand->getHandstate() == HandLayerState_Overview; }, 2.0f));
    ScrollDoubleLayer* wristPicker = m_hand->getWristScrollLayer();
    ASSERT_TRUE(stepUntil([&] { return wristPicker->getBarLayer()->getNumberOfRunningActions() == 0; }, 4.0f));
    KXSprite* item = pick(wristPicker, HandLayer::BRACELET);
    ASSERT_NE(item, nullptr);
    tap(centreOf(item));
    stepSeconds(3.0f);
    ASSERT_EQ(m_hand->getBracelets().size(), 1u);
    engine::Node* bin = m_hand->getSceneBin();
    ASSERT_NE(bin, nullptr);

    // Taken by the band itself, not by the palm.
    drag(centreOf(m_hand->getBracelets().at(0)), bin->getParent()->convertToWorldSpace(bin->getPosition()));
    stepSeconds(1.0f);
    EXPECT_TRUE(m_hand->getBracelets().empty());
    EXPECT_TRUE(m_hand->getWristLayer()->getChildren().empty());
}

TEST_F(NailSalonDragTest, ATapDuringTheScrollDemoStopsItAndActs) {
    zoomOn(4);
    ScrollDoubleLayer* picker = m_hand->getMainScrollLayer();
    VScrollLayer* list = picker->getItemList();
    // The first opening of a category shows its scroll demo; the child taps a colour meanwhile.
    for (KXSprite* tab : picker->getCategoryIcons())
        if (tab->getUserString() == HandLayer::BLING_COLOR) tap(centreOf(tab));
    ASSERT_TRUE(stepUntil([&] { return !picker->getItems().empty() && list->getActionByTag(TNActionHelper::TAG_SCROLL_DEMO); },
                          1.0f));
    stepSeconds(0.3f);
    ASSERT_NE(list->getActionByTag(TNActionHelper::TAG_SCROLL_DEMO), nullptr);
    // An owned colour: a priced one would open its price instead of loading the brush.
    KXSprite* colour = itemInView(picker);
    ASSERT_NE(colour, nullptr);
    tap(centreOf(colour));
    EXPECT_EQ(list->getActionByTag(TNActionHelper::TAG_SCROLL_DEMO), nullptr);
    stepSeconds(0.2f);
    EXPECT_TRUE(m_hand->getColorBrush()->isMoveAble());
    EXPECT_EQ(static_cast<int>(m_hand->getColorBrush()->getUserTag()), static_cast<int>(colour->getUserTag()) - 1);
}

} // namespace
} // namespace beauty_test
