/*
 * Opens the standard dialogs through GameUtils::showDialog in a running scene and checks where
 * they appear, what they say, how they answer and how they are drawn. Each test finds the dialog
 * among the scene's children, reaches its parts by name through the JSON layout and presses
 * buttons with touches at their world positions. Waits between the steps let the opening and
 * closing run their course, since a dialog stays in the scene for a while after its answer.
 * Answers are collected as "tag:answer" strings in the fixture.
 */
#include "MVFramework/dialog/MVModalDialog.h"
#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/sprite/KXSprite.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventKeyboard.h"
#include "engine/label/Label.h"
#include "engine/scene/LayerColor.h"
#include "game/common/helpers/GameUtils.h"
#include "game/config/ConfigDataTemplateXml.h"
#include "game/config/MessageTemplate.h"
#include "tests/game/common/ServicesGLFixture.h"

#include <vector>

namespace {

using testing_support::ImageCompare;

// The window centre is (831.5, 384), which the anchor cases below are chosen around.
constexpr float kWidth = 1663;
constexpr float kHeight = 768;

class StandardDialogs : public services_test::ServicesGLFixture {
protected:
    void SetUp() override {
        ServicesGLFixture::SetUp();
        if (HasFatalFailure()) return;
        runScene(static_cast<int>(kWidth), static_cast<int>(kHeight));
    }

    // An item icon at a world point.
    KXSprite* icon(const engine::Vec2& at) {
        KXSprite* sprite = KXSprite::create("game/01_common/dialog/heart.png", true);
        EXPECT_NE(sprite, nullptr);
        sprite->setPosition(at);
        m_scene->addChild(sprite);
        return sprite;
    }
    // The standard dialog open in the scene, or null.
    MVModalDialog* openDialog() const {
        // Only direct children of the scene are searched and the first dialog wins, so a test must
        // get rid of one dialog before it looks for the next.
        for (engine::Node* child : m_scene->getChildren())
            if (auto* dialog = dynamic_cast<MVModalDialog*>(child)) return dialog;
        return nullptr;
    }
    // Null when the content is not a JSON layout.
    static KXLayerJson* layoutOf(MVModalDialog* dialog) { return dynamic_cast<KXLayerJson*>(dialog->getContentNode()); }
    // A node's position is given in its parent's space, so the parent does the conversion and the
    // node must have one.
    static engine::Vec2 worldOf(engine::Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); }
    // Taps the point where the node is positioned and then runs two frames so that the touch can
    // take effect.
    void click(engine::Node* node) {
        const engine::Vec2 at = worldOf(node);
        tap(at.x, at.y);
        step(2);
    }
    // The callback holds a pointer to the fixture, so it must not be called after the test has
    // ended.
    GameUtils::DialogAnswer recorder() {
        return [this](const std::string& tag, const std::string& answer) { m_answers.push_back(tag + ":" + answer); };
    }
    static bool playing(const std::string& key) { return Common::sound.isPlaying(key); }

    std::vector<std::string> m_answers;
};

// The background moves 250 across and 100 up or down from the anchor, each axis on its own,
// towards the centre. An anchor at (400, 200) puts it at (650, 300), and one at (1200, 600) puts
// it at (950, 500). On the centre itself neither coordinate is below it, so both shifts are
// negative.
TEST_F(StandardDialogs, TheBackgroundOpensBesideTheAnchorTowardsTheWindowCentre) {
    const struct {
        engine::Vec2 anchor;
        engine::Vec2 shift;
    } cases[] = {
        {{400, 200}, {250, 100}},           // left and below the centre
        {{1200, 600}, {-250, -100}},        // right and above
        {{400, 600}, {250, -100}},
        {{1200, 200}, {-250, 100}},
        {{kWidth / 2, kHeight / 2}, {-250, -100}},  // exactly at the centre
    };
    for (const auto& c : cases) {
        KXSprite* anchor = icon(c.anchor);
        GameUtils::showDialog(DialogType::USE_STAR, "", nullptr, m_scene, anchor);
        MVModalDialog* dialog = openDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getLocalZOrder(), 12000);
        // The position is measured only after the opening has had time to finish.
        stepSeconds(0.7f);
        KXSprite* background = layoutOf(dialog)->getSubSprite("bg");
        ASSERT_NE(background, nullptr);
        const engine::Vec2 world = worldOf(background);
        EXPECT_NEAR(world.x, c.anchor.x + c.shift.x, 0.01f) << c.anchor.x << "," << c.anchor.y;
        EXPECT_NEAR(world.y, c.anchor.y + c.shift.y, 0.01f) << c.anchor.x << "," << c.anchor.y;
        // Taken out directly, without an answer, so that the next round finds its own dialog.
        dialog->removeFromParent();
        anchor->removeFromParent();
    }
}

// A plain node is not a framework sprite and is treated like no anchor at all: the layout sits at
// the window centre and its parts keep the positions from the file.
TEST_F(StandardDialogs, WithoutAFrameworkAnchorTheLayoutStaysCentredAsTheFileHasIt) {
    engine::Node* plain = engine::Node::create();
    plain->setPosition(engine::Vec2(100, 100));
    m_scene->addChild(plain);
    // The cast gives both entries the same type, without which the list could not be deduced.
    for (engine::Node* anchor : {static_cast<engine::Node*>(nullptr), plain}) {
        GameUtils::showDialog(DialogType::GET_ITEM, "", nullptr, m_scene, anchor);
        MVModalDialog* dialog = openDialog();
        ASSERT_NE(dialog, nullptr);
        KXLayerJson* layout = layoutOf(dialog);
        EXPECT_EQ(layout->getPosition(), engine::Vec2(kWidth / 2, kHeight / 2));
        EXPECT_EQ(layout->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
        EXPECT_FALSE(layout->isIgnoreAnchorPointForPosition());
        EXPECT_EQ(layout->getSubSprite("words")->getPosition(), engine::Vec2(682, 384));
        EXPECT_EQ(layout->getSubSprite("yes")->getPosition(), engine::Vec2(582, 290));
        dialog->removeFromParent();
    }
}

// Each message key joins a lower-case dialog name and the label's name with a colon. The expected
// text is read from the table, so the test holds for whichever language is loaded.
TEST_F(StandardDialogs, TheTextComesFromTheMessageTableOfTheLanguage) {
    const struct {
        DialogType type;
        const char* label;
        const char* key;
    } cases[] = {
        {DialogType::USE_STAR, "title003", "usestar:title003"},
        {DialogType::GET_ITEM, "text", "getitem:text"},
        {DialogType::NO_STAR, "text", "nostar:text"},
        {DialogType::DAILY_TIPS, "title003", "dailytips:title003"},
    };
    for (const auto& c : cases) {
        GameUtils::showDialog(c.type, "", nullptr, m_scene, nullptr);
        MVModalDialog* dialog = openDialog();
        ASSERT_NE(dialog, nullptr) << c.key;
        const MessageTemplate* row = ConfigDataTemplateXml<MessageTemplate>::row(c.key);
        ASSERT_NE(row, nullptr) << c.key;
        engine::Label* label = layoutOf(dialog)->getSubLabel(c.label);
        ASSERT_NE(label, nullptr) << c.key;
        EXPECT_EQ(label->getString(), row->text) << c.key;
        dialog->removeFromParent();
    }
}

// The confirming button gives YES with the button sound, the refusing one NO with the close sound.
// The daily tips have one case, as only their "sure" button is tested.
TEST_F(StandardDialogs, EachDialogAnswersOnceByItsButtonWithItsSoundAndCloses) {
    const struct {
        DialogType type;
        const char* button;
        const char* answer;
        const char* sound;
        const char* otherSound;
    } cases[] = {
        {DialogType::USE_STAR, "sure", "YES", "Common:button", "Common:close"},
        {DialogType::USE_STAR, "cancel", "NO", "Common:close", "Common:button"},
        {DialogType::GET_ITEM, "yes", "YES", "Common:button", "Common:close"},
        {DialogType::GET_ITEM, "no", "NO", "Common:close", "Common:button"},
        {DialogType::NO_STAR, "sure", "YES", "Common:button", "Common:close"},
        {DialogType::NO_STAR, "cancel", "NO", "Common:close", "Common:button"},
        {DialogType::DAILY_TIPS, "sure", "YES", "Common:button", "Common:close"},
    };
    for (const auto& c : cases) {
        // Names the case in failure messages, since all cases run in one loop.
        const std::string what = std::string(c.button) + " of type " + std::to_string(static_cast<int>(c.type));
        m_answers.clear();
        GameUtils::showDialog(c.type, "item 7", recorder(), m_scene, nullptr);
        MVModalDialog* dialog = openDialog();
        ASSERT_NE(dialog, nullptr) << what;
        EXPECT_TRUE(playing("Common:popup")) << what;
        // Gives the dialog time to open before its button is pressed.
        stepSeconds(0.6f);
        engine::Node* button = layoutOf(dialog)->getSubSprite(c.button);
        ASSERT_NE(button, nullptr) << what;
        click(button);
        EXPECT_TRUE(playing(c.sound)) << what;
        EXPECT_FALSE(playing(c.otherSound)) << what;
        // Only two frames have passed, so the closing dialog is still in the scene; the second
        // press must not add another answer.
        click(button);
        EXPECT_EQ(m_answers, (std::vector<std::string>{std::string("item 7:") + c.answer})) << what;
        // Time for the closing to end, after which the dialog has left the scene. It also lets the
        // next round start without this one.
        stepSeconds(0.8f);
        EXPECT_EQ(openDialog(), nullptr) << what;
    }
}

TEST_F(StandardDialogs, AnEmptyCallbackOrTagStillClosesAndTheBackKeyDoesNot) {
    GameUtils::showDialog(DialogType::DAILY_TIPS, "", nullptr, m_scene, nullptr);
    MVModalDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    stepSeconds(0.6f);
    // The false marks the key as released and not pressed.
    engine::EventKeyboard back(engine::EventKeyboard::KeyCode_e::KEY_BACK, false);
    director()->getEventDispatcher()->dispatchEvent(&back);
    step(2);
    // The back key must leave the dialog open; only its button closes it.
    EXPECT_TRUE(dialog->isShown());
    click(layoutOf(dialog)->getSubSprite("sure"));
    stepSeconds(0.8f);
    EXPECT_EQ(openDialog(), nullptr);

    GameUtils::showDialog(DialogType::GET_ITEM, "", recorder(), m_scene, nullptr);
    stepSeconds(0.6f);
    click(layoutOf(openDialog())->getSubSprite("yes"));
    // An empty tag is passed on as it is, so nothing stands before the colon.
    EXPECT_EQ(m_answers, (std::vector<std::string>{":YES"}));

    // An unknown type opens nothing and plays nothing.
    stepSeconds(0.8f);
    // Counted after the previous dialog has had 0.8 s to close, so that its removal cannot hide or
    // imitate a change.
    const std::size_t children = m_scene->getChildrenCount();
    GameUtils::showDialog(static_cast<DialogType>(4), "x", recorder(), m_scene, nullptr);
    EXPECT_EQ(m_scene->getChildrenCount(), children);
    EXPECT_FALSE(playing("Common:popup"));
}

TEST_F(StandardDialogs, AnOpenDialogIsDrawnOverItsDimmedScene) {
    // The backdrop's blue is at full strength, which gives the dimming below a known starting
    // value.
    engine::LayerColor* backdrop = engine::LayerColor::create(engine::Color4B(120, 200, 255, 255), kWidth, kHeight);
    m_scene->addChild(backdrop);
    KXSprite* anchor = icon({400, 250});
    GameUtils::showDialog(DialogType::USE_STAR, "", nullptr, m_scene, anchor);
    stepSeconds(0.7f);
    engine::Image* frame = lastFrame();
    screenshot(frame, "standard_dialog.png");
    // The panel beside the icon, the backdrop dimmed by the mask elsewhere.
    const engine::Color4B panel = ImageCompare::pixel(*frame, 650 + 100, static_cast<int>(kHeight) - 350 - 60);
    EXPECT_GT(panel.r, 200);
    // A point near the top right corner, far from the panel, where only the backdrop and the mask
    // are seen.
    const engine::Color4B dimmed = ImageCompare::pixel(*frame, 1600, 40);
    EXPECT_LT(dimmed.b, 150);
    // The blue of 255 has to fall below 150 to show that the mask is there, but stay above 60 to
    // show that the scene still shines through.
    EXPECT_GT(dimmed.b, 60);
}

} // namespace
