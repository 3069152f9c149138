// The make-up scene: the Next press per mode, the final stars, the freckles' cleared share, the part flags,
// and, on a built scene, the hint timing, a scripted wipe read back from the render, painting, stickers
// and the picks of step 3.

#include "game/common/hints/TNTipHelper.h"
#include "game/scenes/beauty/DecorSprite.h"
#include "game/common/helpers/HelperState.h"
#include "game/scenes/beauty/makeup/NoviceFinger.h"
#include "game/scenes/beauty/makeup/P003.h"
#include "game/widgets/NpcTalking.h"
#include "game/widgets/ScrollDoubleLayer.h"
#include "game/widgets/ScrollLayer.h"
#include "game/widgets/StarProgressBar.h"
#include "game/widgets/VScrollLayer.h"
#include "MVFramework/dialog/MVSnapshotLayer.h"
#include "MVFramework/button/KXButton.h"
#include "tests/game/scenes/beauty/BeautyFixture.h"

#include "MVFramework/base/KXTouchEvent.h"
#include "MVFramework/canvas/KXCanvas.h"
#include "MVFramework/layer/KXLayer.h"
#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/skeleton/KXSkeletonAnimation.h"
#include "MVFramework/sprite/KXSprite.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchInput.h"
#include "engine/image/Image.h"
#include "engine/scene/RenderTexture.h"
#include "engine/base/RefPtr.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/Slot.h"
#include "engine/skeleton/attachments/Attachment.h"
#include <string>

#include <cstdlib>
#include <functional>
#include <vector>

namespace beauty_test {
namespace {

TEST(MakeupNext, EachModeAndProgressTakesItsStep) {
    const struct {
        int mode;
        bool photo;
        int count;
        bool frames;
        P003::NextAction_e action;
    } cases[] = {
        {P003::MODE_EYEBROW, false, 0, false, P003::NEXT_END_STEP2},
        {P003::MODE_STICKER, false, 0, false, P003::NEXT_END_STEP2},
        {P003::MODE_FRAMES, false, 0, false, P003::NEXT_FRAMES},
        {P003::MODE_FRAMES, false, 1, true, P003::NEXT_PHOTO},
        {P003::MODE_FRAMES, true, 2, true, P003::NEXT_STARS},
        // A press after the stars' press does not hand the face over a second time.
        {P003::MODE_FRAMES, false, 3, true, P003::NEXT_NOTHING},
        // Nothing outside steps 2 and 3.
        {P003::MODE_WIPE, false, 0, false, P003::NEXT_NOTHING},
        {P003::MODE_WIPED, false, 0, false, P003::NEXT_NOTHING},
    };
    for (const auto& c : cases)
        EXPECT_EQ(P003::nextAction(c.mode, c.photo, c.count, c.frames), c.action)
            << "mode " << c.mode << " photo " << c.photo << " count " << c.count;
}

TEST(MakeupStars, ThirdPickGivesThreeElseTheLitStars) {
    const struct {
        int picks, lit, stars;
    } cases[] = {{0, 0, 0}, {0, 1, 1}, {2, 1, 1}, {1, 2, 2}, {3, 0, 3}, {3, 1, 3}, {5, 2, 3}, {0, 3, 0}};
    for (const auto& c : cases) EXPECT_EQ(P003::finalStarsFor(c.picks, c.lit), c.stars) << c.picks << " " << c.lit;
}

TEST(MakeupWipe, ClearedShareCountsOnlyTheFreckles) {
    EXPECT_FLOAT_EQ(P003::clearedShare(0.8f, 0.8f), 0.0f);
    EXPECT_FLOAT_EQ(P003::clearedShare(0.98f, 0.8f), 0.9f);
    EXPECT_FLOAT_EQ(P003::clearedShare(1.0f, 0.8f), 1.0f);
    // A picture without freckles is clear at once, without a division by zero.
    EXPECT_FLOAT_EQ(P003::clearedShare(1.0f, 1.0f), 1.0f);
}

TEST(MakeupParts, ModesMapToTheFiveFlagsAndKeysToCategories) {
    EXPECT_EQ(P003::partIndexOfMode(P003::MODE_EYEBROW), 0);
    EXPECT_EQ(P003::partIndexOfMode(P003::MODE_STICKER), 4);
    EXPECT_EQ(P003::partIndexOfMode(P003::MODE_FRAMES), -1);
    EXPECT_EQ(P003::partIndexOfMode(P003::MODE_WIPE), -1);
    EXPECT_EQ(P003::StringName("p003_mouth"), 3);
    EXPECT_EQ(P003::StringName("p003_frame"), -1);
}

// The scene, exposed for its state.
class OpenP003 : public P003 {
public:
    static OpenP003* create() {
        auto* scene = new OpenP003();
        if (scene->init()) {
            scene->autorelease();
            return scene;
        }
        delete scene;
        return nullptr;
    }
    using P003::m_busy;
    using P003::m_colourIndex;
    using P003::m_mode;
};

class MakeupSceneTest : public BeautyFixture {
protected:
    // Skips every talk the scene shows, as its skip button would; the number of talks.
    std::size_t skipTalks() {
        std::vector<NpcTalking*> talks;
        std::function<void(engine::Node*)> find = [&](engine::Node* node) {
            for (engine::Node* child : node->getChildren()) {
                if (auto* talk = dynamic_cast<NpcTalking*>(child)) talks.push_back(talk);
                find(child);
            }
        };
        find(m_makeup);
        for (NpcTalking* talk : talks) talk->skipTalking(nullptr, nullptr);
        return talks.size();
    }
    OpenP003* build() {
        // The render textures draw through the director's renderer.
        director()->setRenderer(m_renderer.get());
        m_makeup = OpenP003::create();
        EXPECT_NE(m_makeup, nullptr);
        if (m_makeup) m_scene->addChild(m_makeup);
        return m_makeup;
    }
    void TearDown() override {
        m_makeup = nullptr;
        director()->setRenderer(nullptr);
        BeautyFixture::TearDown();
    }
    // One touch on a node's callbacks: began at a, moved through the points, ended at the last.
    static void drag(KXBase* node, const std::vector<engine::Vec2>& points) {
        engine::Touch touch;
        touch.setTouchInfo(1, points.front(), points.front());
        KXTouchEvent event;
        event.touch = &touch;
        ASSERT_TRUE(node->getOnTouchAble()(node->nodeInstance(), &event));
        for (const engine::Vec2& p : points) {
            touch.setTouchInfo(1, p, p);
            node->getOnWillMoveTo()(node->nodeInstance(), &event);
        }
        node->getOnTouchEnded()(node->nodeInstance(), &event);
    }
    // Step 2 built on a scene whose freckles are gone.
    OpenP003* buildStep2() {
        if (!build()) return nullptr;
        m_makeup->m_mode = P003::MODE_WIPED;
        m_makeup->initStep2();
        step();
        return m_makeup;
    }
    // A picker item of a category.
    engine::RefPtr<KXSprite> item(const char* category, int number) {
        engine::RefPtr<KXSprite> icon(KXSprite::create());
        icon->setUserString(category);
        icon->setUserTag(static_cast<float>(number));
        return icon;
    }
    // Opaque pixels of a paint area's picture.
    int paintedPixels(int area) {
        engine::RenderTexture* render = m_makeup->getAreaRender(area);
        if (!render) return -1;
        engine::Image* image = render->newImage(true);
        if (!image) return -1;
        int n = 0;
        const unsigned char* data = image->getData();
        for (int i = 0; i < image->getWidth() * image->getHeight(); ++i) n += data[i * 4 + 3] > 40;
        image->release();
        return n;
    }
    // A paint area's picture as RGBA bytes; empty when it cannot be read.
    std::vector<unsigned char> areaPixels(int area) {
        engine::RenderTexture* render = m_makeup->getAreaRender(area);
        engine::Image* image = render ? render->newImage(true) : nullptr;
        if (!image) return {};
        std::vector<unsigned char> bytes(image->getData(), image->getData() + image->getWidth() * image->getHeight() * 4);
        image->release();
        return bytes;
    }
    static int changedPixels(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
        if (a.size() != b.size()) return -1;
        int n = 0;
        for (std::size_t i = 0; i + 3 < a.size(); i += 4)
            n += std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 30;
        return n;
    }
    // A horizontal stroke of the pen tip through a world point (the tip is the finger plus the offset).
    std::vector<engine::Vec2> strokeAt(const engine::Vec2& target) {
        const engine::Vec2 offset = m_makeup->getMakeupCanvas()->getTouchDrawOffset();
        std::vector<engine::Vec2> points;
        for (float dx = -120; dx <= 120; dx += 10) points.push_back(target + engine::Vec2(dx, 0) - offset);
        return points;
    }
    OpenP003* m_makeup = nullptr;
};

TEST_F(MakeupSceneTest, WipingOutsideTheFrecklesNeverCountsAndWipingThemClearsTheStep) {
    ASSERT_NE(build(), nullptr);
    m_makeup->initStep1();
    ASSERT_NE(m_makeup->getWipeRender(), nullptr);
    step();
    const engine::Vec2 freckles = m_makeup->getFace()->getBoneWorldPosition("queban");
    // Far from the freckles: nothing is cleared.
    drag(m_makeup->getSponge(), {freckles + engine::Vec2(0, 260), freckles + engine::Vec2(60, 260)});
    m_makeup->update_freckle(0);
    EXPECT_LT(m_makeup->currentClearedShare(), 0.01f);
    // Back and forth over the freckles.
    std::vector<engine::Vec2> strokes;
    for (float y = -90; y <= 90; y += 12)
        for (float x = -200; x <= 200; x += 40) strokes.push_back(freckles + engine::Vec2(y > 0 ? x : -x, y));
    drag(m_makeup->getSponge(), strokes);
    m_makeup->update_freckle(0);
    EXPECT_GE(m_makeup->currentClearedShare(), P003::CLEAR_SHARE);
    EXPECT_TRUE(m_makeup->areFrecklesCleared());
}

TEST_F(MakeupSceneTest, HintsFirstAfterFourSecondsThenEverySeven) {
    ASSERT_NE(build(), nullptr);
    m_makeup->initFingerLayer();
    step();
    NoviceFinger* finger = m_makeup->getFinger();
    ASSERT_NE(finger, nullptr);
    auto moving = [&] { return finger->getFingerSprite()->getUserTag() == NoviceFinger::TAG_MOVING; };
    m_makeup->scheduleHint(0);
    stepSeconds(3.9f);
    EXPECT_FALSE(moving());
    stepSeconds(0.2f);
    EXPECT_TRUE(moving());
    m_makeup->stopMoveFingerTips();
    stepSeconds(6.8f);
    EXPECT_FALSE(moving());
    stepSeconds(0.3f);
    EXPECT_TRUE(moving());
}

// The camera photo hides the tutorial finger; closing the photo brings it back, as tapped by a child.
TEST_F(MakeupSceneTest, TheTutorialFingerComesBackAfterACameraPhoto) {
    ASSERT_NE(build(), nullptr);
    ASSERT_GT(skipTalks(), 0u);
    stepSeconds(17);
    NoviceFinger* finger = m_makeup->getFinger();
    ASSERT_NE(finger, nullptr);
    ASSERT_TRUE(finger->isVisible());

    auto* input = engine::TouchInput::getInstance();
    auto tap = [&](engine::Node* node) {
        const engine::Vec2 at = node->convertToWorldSpace(engine::Vec2(node->getContentSize()) * 0.5f);
        input->touchBegan(1, at, engine::TouchInput::Space_e::DESIGN);
        step();
        input->touchEnded(1, at, engine::TouchInput::Space_e::DESIGN);
        stepSeconds(1.5f);
    };
    ASSERT_NE(m_makeup->getCameraButton(), nullptr);
    tap(m_makeup->getCameraButton());
    ASSERT_NE(m_makeup->getSnapshotLayer(), nullptr);
    EXPECT_FALSE(finger->isVisible());
    ASSERT_NE(m_makeup->getSnapshotLayer()->getCloseButton(), nullptr);
    tap(m_makeup->getSnapshotLayer()->getCloseButton());
    EXPECT_TRUE(finger->isVisible());
    engine::TouchInput::destroyInstance();
}

// Each funny face wears the eyes and mouth of its picker icon for its whole loop, eyes never shut, so
// the photo catches the face the child picked, also after another face was picked before it.
TEST_F(MakeupSceneTest, EachFunnyFaceHoldsTheLookOfItsIcon) {
    KXSkeletonAnimation* face = KXSkeletonAnimation::createWithFile("game/skeleton/p003/face", 1.0f);
    ASSERT_NE(face, nullptr);
    m_scene->addChild(face);
    const struct {
        int number;
        const char* eyes;
        const char* mouth;
    } faces[] = {{2, "eyes_round", "mouth_o"}, {1, "eyes", "tongue"}, {3, "eyes", "grin"},
                 {4, "eyes_wink", "tongue"},   {5, "eyes_star", "puff"}};
    auto worn = [&](const char* slot) {
        engine::skeleton::Slot* s = face->getSkeleton()->findSlot(slot);
        return s && s->getAttachment() ? s->getAttachment()->getName() : std::string("(none)");
    };
    for (const auto& f : faces) {
        const std::string name = "aniFunnyface00" + std::to_string(f.number);
        face->playAnimation(name, true);
        std::string seen;
        for (int frame = 0; frame < 150; ++frame) {
            step();
            if (worn("eyes") != f.eyes || worn("mouth") != f.mouth)
                seen = worn("eyes") + " / " + worn("mouth") + " at frame " + std::to_string(frame);
        }
        EXPECT_EQ(seen, "") << name;
    }
}

// The end-of-game photo takes the frame layout's "takepic" box: it holds the frame and the face in it
// whole, centred as the scene centres them, and lies on screen.
TEST_F(MakeupSceneTest, ThePhotoBoxFramesTheFaceInItsFrame) {
    engine::RefPtr<KXLayerJson> layout(KXLayerJson::create(P003::FRAME_LAYOUT));
    ASSERT_NE(layout.get(), nullptr);
    m_scene->addChild(layout.get());
    engine::Node* box = layout->getSubNode("takepic");
    ASSERT_NE(box, nullptr);
    KXSprite* frame = layout->getSubSprite("frame");
    KXSkeletonAnimation* face = layout->getSubSkeleton("XGZ");
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(face, nullptr);
    frame->setPositionX(WIN_W / 2);
    face->setPositionX(WIN_W / 2);
    step();
    auto inWorld = [](engine::Node* node) {
        const engine::Rect local = node->getBoundingBox();
        const engine::Vec2 a = node->getParent()->convertToWorldSpace(local.origin);
        const engine::Vec2 b = node->getParent()->convertToWorldSpace({local.getMaxX(), local.getMaxY()});
        return engine::Rect(a.x, a.y, b.x - a.x, b.y - a.y);
    };
    const engine::Rect photo = inWorld(box);
    auto holds = [](const engine::Rect& outer, const engine::Rect& inner) {
        return outer.containsPoint(inner.origin) && outer.containsPoint({inner.getMaxX(), inner.getMaxY()});
    };
    EXPECT_TRUE(holds(engine::Rect(0, 0, WIN_W, WIN_H), photo));
    EXPECT_TRUE(holds(photo, inWorld(frame)));
    // The face: the head, the hair and the crown around the face bone.
    const engine::Vec2 head = face->getBoneWorldPosition("face");
    EXPECT_TRUE(holds(photo, engine::Rect(head.x - 280, head.y - 260, 560, 625)));
}

TEST_F(MakeupSceneTest, TapThenPaintColoursOnlyTheChosenArea) {
    ASSERT_NE(buildStep2(), nullptr);
    const int eyebrowsBefore = paintedPixels(0);
    EXPECT_GT(eyebrowsBefore, 0);
    EXPECT_EQ(paintedPixels(2), 0);
    m_makeup->chooseCategory("p003_eyeshadow");
    auto shadow = item("p003_eyeshadow", 3);
    m_makeup->onItemDragEnd(shadow.get(), nullptr);
    ASSERT_NE(m_makeup->getCurTool(), nullptr);
    // Over the mouth: the canvas takes the stroke (the part counts), but no eyeshadow lands there.
    drag(m_makeup->getCurTool(), strokeAt(m_makeup->getFace()->getBoneWorldPosition("kouhong")));
    EXPECT_EQ(paintedPixels(2), 0);
    EXPECT_TRUE(m_makeup->isPartUsed(1));
    EXPECT_EQ(m_makeup->getLitStars(), 1);
    // Over the eyes: the eyeshadow's area takes colour, the cheeks and the brows stay as they were.
    stepSeconds(0.6f);
    m_makeup->chooseCategory("p003_eyeshadow");
    m_makeup->onItemDragEnd(shadow.get(), nullptr);
    drag(m_makeup->getCurTool(), strokeAt(m_makeup->getFace()->getBoneWorldPosition("yanying")));
    EXPECT_GT(paintedPixels(2), 500);
    EXPECT_EQ(paintedPixels(3), 0);
    EXPECT_EQ(paintedPixels(0), eyebrowsBefore);
    EXPECT_EQ(m_makeup->getLitStars(), 1);
}

TEST_F(MakeupSceneTest, BrowPencilColoursOnlyTheBrows) {
    ASSERT_NE(buildStep2(), nullptr);
    const std::vector<unsigned char> browsBefore = areaPixels(0);
    ASSERT_FALSE(browsBefore.empty());
    m_makeup->chooseCategory("p003_eyebrow");
    auto pencil = item("p003_eyebrow", 3);
    m_makeup->onItemDragEnd(pencil.get(), nullptr);
    ASSERT_NE(m_makeup->getCurTool(), nullptr);
    // Over the cheeks: the brows stay as they were.
    drag(m_makeup->getCurTool(), strokeAt(m_makeup->getFace()->getBoneWorldPosition("saihong")));
    stepSeconds(0.6f);
    EXPECT_EQ(changedPixels(browsBefore, areaPixels(0)), 0);
    EXPECT_EQ(paintedPixels(3), 0);
    // Over the left brow: it takes the pencil's colour; the eyeshadow and the cheeks stay bare.
    m_makeup->chooseCategory("p003_eyebrow");
    m_makeup->onItemDragEnd(pencil.get(), nullptr);
    drag(m_makeup->getCurTool(), strokeAt(m_makeup->getFace()->getBoneWorldPosition("meimaol")));
    stepSeconds(0.2f);
    EXPECT_GT(changedPixels(browsBefore, areaPixels(0)), 100);
    EXPECT_EQ(paintedPixels(2), 0);
    EXPECT_EQ(paintedPixels(3), 0);
    // Over the right brow: its own area takes the colour.
    const std::vector<unsigned char> rightBefore = areaPixels(1);
    ASSERT_FALSE(rightBefore.empty());
    m_makeup->chooseCategory("p003_eyebrow");
    m_makeup->onItemDragEnd(pencil.get(), nullptr);
    drag(m_makeup->getCurTool(), strokeAt(m_makeup->getFace()->getBoneWorldPosition("meimaor")));
    stepSeconds(0.2f);
    EXPECT_GT(changedPixels(rightBefore, areaPixels(1)), 100);
}

TEST_F(MakeupSceneTest, DragThenPaintFromThePickerAndTheToolGoesHome) {
    ASSERT_NE(buildStep2(), nullptr);
    m_makeup->chooseCategory("p003_cheek");
    auto blush = item("p003_cheek", 2);
    const engine::Vec2 cheeks = m_makeup->getFace()->getBoneWorldPosition("saihong");
    engine::Touch touch;
    touch.setTouchInfo(1, engine::Vec2(1500, 300), engine::Vec2(1500, 300));
    KXTouchEvent event;
    event.touch = &touch;
    m_makeup->onScrollItemTouchMove(blush.get(), &event);
    ASSERT_NE(m_makeup->getCurTool(), nullptr);
    ASSERT_TRUE(m_makeup->hasToolHome());
    const engine::Vec2 home = m_makeup->getToolHome();
    for (const engine::Vec2& p : strokeAt(cheeks)) {
        touch.setTouchInfo(1, p, p);
        m_makeup->onScrollItemTouchMoveTo(blush.get(), &event);
    }
    m_makeup->onScrollItemTouchEnd(blush.get(), &event);
    EXPECT_GT(paintedPixels(3), 500);
    EXPECT_EQ(paintedPixels(2), 0);
    EXPECT_TRUE(m_makeup->isPartUsed(2));
    stepSeconds(0.7f);
    EXPECT_EQ(m_makeup->getCurTool()->getPosition(), home);
}

// An item tapped in the picker puts its tool in hand wholly on screen and clear of the picker's bar.
TEST_F(MakeupSceneTest, TheToolInHandLiesOnScreenBesideThePicker) {
    ASSERT_NE(buildStep2(), nullptr);
    skipTalks();
    ScrollDoubleLayer* picker = m_makeup->getMakeupPicker();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(stepUntil([&] { return picker->isVisible() && picker->getBarLayer()->getNumberOfRunningActions() == 0; }, 5));
    auto worldBox = [](engine::Node* node) {
        const engine::Size size = node->getContentSize();
        engine::Rect box;
        bool first = true;
        for (const engine::Vec2& corner : {engine::Vec2(0, 0), engine::Vec2(size.width, 0), engine::Vec2(0, size.height),
                                           engine::Vec2(size.width, size.height)}) {
            const engine::Vec2 p = node->convertToWorldSpace(corner);
            box = first ? engine::Rect(p.x, p.y, 0, 0) : box.unionWithRect(engine::Rect(p.x, p.y, 0, 0));
            first = false;
        }
        return box;
    };
    auto tapAt = [&](engine::Node* node) {
        const engine::Rect box = worldBox(node);
        helperState().m_clickTimes.clear();
        began(1, box.getMidX(), box.getMidY());
        step();
        ended(1, box.getMidX(), box.getMidY());
        stepSeconds(1.5f);
    };
    for (const char* category : {"p003_eyebrow", "p003_mouth"}) {
        for (KXSprite* tab : picker->getCategoryIcons())
            if (tab->getUserString() == category) tapAt(tab);
        ASSERT_EQ(picker->getCategory(), category);
        stepSeconds(4);
        KXSprite* cell = picker->getCellSprite(1);
        ASSERT_NE(cell, nullptr) << category;
        tapAt(cell);
        KXSprite* tool = m_makeup->getCurTool();
        ASSERT_NE(tool, nullptr) << category;
        const engine::Rect box = worldBox(tool);
        EXPECT_TRUE(engine::Rect(0, 0, WIN_W, WIN_H).containsPoint(box.origin) &&
                    engine::Rect(0, 0, WIN_W, WIN_H).containsPoint({box.getMaxX(), box.getMaxY()}))
            << category << " " << box.origin.x << "," << box.origin.y;
        EXPECT_FALSE(box.intersectsRect(worldBox(picker->getBarLayer()))) << category;
    }
    engine::TouchInput::destroyInstance();
}

TEST_F(MakeupSceneTest, LipstickSwitchesTheSkinAndTheEraserTakesItOff) {
    ASSERT_NE(buildStep2(), nullptr);
    KXSkeletonAnimation* face = m_makeup->getFace();
    m_makeup->chooseCategory("p003_mouth");
    auto lipstick = item("p003_mouth", 4);
    m_makeup->onItemDragEnd(lipstick.get(), nullptr);
    ASSERT_NE(m_makeup->getCurTool(), nullptr);
    const engine::Vec2 lips = face->getBoneWorldPosition("kouhong");
    const engine::Vec2 offset = m_makeup->getMakeupCanvas()->getTouchDrawOffset();
    drag(m_makeup->getCurTool(), {lips + engine::Vec2(0, 200), lips - offset, lips - offset});
    EXPECT_EQ(face->getUserString(), "skin004");
    EXPECT_TRUE(m_makeup->isPartUsed(3));
    // The eraser over the lips: bare lips again.
    stepSeconds(0.6f);
    ASSERT_NE(m_makeup->getEraser(), nullptr);
    drag(m_makeup->getEraser(), {lips + engine::Vec2(0, 200), lips + engine::Vec2(30, 0), lips + engine::Vec2(0, 0)});
    EXPECT_EQ(face->getUserString(), "skin000");
    // The "none" lipstick on bare lips changes nothing.
    m_makeup->onItemDragEnd(item("p003_mouth", 0).get(), nullptr);
    EXPECT_EQ(face->getUserString(), "skin000");
}

// ---- stickers

class MakeupStickerTest : public MakeupSceneTest {
protected:
    // A tap on a sticker item: the sticker lands at a random place on the face.
    DecorSprite* tapSticker(int number) {
        const std::size_t before = m_makeup->getPasters().size();
        m_makeup->onItemDragEnd(item("p003_paster", number).get(), nullptr);
        return m_makeup->getPasters().size() > before ? m_makeup->getPasters().back() : nullptr;
    }
    // The sticker touched, moved to the world point and let go there.
    void letGoAt(DecorSprite* sticker, const engine::Vec2& world) {
        KXTouchEvent event;
        ASSERT_TRUE(m_makeup->onPasterTouchAble(sticker, &event));
        sticker->setPosition(sticker->getParent()->convertToNodeSpace(world));
        m_makeup->onPasterTouchEnd(sticker, &event);
    }
    engine::Vec2 faceCentre() { return m_makeup->getFace()->getBoneWorldPosition("face"); }
    static bool wobbling(DecorSprite* sticker) { return sticker->getActionByTag(P003::WOBBLE_TAG) != nullptr; }
};

TEST_F(MakeupStickerTest, RandomStickersLandOnTheFaceAndFollowIt) {
    ASSERT_NE(buildStep2(), nullptr);
    ASSERT_NE(m_makeup->getPasterLayer(), nullptr);
    for (int i = 1; i <= 12; ++i) {
        DecorSprite* sticker = tapSticker(i);
        ASSERT_NE(sticker, nullptr) << i;
        EXPECT_TRUE(m_makeup->isWorldPointOnFace(sticker->getPositionWorld())) << i;
        EXPECT_EQ(sticker->getParent(), m_makeup->getPasterLayer());
    }
    // The layer rides on the face bone.
    DecorSprite* sticker = m_makeup->getPasters().front();
    const engine::Vec2 before = sticker->getPositionWorld();
    m_makeup->getFace()->setPosition(m_makeup->getFace()->getPosition() + engine::Vec2(40, 0));
    step();
    EXPECT_NEAR(sticker->getPositionWorld().x - before.x, 40, 0.5f);
    // A layer that cannot meet the face polygon gives the face bone instead of searching for ever.
    m_makeup->getPasterLayer()->setContentSize(engine::Size(0, 0));
    const engine::Vec2 fallback = m_makeup->getPasterLayer()->convertToWorldSpace(m_makeup->getRandomPostion());
    EXPECT_NEAR(fallback.distance(faceCentre()), 0, 0.5f);
}

TEST_F(MakeupStickerTest, TheLimitCountsCreatedStickersAndThrowsFreePlaces) {
    ASSERT_NE(buildStep2(), nullptr);
    // A picture that does not load adds nothing and takes no place.
    EXPECT_EQ(tapSticker(999), nullptr);
    EXPECT_EQ(m_makeup->getPasterCount(), 0);
    for (int i = 0; i < P003::MAX_PASTERS; ++i) ASSERT_NE(tapSticker(1 + i % 16), nullptr) << i;
    EXPECT_EQ(m_makeup->getPasterCount(), P003::MAX_PASTERS);
    EXPECT_EQ(tapSticker(3), nullptr);
    // Let go off the face: thrown away, one place free again.
    DecorSprite* first = m_makeup->getPasters().front();
    engine::RefPtr<DecorSprite> hold(first);
    letGoAt(first, engine::Vec2(60, 60));
    EXPECT_EQ(m_makeup->getPasterCount(), P003::MAX_PASTERS - 1);
    EXPECT_FALSE(m_makeup->getPasters().contains(first));
    stepSeconds(2.0f);
    EXPECT_EQ(first->getParent(), nullptr);
    ASSERT_NE(tapSticker(5), nullptr);
    EXPECT_EQ(tapSticker(6), nullptr);
    // The "none" sticker item throws the newest away, down to none and no further.
    for (int i = 0; i < P003::MAX_PASTERS + 3; ++i) m_makeup->onItemDragEnd(item("p003_paster", 0).get(), nullptr);
    EXPECT_EQ(m_makeup->getPasterCount(), 0);
    EXPECT_TRUE(m_makeup->getPasters().empty());
}

TEST_F(MakeupStickerTest, StickersLetGoOnTheFaceWobbleOneAfterTheOther) {
    ASSERT_NE(buildStep2(), nullptr);
    DecorSprite* a = tapSticker(1);
    DecorSprite* b = tapSticker(2);
    DecorSprite* c = tapSticker(3);
    DecorSprite* d = tapSticker(4);
    ASSERT_TRUE(a && b && c && d);
    stepSeconds(1.0f); // the swing of their arrival is over
    const engine::Vec2 face = faceCentre();
    letGoAt(a, face);
    letGoAt(b, face + engine::Vec2(30, 0));
    letGoAt(c, face - engine::Vec2(30, 0));
    letGoAt(d, face + engine::Vec2(0, 30));
    EXPECT_TRUE(wobbling(a));
    EXPECT_FALSE(wobbling(b) || wobbling(c) || wobbling(d));
    // b let go again while it waits goes to the end: c is next.
    letGoAt(b, face + engine::Vec2(10, 0));
    ASSERT_EQ(m_makeup->getWobbleQueue().size(), 4u);
    EXPECT_EQ(m_makeup->getWobbleQueue().back(), b);
    // Touching a sticker brings it to the front only when another was raised above it.
    const int z = b->getLocalZOrder();
    KXTouchEvent event;
    m_makeup->onPasterTouchAble(b, &event);
    EXPECT_EQ(b->getLocalZOrder(), z);
    m_makeup->onPasterTouchAble(a, &event);
    EXPECT_GT(a->getLocalZOrder(), z);
    // c waits for its turn; thrown away, it leaves the queue and d still gets a turn.
    engine::RefPtr<DecorSprite> thrown(c);
    letGoAt(c, engine::Vec2(60, 60));
    EXPECT_FALSE(m_makeup->getWobbleQueue().contains(c));
    stepSeconds(0.8f);
    EXPECT_FALSE(wobbling(a));
    EXPECT_TRUE(wobbling(d));
    EXPECT_FALSE(wobbling(b));
    stepSeconds(0.8f);
    EXPECT_TRUE(wobbling(b));
    stepSeconds(0.8f);
    EXPECT_TRUE(m_makeup->getWobbleQueue().empty());
    // After each full wobble a sticker stands as it did.
    EXPECT_NEAR(d->getRotation(), 0, 0.01f);
}

TEST_F(MakeupStickerTest, ADropOnTheFaceAddsTheStickerWhereTheFingerIs) {
    ASSERT_NE(buildStep2(), nullptr);
    auto sticker = item("p003_paster", 7);
    engine::Touch touch;
    KXTouchEvent event;
    event.touch = &touch;
    const engine::Vec2 at = faceCentre() + engine::Vec2(40, 20);
    touch.setTouchInfo(1, at, at);
    m_makeup->onScrollItemTouchEnd(sticker.get(), &event);
    ASSERT_EQ(m_makeup->getPasters().size(), 1u);
    EXPECT_NEAR(m_makeup->getPasters().front()->getPositionWorld().distance(at), 0, 0.5f);
    // Off the face nothing is added.
    touch.setTouchInfo(1, engine::Vec2(60, 60), engine::Vec2(60, 60));
    m_makeup->onScrollItemTouchEnd(sticker.get(), &event);
    EXPECT_EQ(m_makeup->getPasters().size(), 1u);
}

// Step 2 played through the touch input: the freckles wiped (step 1 ended), the sticker tab open and its
// list at rest.
class MakeupStickerTouchTest : public MakeupStickerTest {
protected:
    void SetUp() override {
        MakeupStickerTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NE(build(), nullptr);
        stepSeconds(0.5f);
        skipTalks();
        ASSERT_TRUE(stepUntil([&] { return m_makeup->getFace()->isVisible() && m_makeup->m_mode == P003::MODE_WIPE; }, 3.0f));
        stepSeconds(1.0f);
        m_makeup->endStep1();
        stepSeconds(3.0f);
        m_picker = m_makeup->getMakeupPicker();
        ASSERT_NE(m_picker, nullptr);
        for (KXSprite* tab : m_picker->getCategoryIcons())
            if (tab->getUserString() == "p003_paster") press({centreOf(tab)});
        stepSeconds(6.0f);
        ASSERT_FALSE(m_picker->getItemList()->isScrollPaused());
    }
    void TearDown() override {
        KXBase::globalMovingTouchId = -1;
        MakeupStickerTest::TearDown();
    }
    static engine::Vec2 centreOf(engine::Node* node) {
        return node->convertToWorldSpace(engine::Vec2(node->getContentSize() / 2));
    }
    // One finger along the path, a frame for each point.
    void press(const std::vector<engine::Vec2>& path) {
        began(1, path.front().x, path.front().y);
        step();
        for (std::size_t i = 1; i < path.size(); ++i) {
            moved(1, path[i].x, path[i].y);
            step();
        }
        ended(1, path.back().x, path.back().y);
        step();
    }
    // The sticker item dragged out of the list to the left, then to the point, and let go there.
    void dragOut(int item, const engine::Vec2& to) {
        KXSprite* icon = m_picker->getItemIconFramCache(item);
        ASSERT_NE(icon, nullptr);
        std::vector<engine::Vec2> path;
        for (int i = 0; i <= 6; ++i) path.push_back(centreOf(icon) - engine::Vec2(10.0f * i, 0));
        const engine::Vec2 out = path.back();
        for (int i = 1; i <= 12; ++i) path.push_back(out + (to - out) * (i / 12.0f));
        press(path);
    }
    // The face polygon's edge on the row through the point, walking by whole points in the direction.
    float faceEdge(const engine::Vec2& from, float direction) {
        float x = from.x;
        while (m_makeup->isWorldPointOnFace(engine::Vec2(x + direction, from.y))) x += direction;
        return x;
    }
    ScrollDoubleLayer* m_picker = nullptr;
};

// The face takes a dropped sticker exactly where it keeps one let go: a sticker it took stays counted when
// it is then moved a little along the face, where the finger left it, and one let go just past the edge
// is not taken in the first place.
TEST_F(MakeupStickerTouchTest, ADroppedStickerMovedALittleAlongTheFaceStays) {
    const engine::Vec2 face = faceCentre();
    const struct {
        const char* where;
        engine::Vec2 drop;
        bool taken;
    } rows[] = {
        {"the middle", face + engine::Vec2(40, 20), true},
        {"just inside the left edge", engine::Vec2(faceEdge(face, -1) + 12, face.y), true},
        {"just inside the right edge", engine::Vec2(faceEdge(face, 1) - 12, face.y), true},
        {"just past the right edge", engine::Vec2(faceEdge(face, 1) + 15, face.y), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.where);
        const std::size_t before = m_makeup->getPasters().size();
        dragOut(2, row.drop);
        const bool taken = m_makeup->getPasters().size() > before;
        EXPECT_EQ(taken, row.taken);
        stepSeconds(1.0f);
        if (!taken || !row.taken) continue;
        DecorSprite* sticker = m_makeup->getPasters().back();
        for (const engine::Vec2& d : {engine::Vec2(0, 10), engine::Vec2(0, -10), engine::Vec2(1, 0), engine::Vec2(0, -5)}) {
            SCOPED_TRACE(testing::Message() << "moved by (" << d.x << ", " << d.y << ")");
            const engine::Vec2 at = sticker->getPositionWorld();
            const engine::Vec2 place = sticker->getPosition();
            ASSERT_TRUE(m_makeup->isWorldPointOnFace(at + d)) << "the move leaves the face";
            press({at, at + d * 0.5f, at + d});
            ASSERT_EQ(m_makeup->getPasters().size(), before + 1);
            EXPECT_EQ(m_makeup->getPasters().back(), sticker);
            // The layer rides on the face, which breathes meanwhile: the sticker moved by the finger's way in it.
            EXPECT_NEAR(sticker->getPosition().distance(place + d), 0, 0.5f);
            stepSeconds(0.5f);
        }
    }
}

// ---- step 3

TEST_F(MakeupSceneTest, TheThirdPickOfEitherKindLightsTheThirdStar) {
    ASSERT_NE(build(), nullptr);
    StarProgressBar* bar = m_makeup->getStarProgressBar();
    ASSERT_NE(bar, nullptr);
    auto face1 = item("p003_dorraface", 1);
    auto frame2 = item("p003_frame", 2);
    m_makeup->onItemDragTo(face1.get(), nullptr);
    m_makeup->onItemDragBG(frame2.get(), nullptr);
    step();
    EXPECT_LT(bar->getStarCount(), 3);
    // The same funny face again still counts.
    m_makeup->onItemDragTo(face1.get(), nullptr);
    stepSeconds(1.0f);
    EXPECT_EQ(m_makeup->getStep3Picks(), 3);
    EXPECT_EQ(bar->getStarCount(), 3);
    EXPECT_EQ(P003::finalStarsFor(m_makeup->getStep3Picks(), m_makeup->getLitStars()), 3);
}

// The end of step 2 hands the face over to the frame layout; the funny-face picker that comes in then
// takes a tap through the event dispatcher, as a player's finger reaches it.
class MakeupStep3Test : public MakeupSceneTest {
protected:
    // Step 3 reached from step 2 by Next after the talk, its funny-face picker in place and done with its
    // first scroll-through.
    ScrollLayer* enterStep3() {
        if (!buildStep2()) return nullptr;
        std::function<NpcTalking*(engine::Node*)> talkIn = [&](engine::Node* node) -> NpcTalking* {
            if (auto* talk = dynamic_cast<NpcTalking*>(node)) return talk;
            for (engine::Node* child : node->getChildren())
                if (NpcTalking* talk = talkIn(child)) return talk;
            return nullptr;
        };
        if (NpcTalking* talk = talkIn(m_makeup)) talk->skipTalking(nullptr, nullptr);
        stepSeconds(2.0f);
        EXPECT_EQ(talkIn(m_makeup), nullptr);
        m_makeup->m_mode = P003::MODE_EYEBROW;
        m_makeup->onVNextButtonClick();
        if (!stepUntil([&] { return m_makeup->getMode() == P003::MODE_FRAMES; }, 4.0f)) return nullptr;
        ScrollLayer* picker = m_makeup->getDecoPicker();
        if (!picker) return nullptr;
        EXPECT_TRUE(stepUntil([&] { return picker->isVisible() && !picker->getItemList()->isScrollPaused() &&
                                           picker->getBarLayer()->getNumberOfRunningActions() == 0; },
                              6.0f));
        stepSeconds(0.5f);
        return picker;
    }
    void tapIcon(KXSprite* icon) {
        const engine::Vec2 at = icon->getParent()->convertToWorldSpace(icon->getPosition());
        began(1, at.x, at.y);
        step();
        ended(1, at.x, at.y);
        step();
    }
    void TearDown() override {
        engine::TouchInput::destroyInstance();
        KXBase::globalMovingTouchId = -1;
        MakeupSceneTest::TearDown();
    }
};

TEST_F(MakeupStep3Test, FunnyFacesTakeTapsAfterTheHandOver) {
    ScrollLayer* picker = enterStep3();
    ASSERT_NE(picker, nullptr);
    KXSprite* icon = picker->getItemIconFramCache(2);
    ASSERT_NE(icon, nullptr);
    tapIcon(icon);
    EXPECT_EQ(m_makeup->getStep3Picks(), 1);
    EXPECT_EQ(m_makeup->getFace()->getAnimationName(), "aniFunnyface002");
}

// The drag hint runs from the picker to the frame 6 s after the picker came in, and a pick stops it.
TEST_F(MakeupStep3Test, TheFunnyFaceHintStartsAfterSixSecondsAndAPickStopsIt) {
    ScrollLayer* picker = enterStep3();
    ASSERT_NE(picker, nullptr);
    auto hinting = [&] {
        engine::Node* finger = picker->getChildByName(TNTipHelper::DRAG_NAME);
        return finger && finger->getActionByTag(TNTipHelper::TAG_DRAG) != nullptr;
    };
    EXPECT_FALSE(hinting());
    ASSERT_TRUE(stepUntil(hinting, 6.0f));
    KXSprite* icon = picker->getItemIconFramCache(1);
    ASSERT_NE(icon, nullptr);
    tapIcon(icon);
    EXPECT_FALSE(hinting());
    stepSeconds(0.5f);
    EXPECT_FALSE(picker->getChildByName(TNTipHelper::DRAG_NAME)->isVisible() &&
                 picker->getChildByName(TNTipHelper::DRAG_NAME)->getOpacity() > 0);
}

} // namespace
} // namespace beauty_test
