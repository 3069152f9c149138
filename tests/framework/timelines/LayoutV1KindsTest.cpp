/*
 * Loads one version 1 layout from JSON text and checks, child by child, which node class each
 * "classname" turns into and which options reach the node. The layout comes from the fixture's
 * load, and each child is then fetched by its "name". A cast to the expected class must succeed
 * before its properties are read, so a wrong kind stops the test there instead of crashing.
 */
#include "MVFramework/button/KXButton.h"
#include "MVFramework/layout/v1/KXLayerJson1x.h"
#include "MVFramework/scroll/KXHScrollLayer.h"
#include "MVFramework/scroll/KXVScrollLayer.h"
#include "MVFramework/sprite/KXSprite.h"
#include "engine/label/Label.h"
#include "tests/framework/layout/LayoutFixture.h"

namespace {

class LayoutV1KindsTest : public layout_test::LayoutFixture {};

const char* KINDS = R"({"widgetTree":{"classname":"Panel","options":{"classname":"Panel","width":300,"height":200,
  "anchorPointX":0,"anchorPointY":0},"children":[
  {"classname":"ImageView","options":{"classname":"ImageView","name":"pic","x":5,"y":6,
    "fileNameData":{"path":"game/sample/heart.png"},"ignoreSize":false,"width":30,"height":40,"flipX":true,
    "colorR":10,"opacity":100}},
  {"classname":"Button","options":{"classname":"Button","name":"btn",
    "normalData":{"path":"game/sample/button.png"},"pressedData":{"path":"game/sample/button_down.png"}}},
  {"classname":"Label","options":{"classname":"Label","name":"text","text":"Hi","fontName":"fonts/default.ttf",
    "fontSize":18,"hAlignment":0}},
  {"classname":"ListView","options":{"classname":"ListView","name":"vlist","direction":1,"width":50,"height":60}},
  {"classname":"ScrollView","options":{"classname":"ScrollView","name":"hlist","width":50,"height":60}},
  {"classname":"MVSpineView","options":{"classname":"MVSpineView","name":"nospine","customProperty":"{}"}}
]}})";

} // namespace

TEST_F(LayoutV1KindsTest, BuildsEachKindWithItsOptions) {
    KXLayerJson* layout = load("kinds_v1.json", KINDS);
    ASSERT_NE(dynamic_cast<KXLayerJson1x*>(layout), nullptr);
    auto* pic = dynamic_cast<KXSprite*>(layout->getSubNode("pic"));
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->getPosition(), engine::Vec2(5, 6));  // the root's anchor is its corner
    EXPECT_EQ(pic->getContentSize(), engine::Size(30, 40));
    EXPECT_TRUE(pic->isFlippedX());
    // Only "colorR" is given, so green and blue are expected at their full 255.
    EXPECT_EQ(pic->getColor(), engine::Color3B(10, 255, 255));
    EXPECT_EQ(pic->getOpacity(), 100);
    EXPECT_NE(pic->getTexture(), nullptr);
    auto* button = dynamic_cast<KXButton*>(layout->getSubNode("btn"));
    ASSERT_NE(button, nullptr);
    // The button's options hold no width or height, so the test asks for some size above zero and
    // not for an exact one.
    EXPECT_GT(button->getContentSize().width, 0.0f);
    auto* label = dynamic_cast<engine::Label*>(layout->getSubNode("text"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Hi");
    EXPECT_FLOAT_EQ(label->getTTFConfig().fontSize, 18.0f);
    // The scroll class follows "direction": the ListView with 1 becomes the vertical layer, while
    // the ScrollView, which leaves the key out, becomes the horizontal one.
    EXPECT_NE(dynamic_cast<KXVScrollLayer*>(layout->getSubNode("vlist")), nullptr);
    EXPECT_NE(dynamic_cast<KXHScrollLayer*>(layout->getSubNode("hlist")), nullptr);
    EXPECT_EQ(layout->getSubNode("hlist")->getContentSize(), engine::Size(50, 60));
    EXPECT_EQ(layout->getSubNode("nospine"), nullptr);  // a skeleton without its files is dropped
}
