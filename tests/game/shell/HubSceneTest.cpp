/*
 * Drives a running hub with stepped frames and simulated touches, and checks what it builds, when
 * it takes taps and which game it starts. Most tests follow one path: show a hub as the director's
 * scene, step past its entry, act, step past the start delay, then look for the loading screen in
 * the running scene. Tests that depend on saved data write it before they create the hub, because
 * the entry acts on it. Waits are mostly built from the hub's own constants with a small margin,
 * so a changed delay moves the checks with it.
 */
#include "tests/game/shell/HubFixture.h"

#include "game/common/Common.h"
#include "game/common/flow/FlowState.h"
#include "game/common/save/GameSaveData.h"
#include "game/shell/MiniGameStandIn.h"
#include "game/shell/SceneState.h"
#include "game/widgets/MVModalDialogEx.h"
#include "game/widgets/Heart.h"
#include "game/widgets/Model.h"

#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/skeleton/KXSkeletonAnimation.h"
#include "MVFramework/sprite/KXSprite.h"
#include "engine/skeleton/animation/Animation.h"

namespace game_shell_test {
namespace {

class HubSceneTest : public HubFixture {
protected:
    // Whether the area's corners lie strictly inside the visible rect.
    static bool insideVisible(KXLayer* area) {
        // Two opposite corners are enough as long as the area is not rotated. The comparisons are
        // strict, so an area that ends exactly on the visible edge counts as outside.
        const engine::Vec2 o = Common::getVisibleOrigin();
        const engine::Size v = Common::getVisibleSize();
        const engine::Size size = area->getContentSize();
        const engine::Vec2 lower = area->convertToWorldSpace(engine::Vec2::ZERO);
        const engine::Vec2 upper = area->convertToWorldSpace(engine::Vec2(size.width, size.height));
        return lower.x > o.x && upper.x < o.x + v.width && lower.y > o.y && upper.y < o.y + v.height;
    }

    // Taps the middle of the area, scrolled into view first.
    void tapArea(P009* hub, int n) {
        // The scroll moves the area in world space, and even one of zero duration needs a frame to
        // land. The tap point is therefore worked out after the step; taken before it, the tap
        // would go to the area's old place.
        hub->scrollGameIconToVisible(n, 0);
        step(1);
        const engine::Vec2 p = centreOf(hub->getArea(n));
        tap(1, p.x, p.y);
        step(1);
    }
};

TEST_F(HubSceneTest, TheHubIsBuiltFromItsLayoutAndWaitsForItsEntry) {
    P009* hub = showHub();
    ASSERT_NE(hub->getSceneJson(), nullptr);
    ASSERT_NE(hub->getMapLayer(), nullptr);
    EXPECT_EQ(hub->getMapLayer()->getMapNode(), hub->getSceneJson());
    for (int n = 1; n <= P009::AREA_COUNT; ++n) {
        KXLayer* area = hub->getArea(n);
        ASSERT_NE(area, nullptr) << n;
        // The tag counts from 0 while areas and games count from 1: area 1 carries 0 and area 3
        // carries 2.
        EXPECT_FLOAT_EQ(area->getUserTag(), static_cast<float>(n - 1));
        EXPECT_TRUE(area->isClickAble());
    }
    ASSERT_NE(hub->getPrincess(), nullptr);
    EXPECT_FALSE(hub->getPrincess()->isVisible());
    EXPECT_FLOAT_EQ(hub->getPrincess()->getScale(), 0.65f);
    ASSERT_NE(hub->getIdeaBubble(), nullptr);
    EXPECT_EQ(hub->getIdeaBubble()->getParent(), hub->getPrincess());
    ASSERT_NE(hub->getIdeaIcon(), nullptr);
    EXPECT_EQ(hub->getIdeaIcon()->getParent(), hub->getIdeaBubble());
    EXPECT_FALSE(hub->getIdeaIcon()->isVisible());
    EXPECT_FALSE(hub->getMapLayer()->m_isTouchEnabled);
    EXPECT_FALSE(hub->areAreasEnabled());

    // A tap before the entry has ended does nothing.
    const engine::Vec2 p = centreOf(hub->getArea(3));
    // 1.2 s is longer than the one-second start delay, so a start set off by this tap would show
    // its loading screen by the check below.
    tap(1, p.x, p.y);
    stepSeconds(1.2f);
    EXPECT_EQ(runningLoading(), nullptr);

    stepSeconds(P009::PRINCESS_DELAY);
    EXPECT_TRUE(hub->areAreasEnabled());
    EXPECT_TRUE(hub->getMapLayer()->m_isTouchEnabled);
    EXPECT_TRUE(hub->getPrincess()->isVisible());
}

TEST_F(HubSceneTest, TheLastClickedGamesAreaIsScrolledIntoViewAtOnce) {
    // A saved number that belongs to no mini-game still leads to an area: the hub's own number to
    // area 6, none to area 1.
    struct Case {
        GameNumber clicked;
        int area;
    } cases[] = {{GameNumber_Makeup, 3}, {GameNumber_Hub, 6}, {GameNumber_None, 1}};
    for (const Case& c : cases) {
        GameSaveData::getInstance()->setClickMiniGameNumber(c.clicked);
        // The saved number takes effect when a hub is entered, so each case needs a new hub;
        // showHub replaces the one from the case before.
        P009* hub = showHub();
        // The scroll of no duration lands with the scene's first frame of actions.
        step(1);
        EXPECT_TRUE(insideVisible(hub->getArea(c.area))) << "clicked " << c.clicked;
        // Already inside: nothing moves.
        const engine::Vec2 before = hub->getMapLayer()->getContent()->getPosition();
        hub->scrollGameIconToVisible(c.area, 0);
        step(1);
        EXPECT_EQ(hub->getMapLayer()->getContent()->getPosition(), before) << "clicked " << c.clicked;
    }
}

TEST_F(HubSceneTest, EachAreaStartsItsSceneThroughTheLoadingScreenOneSecondLater) {
    // Each pass leaves the running scene at a mini-game, and showUsableHub replaces it with a
    // fresh hub for the next area.
    for (int n = 1; n <= P009::AREA_COUNT; ++n) {
        P009* hub = showUsableHub();
        tapArea(hub, n);
        // The first tap shuts the areas and the whole hub at once, well before the loading screen
        // appears, so no second start can be tapped in between.
        EXPECT_FALSE(hub->areAreasEnabled()) << n;
        EXPECT_FALSE(hub->isEnabled()) << n;
        // The two waits bracket the delay: nothing about 0.1 s before it ends, the loading screen
        // about 0.1 s after.
        stepSeconds(P009::START_DELAY - 0.1f);
        EXPECT_EQ(runningLoading(), nullptr) << n;
        stepSeconds(0.2f);
        Loading* loading = runningLoading();
        ASSERT_NE(loading, nullptr) << n;
        EXPECT_EQ(loading->getGameNumber(), n);
        // arrivedGame gives 0 while a transition runs, so the loop waits until the game's own
        // scene is the running one. If 600 frames are not enough, the 0 fails the next check
        // instead of hanging the test.
        for (int i = 0; i < 600 && arrivedGame() == 0; ++i) step(1);
        EXPECT_EQ(arrivedGame(), n);
        // The flow state is shared by all passes and reset only in SetUp and TearDown, so a load
        // still under way would spill into the next area's pass.
        for (int i = 0; i < 300 && flowState().m_isLoading; ++i) step(1);
        ASSERT_FALSE(flowState().m_isLoading) << n;
    }
}

TEST_F(HubSceneTest, ASecondAreaTapDuringAFlingStartsNothing) {
    P009* hub = showUsableHub();
    TNMapLayer* map = hub->getMapLayer();
    // A quick swipe on open ground throws the map; its end enables the map's children again.
    const engine::Vec2 ground = hub->getSceneJson()->convertToWorldSpace(engine::Vec2(1560, 560));
    // Six moves of 8 units, one per frame, carry the finger 48 units to the left, and it lifts
    // while still in motion. During the fling the map's content is disabled, which the assert
    // confirms before the test relies on it.
    began(1, ground.x, ground.y);
    step(1);
    for (int i = 1; i <= 6; ++i) {
        moved(1, ground.x - 8 * i, ground.y);
        step(1);
    }
    ended(1, ground.x - 48, ground.y);
    step(1);
    ASSERT_FALSE(map->getContent()->isEnabled()) << "no fling";

    // The bubble's icon lies outside the map: its tap starts game 1 during the fling.
    hub->minigameLayerClicked(hub->getArea(1), nullptr);
    // The fling is over and the map takes touches again, but the start of game 1 is still pending.
    // This is the gap in which a second area could be tapped.
    stepSeconds(TNMapLayer::MOVE_SECONDS + 0.05f);
    ASSERT_TRUE(map->getContent()->isEnabled());

    KXLayer* other = hub->getArea(4);
    const std::size_t children = other->getChildrenCount();
    const engine::Vec2 p = centreOf(other);
    tap(1, p.x, p.y);
    step(1);
    // The tapped area must not react at all: no child added and no action running.
    EXPECT_EQ(other->getChildrenCount(), children);
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
    stepSeconds(1.0f);
    // The loading screen must be bound for the game chosen first, not for area 4.
    ASSERT_NE(runningLoading(), nullptr);
    EXPECT_EQ(runningLoading()->getGameNumber(), GameNumber_PrincessDress);
}

TEST_F(HubSceneTest, TheBubbleSuggestsAGameAndItsIconStartsIt) {
    resetSceneState();
    resetFlowState();
    P009* hub = showUsableHub();
    KXSkeletonAnimation* bubble = hub->getIdeaBubble();
    KXSprite* icon = hub->getIdeaIcon();
    stepSeconds(P009::FIRST_BUBBLE_DELAY - 0.1f);
    EXPECT_FALSE(bubble->isVisible());
    stepSeconds(0.2f);
    EXPECT_TRUE(bubble->isVisible());
    EXPECT_EQ(bubble->getPlayingAnimationName(), "aniStart");
    EXPECT_FALSE(icon->isVisible());
    // The icon comes only when aniStart has played out and aniIdle takes over, so the wait is read
    // from the animation itself.
    stepSeconds(bubble->getAnimation("aniStart")->getDuration());
    ASSERT_TRUE(icon->isVisible());
    EXPECT_EQ(bubble->getPlayingAnimationName(), "aniIdle");
    // The icon's tag is the game number itself, 1 to 6, unlike the area tags, which count from 0.
    const int first = static_cast<int>(icon->getUserTag());
    EXPECT_EQ(first, hub->getLastSuggestedGame());
    EXPECT_GE(first, 1);
    EXPECT_LE(first, 6);

    // Gone after 5 s; the next cycle suggests another game from the deck.
    stepSeconds(P009::ICON_SECONDS);
    EXPECT_FALSE(icon->isVisible());
    EXPECT_EQ(bubble->getPlayingAnimationName(), "aniEnd");
    stepSeconds(P009::BUBBLE_PAUSE + bubble->getAnimation("aniStart")->getDuration() + 0.1f);
    ASSERT_TRUE(icon->isVisible());
    const int second = static_cast<int>(icon->getUserTag());
    EXPECT_NE(second, first);

    const engine::Vec2 p = centreOf(icon);
    tap(1, p.x, p.y);
    step(1);
    EXPECT_FALSE(hub->areAreasEnabled());
    stepSeconds(P009::START_DELAY + 0.1f);
    ASSERT_NE(runningLoading(), nullptr);
    EXPECT_EQ(runningLoading()->getGameNumber(), second);
}

TEST_F(HubSceneTest, TheMiniGameStandInsTakeOnlyFreeNumbers) {
    std::vector<PLoader*> before;
    for (int n = 1; n <= 6; ++n) before.push_back(PLoader::getLoader(static_cast<GameNumber>(n)));
    MiniGameStandIn::registerFreeNumbers();
    // The fixture has registered all six numbers, so each must keep the very same loader. A number
    // without a mini-game must not gain one either.
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(PLoader::getLoader(static_cast<GameNumber>(n)), before[static_cast<std::size_t>(n - 1)]) << n;
    EXPECT_EQ(PLoader::getLoader(GameNumber_Unused8), nullptr);
}

TEST_F(HubSceneTest, ANewGuitarIsShownOnceAndFliesIntoTheMusicStage) {
    struct Case {
        const char* what;
        bool tap;
    } cases[] = {{"after 3 s", false}, {"at a tap", true}};
    for (const Case& c : cases) {
        GameSaveData* save = GameSaveData::getInstance();
        // These three values together bring up the dialog on entry. The flag has to be lowered in
        // each pass, because showing the dialog raises it.
        save->setClickMiniGameNumber(GameNumber_GuitarChoice);
        save->setMiniGameHeartCount(2);
        save->setIsShowGuitarDialog(false);
        P009* hub = showHub();
        ASSERT_NE(hub->getGuitarDialog(), nullptr) << c.what;
        EXPECT_TRUE(save->getIsShowGuitarDialog());
        KXSprite* guitar = hub->getGuitarSprite();
        ASSERT_NE(guitar, nullptr);
        for (int i = 0; i < 120 && !hub->getGuitarDialog()->isShown(); ++i) step(1);
        ASSERT_TRUE(hub->getGuitarDialog()->isShown()) << c.what;
        EXPECT_TRUE(hub->getGuitarTapCatcher()->isEnabled());
        if (c.tap) {
            const engine::Vec2 p = centreOf(hub->getGuitarDialog()->getContentNode());
            tap(1, p.x, p.y);
            step(1);
        } else {
            stepSeconds(P009::GUITAR_WAIT - 0.1f);
            EXPECT_NE(guitar->getParent(), hub->getArea(GameNumber_MusicStage)) << c.what;
            stepSeconds(0.2f);
        }
        // The guitar changes parent before it flies, so from here on its position is relative to
        // the music stage's area.
        EXPECT_EQ(guitar->getParent(), hub->getArea(GameNumber_MusicStage)) << c.what;
        EXPECT_FALSE(hub->getGuitarTapCatcher()->isEnabled());
        // The flight, the fade, the two hearts, then the princess 2 s later; a later timer or tap changes
        // nothing.
        stepSeconds(0.5f + 0.3f + 0.1f);
        EXPECT_FALSE(guitar->isVisible()) << c.what;
        EXPECT_FALSE(hub->areAreasEnabled());
        stepSeconds(1.5f + P009::PRINCESS_DELAY + 0.1f);
        EXPECT_TRUE(hub->areAreasEnabled()) << c.what;
        // The flight has already been made, so a further call must not run its callback. The wait
        // after it gives a timer left over from the tap case time to fire.
        hub->guitarFlyToRoomlayer([] { ADD_FAILURE() << "a second flight"; });
        stepSeconds(P009::GUITAR_WAIT);
    }
    // The next visit without a new reward shows no dialog.
    P009* again = showHub();
    EXPECT_EQ(again->getGuitarDialog(), nullptr);
    stepSeconds(P009::PRINCESS_DELAY + 0.1f);
    EXPECT_TRUE(again->areAreasEnabled());
}

// The heart counter takes its own taps, whatever area of the map lies under it.
TEST_F(HubSceneTest, ATapOnTheHeartCounterStartsNoGame) {
    P009* hub = showUsableHub();
    Heart* heart = hub->getHeart();
    ASSERT_NE(heart, nullptr);
    const engine::Vec2 at = heart->convertToWorldSpace(engine::Vec2::ZERO);
    // A tap that reached an area would shut the areas at once, so each point is checked right
    // after its tap. The later wait would catch a start that shows only after its delay.
    for (const engine::Vec2& offset : {engine::Vec2(0, 0), engine::Vec2(-20, 10), engine::Vec2(40, -10)}) {
        tap(1, at.x + offset.x, at.y + offset.y);
        step(1);
        EXPECT_TRUE(hub->areAreasEnabled()) << offset.x;
    }
    stepSeconds(P009::START_DELAY + 0.5f);
    EXPECT_EQ(runningLoading(), nullptr);
    EXPECT_FALSE(flowState().m_isLoading);
}

// The princess stands whole at her place, her feet on the visible bottom edge.
TEST_F(HubSceneTest, ThePrincessShowsWholeAtHerPlace) {
    P009* hub = showUsableHub();
    Model* princess = hub->getPrincess();
    ASSERT_NE(princess, nullptr);
    ASSERT_NE(princess->getSkeleton(), nullptr);
    const engine::Rect body = princess->getSkeleton()->getContentRectInWorld();
    const engine::Vec2 o = Common::getVisibleOrigin();
    const engine::Size v = Common::getVisibleSize();
    // The height check rules out a collapsed or tiny figure: with 768 visible units she must be
    // taller than 384. Her lowest point may lie 0 to 20 units above the bottom edge.
    EXPECT_GT(body.size.height, v.height / 2);
    EXPECT_GE(body.getMinY(), o.y);
    EXPECT_LE(body.getMinY(), o.y + 20);
    EXPECT_LE(body.getMaxY(), o.y + v.height);
    EXPECT_LE(body.getMaxX(), o.x + v.width);
}

} // namespace
} // namespace game_shell_test
