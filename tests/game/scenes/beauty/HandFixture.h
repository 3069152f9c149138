/*
 * Builds a hand with five nails in a small scene and gives the hand tests ways to drive it. The
 * setup arranges palm, fingers and nails in a plain layer, makes the HandLayer from it and places
 * both under a host that writes down the calls it receives. A test then zooms on a nail, paints it
 * with simulated touches or hands over items, and reads the outcome from the hand or the host.
 * Painting works on the selected nail, so a zoom has to come before a stroke. The teardown clears
 * the global touch and renderer state that would outlive the test.
 */
#pragma once

#include "tests/game/scenes/beauty/BeautyFixture.h"
#include "game/scenes/beauty/nails/HandHost.h"
#include "game/scenes/beauty/nails/HandLayer.h"
#include "game/scenes/beauty/nails/NailLayer.h"

#include "MVFramework/base/KXTouchEvent.h"
#include "MVFramework/canvas/KXCanvas.h"
#include "MVFramework/sprite/KXSprite.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchInput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace beauty_test {

using engine::Vec2;

// Stands in for the salon scene: records the stars and idle-voice calls the hand makes.
class RecordingHost : public engine::Node, public HandHost {
public:
    // The host comes back autoreleased, so the caller has to add it to a parent to keep it; SetUp
    // does that at once.
    static RecordingHost* create() {
        auto* host = new RecordingHost();
        host->init();
        host->autorelease();
        return host;
    }
    // Appends instead of overwriting, so a test can tell "nothing reported" (empty after a clear)
    // from "the same count reported again".
    void setStarNumWhenMakeNail(int stars) override { m_stars.push_back(stars); }
    void SoundFor() override { ++m_soundFor; }
    void SoundStop() override { ++m_soundStop; }
    void showButtonNext() override { ++m_nextShown; }
    void onClickBandrecycle(engine::Node* bin) override { ++m_binClicks; m_lastBin = bin; }
    int m_nextShown = 0;
    int m_binClicks = 0;
    // Not owned; it is just the last pointer received.
    engine::Node* m_lastBin = nullptr;
    std::vector<int> m_stars;
    int m_soundFor = 0;
    int m_soundStop = 0;
};

// The salon's hand from the built pictures: a palm, five fingers, five nails, in a layout held by the
// recording host.
class HandLayerTest : public BeautyFixture {
protected:
    // The order matters: the host and layout are in the scene before the hand is made, and the
    // hand is in the layout before its properties are saved.
    void SetUp() override {
        BeautyFixture::SetUp();
        // A fatal failure in the base setup returns from that function alone, so it has to be
        // asked for here before the renderer is used.
        if (HasFatalFailure()) return;
        director()->setRenderer(m_renderer.get());
        m_host = RecordingHost::create();
        m_scene->addChild(m_host);
        m_layout = KXLayer::create();
        m_layout->setContentSize(engine::Size(WIN_W, WIN_H));
        m_host->addChild(m_layout);

        KXLayer* authored = KXLayer::create();
        authored->setContentSize(engine::Size(600, 520));
        authored->setAnchorPoint(Vec2(0.5f, 0.5f));
        // Makes the position mean the anchor point, here the centre, instead of the lower left
        // corner that a layer uses by default.
        authored->setIgnoreAnchorPointForPosition(false);
        authored->setPosition(Vec2(WIN_W / 2, WIN_H / 2 - 40));
        m_layout->addChild(authored);
        auto add = [&](const std::string& file, const std::string& name, const Vec2& at, float rotation,
                       int z) -> KXSprite* {
            KXSprite* sprite = KXSprite::create(file, true);
            EXPECT_NE(sprite, nullptr) << file;
            if (!sprite) return sprite;
            sprite->setName(name);
            sprite->setPosition(at);
            sprite->setRotation(rotation);
            authored->addChild(sprite, z);
            return sprite;
        };
        add("game/03_minigame/p004/hand/palm.png", "hand", Vec2(300, 150), 0, 1);
        const Vec2 tips[5] = {{110, 330}, {200, 420}, {300, 450}, {400, 420}, {500, 260}};
        const float turns[5] = {-25, -8, 0, 8, 40};
        for (int i = 0; i < 5; ++i) {
            // The finger's centre lies 100 below its tip along the turned finger.
            const float turn = turns[i] * 3.14159265f / 180;
            // (sin, cos) is the direction of the finger, since a positive rotation turns clockwise
            // from straight up. For the first finger, with its tip at (110, 330) and a turn of -25
            // degrees, the centre comes to about (152, 239) and the nail's base, 45 below the tip,
            // to about (129, 289).
            const Vec2 base = tips[i] - Vec2(std::sin(turn), std::cos(turn)) * 100;
            add("game/03_minigame/p004/hand/finger.png", KXUtils::stringAddInt("hand", i + 1, 3), base, turns[i], 2);
            // Nails stand on their base, half their height below the tip.
            KXSprite* nail = add("game/03_minigame/p004/style/001.png", KXUtils::stringAddInt("nail", i + 1, 1),
                                 tips[i] - Vec2(std::sin(turn), std::cos(turn)) * 45, turns[i], 3);
            if (nail) {
                nail->setAnchorPoint(Vec2(0.5f, 0));
                nail->setScale(0.45f);
            }
        }
        m_hand = HandLayer::create(authored);
        ASSERT_NE(m_hand, nullptr);
        m_hand->setIgnoreAnchorPointForPosition(false);
        m_layout->addChild(m_hand, 500);
        // Called once the hand has its parent and anchor, so that what is saved matches the
        // placement the tests start from.
        m_hand->saveCurrentProperties();
        // The nails the tests work on sit on the hand's own clone, so the authored original is
        // hidden to keep it from showing as a second hand.
        authored->setVisible(false);
        step();
    }
    // The touch input and the moving touch id are global, so a touch left over from one test would
    // otherwise be seen by the next. The director lets go of the renderer before the base fixture
    // is torn down.
    void TearDown() override {
        engine::TouchInput::destroyInstance();
        KXBase::globalMovingTouchId = -1;
        director()->setRenderer(nullptr);
        BeautyFixture::TearDown();
    }

    // A node's position is given in its parent's space, so the parent does the conversion. The
    // result is the nail's anchor point in the world, with the hand's zoom and turn included.
    Vec2 nailWorld(NailLayer* nail) const { return nail->getParent()->convertToWorldSpace(nail->getPosition()); }

    // Taps the nail through its own click handler and lets 0.6 s pass, by which time the zoom must
    // have ended in the colour state. A failed ASSERT leaves this helper but not the test that
    // called it.
    void zoomOn(int number) {
        NailLayer* nail = m_hand->getNail(number);
        ASSERT_NE(nail, nullptr);
        nail->onClickNailSprite(nail, nullptr);
        stepSeconds(0.6f);
        ASSERT_EQ(m_hand->getHandstate(), HandLayerState_Color);
    }

    // A brush stroke over rows of the selected nail's canvas, by touches on the brush, one row a frame:
    // the finger goes where the bottle's tip (the middle of its bottom edge) passes over each point.
    void brushStroke(int rows) {
        NailLayer* nail = m_hand->getSelectNailLayer();
        ASSERT_NE(nail, nullptr);
        KXCanvas* canvas = nail->getNailCanvas();
        const engine::Size size = canvas->getContentSize();
        KXSprite* brush = m_hand->getColorBrush();
        auto* input = engine::TouchInput::getInstance();
        const auto design = engine::TouchInput::Space_e::DESIGN;
        const engine::Size brushSize = brush->getContentSize();
        // The press lands on the middle of the brush, so the touch is the brush's and not the
        // canvas's.
        const Vec2 first = brush->convertToWorldSpace(Vec2(brushSize.width / 2, brushSize.height / 2));
        input->touchBegan(1, first, design);
        // The offset from the brush's position to its painting tip, 6% of the height above the
        // bottom edge. It is measured after the press, so a change the press makes to the brush is
        // included.
        const Vec2 lead = brush->convertToWorldSpace(Vec2(brushSize.width / 2, brushSize.height * 0.06f)) -
                          brush->getParent()->convertToWorldSpace(brush->getPosition());
        for (int r = 0; r < rows; ++r) {
            // Rows run through the middle of equal bands: three rows lie at 1/6, 1/2 and 5/6 of
            // the canvas height. With zero rows the loop does not run, and the stroke is a press
            // and release on one spot.
            const float y = size.height * (r + 0.5f) / rows;
            for (float x = 0; x <= size.width; x += 4)
                input->touchMoved(1, canvas->convertToWorldSpace(Vec2(x, y)) - lead, design);
            step(); // the nail shows its canvas frame by frame while the stroke lasts
        }
        input->touchEnded(1, first, design);
        // The next stroke starts with a fresh touch input and can use touch id 1 again.
        engine::TouchInput::destroyInstance();
    }

    // A bare sprite with a tag is enough to act as a picker item. It is added to the scene so that
    // it stays alive after this call returns.
    KXSprite* colourItem(int userTag) {
        KXSprite* item = KXSprite::create();
        item->setUserTag(static_cast<float>(userTag));
        m_scene->addChild(item);
        return item;
    }

    // These three are plain pointers; the scene tree under m_scene keeps the nodes alive.
    RecordingHost* m_host = nullptr;
    KXLayer* m_layout = nullptr;
    HandLayer* m_hand = nullptr;
};

} // namespace beauty_test
