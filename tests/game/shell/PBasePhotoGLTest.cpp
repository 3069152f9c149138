/*
 * Runs a scene in a drawn frame and checks its pictures: the camera's photo, the saved file with
 * its watermark, the end-of-game photo, and the particle hint on the next button. A test shows a
 * scene through the fixture, drives it by direct calls or a touch, steps frames, and then reads
 * node state, the last screenshot image or single pixels. Where a pixel has to tell "something was
 * drawn here" from "nothing was", a flat colour is laid behind the scene first. Frames have to be
 * stepped between a change and a look at lastFrame(), or the picture is still the one from before.
 */
#include "tests/game/shell/ShellGLFixture.h"

#include "game/shell/PBaseZOrder.h"
#include "game/widgets/SnapshotLayerJsonEx.h"

#include "MVFramework/button/KXButton.h"
#include "MVFramework/dialog/MVPopupMenu.h"
#include "MVFramework/dialog/MVSnapshotLayer.h"
#include "MVFramework/layout/KXLayerJson.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/BlendFunc.h"
#include "engine/events/TouchInput.h"
#include "engine/scene/Sprite.h"
#include "tests/support/ImageCompare.h"

#include <cstdlib>

namespace game_shell_test {
namespace {

using testing_support::ImageCompare;

class PBasePhotoGLTest : public ShellGLFixture {
protected:
    // The colour goes in at z order -1, behind the scene's children of order 0 and up, so the
    // frame's widgets still draw over it. A scene that failed to show comes back as null for the
    // caller's ASSERT.
    FrameScene* showSceneWithBackground(GameNumber number) {
        FrameScene* scene = showScene(number);
        if (scene) scene->addChild(engine::LayerColor::create(BACKGROUND), -1);
        step(1);
        return scene;
    }
    // Where the watermark's middle lands, in pixels from the top left of the window.
    static engine::Vec2 watermarkMiddle() {
        // The mark's middle lies 150 + 60 = 210 left of the visible right edge and 20 + 60 = 80
        // above the visible bottom. The engine counts y upwards and image rows run downwards,
        // hence HEIGHT minus y: with an origin of 0 the row is HEIGHT - 80.
        const engine::Vec2 origin = Common::getVisibleOrigin();
        const engine::Size size = Common::getVisibleSize();
        const float half = 60.0f;
        return {origin.x + size.width - 150.0f - half, HEIGHT - (origin.y + 20.0f + half)};
    }
    // Near enough is enough: a channel may be off by up to 23, and alpha is not looked at.
    static bool isBackground(const engine::Color4B& c) {
        return std::abs(c.r - BACKGROUND.r) < 24 && std::abs(c.g - BACKGROUND.g) < 24 && std::abs(c.b - BACKGROUND.b) < 24;
    }
};

// The camera's picture shows none of the frame's widgets, the heart counter and the star bar included;
// once the viewer closes they are back as they were. The camera is tapped through the touch input.
TEST_F(PBasePhotoGLTest, TheCameraPhotoHidesEveryWidgetOfTheFrame) {
    FrameScene* scene = showScene(GameNumber_Makeup);
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->getHeart(), nullptr);
    ASSERT_NE(scene->getStarProgressBar(), nullptr);
    ASSERT_TRUE(scene->getHeart()->isVisible());
    ASSERT_TRUE(scene->getStarProgressBar()->isVisible());
    KXButton* camera = scene->getCameraButton();
    const engine::Size size = camera->getContentSize();
    ASSERT_GT(size.width, 0.0f);
    // The middle of the button in its own space, turned into a world point, so the tap lands on it
    // wherever the frame has placed it.
    const engine::Vec2 p = camera->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    auto* input = engine::TouchInput::getInstance();
    input->touchBegan(1, p, engine::TouchInput::Space_e::DESIGN);
    input->touchEnded(1, p, engine::TouchInput::Space_e::DESIGN);
    step(1);
    // The count shows that a picture was really taken; without it the empty widget list below
    // would prove nothing.
    EXPECT_EQ(scene->m_snapshotsBefore, 1);
    EXPECT_TRUE(scene->m_widgetsInPhoto.empty());
    scene->onSnapshotClosed();
    EXPECT_TRUE(scene->getHeart()->isVisible());
    EXPECT_TRUE(scene->getStarProgressBar()->isVisible());
    EXPECT_TRUE(scene->getHomeButton()->isVisible());
}

TEST_F(PBasePhotoGLTest, TheWatermarkIsInTheSavedPhotoAndNotInTheSceneAfterwards) {
    FrameScene* scene = showSceneWithBackground(GameNumber_Nail);
    ASSERT_NE(scene, nullptr);
    // Counted before the photo: the same count right after the click means that whatever was added
    // for the picture has been taken out again before the handler returns.
    const std::size_t children = scene->getChildrenCount();
    scene->onCameraButtonClick(nullptr, nullptr);
    EXPECT_EQ(scene->getChildrenCount(), children);
    MVSnapshotLayer* viewer = scene->getSnapshotLayer();
    ASSERT_TRUE(viewer->isVisible());
    ASSERT_NE(viewer->getSnapshotSprite(), nullptr);
    // With blending disabled the photo replaces what is behind it, so alpha in the picture cannot
    // let the scene show through.
    EXPECT_EQ(viewer->getSnapshotSprite()->getBlendFunc(), engine::BlendFunc::DISABLE);

    stepSeconds(1.5f);
    screenshot(lastFrame(), "photo_viewer.png");

    scene->onSnapshotClick(viewer->getButtons()[2], nullptr); // e-mail
    ASSERT_NE(m_java.last(), nullptr);
    ASSERT_EQ(m_java.last()->code, KXAction::SEND_EMAIL);
    const std::string text = m_java.last()->text;
    // The picture's path is the last field of the request, after the last '|': "a|b|/x.png" gives
    // "/x.png". A mail without a picture ends in '|' and gives an empty path, which stops the test
    // here.
    const std::string path = text.substr(text.rfind('|') + 1);
    ASSERT_FALSE(path.empty()) << text;
    engine::Image* photo = engine::Image::create();
    ASSERT_TRUE(photo->initWithImageFile(path)) << path;
    // The mark's place is worked out in window pixels, so it only fits the file if the photo is as
    // wide as the window.
    ASSERT_EQ(photo->getWidth(), WIDTH);
    const engine::Vec2 mark = watermarkMiddle();
    // Two samples: the mark covers the background at its own place, and the middle of the photo is
    // bare background, free of widgets and of the viewer.
    EXPECT_FALSE(isBackground(ImageCompare::pixel(*photo, int(mark.x), int(mark.y))));
    EXPECT_TRUE(isBackground(ImageCompare::pixel(*photo, WIDTH / 2, HEIGHT / 2)));

    // Closed, the viewer gives the scene back without the mark.
    viewer->onButtonClick(viewer->getCloseButton(), nullptr);
    EXPECT_FALSE(viewer->isVisible());
    EXPECT_TRUE(scene->getHomeButton()->isVisible());
    step(2);
    engine::Image* frame = lastFrame();
    EXPECT_TRUE(isBackground(ImageCompare::pixel(*frame, int(mark.x), int(mark.y))));
}

TEST_F(PBasePhotoGLTest, TheEndOfGamePhotoTakesTheMiddleWithoutATakepicBox) {
    FrameScene* scene = showSceneWithBackground(GameNumber_PrincessDress);
    ASSERT_NE(scene, nullptr);
    scene->showGamePhoto(scene, true);
    // No layout was loaded into this scene by the test, so there is no "takepic" box to measure
    // and the picture has the fixed size checked below.
    engine::Image* shot = KXUtils::getLastScreenShotImage();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->getWidth(), 624);
    EXPECT_EQ(shot->getHeight(), 478);
    ASSERT_NE(scene->getPhotoDialog(), nullptr);
    EXPECT_EQ(scene->getPhotoDialog()->getLocalZOrder(), PBaseZOrder::TOP_LAYER - 1);
    stepSeconds(1.5f);
    screenshot(lastFrame(), "end_of_game_photo.png");
}

TEST_F(PBasePhotoGLTest, TheNextButtonsParticleFollowsItAndOtherUserDataIsLeftAlone) {
    FrameScene* scene = showScene(GameNumber_Nail);
    ASSERT_NE(scene, nullptr);
    KXButton* next = scene->getNextButton();
    // The button carries its hint in its user data. The cast gives null for another kind of
    // object, so the ASSERT checks the type as well as the presence.
    auto* hint = dynamic_cast<engine::ParticleSystem*>(next->getUserRef());
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->getParent(), next);
    scene->showNextButton();
    stepSeconds(0.6f);
    EXPECT_TRUE(hint->isActive());
    scene->hideNextButton();
    step(2);
    EXPECT_FALSE(hint->isActive());
    // Long enough for the last particles to die out. A system set to remove itself when finished
    // would have left the button by now, and the next show would have no hint to start.
    stepSeconds(3.0f);
    EXPECT_EQ(hint->getParent(), next) << "the hint stays with its button after it ends";

    // A button holding something else than a particle system in its user data, with a child.
    KXButton* other = scene->createButton("button/home.png", true, 3);
    ASSERT_NE(other, nullptr);
    other->addChild(engine::Node::create());
    // A node, but no particle system: showing and hiding the button must check the type before
    // treating the user data as a hint, and must leave the object in place.
    engine::Node* data = engine::LayerColor::create(engine::Color4B(1, 2, 3, 4), 5, 6);
    other->setUserRef(data);
    scene->showCommonButton(other, 0.0f, BUTTON_ACTION_FADE_IN);
    stepSeconds(0.6f);
    scene->hideCommonButton(other, 0.0f, true);
    stepSeconds(0.3f);
    EXPECT_EQ(other->getUserRef(), data);
    EXPECT_FALSE(other->isVisible());
}

TEST_F(PBasePhotoGLTest, TheEndOfGamePhotoTakesTheTakepicBoxWhereverItSits) {
    FrameScene* scene = showSceneWithBackground(GameNumber_Makeup);
    ASSERT_NE(scene, nullptr);
    scene->initSceneJson("game/json/sample_v2.json");
    KXLayerJson* layout = scene->getSceneJson();
    ASSERT_NE(layout, nullptr);
    // The box sits in a group of the layout, away from the layout's own origin.
    engine::Node* group = engine::Node::create();
    // Within the layout the box starts at (300 + 40, 150 + 30) = (340, 180). Code that took the
    // box's own position (40, 30) for its place on screen would photograph something else.
    group->setPosition(300, 150);
    // The high order keeps the layout's own art from covering the box, so its red is what the
    // picture shows.
    layout->addChild(group, 10000);
    engine::LayerColor* box = engine::LayerColor::create(engine::Color4B(230, 30, 40, 255), 200, 100);
    box->setPosition(40, 30);
    group->addChild(box);
    // Registers the box under the name the photo looks for; as a child of the group it is not a
    // direct child of the layout.
    layout->addSubNode("takepic", box);
    step(1);

    scene->showGamePhoto(scene, false);
    engine::Image* shot = KXUtils::getLastScreenShotImage();
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(shot->getWidth(), 200);
    ASSERT_EQ(shot->getHeight(), 100);
    // Samples the middle and points two pixels in from the edges of the 200 by 100 picture, so a
    // shift of three pixels or more brings in something from outside the box.
    for (int x : {2, 100, 197})
        for (int y : {2, 50, 97}) {
            const engine::Color4B c = ImageCompare::pixel(*shot, x, y);
            EXPECT_GT(c.r, 200) << x << "," << y;
            EXPECT_LT(c.b, 80) << x << "," << y;
        }
}

// The pictures here have no pixel checks of their own; the ASSERTs only make sure there is a scene
// to draw.
TEST_F(PBasePhotoGLTest, Screenshots) {
    FrameScene* scene = showSceneWithBackground(GameNumber_Nail);
    ASSERT_NE(scene, nullptr);
    scene->showNextButton();
    stepSeconds(0.6f);
    screenshot(lastFrame(), "corner_buttons.png");

    scene->showContestDialog();
    stepSeconds(1.0f);
    screenshot(lastFrame(), "contest_tip.png");

    FrameScene* hub = showSceneWithBackground(GameNumber_Hub);
    ASSERT_NE(hub, nullptr);
    hub->getPopupMenu()->openMenu(false);
    stepSeconds(0.5f);
    screenshot(lastFrame(), "popup_menu.png");

    hub->showInfoDialog();
    stepSeconds(1.0f);
    screenshot(lastFrame(), "info_dialog.png");
}

} // namespace
} // namespace game_shell_test
