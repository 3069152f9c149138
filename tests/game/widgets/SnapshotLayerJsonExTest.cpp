/*
 * Drives the photo dialog from creation to removal with simulated time and touches. A test writes
 * or names a layout and a picture, calls the static snapShow, steps about 0.6 s so the opening
 * ends, then taps at world positions taken from the layout's nodes. The button callback appends
 * "name tag" lines to a log shared through the fixture, and takeLog empties it between checks. The
 * last test renders a real frame and compares pixels with the picture the dialog was given.
 */
#include "tests/game/widgets/DialogWidgetFixture.h"

#include "game/widgets/SnapshotLayerJsonEx.h"

#include "MVFramework/base/KXTouchEvent.h"
#include "MVFramework/dialog/MVButtonTag.h"
#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/skeleton/KXSkeletonAnimation.h"
#include "MVFramework/sprite/KXSprite.h"
#include "engine/base/RefPtr.h"
#include "engine/image/Image.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/LayerGradient.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/data/Skin.h"
#include "tests/support/ImageCompare.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace widgets_dialogs_test {
namespace {

using testing_support::ImageCompare;
using Lines = std::vector<std::string>;

class SnapshotLayerJsonExTest : public DialogWidgetFixture {
protected:
    void SetUp() override {
        DialogWidgetFixture::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so this check stops
        // the derived setup from running on a half-built fixture.
        if (HasFatalFailure()) return;
        // The size matters to the scale checks below: 1200 by 900 is what the box sizes are
        // divided by.
        writePicture("photo.png", 1200, 900, engine::Color4B(30, 60, 220, 255));
    }

    // The lambda writes into the fixture, and one line holds both the node's name and its tag, for
    // example "share 104". A button that fires with the wrong tag therefore fails as clearly as
    // one that does not fire.
    KXBase::TouchCallback logger() {
        return [this](engine::Node* node, KXTouchEvent*) { m_log.push_back(node->getName() + " " + std::to_string(node->getTag())); };
    }
    // Swapping hands over the lines and leaves the log empty, so each later check sees only the
    // taps made since the last call.
    Lines takeLog() {
        Lines out;
        out.swap(m_log);
        return out;
    }
    // The centre of a node on screen.
    static engine::Vec2 centreOf(engine::Node* node) {
        // The middle is worked out in the node's own space and then converted, so the scale and
        // position of the node and its parents are included.
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }
    void tapAt(const engine::Vec2& at) { tap(1, at.x, at.y); }
    // Depth-first search below the given node; the node's own name is not tested.
    static bool holdsNodeNamed(engine::Node* node, const std::string& name) {
        for (engine::Node* child : node->getChildren())
            if (child->getName() == name || holdsNodeNamed(child, name)) return true;
        return false;
    }

    Lines m_log;
};

// The picture fills the box "pic" exactly, stretched when the shapes differ, copied without blending.
TEST_F(SnapshotLayerJsonExTest, ThePictureIsStretchedOverTheBox) {
    struct Case {
        float boxW, boxH, scaleX, scaleY;
    };
    // The scale is box size over picture size on each axis separately. For 600 by 600 this is
    // 600/1200 = 0.5 across and 600/900 = 2/3 up, so the picture's shape is not kept.
    const Case cases[] = {{600, 450, 0.5f, 0.5f}, {600, 600, 0.5f, 2.0f / 3.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.boxH);
        // Each case gets its own scene, so the dialog from the case before cannot affect the
        // parent check or the positions.
        runFreshScene();
        writeLayout("box.json", panelNode("pic", 100, 120, c.boxW, c.boxH));
        SnapshotLayerJsonEx* dialog = SnapshotLayerJsonEx::snapShow("game/json/box.json", "photo.png", nullptr, 10);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getParent(), m_scene);
        KXLayer* box = dialog->getLayerJson()->getSubLayer("pic");
        KXSprite* picture = dialog->getPictureSprite();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getParent(), box);
        EXPECT_TRUE(box->getProtectedNode()->getChildren().empty()) << "the box's own background is gone";
        // With the anchor in the lower left corner, the scale alone makes the picture cover the
        // box; a centred anchor would need an offset as well.
        EXPECT_EQ(picture->getAnchorPoint(), engine::Vec2::ZERO);
        EXPECT_EQ(picture->getBlendFunc(), engine::BlendFunc::DISABLE);
        EXPECT_NEAR(dialog->getImageScale().width, c.scaleX, 1e-5);
        EXPECT_NEAR(dialog->getImageScale().height, c.scaleY, 1e-5);
        // The position is read only after the opening has ended. For the first case the centre is
        // then (100 + 300, 120 + 225) = (400, 345).
        stepSeconds(0.6f);
        EXPECT_TRUE(dialog->isShown());
        const engine::Vec2 centre = dialog->getImagePos();
        EXPECT_NEAR(centre.x, 100 + c.boxW / 2, 1e-2);
        EXPECT_NEAR(centre.y, 120 + c.boxH / 2, 1e-2);
        EXPECT_TRUE(Common::sound.getConParams().empty()) << "the dialog plays no sound of its own";
    }
}

// The game's photo layout: the buttons carry their tags, take in their captions and go to the scene's
// callback; "savepic" is gone and the stamp hidden.
TEST_F(SnapshotLayerJsonExTest, TheButtonsGoToTheScenesCallbackByTag) {
    SnapshotLayerJsonEx* dialog = SnapshotLayerJsonEx::snapShow("game/json/takepic.json", "photo.png", m_scene, 5);
    ASSERT_NE(dialog, nullptr);
    dialog->setOnButtonClick(logger());
    KXLayerJson* layout = dialog->getLayerJson();
    // The layout's lookup by name and the real node tree are checked apart: a picture dropped from
    // the lookup could still hang in the tree and be drawn.
    EXPECT_EQ(layout->getSubSprite("savepic"), nullptr);
    EXPECT_FALSE(holdsNodeNamed(layout, "savepic"));
    ASSERT_NE(layout->getSubSkeleton("spine_stamp"), nullptr);
    EXPECT_FALSE(layout->getSubSkeleton("spine_stamp")->isVisible());
    EXPECT_EQ(layout->getSubSprite("close")->getTag(), MV_TAG_CLOSE);
    stepSeconds(0.6f);

    // The taps follow the order of this list, so the log shows both the tag of each button and
    // that one tap gives one call.
    for (const char* name : {"show", "share", "device"}) tapAt(centreOf(layout->getSubNode(name)));
    EXPECT_EQ(takeLog(), (Lines{"show 115", "share 104", "device 110"}));

    // The caption hangs 15 points out on each side and below the button; a tap there counts.
    KXSprite* share = layout->getSubSprite("share");
    // The area runs from x = -15 to 145 and from y = -33 to 130 in the button's own space, so it
    // grows left, right and down while the top edge stays at 130.
    EXPECT_EQ(share->getCustomizeTouchRect(), engine::Rect(-15, -33, 160, 163));
    EXPECT_EQ(share->getEffectOpacity(), SnapshotLayerJsonEx::BUTTON_PRESS_OPACITY);
    // The point (-10, -20) lies left of and below the button's own corner at (0, 0), so only the
    // enlarged area can catch it.
    tapAt(share->convertToWorldSpace(engine::Vec2(-10, -20)));
    EXPECT_EQ(takeLog(), Lines{"share 104"});
}

// A button whose first child sticks out to the left by 10 points takes touches from x = -10.
TEST_F(SnapshotLayerJsonExTest, TheTouchAreaTakesInTheFirstChild) {
    // Both "share" and its child use the same picture. The child starts at (-10, 4), so the joined
    // area takes its left edge and its top from the child and its right edge from the button.
    // "device" has no child and serves as the contrast.
    writeLayout("share.json", panelNode("pic", 0, 0, 200, 150) + "," +
                                  spriteNode("share", "lock.png", 500, 300, spriteNode("icon", "lock.png", -10, 4)) +
                                  "," + spriteNode("device", "lock.png", 700, 300));
    SnapshotLayerJsonEx* dialog = SnapshotLayerJsonEx::snapShow("game/json/share.json", "photo.png", nullptr, 5);
    ASSERT_NE(dialog, nullptr);
    dialog->setOnButtonClick(logger());
    KXSprite* share = dialog->getLayerJson()->getSubSprite("share");
    KXSprite* device = dialog->getLayerJson()->getSubSprite("device");
    EXPECT_EQ(share->getCustomizeTouchRect(), engine::Rect(-10, 0, 58, 60));
    EXPECT_FALSE(device->isCustomizeTouchRectEnabled()) << "a button without children keeps its own area";
    stepSeconds(0.6f);
    // x = -6 is outside the button itself but within the 10 points added by the child.
    tapAt(share->convertToWorldSpace(engine::Vec2(-6, 20)));
    EXPECT_EQ(takeLog(), Lines{"share 104"});
}

// The close button and the back key both show the banner again and close with the type-4 close; the
// dialog leaves its parent 0.7 s later.
TEST_F(SnapshotLayerJsonExTest, CloseAndTheBackKeyShowTheBannerAndClose) {
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey);
        runFreshScene();
        // The reference keeps the dialog alive after it has left the scene; without it the last
        // parent check would read a freed object.
        engine::RefPtr<SnapshotLayerJsonEx> dialog(
            SnapshotLayerJsonEx::snapShow("game/json/takepic.json", "photo.png", nullptr, 5));
        ASSERT_NE(dialog, nullptr);
        engine::Node* content = dialog->getContentNode();
        stepSeconds(0.6f);
        // Requests sent while the dialog opened are dropped here, so the count below covers the
        // closing alone.
        m_java.clearRequests();
        if (byKey) backKey();
        else tapAt(centreOf(dialog->getLayerJson()->getSubNode("close")));
        int banners = 0;
        for (const auto& request : m_java.requests()) banners += request.code == 12 ? 1 : 0;
        EXPECT_EQ(banners, 1);
        // The content refuses input before any time has passed, so a second tap during the closing
        // cannot start another one.
        EXPECT_FALSE(dialog->getContent()->isEnabled());
        // After 0.35 s the content has shrunk to nothing and is hidden, yet the dialog is still in
        // the scene. The next 0.4 s bring the total to 0.75 s, just past the removal at 0.7 s.
        stepSeconds(0.35f);
        EXPECT_FLOAT_EQ(content->getScale(), 0);
        EXPECT_FALSE(content->isVisible());
        EXPECT_EQ(dialog->getParent(), m_scene);
        stepSeconds(0.4f);
        EXPECT_EQ(dialog->getParent(), nullptr);
        EXPECT_TRUE(Common::sound.getConParams().empty());
    }
}

// Three kinds of failure are covered: no layout file, a layout without the "pic" box, and no
// picture file. Each must return null and also leave the scene's child count unchanged, so no
// half-built dialog stays behind. A null texture gives null as well.
TEST_F(SnapshotLayerJsonExTest, WhatCannotBeShownGivesNoDialog) {
    writeLayout("nobox.json", spriteNode("close", "lock.png", 10, 10));
    struct Case {
        const char* layout;
        const char* picture;
    };
    const Case cases[] = {
        {"game/json/missing.json", "photo.png"},
        {"game/json/nobox.json", "photo.png"},
        {"game/json/takepic.json", "missing.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.layout) + " " + c.picture);
        const std::size_t children = m_scene->getChildrenCount();
        EXPECT_EQ(SnapshotLayerJsonEx::snapShow(c.layout, c.picture, nullptr, 5), nullptr);
        EXPECT_EQ(m_scene->getChildrenCount(), children);
    }
    // The cast names the texture overload explicitly, so this call tests that path and not the one
    // that takes a file name.
    EXPECT_EQ(SnapshotLayerJsonEx::snapShow("game/json/takepic.json", static_cast<engine::Texture2D*>(nullptr), nullptr, 5),
              nullptr);
}

// The stamp shows one of its six skins, chosen by the seeded random numbers, and plays once.
TEST_F(SnapshotLayerJsonExTest, TheStampShowsARandomSkinAndPlaysOnce) {
    SnapshotLayerJsonEx* dialog = SnapshotLayerJsonEx::snapShow("game/json/takepic.json", "photo.png", nullptr, 5);
    ASSERT_NE(dialog, nullptr);
    KXSkeletonAnimation* stamp = dialog->getLayerJson()->getSubSkeleton("spine_stamp");
    // The sequence is seeded twice with the same value: one draw here works out the expected skin,
    // then reseeding lets the dialog draw the same number. This holds only while the skin choice
    // is the first use of rand() inside showStampAni.
    std::srand(7);
    const int expected = std::rand() % 6 + 1;
    std::srand(7);
    dialog->showStampAni();
    EXPECT_TRUE(stamp->isVisible());
    // The remainder plus one gives 1 to 6, and the two-digit format turns 3, for example, into
    // "skin03". Six characters and the terminator fit well within 16.
    char skin[16];
    std::snprintf(skin, sizeof skin, "skin%02d", expected);
    ASSERT_NE(stamp->getSkeleton()->getSkin(), nullptr);
    EXPECT_EQ(stamp->getSkeleton()->getSkin()->getName(), skin);
    EXPECT_EQ(stamp->getPlayingAnimationName(0), "animation");
    EXPECT_FALSE(stamp->isAnimationLoop(0));
}

// A headless picture of the dialog over a scene, showing the photo taken of it. Written to
// build/screenshots/photo_dialog.png.
TEST_F(SnapshotLayerJsonExTest, ScreenshotOfTheDialogWithACapturedPicture) {
    // The frame is given the design size, so one design point is one pixel and node positions can
    // be used as pixel positions below.
    setFrameSize(static_cast<int>(WIN_W), static_cast<int>(WIN_H));
    runFreshScene();
    KXLayer* game = KXLayer::create();
    game->addChild(engine::LayerGradient::create(engine::Color4B(255, 214, 232, 255), engine::Color4B(160, 200, 255, 255)));
    for (int i = 0; i < 5; ++i) {
        KXSprite* star = KXSprite::create("game/sample/star.png", true);
        ASSERT_NE(star, nullptr);
        // The stars stand at x = 520 to 1120 and y = 640 or 580, all inside the captured area,
        // which spans x 430 to 1230 and y 60 to 660.
        star->setPosition(520 + i * 150, 640 - (i % 2) * 60);
        game->addChild(star);
    }
    KXSkeletonAnimation* dorra = KXSkeletonAnimation::createWithFile("game/skeleton/p001/dorra", 1);
    ASSERT_NE(dorra, nullptr);
    dorra->setPosition(830, 90);
    dorra->setScale(0.75f);
    game->addChild(dorra);
    m_scene->addChild(game);
    // One frame passes before the capture, so the new nodes have been updated once when they are
    // drawn.
    step();

    // The director holds the test's renderer only around the capture; the later frame is drawn by
    // hand with that same renderer.
    director()->setRenderer(m_renderer.get());
    engine::Texture2D* shot = KXUtils::captureScreen(game, engine::Rect(430, 60, 800, 600), false);
    director()->setRenderer(nullptr);
    ASSERT_NE(shot, nullptr);
    // The picture behind the texture is held here because its pixels are still needed after the
    // dialog has been shown and drawn.
    engine::RefPtr<engine::Image> shotImage(KXUtils::getLastScreenShotImage());
    ASSERT_NE(shotImage, nullptr);

    SnapshotLayerJsonEx* dialog = SnapshotLayerJsonEx::snapShow("game/json/takepic.json", shot, m_scene, 100);
    ASSERT_NE(dialog, nullptr);
    dialog->setOnButtonClick(logger());
    stepSeconds(1.7f);

    // The frame is cleared to black, the scene is visited with the identity matrix, and the result
    // is read back as an image. The order matters, since the visit queues the drawing that the
    // last call renders.
    beginFrame(engine::Color4F(0, 0, 0, 1));
    m_scene->visit(m_renderer.get(), engine::Mat4::IDENTITY, engine::Node::FLAGS_TRANSFORM_DIRTY);
    engine::Image* frame = renderAndCapture();
    const std::string folder = std::string(RESOURCE_DIR) + "/../screenshots/";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(frame->saveToFile(folder + "photo_dialog.png", false));

    // The photo's middle on screen is the captured picture's middle, unmasked.
    const engine::Vec2 middle = dialog->getImagePos();
    const engine::Color4B expected =
        ImageCompare::pixel(*shotImage, shotImage->getWidth() / 2, shotImage->getHeight() / 2);
    // Image rows count down from the top while scene coordinates count up from the bottom, hence
    // WIN_H - y. The tolerance of 12 leaves room for rounding and filtering when the picture is
    // scaled.
    EXPECT_TRUE(ImageCompare::pixelNear(*frame, static_cast<int>(middle.x), static_cast<int>(WIN_H - middle.y),
                                        expected, 12));
    // The scene around the frame is dimmed by the mask.
    const engine::Color4B corner = ImageCompare::pixel(*frame, 20, 20);
    EXPECT_LT(corner.r, 170);
}

} // namespace
} // namespace widgets_dialogs_test
