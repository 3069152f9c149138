/*
 * Plays one continuous player session against a two-level picker and saves a picture after each
 * stage, so the checks and the images describe the same run. The test sends touches through swipe
 * and tapAt, which step the virtual clock as they go, then waits with stepSeconds for animations
 * before it asserts or calls shot. The stages build on each other: the list of heard callbacks
 * grows through the whole run, and each stage looks for its icons at the scroll position the one
 * before left behind.
 */
#include "tests/game/widgets_picker/PickerFixture.h"

#include "engine/base/Mat4.h"
#include "engine/image/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/LayerColor.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace widgets_picker_test {
namespace {

// A player's session with a two-level picker on a test scene, driven by touches on the virtual clock:
// open a category, scroll its list, select an item, drag one out, buy one. Each step is written to
// build/screenshots/picker/.
class PickerScreenshotTest : public PickerFixture {
protected:
    void SetUp() override {
        PickerFixture::SetUp();
        // A fatal failure in the base set-up only returns from that function, so it is checked
        // again here before the scene is used.
        if (HasFatalFailure()) return;
        setFrameSize(static_cast<int>(WIN_W), static_cast<int>(WIN_H));
        m_scene->addChild(engine::LayerColor::create(engine::Color4B(255, 236, 244, 255), WIN_W, WIN_H), -1);
    }
    engine::Image* shot(const std::string& name) {
        m_scene->visit(m_renderer.get(), engine::Mat4::IDENTITY, engine::Node::FLAGS_TRANSFORM_DIRTY);
        beginFrame(engine::Color4F(1, 1, 1, 1));
        m_scene->visit(m_renderer.get(), engine::Mat4::IDENTITY, engine::Node::FLAGS_TRANSFORM_DIRTY);
        engine::Image* frame = renderAndCapture();
        const std::string folder = std::string(TEST_BINARY_DIR) + "/../screenshots/picker/";
        // Succeeds quietly when the folder is already there, so each shot can call it.
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(frame->saveToFile(folder + name, false)) << name;
        return frame;
    }
    // Moves the finger in ten equal parts with a step after each, so a 200 point swipe arrives as
    // ten moves of 20. With lift false touch 1 stays down, and the caller has to end it.
    void swipe(const engine::Vec2& from, const engine::Vec2& to, bool lift = true) {
        began(1, from.x, from.y);
        step();
        for (int i = 1; i <= 10; ++i) {
            const engine::Vec2 at = from + (to - from) * (i / 10.0f);
            moved(1, at.x, at.y);
            step();
        }
        if (lift) {
            ended(1, to.x, to.y);
            step();
        }
    }
    void tapAt(const engine::Vec2& at) {
        tap(1, at.x, at.y);
        step();
    }
};

TEST_F(PickerScreenshotTest, ScrollSelectDragOutAndBuy) {
    save()->setGameHeartCnt(4, false);
    ScrollDoubleLayer* layer = ScrollDoubleLayer::create(DIRECTION_RIGHT, m_scene);
    ASSERT_NE(layer, nullptr);
    layer->initCategoryIcons(4, 20, 0, {"dorra_hat", "dorra_dress", "dorra_mask", "dorra_shoes"});
    layer->updataCloseBtn();
    std::vector<std::string> heard;
    layer->m_onItemClick = [&](engine::Node* node, KXTouchEvent*) {
        heard.push_back("click " + ScrollBaseLayer::savedKeyOf(layer->getItemConfigKey(dynamic_cast<KXSprite*>(node))));
    };
    layer->m_onItemDragOut = [&](engine::Node*, KXTouchEvent*) { heard.push_back("out"); };
    layer->m_onItemTouchEnded = [&](engine::Node* icon, KXTouchEvent*) {
        heard.push_back("drop");
        // The scene has to end the drag itself. Until it does, the items take no touches, and the
        // purchase further down would not start.
        layer->resumeScroll(icon);
    };
    EXPECT_FLOAT_EQ(layer->show(true, 0, true), 0.6f);
    // Outlasts the 0.6 that show returned, so the category icon is tapped after the bar has slid
    // in.
    stepSeconds(0.7f);
    tapAt(worldOf(layer->getCategoryIcons().front()));
    stepSeconds(2.5f);
    ASSERT_EQ(layer->getCategory(), "dorra_hat");
    shot("1_opened.png");

    // Scroll: the list follows a finger dragged upward.
    KXSprite* cellOne = layer->getCellSprite(1);
    const float before = worldOf(cellOne).y;
    const engine::Vec2 middle = worldOf(icon(layer, 2));
    swipe(middle, middle + engine::Vec2(0, 200));
    stepSeconds(1.5f);
    EXPECT_GT(worldOf(cellOne).y, before + 50);
    shot("2_scrolled.png");

    // Select: a tap on an owned item.
    KXSprite* six = icon(layer, 6);
    // A touch is sent to a place, not to a node, so the scroll stage must have left this icon in
    // view.
    ASSERT_TRUE(layer->isIconVisible(six));
    tapAt(worldOf(six));
    stepSeconds(0.5f);
    EXPECT_EQ(heard, std::vector<std::string>{"click dorra_hat_6"});
    EXPECT_TRUE(layer->getCellSprite(6)->isSelected());
    shot("3_selected.png");

    // Drag out: item 8 follows the finger into the scene.
    KXSprite* eight = icon(layer, 8);
    ASSERT_TRUE(layer->isIconVisible(eight));
    const engine::Vec2 from = worldOf(eight);
    // The first move is 50 left and 2 up, which already counts as out toward the scene. The finger
    // stays down so that the picture can be captured while it is being dragged.
    swipe(from, from + engine::Vec2(-500, 20), false);
    stepSeconds(0.3f);
    engine::Node* dragNode = ScrollBaseLayer::dragNodeOf(eight);
    ASSERT_NE(dragNode, nullptr);
    shot("4_dragged_out.png");
    ended(1, from.x - 500, from.y + 20);
    step();
    EXPECT_EQ(heard, (std::vector<std::string>{"click dorra_hat_6", "out", "drop", }));

    // Buy: item 7 costs 6 hearts; with 4 the not-enough dialog opens, with 7 the spend dialog buys it.
    stepSeconds(0.5f);
    KXSprite* seven = icon(layer, 7);
    ASSERT_NE(layer->getCellSprite(7)->getChildByName("acc_node"), nullptr);
    tapAt(worldOf(seven));
    stepSeconds(0.7f);
    EXPECT_EQ(openDialogFile(), "game/json/nostar.json");
    shot("5_not_enough.png");
    closeDialogs();
    // Closing the first dialog bought nothing, so the item still costs 6. From 7 hearts the
    // purchase leaves the 1 checked below.
    save()->setGameHeartCnt(7, false);
    stepSeconds(0.4f);
    tapAt(worldOf(seven));
    stepSeconds(0.7f);
    ASSERT_EQ(openDialogFile(), "game/json/usestar.json");
    shot("6_spend_dialog.png");
    auto* dialogLayout = dynamic_cast<KXLayerJson*>(openDialog()->getContentNode());
    // This answer goes through a real touch on the button, not through a direct call of its click
    // handler.
    tapAt(worldOf(dialogLayout->getSubSprite("sure")));
    stepSeconds(1.0f);
    EXPECT_EQ(save()->getGameHeartCnt(), 1);
    EXPECT_TRUE(save()->isItemGetted("dorra_hat_7"));
    EXPECT_EQ(heard.back(), "click dorra_hat_7");
    EXPECT_EQ(layer->getCellSprite(7)->getChildByName("acc_node"), nullptr);
    shot("7_bought.png");
}

} // namespace
} // namespace widgets_picker_test
