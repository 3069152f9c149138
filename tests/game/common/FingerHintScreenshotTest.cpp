#include "game/common/hints/TNTipHelper.h"
#include "tests/game/common/HintsFixture.h"

#include "engine/image/Image.h"
#include "engine/scene/LayerColor.h"
#include "tests/support/ImageCompare.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace game_common_test {
namespace {

using engine::Vec2;
using testing_support::ImageCompare;

class FingerHintScreenshot : public HintsFixture {};

// A drag hint from an item to its slot and a point hint at a button, part-way through their gestures,
// written to build/screenshots/finger_hints.png.
TEST_F(FingerHintScreenshot, DragAndPointHintsOverALayout) {
    setFrameSize(480, 320);
    m_scene->addChild(engine::LayerColor::create(engine::Color4B(250, 236, 244, 255)), -10);
    auto* shelf = engine::LayerColor::create(engine::Color4B(196, 160, 214, 255), 480, 70);
    m_scene->addChild(shelf, -5);
    KXSprite* item = addSprite(0.6f);
    KXSprite* slot = addSprite(0.9f);
    KXSprite* button = addSprite(0.7f);
    ASSERT_TRUE(item && slot && button);
    item->setPosition(Vec2(80, 35));
    slot->setPosition(Vec2(300, 200));
    slot->setOpacity(110);
    button->setPosition(Vec2(420, 270));

    TNTipHelper::playFingerDragTip(m_scene, item->getPosition(), slot->getPosition(), 0, 429496729, {}, 0, 5);
    KXSprite* pointer = TNTipHelper::playFingerPointTip(m_scene, DIRECTION_BOTTOM, button->getPosition(), 0, 2, 429496729);
    ASSERT_NE(pointer, nullptr);
    stepSeconds(0.8f); // the drag finger half-way, the point finger poking
    KXSprite* dragger = dynamic_cast<KXSprite*>(m_scene->getChildByName(TNTipHelper::DRAG_NAME));
    ASSERT_NE(dragger, nullptr);
    EXPECT_EQ(dragger->getOpacity(), 255);
    EXPECT_GT(dragger->getPositionX(), 120.0f);
    EXPECT_LT(dragger->getPositionX(), 280.0f);

    beginFrame(engine::Color4F(1, 1, 1, 1));
    m_scene->visit(m_renderer.get(), engine::Mat4::IDENTITY, engine::Node::FLAGS_TRANSFORM_DIRTY);
    engine::Image* frame = renderAndCapture();
    ASSERT_NE(frame, nullptr);
    const std::string folder = std::string(TEST_BINARY_DIR) + "/../screenshots/";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(frame->saveToFile(folder + "finger_hints.png", false));

    // Skin colour under the tip of each finger (the image's row 0 is at the top).
    auto skinNear = [&](Vec2 tip) {
        for (int dy = 2; dy < 30; ++dy) {
            const engine::Color4B c = ImageCompare::pixel(*frame, static_cast<int>(tip.x) + 2, 320 - static_cast<int>(tip.y) + dy);
            if (c.r > 230 && c.g > 180 && c.g < 230 && c.b > 150 && c.b < 210) return true;
        }
        return false;
    };
    EXPECT_TRUE(skinNear(dragger->getPosition()));
    EXPECT_TRUE(skinNear(pointer->getPosition()));
}

} // namespace
} // namespace game_common_test
