/*
 * Checks the label a button makes for its title: which calls make it, where it sits, when it is
 * visible and how it takes a new size. The label is made once and kept, so later title calls meet
 * the existing one. The last test draws the button and reads pixels back to check the drawing
 * order and the colour.
 */
#include "engine/label/FontAtlasCache.h"
#include "engine/label/Label.h"
#include "tests/framework/button/ButtonFixture.h"

#include <gtest/gtest.h>

namespace kxbutton_test {
namespace {

using kxsprite_test::BLUE;
using kxsprite_test::RED;
using kxsprite_test::WHITE;

const char* const FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class ButtonTitleTest : public ButtonFixture {
protected:
    // The atlas cache is emptied through a static call and belongs to no single test, so it is
    // cleared here, before the base fixture tears down, and no atlas carries over.
    void TearDown() override {
        engine::FontAtlasCache::removeAll();
        ButtonFixture::TearDown();
    }
};

// The default title is a label in the protected node, centred on the button, shown only with a text.
TEST_F(ButtonTitleTest, DefaultTitleShowsOnlyWithText) {
    KXButton* button = KXButton::create("btn.png");
    EXPECT_EQ(button->getTitleControl(), nullptr);
    // A null text still makes the label but leaves it hidden.
    button->setTitle(nullptr);
    engine::Label* label = button->getTitleControl();
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->isVisible());
    EXPECT_EQ(label->getParent(), button->getProtectedNode());
    EXPECT_EQ(label->getLocalZOrder(), 1);
    // The label hangs in the protected node, so it does not count among the button's ordinary
    // children.
    EXPECT_EQ(button->getChildrenCount(), 0u);
    // The button takes its 10 × 6 size from the picture, so its middle is (5, 3).
    EXPECT_EQ(label->getPosition(), engine::Vec2(5, 3));
    EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));

    button->setTitle("Play");
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->getString(), "Play");
    button->setTitle("");
    EXPECT_FALSE(label->isVisible());
    button->setTitleColor(engine::Color3B(1, 2, 3));
    EXPECT_EQ(label->getColor(), engine::Color3B(1, 2, 3));
    button->setTitleFontSize(13.7f);
    EXPECT_FLOAT_EQ(label->getSystemFontSize(), 13.7f) << "a label without a font file takes the size as it is";
    EXPECT_EQ(button->getTitleControl(), label);
}

// A TTF title is made only when the button has no label yet; its size changes in whole points.
TEST_F(ButtonTitleTest, TtfTitleIsMadeOnce) {
    KXButton* button = KXButton::create("btn.png");
    button->setContentSize(engine::Size(40, 20));
    button->setTitle("Go", FONT, 12, engine::Color3B(10, 20, 30));
    engine::Label* label = button->getTitleControl();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getLabelType(), engine::Label::LabelType_e::TTF);
    EXPECT_EQ(label->getString(), "Go");
    EXPECT_EQ(label->getTextColor(), engine::Color4B(10, 20, 30, 255));
    EXPECT_EQ(label->getPosition(), engine::Vec2(20, 10));
    EXPECT_EQ(label->getParent(), button->getProtectedNode());

    // With a label in place, neither of these calls replaces it or applies its arguments: even the
    // text stays "Go".
    button->setTitle("Other", FONT, 30, engine::Color3B(1, 1, 1));
    button->setTitleSystemFont("Other", "sans-serif", 30, engine::Color3B(1, 1, 1));
    EXPECT_EQ(button->getTitleControl(), label);
    EXPECT_EQ(label->getString(), "Go");
    // A TTF label drops the fraction, so 13.7 becomes 13; the system font label below keeps its
    // 15.5.
    button->setTitleFontSize(13.7f);
    EXPECT_FLOAT_EQ(label->getTTFConfig().fontSize, 13.0f);
    button->setTitleFont(FONT);
    EXPECT_EQ(label->getTTFConfig().fontFilePath, FONT);

    KXButton* system = KXButton::create();
    system->setTitleSystemFont("Hi", "sans-serif", 20, engine::Color3B(9, 9, 9));
    ASSERT_NE(system->getTitleControl(), nullptr);
    EXPECT_EQ(system->getTitleControl()->getLabelType(), engine::Label::LabelType_e::SYSTEM);
    system->setTitleFontSize(15.5f);
    EXPECT_FLOAT_EQ(system->getTitleControl()->getSystemFontSize(), 15.5f);
}

// The title is drawn above the picture, and the button's colour reaches it.
TEST_F(ButtonTitleTest, TitleDrawsOverThePicture) {
    KXButton* button = KXButton::create("normal.png");
    // With the anchor at zero the 64 × 64 button covers the pixels from the origin up, so (32, 32)
    // is its middle and (2, 2) lies near its corner, clear of the title.
    button->setAnchorPoint(engine::Vec2::ZERO);
    button->setContentSize(engine::Size(64, 64));
    button->setTitle("\xE2\x96\x88", FONT, 40, engine::Color3B(0, 0, 255));
    engine::Image* image = draw(button);
    EXPECT_TRUE(pixelNear(image, 32, 32, BLUE, 10)) << "the title's block letter in the middle";
    EXPECT_TRUE(pixelNear(image, 2, 2, WHITE)) << "the picture at the corner";
    // The button's colour multiplies what is drawn, channel by channel: the white picture turns
    // red, and the blue title becomes black because (0, 0, 255) and (255, 0, 0) share no channel.
    button->setColor(engine::Color3B(255, 0, 0));
    image = draw(button);
    EXPECT_TRUE(pixelNear(image, 32, 32, engine::Color4B(0, 0, 0, 255), 10)) << "red times blue";
    EXPECT_TRUE(pixelNear(image, 2, 2, RED));
}

} // namespace
} // namespace kxbutton_test
