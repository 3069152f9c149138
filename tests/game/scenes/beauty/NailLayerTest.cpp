/*
 * Drives NailLayer through its public calls with tiny generated pictures and checks the outcome
 * mostly by reading pixels back from its render textures. Painting tests go through the same path:
 * choose a state and a picture, draw on a canvas, call the matching visit method, then sample
 * points in nail space. The other tests feed touches, items with drag copies and frame steps to
 * the nail and inspect its state, rings and sticker list. The fixture supplies the scene, renderer
 * and folders, and its setup must have finished before a nail is made. The last test composes five
 * nails into one frame and saves it as a picture.
 */
#include "game/scenes/beauty/nails/NailLayer.h"

#include "tests/game/scenes/beauty/BeautyFixture.h"
#include "game/scenes/beauty/DecorSprite.h"

#include "MVFramework/canvas/KXCanvas.h"
#include "MVFramework/canvas/KXPen.h"
#include "MVFramework/sprite/KXSprite.h"
#include "engine/image/Image.h"
#include "engine/scene/RenderTexture.h"
#include "tests/support/ImageCompare.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace beauty_test {
namespace {

using engine::Color4B;
using engine::Vec2;
using testing_support::ImageCompare;

constexpr int NAIL_W = 24, NAIL_H = 32;
// The fixture nail's two top corners (nail space) are transparent.
constexpr int CORNER = 6;
// Nail space has its origin at the bottom left with y upwards. For the 32-row picture, y = 30 is
// image row 32 - 1 - 30 = 1 and x = 2 is column 2, both below 6, so the point lies inside the
// transparent square.
const Vec2 kTopLeftCorner(2, NAIL_H - 2);
const Vec2 kCentre(NAIL_W / 2, NAIL_H / 2);

// Small nails of the fixture's picture (24 × 32, opaque but for its two 6 × 6 top corners) in the
// running scene, drawn with the director's renderer so that every render texture is filled at once.
class NailLayerTest : public BeautyFixture {
protected:
    void SetUp() override {
        BeautyFixture::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so the failure has to be
        // tested here before the resource folder and the renderer are used.
        if (HasFatalFailure()) return;
        makeResourceFolder({"game", "game/json", "nail"});
        engine::RefPtr<engine::Image> nail(ImageCompare::solid(NAIL_W, NAIL_H, Color4B(255, 170, 200, 255)));
        // Image rows count from the top, so row 0 puts the cut-outs at the upper end of the nail.
        // The second square starts at column 24 - 6 = 18.
        ImageCompare::fillRect(*nail, 0, 0, CORNER, CORNER, Color4B(0, 0, 0, 0));
        ImageCompare::fillRect(*nail, NAIL_W - CORNER, 0, CORNER, CORNER, Color4B(0, 0, 0, 0));
        ASSERT_TRUE(nail->saveToFile(m_resources + "nail/nail.png", false));
        writePictures({{"nail/green.png", 48, 48, Color4B(0, 255, 0, 255)},
                       {"nail/red.png", 48, 48, Color4B(255, 0, 0, 255)},
                       {"nail/orange.png", 48, 48, Color4B(255, 128, 0, 255)},
                       {"nail/violet.png", 48, 48, Color4B(128, 0, 255, 255)}});
        director()->setRenderer(m_renderer.get());
    }
    void TearDown() override {
        // The director holds the fixture's renderer as a plain pointer, so it is taken away before
        // the base class starts its own teardown.
        director()->setRenderer(nullptr);
        BeautyFixture::TearDown();
    }

    // Builds a nail from a sprite that already carries anchor, position and scale, then puts it
    // into the scene. A failed step is reported with EXPECT and a null return, because ASSERT
    // can't be used in a function that returns a value; callers therefore have to check the result
    // for null themselves.
    NailLayer* makeNail(int number, const Vec2& at, const std::string& picture = "nail/nail.png", float scale = 1) {
        KXSprite* sprite = KXSprite::create(picture, true);
        EXPECT_NE(sprite, nullptr);
        if (!sprite) return nullptr;
        // With the anchor at the bottom centre, the given position is the middle of the nail's
        // lower edge. A 24-point nail placed at (300, 300) thus spans x from 288 to 312 and y from
        // 300 to 332.
        sprite->setAnchorPoint(Vec2(0.5f, 0));
        sprite->setPosition(at);
        sprite->setScale(scale);
        NailLayer* nail = NailLayer::create(sprite);
        EXPECT_NE(nail, nullptr);
        if (!nail) return nullptr;
        nail->setNailNo(number);
        m_scene->addChild(nail, 1);
        return nail;
    }

    // A straight line with the canvas's pen, in canvas space (the canvas is one point wider than the nail).
    static void line(KXCanvas* canvas, float y, float size) {
        ASSERT_NE(canvas, nullptr);
        ASSERT_NE(canvas->getPen(), nullptr);
        canvas->getPen()->setPenSize(size);
        canvas->getPen()->setPenColor(engine::Color3B(0, 0, 255));
        canvas->beginDraw();
        // The line runs 20 points past both sides of the nail, so it crosses the full width,
        // transparent corners included, and its ends never fall within the sampled area.
        canvas->drawLine(Vec2(-20, y), Vec2(NAIL_W + 20, y));
        canvas->endDraw();
    }

    // The render's picture at a point of nail space.
    static Color4B at(engine::RenderTexture* render, const Vec2& p) {
        engine::RefPtr<engine::Image> image(render->newImage(true));
        // newImage hands over a reference that belongs to the caller, and the RefPtr has added one
        // of its own. Dropping the first here leaves the RefPtr as owner, so the image goes when
        // the function returns; released before the RefPtr took hold, it would be gone too early.
        image->release();
        // Turns the upward y of nail space into a row counted from the top. The height comes from
        // the image and not from NAIL_H, so nails of other styles can be sampled as well.
        // Fractions of a point are cut off.
        return ImageCompare::pixel(*image, static_cast<int>(p.x), image->getHeight() - 1 - static_cast<int>(p.y));
    }
    // A little alpha is tolerated, up to 7 of 255, so that faint blending at an edge does not
    // count as paint.
    static bool clear(const Color4B& c) { return c.a < 8; }
    // Opaque, bright where the colour is, dark where it is not (brush pictures are shaded).
    static bool mostly(const Color4B& c, int r, int g, int b) {
        // Each channel is judged by its expected value: 200 or more needs above 140, 50 or less
        // needs below 80, and anything between must lie within 70. An expected 128, as in the
        // orange picture's green, accepts 59 to 197, while the red picture's green of 0 accepts
        // only up to 79.
        auto near = [](int a, int e) { return e >= 200 ? a > 140 : e <= 50 ? a < 80 : std::abs(a - e) < 70; };
        return c.a > 200 && near(c.r, r) && near(c.g, g) && near(c.b, b);
    }
    // Looks the key up among the entries of the shared sound object. An entry left by an earlier
    // start would also be found, so tests that want to prove silence call stopAndClearAll first.
    static bool soundStarted(const std::string& key) { return Common::sound.getConParams().count(key) > 0; }
    // The sprite shows the same picture for any number; only the user tag differs, and that is
    // what tells the nail which sticker is meant. An item numbered 999 therefore loads fine
    // itself, although no sticker can be made from it.
    static KXSprite* decoItem(int number) {
        KXSprite* item = KXSprite::create("game/03_minigame/p004/deco/001.png", true);
        if (item) item->setUserTag(static_cast<float>(number));
        return item;
    }
};

// ---- painting, checked in the renders

TEST_F(NailLayerTest, AColourStrokeColoursOnlyTheNailsOpaquePixelsOnItsPath) {
    NailLayer* nail = makeNail(1, Vec2(300, 300));
    ASSERT_NE(nail, nullptr);
    nail->changeNailState(NailState_Color);
    line(nail->getNailCanvas(), 8, 0.25f);
    // The second line at y = 30 runs through both cut-out corners, which shows that the nail's own
    // alpha limits the paint. The sample at (12, 20) lies 12 points from the first line and 10
    // from the second, so it stays empty unless a stroke is far too wide.
    line(nail->getNailCanvas(), NAIL_H - 2, 0.25f);
    nail->visitColor();

    engine::RenderTexture* render = nail->getColorRender();
    EXPECT_TRUE(mostly(at(render, Vec2(12, 8)), 0, 0, 255));
    EXPECT_TRUE(mostly(at(render, Vec2(12, NAIL_H - 2)), 0, 0, 255));
    EXPECT_TRUE(clear(at(render, kTopLeftCorner))) << "the stroke crossed a transparent corner";
    EXPECT_TRUE(clear(at(render, Vec2(NAIL_W - 2, NAIL_H - 2))));
    EXPECT_TRUE(clear(at(render, Vec2(12, 20)))) << "off the stroke";
}

TEST_F(NailLayerTest, TexturedStrokesAccumulateAndTheEraserCutsOnlyWhereItPasses) {
    NailLayer* nail = makeNail(1, Vec2(300, 300));
    ASSERT_NE(nail, nullptr);
    nail->changeNailState(NailState_Color);
    KXCanvas* canvas = nail->getStarCanvas();

    // Plays one finger stroke in the order the nail expects: the picture is set, touch-down
    // prepares the stroke, the line goes onto the canvas, the move event brings it into the shown
    // render and the end event commits it to the base render. The line's blue never appears in the
    // result, since the stroke only decides where the picture shows.
    auto texturedStroke = [&](const char* picture, int index, float y) {
        nail->changStarSprite(picture, index);
        nail->doToolTouchAbleEventVisitStar();
        line(canvas, y, 0.25f);
        nail->doToolMovingEventVisitStar();
        nail->doToolMoveEndEventVisitStar();
    };
    texturedStroke("nail/green.png", 1, 6);
    texturedStroke("nail/red.png", 2, 22);
    EXPECT_EQ(nail->getStarSprite()->getUserTag(), 2);
    // This pointer is kept through the eraser and the later stroke, so the checks below also rely
    // on the nail drawing into the same render each time and not replacing it.
    engine::RenderTexture* shown = nail->getStarRender();
    EXPECT_TRUE(mostly(at(shown, Vec2(12, 6)), 0, 255, 0)) << "the second stroke repainted the first";
    EXPECT_TRUE(mostly(at(shown, Vec2(12, 22)), 255, 0, 0));
    EXPECT_TRUE(clear(at(shown, Vec2(12, 14))));
    EXPECT_TRUE(mostly(at(nail->getStarBaseRender(), Vec2(12, 6)), 0, 255, 0)) << "not committed";

    // The eraser along y = 6 only.
    nail->doToolTouchAbleEarseStar();
    line(canvas, 6, 0.25f);
    // Erasing has the same three phases as painting, with the line drawn between touch-down and
    // move. At y = 22 the red stroke is 16 points away from the eraser and has to survive.
    nail->doToolMovingEarseStar();
    nail->doToolMoveEndEarseStar();
    EXPECT_TRUE(clear(at(shown, Vec2(12, 6))));
    EXPECT_TRUE(mostly(at(shown, Vec2(12, 22)), 255, 0, 0));

    // A new stroke adds on top again.
    texturedStroke("nail/green.png", 1, 14);
    EXPECT_TRUE(mostly(at(shown, Vec2(12, 14)), 0, 255, 0));
    EXPECT_TRUE(mostly(at(shown, Vec2(12, 22)), 255, 0, 0));
    EXPECT_TRUE(clear(at(shown, Vec2(12, 6))));

    // Outside the colour state the picture stays.
    nail->changeNailState(NailState_Pattern);
    nail->changStarSprite("nail/violet.png", 7);
    // The green picture of the last stroke is still set, so the request for violet was ignored and
    // not merely delayed.
    EXPECT_EQ(nail->getStarSprite()->getSpriteFileName(), "nail/green.png");
}

TEST_F(NailLayerTest, PatternAndDesignFillTheNailInsideItsMask) {
    NailLayer* nail = makeNail(1, Vec2(300, 300));
    ASSERT_NE(nail, nullptr);
    nail->changeNailState(NailState_Pattern);
    // Applying a pattern takes two calls: this one records the file and marks the nail as
    // finished, and visitPattern then draws it into the render. The design below has its own pair
    // of calls, its own file and its own render.
    nail->visitPatternTexture("nail/orange.png", false);
    nail->visitPattern();
    EXPECT_EQ(nail->getPatternFile(), "nail/orange.png");
    EXPECT_TRUE(nail->getIsCompletedDraw());
    EXPECT_TRUE(mostly(at(nail->getPatternRender(), kCentre), 255, 128, 0));
    EXPECT_TRUE(clear(at(nail->getPatternRender(), kTopLeftCorner)));

    nail->visitPatternTextureT("nail/violet.png", false);
    nail->visitPatternT();
    EXPECT_EQ(nail->getPatternFileT(), "nail/violet.png");
    EXPECT_FLOAT_EQ(nail->getDesignMaskSprite()->getScaleX(), 100.0f);
    EXPECT_TRUE(mostly(at(nail->getDesignRender(), kCentre), 128, 0, 255));
    EXPECT_TRUE(clear(at(nail->getDesignRender(), kTopLeftCorner)));

    // Taking the pattern off empties its render.
    nail->visitPatternTexture(NailLayer::NONE_FILE, true);
    nail->visitPattern();
    EXPECT_TRUE(clear(at(nail->getPatternRender(), kCentre)));
}

TEST_F(NailLayerTest, APatternNeedsThePatternStateOrForceAndTakingItOffNeverFinishesANail) {
    struct Case {
        NailState state;
        bool force;
        bool applied;
    };
    // Without force only the pattern state accepts a pattern; with force the decor state accepts
    // it too. The recorded file and the finished flag are compared with the same expected value,
    // so a refused call must leave both untouched.
    const Case cases[] = {{NailState_Color, false, false},
                          {NailState_Decor, false, false},
                          {NailState_Pattern, false, true},
                          {NailState_Decor, true, true}};
    for (const Case& c : cases) {
        NailLayer* nail = makeNail(1, Vec2(300, 300));
        ASSERT_NE(nail, nullptr);
        nail->changeNailState(c.state);
        nail->visitPatternTexture("nail/orange.png", c.force);
        EXPECT_EQ(nail->getPatternFile() == "nail/orange.png", c.applied) << c.state << " " << c.force;
        EXPECT_EQ(nail->getIsCompletedDraw(), c.applied);
        nail->removeFromParent();
    }

    // A fresh nail is needed because applying a pattern sets the finished flag. Force is on, so
    // the call is not stopped by the state and the unset flag is due to NONE_FILE alone.
    NailLayer* nail = makeNail(1, Vec2(300, 300));
    ASSERT_NE(nail, nullptr);
    nail->visitPatternTexture(NailLayer::NONE_FILE, true);
    EXPECT_FALSE(nail->getIsCompletedDraw()) << "a reset finished the nail";
}

// ---- selection, rings, hit test, style

TEST_F(NailLayerTest, TappingANailSelectsItAndShutsTheOthersOut) {
    std::vector<NailLayer*> nails;
    std::vector<int> opened;
    for (int i = 1; i <= 5; ++i) {
        NailLayer* nail = makeNail(i, Vec2(200.0f + 100 * i, 300));
        ASSERT_NE(nail, nullptr);
        // The number is captured by value, as the loop variable no longer exists when a tap runs
        // the callback. The list is captured by reference, so the five nails record into one
        // shared order of openings.
        nail->setClickNormalNailCallBack([&opened, i](engine::Node*, KXTouchEvent*) { opened.push_back(i); });
        nails.push_back(nail);
    }
    step();
    auto tapNail = [&](int number) {
        // Nail i stands at x = 200 + 100 * i, so nail 3 is tapped at (500, 316), half-way up its
        // 32 points. The nails are 24 wide and 100 apart, so a tap can reach only one.
        tap(1, 200.0f + 100 * number, 300 + NAIL_H / 2);
        step(2);
    };
    tapNail(3);
    EXPECT_EQ(opened, std::vector<int>{3});
    for (NailLayer* nail : nails) {
        EXPECT_EQ(nail->getNailState(), nail->getNailNo() == 3 ? NailState_Color : NailState_Other) << nail->getNailNo();
        EXPECT_FALSE(nail->getCircleSpriteA()->isVisible());
        EXPECT_EQ(nail->getActionByTag(NailLayer::RING_TAG), nullptr);
    }
    EXPECT_TRUE(nails[2]->getIsDrawed());
    EXPECT_TRUE(nails[2]->getIsDrawingEach());

    tapNail(2);
    EXPECT_EQ(opened, std::vector<int>{3}) << "a nail in state 4 took a tap";
    // Setting the nails back to idle, the previously selected one included, makes them accept taps
    // again. Opening nail 2 must then shut out nail 3, which shows that the lock follows the
    // latest selection.
    for (NailLayer* nail : nails) nail->changeNailState(NailState_Idle);
    tapNail(2);
    EXPECT_EQ(opened, (std::vector<int>{3, 2}));
    EXPECT_EQ(nails[2]->getNailState(), NailState_Other);
}

// The rings start 1.5 s after the entry, six 0.9 s apart taking turns, then rest until the cycle of
// 9 s begins again; an opened nail shows none.
TEST_F(NailLayerTest, TheRingsRunTheirCycleUntilTheNailIsOpened) {
    NailLayer* nail = makeNail(1, Vec2(300, 300), "nail/nail.png", 0.5f);
    ASSERT_NE(nail, nullptr);
    KXSprite* rings[] = {nail->getCircleSpriteA(), nail->getCircleSpriteB()};
    ASSERT_TRUE(rings[0] && rings[1]);
    EXPECT_FLOAT_EQ(rings[0]->getScaleX() * nail->getScaleX(), 1.5f);

    struct Start {
        float time;
        int ring;
    };
    std::vector<Start> starts;
    bool wasFull[2] = {false, false};
    const int frames = static_cast<int>(20.0f / FRAME);
    for (int f = 1; f <= frames; ++f) {
        step();
        for (int r = 0; r < 2; ++r) {
            // A ring begins a turn when it is visible, back at its saved scale and fully
            // transparent. Only the change into this pose is recorded, so a pose that lasts
            // several frames counts as one start.
            const bool full = rings[r]->isVisible() && std::abs(rings[r]->getScaleX() - rings[r]->getSavedScaleX()) < 1e-4f &&
                              rings[r]->getOpacity() == 0;
            if (full && !wasFull[r]) starts.push_back({f * FRAME, r});
            wasFull[r] = full;
        }
    }
    std::vector<float> expected;
    for (float cycle : {0.0f, 9.0f}) {
        for (int k = 0; k < 6; ++k) expected.push_back(cycle + 1.5f + 0.9f * k);
    }
    // Within 20 s there are two full cycles, with starts at 1.5 to 6.0 s and 10.5 to 15.0 s, and
    // the first ring of a third at 19.5 s. The next would come at 20.4 s, so 13 starts are
    // expected.
    expected.push_back(18.0f + 1.5f);
    ASSERT_EQ(starts.size(), expected.size());
    for (std::size_t i = 0; i < starts.size(); ++i) {
        EXPECT_NEAR(starts[i].time, expected[i], 2.5f * FRAME) << i;
        // The six starts of a cycle alternate between the rings, and each cycle begins with ring
        // A: start 5 is B, start 6 is A again.
        EXPECT_EQ(starts[i].ring, static_cast<int>(i % 6) % 2) << i;
    }

    nail->doEventClickNormalNailCallBack(nail, nullptr);
    // The state goes back to idle and the animation is asked for again, so that neither can be
    // what hides the rings. Having been opened once must be enough, and three seconds are well
    // past the requested delay of 0.1 s.
    nail->changeNailState(NailState_Idle);
    nail->startplayCircleAni(0.1f);
    stepSeconds(3);
    EXPECT_FALSE(rings[0]->isVisible());
    EXPECT_FALSE(rings[1]->isVisible());
}

TEST_F(NailLayerTest, JudgeAareaTestsTheDragCopyAgainstTheNailsOpaquePixels) {
    NailLayer* nail = makeNail(1, Vec2(300, 300));
    ASSERT_NE(nail, nullptr);
    // The nail's bottom centre is at (300, 300): nail point p is world (288 + p.x, 300 + p.y).
    struct Case {
        Vec2 world;
        bool inside;
    };
    // Converted to nail space the points are (12, 16), (2, 30), (12, 40) and (22, 2). The last one
    // is in the column of the right cut-out but near the bottom, where the nail is opaque.
    const Case cases[] = {{Vec2(300, 316), true},
                          {Vec2(290, 330), false},   // inside the box, over the transparent corner
                          {Vec2(300, 340), false},   // above the box
                          {Vec2(310, 302), true}};
    KXSprite* item = KXSprite::create("nail/green.png", true);
    ASSERT_NE(item, nullptr);
    m_scene->addChild(item);
    EXPECT_FALSE(nail->JudgeAarea(item, nullptr, false)) << "an item without a drag copy";
    for (const Case& c : cases) {
        KXSprite* copy = KXSprite::create("nail/red.png", true);
        m_scene->addChild(copy);
        copy->setPosition(c.world);
        // The item carries its drag copy as user object, and the copy's position is what gets
        // tested. With the last argument true, JudgeAarea takes the passed sprite itself as the
        // thing to test, which is why the copy is handed in directly below.
        item->setUserObject(copy);
        EXPECT_EQ(nail->JudgeAarea(item, nullptr, false), c.inside) << c.world.x << "," << c.world.y;
        EXPECT_EQ(nail->onScrollDecorMovingCollision(item, nullptr, nullptr), c.inside);
        EXPECT_EQ(nail->JudgeAarea(copy, nullptr, true), c.inside);
    }
}

TEST_F(NailLayerTest, ANewStyleDropsThePaintingButKeepsThePatternChoiceAndTheFlags) {
    NailLayer* nail = makeNail(1, Vec2(300, 300));
    ASSERT_NE(nail, nullptr);
    nail->changeNailState(NailState_Pattern);
    nail->visitPatternTexture("nail/orange.png", false);
    nail->visitPattern();
    nail->onClickScrollDecorItem(decoItem(1), nullptr, nullptr);
    ASSERT_EQ(nail->getDecorations().size(), 1u);
    // Kept only to compare addresses after the style change; the render behind it must not be read
    // any more by then.
    engine::RenderTexture* oldPattern = nail->getPatternRender();

    nail->changeNewStyleNail(2);
    const engine::Size size = nail->getContentSize();
    EXPECT_EQ(nail->getNailStyleNo(), 2);
    EXPECT_EQ(nail->GetObjStyLeNail(), "game/03_minigame/p004/style/002.png");
    EXPECT_GT(size.width, NAIL_W);
    EXPECT_TRUE(nail->getDecorations().empty());
    EXPECT_EQ(nail->getDecorLayer()->getChildrenCount(), 0u);
    EXPECT_NE(nail->getPatternRender(), oldPattern);
    EXPECT_TRUE(clear(at(nail->getPatternRender(), Vec2(size.width / 2, size.height / 2))));
    EXPECT_EQ(nail->getPatternFile(), "nail/orange.png");
    EXPECT_TRUE(nail->getIsCompletedDraw());
    // The pictures sit at the new nail's bottom centre, so the next redraw covers it.
    EXPECT_EQ(nail->getPatternSprite()->getPosition(), Vec2(size.width / 2, 0));
    EXPECT_EQ(nail->getStarSprite()->getPosition(), Vec2(size.width / 2, 0));
    // No pattern is chosen again here: the file kept from before the style change is enough for
    // visitPattern to fill the new, empty render.
    nail->visitPattern();
    EXPECT_TRUE(mostly(at(nail->getPatternRender(), Vec2(size.width / 2, 20)), 255, 128, 0));

    // The same style again rebuilds nothing.
    engine::RenderTexture* colour = nail->getColorRender();
    // An unchanged colour render shows that repeating the current style returns early, so a
    // painting isn't lost by choosing the same style twice.
    nail->changeNewStyleNail(2);
    EXPECT_EQ(nail->getColorRender(), colour);
    // A style without a row leaves the nail as it is.
    nail->changeNewStyleNail(99);
    EXPECT_EQ(nail->getNailStyleNo(), 2);
}

// ---- stickers

TEST_F(NailLayerTest, StickersStopAt101AndTheThirdOnePlaysTheVoice) {
    // A full-size style picture is used here because the 24 × 32 nail has no room for random spots
    // and would put the stickers at its centre.
    NailLayer* nail = makeNail(1, Vec2(300, 300), "game/03_minigame/p004/style/001.png");
    ASSERT_NE(nail, nullptr);
    KXSprite* item = decoItem(1);
    for (int i = 0; i < 2; ++i) nail->onClickScrollDecorItem(item, nullptr, nullptr);
    EXPECT_FALSE(soundStarted("P004:016"));
    nail->onClickScrollDecorItem(item, nullptr, nullptr);
    EXPECT_TRUE(soundStarted("P004:016"));
    // Together with the three before, this makes 110 attempts, of which the last nine must be
    // refused.
    for (int i = 3; i < 110; ++i) nail->onClickScrollDecorItem(item, nullptr, nullptr);
    EXPECT_EQ(nail->getDecorations().size(), 101u);
    EXPECT_TRUE(nail->getIsCompletedDraw());
    for (DecorSprite* sticker : nail->getDecorations()) {
        EXPECT_TRUE(nail->isWorldPointOnNail(sticker->getPositionWorld())) << "a random spot off the nail";
    }

    Common::sound.stopAndClearAll();
    nail->onClickScrollDecorItem(item, nullptr, nullptr);
    EXPECT_FALSE(soundStarted("P004:013")) << "the 102nd sticker made a sound";
    // Called with null, this still takes one sticker off, from 101 to 100. The next click then
    // succeeds, so the limit looks at the present number of stickers and not at how many were ever
    // placed.
    nail->RemoveDecoration(nullptr);
    nail->onClickScrollDecorItem(item, nullptr, nullptr);
    EXPECT_EQ(nail->getDecorations().size(), 101u);

    // A picture that does not load places nothing.
    nail->RemoveDecoration(nullptr);
    nail->onClickScrollDecorItem(decoItem(999), nullptr, nullptr);
    EXPECT_EQ(nail->getDecorations().size(), 100u);
    // Popping empties the whole list in one call. The returned value is 120 here with 100 stickers
    // present, and 0 once nothing is left to remove.
    EXPECT_FLOAT_EQ(nail->PopSpriteVector(), 120.0f);
    EXPECT_TRUE(nail->getDecorations().empty());
    EXPECT_FLOAT_EQ(nail->PopSpriteVector(), 0.0f);
}

TEST_F(NailLayerTest, ARandomSpotFallsBackToTheCentreOnANailTooSmallForTheMargin) {
    NailLayer* nail = makeNail(1, Vec2(300, 300));
    ASSERT_NE(nail, nullptr);
    nail->onClickScrollDecorItem(decoItem(1), nullptr, nullptr);
    ASSERT_EQ(nail->getDecorations().size(), 1u);
    // The centre of the 24 × 32 nail is (12, 16), an exact value, so no tolerance is needed.
    EXPECT_EQ(nail->getDecorations().front()->getPosition(), kCentre);
}

TEST_F(NailLayerTest, AReleasedStickerStaysOnAnOpaquePixelAndFliesOffElsewhere) {
    NailLayer* nail = makeNail(1, Vec2(300, 300));
    ASSERT_NE(nail, nullptr);
    struct Case {
        Vec2 point;
        bool stays;
    };
    // The points are an opaque one near the bottom, one in the transparent corner, which is still
    // inside the nail's box, and one at x = 40, beyond the width of 24.
    const Case cases[] = {{Vec2(12, 3), true}, {kTopLeftCorner, false}, {Vec2(40, 10), false}};
    for (const Case& c : cases) {
        DecorSprite* sticker = DecorSprite::create("nail/green.png");
        sticker->setPosition(c.point);
        nail->addDecorSpriteIntoLayer(sticker);
        ASSERT_EQ(nail->getDecorations().size(), 1u);
        EXPECT_TRUE(nail->onDecorSpriteTouchAble(sticker, nullptr));
        // Grabbing lifts the sticker to order 20000, above its neighbours while it is dragged. A
        // release on the nail has to bring it down again, or it would keep covering stickers
        // placed later.
        EXPECT_EQ(sticker->getLocalZOrder(), 20000);
        nail->onDecorSpriteTouchEnded(sticker, nullptr);
        EXPECT_EQ(nail->getDecorations().size(), c.stays ? 1u : 0u) << c.point.x << "," << c.point.y;
        if (c.stays) {
            EXPECT_LT(sticker->getLocalZOrder(), 20000);
        }
        // Empties the nail between the rows, since each of them starts from the assumption that
        // its sticker is the only one in the list.
        nail->cleanDecorLayerStack();
    }
    nail->SetdecorationBtm(true);
    DecorSprite* sticker = DecorSprite::create("nail/green.png");
    nail->addDecorSpriteIntoLayer(sticker);
    EXPECT_FALSE(nail->onDecorSpriteTouchAble(sticker, nullptr)) << "grabbed in the overview";
}

TEST_F(NailLayerTest, ADroppedItemLandsWhereItsDragCopyIs) {
    NailLayer* nail = makeNail(1, Vec2(300, 300));
    ASSERT_NE(nail, nullptr);
    KXSprite* item = decoItem(2);
    m_scene->addChild(item);
    nail->onScrollDecorCollisonEndedEvent(item, nullptr, nullptr);
    EXPECT_TRUE(nail->getDecorations().empty()) << "an item without a drag copy";
    KXSprite* copy = KXSprite::create("nail/red.png", true);
    m_scene->addChild(copy);
    copy->setPosition(Vec2(305, 310));
    item->setUserObject(copy);
    nail->onScrollDecorCollisonEndedEvent(item, nullptr, nullptr);
    ASSERT_EQ(nail->getDecorations().size(), 1u);
    const Vec2 p = nail->getDecorations().front()->getPosition();
    // The copy at world (305, 310) is 17 points right of the nail's left edge at 288 and 10 above
    // its lower edge. The tolerance allows for rounding in the change of coordinates.
    EXPECT_NEAR(p.x, 17, 1e-3);
    EXPECT_NEAR(p.y, 10, 1e-3);
    EXPECT_TRUE(nail->getIsCompletedDraw());
}

// From a long nail to a short one the positions scale, and stickers that would land off the other
// nail's picture (or are flying away) stay behind.
TEST_F(NailLayerTest, CopyingStickersScalesThemAndDropsThoseOffTheOtherNail) {
    writePicture("nail/long.png", NAIL_W, NAIL_H * 2, Color4B(255, 170, 200, 255));
    NailLayer* from = makeNail(1, Vec2(300, 300), "nail/long.png");
    NailLayer* to = makeNail(2, Vec2(400, 300));
    ASSERT_TRUE(from && to);
    // The target begins with a sticker of its own, so that the count after copying tells replacing
    // from adding: two children if it was replaced, three if not.
    to->addDecorSpriteIntoLayer(DecorSprite::create("nail/red.png"));
    for (Vec2 p : {Vec2(12, 10), Vec2(2, 60), Vec2(12, 40), Vec2(20, 50)}) {
        DecorSprite* sticker = DecorSprite::create("nail/green.png");
        sticker->setPosition(p);
        from->addDecorSpriteIntoLayer(sticker);
    }
    // The last one is thrown off and still flies.
    DecorSprite* flying = from->getDecorations().back();
    flying->setPosition(Vec2(200, 200));
    // Releasing a sticker off the nail drops it from the list at once, while its sprite stays a
    // child of the layer until the flight ends. Hence three list entries but four children, and
    // copying has to go by the list.
    from->onDecorSpriteTouchEnded(flying, nullptr);
    ASSERT_EQ(from->getDecorations().size(), 3u);
    ASSERT_EQ(from->getDecorLayer()->getChildrenCount(), 4u);

    Common::sound.stopAndClearAll();
    from->cloneDecorToNode(to);
    std::vector<Vec2> copied;
    for (DecorSprite* sticker : to->getDecorations()) copied.push_back(sticker->getPosition());
    // The heights are 64 and 32, so y is halved and x stays: (12, 10) becomes (12, 5) and (12, 40)
    // becomes (12, 20). (2, 60) would become (2, 30), in the other nail's transparent corner, and
    // is left out. Halving is exact in floating point, so the vectors can be compared directly.
    EXPECT_EQ(copied, (std::vector<Vec2>{Vec2(12, 5), Vec2(12, 20)}));
    EXPECT_EQ(to->getDecorLayer()->getChildrenCount(), 2u) << "the old sticker stayed";
    EXPECT_FALSE(soundStarted("P004:016"));
}

// Five nails of the salon's first style with a colour, a pattern, a design, a sticker and all four.
TEST_F(NailLayerTest, FiveNailsScreenshot) {
    setFrameSize(static_cast<int>(WIN_W), static_cast<int>(WIN_H));
    // Frame and design resolution are the same size, so one point is one pixel and the sample at
    // the end can be given in scene coordinates.
    director()->setDesignResolutionSize(WIN_W, WIN_H, engine::DesignResolution::Policy_e::NO_BORDER);
    std::vector<NailLayer*> nails;
    for (int i = 1; i <= 5; ++i) {
        NailLayer* nail = makeNail(i, Vec2(180.0f + 230 * i, 200), "game/03_minigame/p004/style/00" + std::to_string(i) + ".png", 1.4f);
        ASSERT_NE(nail, nullptr);
        nails.push_back(nail);
    }
    auto colour = [&](NailLayer* nail) {
        nail->changeNailState(NailState_Color);
        KXCanvas* canvas = nail->getNailCanvas();
        canvas->getPen()->setPenSize(2.5f);
        canvas->getPen()->setPenColor(engine::Color3B(230, 40, 110));
        canvas->beginDraw();
        // Eight slanted lines, starting at y = 0 to 210 in steps of 30, each rise by 10 points and
        // pass both sides of the nail, so together they cover it.
        for (float y = 0; y < 220; y += 30) canvas->drawLine(Vec2(-10, y), Vec2(140, y + 10));
        canvas->endDraw();
        nail->visitColor();
    };
    auto pattern = [](NailLayer* nail) {
        // Force is needed because the nail may be in another state: the fifth one is still in the
        // colour state from the step before.
        nail->visitPatternTexture("game/03_minigame/P004/pattern/003.png", true);
        nail->visitPattern();
    };
    auto design = [](NailLayer* nail) {
        nail->visitPatternTextureT("game/03_minigame/p004/design/002/001.png", false);
        nail->visitPatternT();
    };
    auto sticker = [&](NailLayer* nail) {
        KXSprite* item = decoItem(3);
        nail->onClickScrollDecorItem(item, nullptr, nullptr);
        ASSERT_FALSE(nail->getDecorations().empty());
        // The sticker just placed is the last in the list, so this shrinks that one and no other.
        nail->getDecorations().back()->setScale(0.35f);
    };
    colour(nails[0]);
    pattern(nails[1]);
    design(nails[2]);
    sticker(nails[3]);
    colour(nails[4]);
    pattern(nails[4]);
    design(nails[4]);
    sticker(nails[4]);
    // Colour alone and a design do not finish a nail by themselves.
    const bool finished[] = {false, true, false, true, true};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(nails[i]->getIsCompletedDraw(), finished[i]) << i + 1;
    stepSeconds(2.5f); // the effects have gone
    // The rings start 1.5 s after a nail enters, so by now they could be running; stopping them
    // keeps them out of the picture.
    for (NailLayer* nail : nails) nail->stopplayCircleAni();

    beginFrame(engine::Color4F(0.99f, 0.93f, 0.95f, 1));
    m_scene->visit(m_renderer.get(), engine::Mat4::IDENTITY, engine::Node::FLAGS_TRANSFORM_DIRTY);
    engine::Image* frame = renderAndCapture();
    ASSERT_NE(frame, nullptr);
    const std::string folder = std::string(TEST_BINARY_DIR) + "/../screenshots/";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(frame->saveToFile(folder + "five_nails.png", false));
    // The first nail's middle shows the colour, not the bare nail.
    const Color4B middle = ImageCompare::pixel(*frame, 370, frame->getHeight() - 1 - 340);
    EXPECT_GT(middle.r, middle.g + 60) << int(middle.r) << " " << int(middle.g) << " " << int(middle.b);
}

} // namespace
} // namespace beauty_test
