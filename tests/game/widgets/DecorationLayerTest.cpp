// The decoration layer: capacities, the allowed area, holding, dropping and deleting decorations, and its
// saved file.

#include "game/widgets/DecorationLayer.h"

#include "game/common/motion/TNActionHelper.h"
#include "tests/game/widgets/DialogWidgetFixture.h"
#include "tests/support/ImageCompare.h"
#include "tests/support/LogCapture.h"

#include "MVFramework/sprite/KXSprite.h"
#include "engine/base/Value.h"
#include "engine/image/Image.h"
#include "engine/storage/FileUtils.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace widgets_dialogs_test {
namespace {

using engine::Vec2;

// Resolved against the search path, where the test's own resource folder comes first. Saved
// decoration entries carry this same relative name, so the text checks further down repeat it
// literally.
constexpr const char* kSticker = "deco/sticker.png";

// Touches are fed in screen coordinates while decorations hold positions in the layer's own space,
// so the helpers here convert between the two and expectations have to say which space they
// compare in.
class DecorationLayerTest : public DialogWidgetFixture {
protected:
    void SetUp() override {
        DialogWidgetFixture::SetUp();
        // A failed ASSERT in the base SetUp leaves that function but not this one, so the failure
        // has to be looked for before m_resources is used.
        if (HasFatalFailure()) return;
        engine::FileUtils::createDirectory(m_resources + "deco");
        writePicture(kSticker, 40, 40, engine::Color4B(255, 120, 160, 255));
    }

    // A layer over the middle of the window, 800 × 600 with its origin at (431.5, 84).
    DecorationLayer* rectLayer() {
        // Centred in the 1663 × 768 window, the layer covers x 431.5 to 1231.5 and y 84 to 684.
        // Every "inside" or "outside" point in these tests is chosen against those edges.
        DecorationLayer* layer = DecorationLayer::create(engine::Size(800, 600), false, false);
        EXPECT_NE(layer, nullptr);
        layer->setPosition(WIN_W / 2, WIN_H / 2);
        m_scene->addChild(layer);
        return layer;
    }
    // A node's position is relative to its parent, the inner decorations layer, so the conversion
    // starts from that layer and not from the DecorationLayer itself.
    static Vec2 world(DecorationLayer* layer, engine::Node* node) {
        return layer->getDecorationsLayer()->convertToWorldSpace(node->getPosition());
    }
    // A file that can't be opened gives an empty string. A check that some text is absent would
    // then pass by itself, so the tests pair it with a check for text that must be present.
    std::string savedText(const std::string& name) const {
        std::ifstream in(files()->getWritablePath() + name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Writes the format that addDecosFromFile reads: a map whose "decos" key holds an array of
    // strings. The ASSERT leaves this helper only, and the calling test carries on after a failed
    // write.
    void writeDecos(const std::string& name, const std::vector<std::string>& entries) {
        engine::ValueVector decos;
        for (const std::string& entry : entries) decos.emplace_back(entry);
        engine::ValueMap root;
        root["decos"] = engine::Value(decos);
        ASSERT_TRUE(engine::FileUtils::writeValueMapToFile(root, files()->getWritablePath() + name));
    }
    // Goes through the halfway point before the end, so the layer sees two moves and then a
    // release at the last moved point. From 900 to 1400, for example, the finger passes 1150,
    // still inside, and is let go outside.
    void drag(int id, Vec2 from, Vec2 to) {
        began(id, from.x, from.y);
        moved(id, (from.x + to.x) / 2, (from.y + to.y) / 2);
        moved(id, to.x, to.y);
        ended(id, to.x, to.y);
    }
};

TEST_F(DecorationLayerTest, EachCategoryTakesDecorationsUpToItsMaximum) {
    DecorationLayer* layer = rectLayer();
    ASSERT_NE(layer, nullptr);
    // All hundred go to the same point, which shows that overlapping is no reason for refusal. The
    // third argument makes a decoration movable, and a null category stands for the default one
    // here.
    for (int i = 0; i < 100; ++i) ASSERT_NE(layer->addDecoration(kSticker, Vec2(500, 300), true, nullptr), nullptr) << i;
    EXPECT_EQ(layer->addDecoration(kSticker, Vec2(500, 300), true, nullptr), nullptr) << "the default category holds 100";
    EXPECT_EQ(layer->getDecorationsCount(DecorationLayer::DEFAULT_CATEGORY), 100);

    // Asking about a category that was given no maximum answers 0, which is why the add that
    // follows is refused until setMaxDecorations has been called.
    EXPECT_EQ(layer->getMaxDecosCount("hats"), 0);
    EXPECT_EQ(layer->addDecoration(kSticker, Vec2(500, 300), true, "hats"), nullptr) << "an unnamed category holds none";
    EXPECT_TRUE(layer->getDecorations("hats").empty());
    layer->setMaxDecorations(2, "hats");
    EXPECT_NE(layer->addDecoration(kSticker, Vec2(500, 300), true, "hats"), nullptr);
    EXPECT_NE(layer->addDecoration(kSticker, Vec2(500, 300), true, "hats"), nullptr);
    EXPECT_EQ(layer->addDecoration(kSticker, Vec2(500, 300), true, "hats"), nullptr);
    // For counting, null means all categories together and not the default one: 100 default
    // stickers and 2 hats make 102.
    EXPECT_EQ(layer->getDecorationsCount(nullptr), 102);
    layer->setMaxDecorations(0, nullptr);
    EXPECT_EQ(layer->addDecoration(kSticker, Vec2(500, 300), true, nullptr), nullptr);
}

// The area picture of a 60 × 60 node opaque only in its square (10, 10)–(20, 20): a transparent point
// counts when an opaque one lies within 20 points along an axis.
TEST_F(DecorationLayerTest, TheAreaSearchLooksAlongTheAxesAroundATransparentPoint) {
    engine::RefPtr<engine::Image> picture(testing_support::ImageCompare::solid(60, 60, engine::Color4B(0, 0, 0, 0)));
    // Rows of the image run from the top: picture rows 40–49 are node y 10–19.
    testing_support::ImageCompare::fillRect(*picture, 10, 40, 10, 10, engine::Color4B(80, 200, 120, 255));
    ASSERT_TRUE(picture->saveToFile(m_resources + "deco/area.png", false));
    KXSprite* area = KXSprite::create("deco/area.png", true);
    ASSERT_NE(area, nullptr);
    area->setPosition(300, 200);
    m_scene->addChild(area, 3);
    // The renderer is present just while the layer is created from the area node, and is taken
    // away again before the checks, which need no drawing.
    director()->setRenderer(m_renderer.get());
    DecorationLayer* layer = DecorationLayer::create(area, false, false);
    director()->setRenderer(nullptr);
    ASSERT_NE(layer, nullptr);
    // Creating a layer from an area node also places it: it joins the area's parent one step above
    // the area, so z order 3 gives 4. The test must not add it to the scene again.
    EXPECT_EQ(layer->getParent(), m_scene);
    EXPECT_EQ(layer->getLocalZOrder(), 4);
    ASSERT_NE(layer->getEnableAreaImage(), nullptr);

    struct Case {
        Vec2 local;
        int radius;
        bool allowed;
    };
    // Opaque columns and rows are 10 to 19. From (35, 15) column 19 is 16 away and within reach;
    // from (45, 15) it is 26 away and too far. Neither the row nor the column of (35, 35) crosses
    // the square. With radius 0 the point itself decides, so (25, 15) fails though it is 5 points
    // from the edge. (-8, 15) lies outside the picture but finds column 10 at a distance of 18.
    for (const Case& c : {Case{{15, 15}, 20, true}, Case{{35, 15}, 20, true}, Case{{45, 15}, 20, false},
                          Case{{15, 38}, 20, true}, Case{{15, 1}, 20, true}, Case{{35, 35}, 20, false},
                          Case{{25, 15}, 0, false}, Case{{15, 15}, 0, true}, Case{{-8, 15}, 20, true}}) {
        SCOPED_TRACE(testing::Message() << c.local.x << "," << c.local.y << " r" << c.radius);
        layer->m_areaSearchRadius = c.radius;
        // The check takes a screen point, so the local point is converted first.
        EXPECT_EQ(layer->isAddDecorationEnable(layer->convertToWorldSpace(c.local)), c.allowed);
    }

    // A picture this small is almost never hit by a random place: the search gives up.
    EXPECT_EQ(layer->addDecoration(kSticker, Vec2(-1000, -1000), true, nullptr), nullptr);
}

// Random placement gives up with null after 1000 refused places instead of trying for ever.
TEST_F(DecorationLayerTest, RandomPlacementGivesUpAfterAThousandTries) {
    DecorationLayer* layer = rectLayer();
    ASSERT_NE(layer, nullptr);
    int asked = 0;
    // Refuses every proposed place and counts the proposals, so the number of calls equals the
    // number of tries. It captures a local by reference and is cleared before the second half of
    // the test.
    layer->m_checkDecoPosCallBack = [&asked](const Vec2&, const std::string& file) {
        ++asked;
        EXPECT_EQ(file, kSticker);
        return false;
    };
    EXPECT_EQ(layer->addDecoration(kSticker, Vec2(-1000, -1000), true, nullptr), nullptr);
    EXPECT_EQ(asked, DecorationLayer::MAX_PLACE_TRIES);
    // Giving up leaves nothing behind: no half-placed node is counted.
    EXPECT_EQ(layer->getDecorationsCount(nullptr), 0);

    layer->m_checkDecoPosCallBack = nullptr;
    engine::Node* node = layer->addDecoration(kSticker, Vec2(-1000, -1000), true, nullptr);
    ASSERT_NE(node, nullptr);
    // The random place is compared in the layer's own coordinates, where the allowed rectangle
    // starts at zero.
    EXPECT_TRUE(engine::Rect(Vec2::ZERO, layer->getContentSize()).containsPoint(node->getPosition()));
    // An x of -1000 is far left of the layer, yet the sticker lands exactly there: a place given
    // by the caller is taken as it is, without the area check that a drop gets.
    EXPECT_EQ(layer->addDecoration(kSticker, Vec2(-1000, 50), true, nullptr)->getPosition(),
              layer->convertToNodeSpace(Vec2(-1000, 50))) << "only both coordinates below -999 ask for a place";
}

// Dropped inside, a decoration stays and swings; dropped outside, it is thrown away; a fixed one takes
// the touch and stays put; a second finger is refused while one decoration is held.
TEST_F(DecorationLayerTest, DroppingInsideKeepsAndOutsideThrowsAway) {
    DecorationLayer* layer = rectLayer();
    ASSERT_NE(layer, nullptr);
    std::vector<engine::Node*> placed;
    // Set before the three adds on purpose. The list later holds just the dropped sticker, which
    // shows that addDecoration itself does not report to this callback.
    layer->setAddDecoCallBack([&placed](engine::Node* node) { placed.push_back(node); });
    engine::Node* a = layer->addDecoration(kSticker, Vec2(600, 300), true, nullptr);
    engine::Node* b = layer->addDecoration(kSticker, Vec2(900, 300), true, nullptr);
    engine::Node* fixed = layer->addDecoration(kSticker, Vec2(1100, 500), false, nullptr);
    ASSERT_TRUE(a && b && fixed);
    step(60);

    began(1, 600, 300);
    EXPECT_EQ(layer->getTouchingDeco(), a);
    // While held, a decoration is lifted to global z 100 so that it draws above its neighbours;
    // the drop has to put it back to 0.
    EXPECT_EQ(a->getGlobalZOrder(), 100.0f);
    // The second finger lands right on b while a is held. Its whole began, moved, ended sequence
    // must leave b where it was and must not disturb the first finger's drag.
    began(2, 900, 300);
    moved(2, 950, 350);
    ended(2, 950, 350);
    EXPECT_EQ(b->getPosition(), layer->convertToNodeSpace(Vec2(900, 300))) << "the second finger is refused";
    moved(1, 650, 320);
    moved(1, 700, 340);
    ended(1, 700, 340);
    EXPECT_EQ(layer->getTouchingDeco(), nullptr);
    EXPECT_EQ(placed, std::vector<engine::Node*>{a});
    EXPECT_EQ(a->getGlobalZOrder(), 0.0f);
    EXPECT_NE(a->getActionByTag(TNActionHelper::TAG_CLOCK_SWING), nullptr);
    EXPECT_NEAR(world(layer, a).x, 700, 1);

    // The touch starts on the sticker and moves 50 points each way, so an unchanged position shows
    // that the false passed at creation is what pins it.
    const Vec2 fixedAt = fixed->getPosition();
    drag(3, Vec2(1100, 500), Vec2(1150, 550));
    EXPECT_EQ(fixed->getPosition(), fixedAt);
    EXPECT_EQ(layer->getTouchingDeco(), nullptr);

    // The layer drops b once the throw ends. This reference keeps the node alive so that its
    // missing parent can still be read afterwards.
    engine::RefPtr<engine::Node> thrown(b);
    // 1400 lies beyond the right edge at 1231.5, so the release counts as outside.
    drag(4, Vec2(900, 300), Vec2(1400, 300));
    // The two counts part here. The category gives up its place at once, leaving a and the fixed
    // sticker, while the total still includes b until its throw action has finished and removed
    // it.
    EXPECT_EQ(layer->getDecorationsCount(DecorationLayer::DEFAULT_CATEGORY), 2) << "outside the area: deleted";
    EXPECT_EQ(layer->getDecorationsCount(nullptr), 3) << "still a child while it is thrown";
    EXPECT_NE(b->getActionByTag(TNActionHelper::TAG_THROW), nullptr);
    stepSeconds(2.0f);
    EXPECT_EQ(b->getParent(), nullptr);
    // Still the single entry from dropping a: neither the fixed sticker nor the thrown one is
    // reported.
    EXPECT_EQ(placed.size(), 1u);
}

// A held decoration that is deleted or removed, or a cancelled touch, lets the layer take touches again.
TEST_F(DecorationLayerTest, TheHeldDecorationIsForgottenWhenItGoesOrItsTouchIsCancelled) {
    // Each case gets the layer holding the decoration and a second layer that serves as the source
    // for copying. The release runs while finger 1 is still down.
    struct Case {
        const char* name;
        std::function<void(DecorationLayer*, DecorationLayer*)> release;
    };
    const Case cases[] = {
        {"deleted", [](DecorationLayer* layer, DecorationLayer*) { layer->deleteDecoration(nullptr, 0, true); }},
        {"deleted at once", [](DecorationLayer* layer, DecorationLayer*) { layer->delteFirstDecoration(nullptr, false); }},
        {"latest deleted", [](DecorationLayer* layer, DecorationLayer*) { layer->deleteLatestDecoration(nullptr); }},
        {"all deleted", [](DecorationLayer* layer, DecorationLayer*) { layer->deleteAllDecorations(); }},
        {"replaced by copies", [](DecorationLayer* layer, DecorationLayer* other) { layer->addDecorationsFromAnother(other); }},
        {"cancelled outside the area", [this](DecorationLayer*, DecorationLayer*) {
             // Passes through the layer and ends beyond its right edge, where lifting the finger
             // would throw the sticker away. A cancel at the same point must not.
             moved(1, 1000, 300);
             moved(1, 1400, 300);
             cancelled(1, 1400, 300);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runFreshScene();
        DecorationLayer* layer = rectLayer();
        // Both layers cover the same rectangle, so the other one's sticker stands at (1000, 200),
        // away from the points touched below.
        DecorationLayer* other = rectLayer();
        ASSERT_TRUE(layer && other);
        ASSERT_NE(other->addDecoration(kSticker, Vec2(1000, 200), true, nullptr), nullptr);
        engine::Node* held = layer->addDecoration(kSticker, Vec2(600, 300), true, nullptr);
        ASSERT_NE(held, nullptr);
        began(1, 600, 300);
        ASSERT_EQ(layer->getTouchingDeco(), held);
        c.release(layer, other);
        EXPECT_EQ(layer->getTouchingDeco(), nullptr);
        if (std::string(c.name) == "cancelled outside the area") {
            EXPECT_EQ(held->getGlobalZOrder(), 0.0f);
            EXPECT_EQ(layer->getDecorationsCount(DecorationLayer::DEFAULT_CATEGORY), 1) << "no drop: nothing is thrown";
            EXPECT_EQ(held->getActionByTag(TNActionHelper::TAG_THROW), nullptr);
        }
        // Most cases leave finger 1 down. The input singleton and the global moving id outlive the
        // layer, so both are reset here; otherwise the next touch could be turned down for their
        // sake and not because of what the layer remembers.
        engine::TouchInput::destroyInstance();
        KXBase::globalMovingTouchId = -1;

        engine::Node* next = layer->addDecoration(kSticker, Vec2(800, 500), true, nullptr);
        ASSERT_NE(next, nullptr);
        began(2, 800, 500);
        EXPECT_EQ(layer->getTouchingDeco(), next) << "a later touch is taken";
        ended(2, 800, 500);
        // Gives the next case a fresh touch input along with its fresh scene.
        engine::TouchInput::destroyInstance();
    }
}

// A saved layer loads into another at the same screen places, turned and scaled as it was, all movable;
// decorations being thrown away are not saved.
TEST_F(DecorationLayerTest, SavedDecorationsLoadAtTheSameScreenPlaces) {
    DecorationLayer* layer = rectLayer();
    ASSERT_NE(layer, nullptr);
    // Without a maximum the category would hold none and b would come back null.
    layer->setMaxDecorations(5, "flowers");
    engine::Node* a = layer->addDecoration(kSticker, Vec2(600.25f, 300), false, nullptr);
    engine::Node* b = layer->addDecoration(kSticker, Vec2(700, 420.5f), true, "flowers");
    ASSERT_NE(layer->addDecoration(kSticker, Vec2(800, 400), true, nullptr), nullptr);
    ASSERT_TRUE(a && b);
    step(60);
    a->setRotation(30);
    b->setScale(1.25f);
    // The third sticker, added last, starts its throw and is still a child when the file is
    // written, so saving has to tell it apart from the ones that stay.
    layer->deleteLatestDecoration(nullptr);
    layer->saveToFile("stickers");
    const std::string text = savedText("stickers.plist");
    // An entry is path, screen position, rotation, scale and category, joined by "#". Positions
    // keep one decimal, so 600.25 is written as 600.2, and that rounded value is what the loaded
    // copy is compared with.
    EXPECT_NE(text.find("<string>deco/sticker.png#{600.2,300.0}#30.000000#1.000000#common_category</string>"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("{800.0,400.0}"), std::string::npos) << "a decoration being thrown is not saved";

    // Another size and another place than the first layer. Positions saved in the layer's own
    // coordinates would land elsewhere on the screen and fail the checks.
    DecorationLayer* copy = DecorationLayer::create(engine::Size(400, 300), false, false);
    ASSERT_NE(copy, nullptr);
    copy->setPosition(700, 400);
    m_scene->addChild(copy);
    // Maximums are not part of the saved file. The receiving layer needs its own before the load,
    // or the flower would be refused.
    copy->setMaxDecorations(5, "flowers");
    copy->addDecosFromFile("stickers.plist");
    const auto plain = copy->getDecorations(nullptr);
    ASSERT_EQ(plain.size(), 2u);
    EXPECT_NEAR(world(copy, plain[0]).x, 600.2f, 0.01f);
    EXPECT_NEAR(world(copy, plain[0]).y, 300.0f, 0.01f);
    EXPECT_FLOAT_EQ(plain[0]->getRotation(), 30.0f);
    EXPECT_NEAR(world(copy, plain[1]).y, 420.5f, 0.01f);
    EXPECT_FLOAT_EQ(plain[1]->getScaleX(), 1.25f);
    EXPECT_EQ(copy->getDecorationsCount("flowers"), 1);
    for (engine::Node* node : plain) {
        // User tag 1 marks a movable decoration. The first sticker was created fixed, so this also
        // shows that the fixed state is lost in a save and load.
        EXPECT_EQ(KXBase::convertToKXBase(node)->getUserTag(), 1.0f) << "loaded decorations are movable";
        EXPECT_EQ(node->getActionByTag(TNActionHelper::TAG_CLOCK_SWING), nullptr);
    }

    copy->addDecosFromFile("missing");
    EXPECT_EQ(copy->getDecorationsCount(nullptr), 2) << "a missing file adds nothing";
}

// With auto-save on, a load saves once at its end, with every entry's rotation and scale; deleting all
// saves nothing.
TEST_F(DecorationLayerTest, AutoSaveWaitsForTheEndOfALoad) {
    // This is the file that addDecosFromFile reads when no name is given, and auto-save writes
    // back to it. The last entry has four fields where five are needed.
    writeDecos("common_category.plist", {"deco/sticker.png#{600.0,300.0}#15.000000#1.200000#common_category",
                                         "deco/sticker.png#{650.0,320.0}#-20.000000#0.800000#common_category",
                                         "four#fields#only#here"});
    DecorationLayer* layer = rectLayer();
    ASSERT_NE(layer, nullptr);
    layer->setAutoSaveToFile(true);
    layer->addDecosFromFile();
    ASSERT_EQ(layer->getDecorationsCount(nullptr), 2);
    const std::string text = savedText("common_category.plist");
    // These values were in the file before the load too, so they prove something only together
    // with the next check: the missing "four" shows the file was rewritten, and the rotation and
    // scale show that this happened after they were applied.
    EXPECT_NE(text.find("#{650.0,320.0}#-20.000000#0.800000#"), std::string::npos) << text;
    EXPECT_EQ(text.find("four"), std::string::npos);

    layer->deleteAllDecorations();
    EXPECT_EQ(layer->getDecorationsCount(nullptr), 0);
    EXPECT_EQ(savedText("common_category.plist"), text) << "deleting all does not save";
}

// Only relative resource paths are loaded from a decoration file.
TEST_F(DecorationLayerTest, AFileNamingPicturesOutsideTheResourcesIsSkipped) {
    const std::string outside = tempPath("outside.png");
    ASSERT_TRUE(testing_support::ImageCompare::solid(20, 20, engine::Color4B(0, 0, 255, 255))->saveToFile(outside, false));
    // The first entry leads to a picture that exists, so being unable to find the file can't be
    // why it is skipped. The next two climb out of the resource folder and back in, one of them
    // from the middle of the path. The fourth starts with a drive letter, and the fifth is
    // acceptable.
    writeDecos("evil.plist", {outside + "#{600.0,300.0}#0#1#common_category",
                              "../res/deco/sticker.png#{600.0,300.0}#0#1#common_category",
                              "deco/../../res/deco/sticker.png#{600.0,300.0}#0#1#common_category",
                              "C:/deco/sticker.png#{600.0,300.0}#0#1#common_category",
                              "deco/sticker.png#{610.0,310.0}#0#1#common_category"});
    DecorationLayer* layer = rectLayer();
    ASSERT_NE(layer, nullptr);
    testing_support::LogCapture log;
    layer->addDecosFromFile("evil");
    const auto nodes = layer->getDecorations(nullptr);
    // One refused entry does not stop the load: the good one comes last and still arrives.
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(static_cast<KXSprite*>(nodes[0])->getSpriteFileName(), kSticker);
    EXPECT_TRUE(log.warns("outside the resources"));
}

} // namespace
} // namespace widgets_dialogs_test
