/*
 * Draws the hub and its dialogs through GL, saves the frames as pictures and checks them by
 * pixels, node geometry and state. Each test stores its scene in m_scene and also runs it on the
 * director: the director advances it frame by frame, while shoot draws that same scene into a
 * picture. SetUp starts from fresh settings, save data and audio, and TearDown drops them again,
 * so no state passes from one test to the next. Waits are counted in frames of 1/60 s.
 */
#include "game/common/Common.h"
#include "game/common/flow/FlowState.h"
#include "game/common/save/GameSaveData.h"
#include "game/config/ConfigLanguageSetting.h"
#include "game/config/ConfigPlatformQueries.h"
#include "game/config/ConfigState.h"
#include "game/shell/MiniGameStandIn.h"
#include "game/shell/PBase.h"
#include "game/shell/SceneState.h"
#include "game/shell/hub/Dailybonus.h"
#include "game/shell/hub/P009.h"
#include "game/shell/hub/TNMapLayer.h"

#include "MVFramework/bridge/KXSettings.h"
#include "MVFramework/button/KXButton.h"
#include "MVFramework/dialog/MVButtonTag.h"
#include "MVFramework/dialog/MVModalDialog.h"
#include "MVFramework/dialog/MVPopupMenu.h"
#include "MVFramework/dialog/MVSnapshotLayer.h"
#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/skeleton/KXSkeletonDataCache.h"
#include "MVFramework/sprite/KXSprite.h"
#include "game/widgets/MVModalDialogEx.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/base/RefPtr.h"
#include "engine/image/Image.h"
#include "engine/platform/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "MVFramework/utils/KXUtils.h"
#include "tests/support/FrameworkFixture.h"
#include "tests/support/GLFixture.h"
#include "tests/support/ImageCompare.h"

#include <cstdlib>
#include <filesystem>

namespace game_shell_test {
namespace {

using testing_support::ImageCompare;

// The hub drawn on Mesa at half the design size, dragged to both ends of its map; the pictures go to
// build/screenshots/hub/.
class HubScreenshotTest : public testing_support::FrameworkFixture<testing_support::GLFixture> {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        // A fatal failure in the base SetUp returns only from that function. Without this check
        // the lines below would go on with a view that may not exist.
        if (HasFatalFailure()) return;
        engine::Clock::useVirtual(true);
        engine::AudioEngine::destroyInstance();
        KXSettings::resetToDefaults();
        resetConfigState();
        // A fixed answer keeps the language, and with it the pictures, independent of the machine
        // that runs the test.
        ConfigPlatformQueries::setDeviceLanguageQuery([] { return 0; });
        ConfigLanguageSetting::release();
        GameSaveData::destroy();
        resetSceneState();
        resetFlowState();
        // Today's gift is taken: the entry goes straight to the princess.
        GameSaveData::getInstance()->setDailybonusDate(KXUtils::getSystemYMD());
        m_root = files()->getResourceRoot();
        files()->setResourceRoot(RESOURCE_DIR);
        useSearchPaths({""});
        // The frame is half the design size, so one picture pixel covers two design units.
        // NO_BORDER takes the larger scale, 832/1663 or about 0.5003, which makes the height 384.2
        // and crops only a fraction of a pixel.
        setFrameSize(832, 384);
        director()->setDesignResolutionSize(1663, 768, engine::DesignResolution::Policy_e::NO_BORDER);
        director()->setOpenGLView(m_view);
    }

    void TearDown() override {
        // The sound controller's tick lives on this director's scheduler.
        Common::sound.stopAndClearAll();
        // Sound is shut down before the director goes, since its tick would otherwise be left on a
        // destroyed scheduler.
        Common::sound.shutdown();
        engine::Director::destroyInstance();
        KXSkeletonDataCache::getInstance()->removeAllSkeletonData();
        engine::AudioEngine::destroyInstance();
        GameSaveData::destroy();
        resetSceneState();
        ConfigLanguageSetting::release();
        resetConfigState();
        files()->setResourceRoot(m_root);
        FrameworkFixture::TearDown();
    }

    // Sixty frames make one second. Pending texture loads are finished after each frame, so what a
    // picture shows does not depend on how fast the loader runs.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            director()->stepFrame(1.0f / 60.0f);
            engine::TextureCache::getInstance()->finishAsyncLoads();
        }
    }

    // The frame as written to the file.
    engine::Image* shoot(const std::string& name) {
        // The scene is drawn as it stands, with no time passing. The clear colour is black, which
        // coveredAt relies on to tell bare background from map.
        beginFrame(engine::Color4F(0, 0, 0, 1));
        m_scene->visit(m_renderer.get(), engine::Mat4::IDENTITY, engine::Node::FLAGS_TRANSFORM_DIRTY);
        engine::Image* frame = renderAndCapture();
        if (!frame) return nullptr;
        const std::string folder = std::string(TEST_BINARY_DIR) + "/../screenshots/hub/";
        std::filesystem::create_directories(folder);
        // The picture is read back from the file, so callers test exactly what was written. A
        // failed capture, save or load gives null. The result is autoreleased: hold it in a RefPtr
        // if more frames follow.
        if (!frame->saveToFile(folder + name, false)) return nullptr;
        engine::Image* saved = engine::Image::create();
        return saved->initWithImageFile(folder + name) ? saved : nullptr;
    }

    // One finger across the map in 30 frames, then 0.5 s for the spring-back.
    void dragAcross(float fromX, float toX) {
        began(1, fromX, 500);
        step(1);
        for (int i = 1; i <= 30; ++i) {
            // A drag from 300 to 1500 moves 40 units a frame, and the last move lands exactly on
            // toX, where the finger then lifts.
            moved(1, fromX + (toX - fromX) * i / 30.0f, 500);
            step(1);
        }
        ended(1, toX, 500);
        step(30);
    }

    // Whether the view's strip at the given frame column is map, not the black behind it.
    static bool coveredAt(const engine::Image& frame, int column) {
        // Fifteen rows are sampled, from 20 to 356. One nearly black pixel, with channels adding
        // up to less than 30, is enough to call the column uncovered.
        for (int row = 20; row < 364; row += 24) {
            const engine::Color4B c = ImageCompare::pixel(frame, column, row);
            if (c.r + c.g + c.b < 30) return false;
        }
        return true;
    }

    // A plain pointer that owns nothing: the director keeps the running scene alive. It must be
    // set before shoot is called.
    engine::Scene* m_scene = nullptr;
    // The resource root found at SetUp, put back in TearDown for the tests that follow.
    std::string m_root;
};

TEST_F(HubScreenshotTest, TheHubAtBothEndsOfItsMap) {
    GameSaveData::getInstance()->setClickMiniGameNumber(GameNumber_Makeup);
    auto* hub = static_cast<P009*>(P009::createSceneNode(nullptr));
    m_scene = engine::Scene::create();
    m_scene->addChild(hub);
    director()->runWithScene(m_scene);
    step(1);
    // The wait covers the entry and the delay before the first bubble, with 0.8 s more. Drags only
    // work once the entry has ended, as the map takes no touches before.
    step(static_cast<int>((P009::PRINCESS_DELAY + P009::FIRST_BUBBLE_DELAY + 0.8f) * 60));
    ASSERT_TRUE(hub->areAreasEnabled());

    TNMapLayer* map = hub->getMapLayer();
    dragAcross(300, 1500);
    // Dragging to the right brings the map's left end into view. After the spring-back the content
    // must rest exactly one margin beyond the edge, not where the finger left it.
    EXPECT_NEAR(map->getContentBox().minX, -map->getMarginX(), 1e-3f);
    // Held: the frames drain the autorelease pool.
    engine::RefPtr<engine::Image> left = shoot("hub_left_end.png");
    ASSERT_NE(left, nullptr);
    // One drag covers 1400 units, and two make sure the far end is reached from the left one. Any
    // excess is taken back by the spring.
    dragAcross(1500, 100);
    dragAcross(1500, 100);
    EXPECT_NEAR(map->getContentBox().maxX, map->getContentSize().width + map->getMarginX(), 1e-3f);
    engine::RefPtr<engine::Image> right = shoot("hub_right_end.png");
    ASSERT_NE(right, nullptr);
    // The view is map from edge to edge at both ends, and the two pictures differ.
    const int viewLeft = static_cast<int>((map->getPositionX() - map->getContentSize().width / 2) / 2) + 1;
    const int viewRight = static_cast<int>((map->getPositionX() + map->getContentSize().width / 2) / 2) - 2;
    for (const engine::Image* frame : {left.get(), right.get()}) {
        EXPECT_TRUE(coveredAt(*frame, viewLeft));
        EXPECT_TRUE(coveredAt(*frame, viewRight));
    }
    int differing = 0;
    int samples = 0;
    for (int y = 4; y < 384; y += 8)
        for (int x = 4; x < 832; x += 8, ++samples) {
            const engine::Color4B a = ImageCompare::pixel(*left, x, y);
            const engine::Color4B b = ImageCompare::pixel(*right, x, y);
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24) ++differing;
        }
    // The grid has 104 by 48 points, 4992 in all, so more than 1248 must differ. A point counts
    // only when its channels differ by more than 24 in sum, which leaves out small shading
    // differences.
    EXPECT_GT(differing, samples / 4);
}

// The pet gift chooser after a mini-game: the three boxes, then the opened box with its pet.
TEST_F(HubScreenshotTest, ThePetGiftChooserBoxesAndThePetInTheOpenedBox) {
    m_scene = engine::Scene::create();
    m_scene->addChild(MiniGameStandIn::create(GameNumber_Makeup));
    director()->runWithScene(m_scene);
    step(2);
    GameSaveData::getInstance()->setCurSelectedPetIndex(4);
    auto* hub = static_cast<P009*>(P009::createSceneNode(nullptr));
    m_scene = engine::Scene::create();
    m_scene->addChild(hub);
    director()->replaceScene(m_scene);
    step(2);
    hub->showGiftChoose();
    ASSERT_NE(hub->getGiftDialog(), nullptr);
    // Two seconds let the chooser come in. The boxes being enabled is the sign that it is ready
    // for a choice.
    step(120);
    ASSERT_TRUE(hub->getGiftBoxes()[0]->isEnabled());
    engine::RefPtr<engine::Image> boxes = shoot("pet_chooser_boxes.png");
    ASSERT_NE(boxes, nullptr);
    // The touch handler is called directly with the second of the three boxes, so the result does
    // not depend on where a tap would land.
    hub->onGiftTouchBegin(hub->getGiftBoxes()[1], nullptr);
    step(40);
    engine::RefPtr<engine::Image> opened = shoot("pet_chooser_opened.png");
    ASSERT_NE(opened, nullptr);
    // The box in the middle has opened: its place looks different.
    int differing = 0;
    // The window of 120 by 140 pixels lies around the middle of the picture. It gives 30 by 35
    // samples, 1050 in all, of which more than 50 must change.
    for (int y = 120; y < 260; y += 4)
        for (int x = 360; x < 480; x += 4) {
            const engine::Color4B a = ImageCompare::pixel(*boxes, x, y);
            const engine::Color4B b = ImageCompare::pixel(*opened, x, y);
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24) ++differing;
        }
    EXPECT_GT(differing, 50);
}

// A saved guitar of any size shows inside the frame the layout's own guitar takes, as large as fits.
TEST_F(HubScreenshotTest, TheNewGuitarDialogFitsTheSavedGuitarToItsFrame) {
    GameSaveData* save = GameSaveData::getInstance();
    const std::string picture = save->getGuitarPath();
    // The picture has to be on disk before the hub is created, since the dialog loads it from the
    // saved path.
    ASSERT_TRUE(ImageCompare::solid(900, 1200, engine::Color4B(200, 40, 90, 255))->saveToFile(picture, false));
    // An untouched copy of the layout tells where its own guitar sits. It belongs to no scene, so
    // the RefPtr keeps it alive through the step.
    engine::RefPtr<KXLayerJson> plain(KXLayerJson::create(P009::GUITAR_LAYOUT_FILE));
    ASSERT_NE(plain, nullptr);
    step(1);
    const engine::Rect frame = plain->getSubSprite("new")->getBoundingBox();
    save->setClickMiniGameNumber(GameNumber_GuitarChoice);
    save->setMiniGameHeartCount(2);
    save->setIsShowGuitarDialog(false);
    auto* hub = static_cast<P009*>(P009::createSceneNode(nullptr));
    m_scene = engine::Scene::create();
    m_scene->addChild(hub);
    director()->runWithScene(m_scene);
    step(60);
    // The guitar is loaded by now. Removing the file before the asserts below means that a failing
    // one cannot leave it behind for later tests.
    std::filesystem::remove(picture);
    KXSprite* guitar = hub->getGuitarSprite();
    ASSERT_NE(guitar, nullptr);
    // The size of 900 by 1200 proves that the saved picture is shown and not the layout's own
    // guitar.
    EXPECT_EQ(guitar->getContentSize(), engine::Size(900, 1200));
    const engine::Rect shown = guitar->getBoundingBox();
    // Height is the limit for this tall picture. If the frame were 300 high, the scale would be
    // 0.25 and the width 225, so the width only has to stay within the frame.
    EXPECT_NEAR(shown.size.height, frame.size.height, 0.5f);
    EXPECT_LE(shown.size.width, frame.size.width + 0.5f);
    EXPECT_NEAR(shown.getMidX(), frame.getMidX(), 0.5f);
    EXPECT_NEAR(shown.getMidY(), frame.getMidY(), 0.5f);
    ASSERT_NE(shoot("new_guitar_dialog.png"), nullptr);
}

// A finger on a daily gift box opens it: its front low down, its middle, its lid; each box takes only its own.
TEST_F(HubScreenshotTest, ATapAnywhereOnADailyGiftBoxOpensThatBox) {
    // The points are in the box's own coordinates and are converted to world space for the tap.
    // Each one gets a fresh scene and dialog, because an opened box would spoil the next pass.
    const engine::Vec2 points[] = {{45, 12}, {45, 30}, {45, 60}, {20, 25}};
    bool shot = false;
    for (const engine::Vec2& point : points) {
        SCOPED_TRACE(testing::Message() << point.x << "," << point.y);
        m_scene = engine::Scene::create();
        if (director()->getRunningScene()) director()->replaceScene(m_scene);
        else director()->runWithScene(m_scene);
        step(1);
        Dailybonus* bonus = Dailybonus::create();
        ASSERT_NE(bonus, nullptr);
        bonus->setPosition(director()->getWinSize().width / 2, director()->getWinSize().height / 2);
        m_scene->addChild(bonus);
        bonus->showDialog();
        step(60);
        // One picture is enough, so once a shot has succeeded the later passes skip it.
        if (!shot) shot = shoot("daily_gift_boxes.png") != nullptr;
        KXSprite* box = bonus->getBoxes()[3];
        const engine::Vec2 world = box->convertToWorldSpace(point);
        tap(1, world.x, world.y);
        step(1);
        for (int i = 0; i < Dailybonus::BOX_COUNT; ++i) {
            char lid[32];
            std::snprintf(lid, sizeof lid, "day%03d_gift", i + 1);
            // An opened box hides its lid child. Lid names count from 1, so the box at index 3 has
            // "day004_gift", and only that one may be hidden.
            EXPECT_EQ(bonus->getBoxes()[i]->getChildByName(lid)->isVisible(), i != 3) << i;
        }
    }
    EXPECT_TRUE(shot);
}

// The menu's camera and info buttons open a viewer and a dialog that take every touch: when they have
// closed, the menu is closed too.
TEST_F(HubScreenshotTest, TheMenuIsClosedWhenThePhotoViewerOrTheInfoDialogCloses) {
    auto* hub = static_cast<P009*>(P009::createSceneNode(nullptr));
    m_scene = engine::Scene::create();
    m_scene->addChild(hub);
    director()->runWithScene(m_scene);
    step(static_cast<int>((P009::PRINCESS_DELAY + 0.5f) * 60));
    MVPopupMenu* menu = hub->getPopupMenu();
    ASSERT_NE(menu, nullptr);
    auto tapOn = [this](engine::Node* node) {
        // This assert ends only the lambda: on a null node the failure is recorded and the test
        // goes on without a tap.
        ASSERT_NE(node, nullptr);
        const engine::Size size = node->getContentSize();
        const engine::Vec2 p = node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
        tap(1, p.x, p.y);
        step(1);
    };
    // The camera: the viewer, then its close button.
    tapOn(menu->getButtonByTag(MV_TAG_MENU));
    step(40);
    ASSERT_TRUE(menu->isOpened());
    tapOn(menu->getButtonByTag(PBase::MENU_TAG_CAMERA));
    step(150);
    ASSERT_NE(hub->getSnapshotLayer(), nullptr);
    ASSERT_TRUE(hub->getSnapshotLayer()->isVisible());
    tapOn(hub->getSnapshotLayer()->getCloseButton());
    step(60);
    EXPECT_FALSE(hub->getSnapshotLayer()->isVisible());
    EXPECT_FALSE(menu->isOpened());
    // The info dialog, then its close button.
    tapOn(menu->getButtonByTag(MV_TAG_MENU));
    step(40);
    ASSERT_TRUE(menu->isOpened());
    tapOn(menu->getButtonByTag(PBase::MENU_TAG_RATE));
    step(60);
    MVModalDialog* info = nullptr;
    // The info dialog is a child of the scene, not of the hub, so it is found by its type. With
    // several matches the last one is taken.
    for (engine::Node* child : m_scene->getChildren())
        if (auto* dialog = dynamic_cast<MVModalDialog*>(child)) info = dialog;
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(info->isShown());
    // Closing may take the dialog out of the scene, and the frames below would then free it. The
    // extra reference keeps it valid for the visibility check.
    const engine::RefPtr<MVModalDialog> held(info);
    tapOn(static_cast<KXLayerJson*>(info->getContentNode())->getSubSprite("close"));
    step(60);
    EXPECT_FALSE(info->isVisible());
    EXPECT_FALSE(menu->isOpened());
    ASSERT_NE(shoot("menu_after_info.png"), nullptr);
}

} // namespace
} // namespace game_shell_test
