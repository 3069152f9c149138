/*
 * Checks the hand by calling its handlers directly and by painting with simulated touches: the
 * build, the zoom to a nail and back, photo mode, star reports, the rule for a finished nail, and
 * the brush. The state decides what is possible: a nail can be tapped in the overview, the zoom
 * leads to the colour state, and the back button leads to the overview again. Animations run on
 * stepped time, so end states are read after stepSeconds. The last test draws real frames and
 * compares a pixel of the painted nail with the polish picture.
 */
#include "game/scenes/beauty/nails/HandLayer.h"

#include "tests/game/scenes/beauty/HandFixture.h"
#include "game/scenes/beauty/nails/HandHost.h"
#include "game/scenes/beauty/nails/KXPenHue.h"
#include "game/scenes/beauty/nails/NailLayer.h"

#include "game/common/helpers/PUtils.h"
#include "MVFramework/base/KXTouchEvent.h"
#include "MVFramework/utils/KXUtils.h"
#include "MVFramework/button/KXButton.h"
#include "MVFramework/canvas/KXCanvas.h"
#include "MVFramework/sprite/KXSprite.h"
#include "engine/events/Touch.h"
#include "engine/image/Image.h"
#include "engine/storage/FileUtils.h"
#include "tests/support/ImageCompare.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace beauty_test {
namespace {

using engine::Vec2;
using testing_support::ImageCompare;

TEST_F(HandLayerTest, BuildsFiveNailsOverTheClone) {
    for (int i = 1; i <= 5; ++i) {
        NailLayer* nail = m_hand->getNail(i);
        ASSERT_NE(nail, nullptr) << i;
        EXPECT_EQ(nail->getParent(), m_hand->getHandClone()->nodeInstance());
    }
    EXPECT_EQ(m_hand->getSelectNailLayer(), nullptr);
    EXPECT_EQ(m_hand->getHandstate(), HandLayerState_Overview);
}

// The states are set directly, without running the zooms that normally lead to them. A refused tap
// leaves no trace: the state stays, no action starts and the callback is not called. The final tap
// from the overview shows that the same call does work when it is allowed.
TEST_F(HandLayerTest, NailTapsAreRefusedOutsideTheOverview) {
    int clicks = 0;
    m_hand->setClickNormalNailCallBack([&clicks](engine::Node*, KXTouchEvent*) { ++clicks; });
    NailLayer* nail = m_hand->getNail(2);
    for (HandLayerState state : {HandLayerState_ZoomingIn, HandLayerState_Color, HandLayerState_Pattern,
                                 HandLayerState_Decor, HandLayerState_ZoomingOut}) {
        m_hand->setHandstate(state);
        m_hand->onClickNormalNail(nail, nullptr);
        EXPECT_EQ(m_hand->getHandstate(), state);
        // The zoom would run as an action on the hand, so a count of zero shows that none was
        // started.
        EXPECT_EQ(m_hand->getNumberOfRunningActions(), 0u) << state;
    }
    EXPECT_EQ(clicks, 0);
    m_hand->setHandstate(HandLayerState_Overview);
    m_hand->onClickNormalNail(nail, nullptr);
    EXPECT_EQ(m_hand->getHandstate(), HandLayerState_ZoomingIn);
    EXPECT_EQ(clicks, 1);
}

// Nails 2 and 5 cover both final angles. The second round also starts from wherever the first one
// left the hand, so an incomplete return would show there as well.
TEST_F(HandLayerTest, ZoomBringsTheNailToTheTargetAndBack) {
    const Vec2 start = m_hand->getPosition();
    for (int number : {2, 5}) {
        zoomOn(number);
        NailLayer* nail = m_hand->getNail(number);
        const Vec2 target = m_hand->zoomTargetInWorld();
        const Vec2 at = nailWorld(nail);
        EXPECT_NEAR(at.x, target.x, 1.0f) << number;
        EXPECT_NEAR(at.y, target.y, 1.0f) << number;
        EXPECT_FLOAT_EQ(m_hand->getScale(), HandLayer::ZOOM_SCALE);
        // The hand turns against the nail's own rotation, so the two add up to what is seen on
        // screen: upright for nails 1 to 3, and 2 degrees off for nails 4 and 5.
        EXPECT_NEAR(m_hand->getRotation() + nail->getRotation(), number >= 4 ? -2.0f : 0.0f, 0.01f);
        EXPECT_TRUE(m_hand->getBackButton()->isVisible());
        // Looks at a nail other than the zoomed one: nail 3 while 2 is zoomed, nail 2 while 5 is.
        EXPECT_FALSE(m_hand->getNail(number == 2 ? 3 : 2)->isVisible()) << "other nails hide";

        m_hand->onClickBackButton(nullptr, nullptr);
        EXPECT_EQ(m_hand->getHandstate(), HandLayerState_ZoomingOut);
        stepSeconds(0.6f);
        EXPECT_EQ(m_hand->getHandstate(), HandLayerState_Overview);
        EXPECT_FLOAT_EQ(m_hand->getScale(), 1.0f);
        EXPECT_NEAR(m_hand->getPosition().x, start.x, 0.5f);
        EXPECT_NEAR(m_hand->getPosition().y, start.y, 0.5f);
        EXPECT_TRUE(m_hand->getNail(3)->isVisible());
        // The selection ends with the return to the overview, so code that needs a selected nail
        // has to expect null there.
        EXPECT_EQ(m_hand->getSelectNailLayer(), nullptr);
    }
}

TEST_F(HandLayerTest, PhotoHidesTheToolsAndGivesBackOnlyThoseThatWereShown) {
    zoomOn(1);
    m_hand->SwitchHandLayerState(nullptr, nullptr, HandLayer::NORMAL_COLOR);
    // The colour tools are out at this point. Hiding the brush by hand gives a mix of shown and
    // hidden tools, so a restore that simply shows everything would fail at the last check.
    m_hand->getColorBrush()->setVisible(false);
    ASSERT_TRUE(m_hand->getEraser()->isVisible());
    m_hand->onSnapshotBefore();
    EXPECT_FALSE(m_hand->getBackButton()->isVisible());
    EXPECT_FALSE(m_hand->getEraser()->isVisible());
    m_hand->onSnapshotClosed();
    EXPECT_TRUE(m_hand->getBackButton()->isVisible());
    EXPECT_TRUE(m_hand->getEraser()->isVisible());
    EXPECT_FALSE(m_hand->getColorBrush()->isVisible());
}

// Each row builds on the one before, because the hand remembers what it has reported; the rows
// cannot be reordered. With five nails done, 2 bracelets give 2 stars and 3 give 3, while 2 nails
// with 5 bracelets still give 1.
TEST_F(HandLayerTest, StarCountFollowsNailsAndBracelets) {
    struct Case {
        int done;
        int bracelets;
        std::vector<int> reported; // what this call reports
    };
    // Once 3 stars were given the count can drop to 1 and 3 is never reported again.
    const Case cases[] = {
        {0, 0, {1}}, {2, 5, {1}}, {5, 2, {2}}, {5, 3, {3}}, {5, 3, {}}, {2, 3, {1}}, {5, 3, {}}, {5, 0, {}},
    };
    for (const Case& c : cases) {
        for (int i = 1; i <= 5; ++i) m_hand->getNail(i)->setIsCompletedDraw(i <= c.done);
        m_hand->setBraceletsPutOn(c.bracelets);
        // Cleared for every row, so the comparison sees the reports of this one call, including
        // none at all.
        m_host->m_stars.clear();
        m_hand->setGameStarNum();
        EXPECT_EQ(m_host->m_stars, c.reported) << c.done << " done, " << c.bracelets << " bracelets";
    }
}

// The arguments are the shares still blank on the nail and star canvases. One of them at 0.98 or
// less is enough: (1.0, 0.98) is done, while (0.981, 0.981) is not, since neither reaches the
// limit.
TEST_F(HandLayerTest, BlankShareThresholdMarksANailDone) {
    struct Case {
        float nail, star;
        bool done;
    };
    const Case cases[] = {{0.98f, 1.0f, true}, {1.0f, 0.98f, true}, {0.981f, 0.981f, false},
                          {1.0f, 1.0f, false}, {0.2f, 0.981f, true}};
    for (const Case& c : cases) EXPECT_EQ(HandLayer::isPaintedEnough(c.nail, c.star), c.done) << c.nail << " " << c.star;
}

TEST_F(HandLayerTest, BrushStrokeFinishesTheNailAndReusesItsProbe) {
    zoomOn(3);
    NailLayer* nail = m_hand->getNail(3);
    m_hand->SwitchHandLayerState(nullptr, nullptr, HandLayer::NORMAL_COLOR);
    // Item tags count from 1 and the brush's from 0, so item 5 loads brush tag 4, and the pen
    // below gets index 4 as well.
    m_hand->onClickScrollColorItem(colourItem(5), nullptr, false);
    EXPECT_EQ(m_hand->getColorBrush()->getUserTag(), 4);
    EXPECT_EQ(m_hand->getColorBrush()->getOpacity(), 255);

    // A stroke that touches too little leaves the nail unfinished.
    brushStroke(0);
    EXPECT_FALSE(nail->getIsCompletedDraw());
    auto* pen = dynamic_cast<KXPenHue*>(nail->getNailCanvas()->getPen());
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pen->getPenIndex(), 4);
    EXPECT_FLOAT_EQ(pen->getStartHueAngle(), 300);
    // Remembered after the first stroke so that the second can be shown to reuse the same probe
    // and add no children to the brush. Otherwise every stroke would leave nodes behind.
    KXSprite* probe = m_hand->getDragProbe();
    const auto children = m_hand->getColorBrush()->getChildrenCount();

    brushStroke(6);
    EXPECT_TRUE(nail->getIsCompletedDraw());
    EXPECT_EQ(m_hand->getDragProbe(), probe);
    EXPECT_EQ(m_hand->getColorBrush()->getChildrenCount(), children);

    // Clearing wipes the canvas, the patterns and the stickers but keeps the nail counted as done.
    nail->visitPatternTexture("game/03_minigame/P004/pattern/003.png", true);
    nail->visitPatternTextureT("game/03_minigame/p004/design/002/001.png", true);
    KXSprite* deco = KXSprite::create("game/03_minigame/p004/deco/001.png", true);
    ASSERT_NE(deco, nullptr);
    deco->setUserTag(3);
    nail->onClickScrollDecorItem(deco, nullptr, nullptr);
    ASSERT_FALSE(nail->getDecorations().empty());
    engine::Node* reset = m_hand->getResetButton();
    const Vec2 at = nailWorld(nail);
    // The event's touch lies right on the nail, so the reset is tried in a spot where a touch
    // could also reach the canvas.
    engine::Touch touch(1, at, at);
    KXTouchEvent event;
    event.touch = &touch;
    m_hand->onClickUsedNailsButton(reset, &event);
    EXPECT_TRUE(nail->getIsCompletedDraw());
    EXPECT_TRUE(nail->getDecorations().empty());
    EXPECT_EQ(nail->getPatternFile(), NailLayer::NONE_FILE);
    EXPECT_EQ(nail->getPatternFileT(), NailLayer::NONE_FILE);
    // The RefPtr holds a reference of its own. The release on the next line gives up the one that
    // came with the new image, so the image is freed with the RefPtr.
    engine::RefPtr<engine::Image> wiped(nail->getNailCanvas()->getCanvasImageNew());
    wiped->release();
    // Blank share again, so a value near 1 means a wiped canvas. The limit leaves room for up to
    // 1% of remaining pixels.
    EXPECT_GT(PUtils::getImgBlankspace(wiped.get()), 0.99f);
}

TEST_F(HandLayerTest, ScreenshotOfTheZoomedNailWithAStroke) {
    setFrameSize(static_cast<int>(WIN_W), static_cast<int>(WIN_H));
    // With the design size equal to the frame size one world unit is one pixel, so world
    // coordinates can be used below to pick a pixel from the picture.
    director()->setDesignResolutionSize(WIN_W, WIN_H, engine::DesignResolution::Policy_e::NO_BORDER);
    const std::string folder = std::string(TEST_BINARY_DIR) + "/../screenshots/";
    std::filesystem::create_directories(folder);
    // Draws the scene once into a cleared frame, saves it under the given name and returns the
    // image. The result can be null, so a caller that reads pixels has to check it first.
    auto shoot = [&](const std::string& name) {
        m_renderer->render(); // what the stepped frames queued, so only this frame is in the picture
        beginFrame(engine::Color4F(0.99f, 0.93f, 0.95f, 1));
        m_scene->visit(m_renderer.get(), engine::Mat4::IDENTITY, engine::Node::FLAGS_TRANSFORM_DIRTY);
        engine::Image* frame = renderAndCapture();
        EXPECT_NE(frame, nullptr);
        if (frame) {
            EXPECT_TRUE(frame->saveToFile(folder + name, false));
        }
        return frame;
    };
    for (int i = 1; i <= 5; ++i) m_hand->getNail(i)->stopplayCircleAni();
    shoot("hand_overview.png");

    zoomOn(2);
    m_hand->SwitchHandLayerState(nullptr, nullptr, HandLayer::NORMAL_COLOR);
    m_hand->setTouchedCategoryIndex(HandLayer::NameIndex(HandLayer::NORMAL_COLOR)); // a colour item was touched
    m_hand->onClickScrollColorItem(colourItem(1), nullptr, false);
    brushStroke(3);
    EXPECT_TRUE(m_hand->getNail(2)->getIsCompletedDraw()) << "the textured colour counts";
    stepSeconds(2.5f);
    for (int i = 1; i <= 5; ++i) m_hand->getNail(i)->stopplayCircleAni();

    engine::Image* frame = shoot("hand_zoomed_nail.png");
    ASSERT_NE(frame, nullptr);
    // The zoomed nail's centre shows the stroke in the colour of the first polish.
    NailLayer* nail = m_hand->getNail(2);
    const Vec2 centre = nail->convertToWorldSpace(Vec2(nail->getContentSize().width / 2, nail->getContentSize().height / 2));
    // Image rows count from the top while world y counts from the bottom, hence the flip: y = 0 is
    // the last row, height - 1.
    const engine::Color4B middle =
        ImageCompare::pixel(*frame, static_cast<int>(centre.x), frame->getHeight() - 1 - static_cast<int>(centre.y));
    engine::Image* fill = engine::Image::create();
    ASSERT_TRUE(fill->initWithImageFile(engine::FileUtils::getInstance()->fullPathForFilename(
        "game/03_minigame/p004/normalcolor/001.png")));
    // Item 1 stands for the first polish picture, and its middle pixel serves as the expected
    // colour. Each channel may differ by 40 of 255, as the nail is a scaled and blended drawing
    // and not a plain copy.
    const engine::Color4B polish = ImageCompare::pixel(*fill, fill->getWidth() / 2, fill->getHeight() / 2);
    for (auto [shown, wanted] : {std::pair{middle.r, polish.r}, {middle.g, polish.g}, {middle.b, polish.b}})
        EXPECT_NEAR(shown, wanted, 40) << int(middle.r) << " " << int(middle.g) << " " << int(middle.b);
}

} // namespace
} // namespace beauty_test
