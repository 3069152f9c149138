/*
 * Drives the tip dialog from outside: builds it from layout JSON, taps its nodes at their world
 * positions, and checks labels, callbacks, sounds and banner requests. open() creates the dialog,
 * puts it in the scene, shows it and steps the clock past the pop-up, so a test starts with a
 * dialog at rest. m_java records the requests the dialog sends and gives preset answers, so the
 * banner is checked by counting request codes. Sounds are looked up by key in Common::sound, which
 * keeps its entries between dialogs until a test clears it.
 */
#include "game/scenes/beauty/nails/TipDialog.h"
#include "tests/game/scenes/beauty/BeautyFixture.h"

#include "MVFramework/bridge/KXActionCode.h"
#include "MVFramework/dialog/MVButtonTag.h"
#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/sprite/KXSprite.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventKeyboard.h"
#include "engine/label/Label.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <fstream>

namespace beauty_test {
namespace {

using engine::Vec2;

constexpr const char* kApplyToAll = "game/json/p004_nail_applytoall.json";

class TipDialogTest : public BeautyFixture {
protected:
    // Added to the scene (z-order 1000, as the nail salon does) and shown with the ease-back animation.
    TipDialog* open(const char* file) {
        TipDialog* dialog = TipDialog::create(file);
        // ASSERT_NE returns void and can't be used in a function with a result, so the null case
        // is returned by hand and each caller asserts on the pointer.
        EXPECT_NE(dialog, nullptr);
        if (!dialog) return nullptr;
        m_scene->addChild(dialog, 1000);
        dialog->show(MV_DIALOG_ANIMATION_EASE_BACK);
        stepSeconds(1.0f);
        return dialog;
    }
    // A tap on the layout node's centre.
    void tapNode(TipDialog* dialog, const char* name) {
        engine::Node* node = dialog->getLayerJson()->getSubNode(name);
        // A failed ASSERT leaves only this helper; the calling test goes on without the tap.
        ASSERT_NE(node, nullptr);
        // getPosition() is in the parent's space, so the parent does the conversion; the node's
        // own would add its offset twice.
        const Vec2 p = node->getParent()->convertToWorldSpace(node->getPosition());
        tap(1, p.x, p.y);
    }
    // Counts since the last clearRequests(), so a test that opens several dialogs has to clear
    // between them.
    int requests(int code) const {
        return static_cast<int>(std::count_if(m_java.requests().begin(), m_java.requests().end(),
                                              [code](const auto& r) { return r.code == code; }));
    }
    static bool soundStarted(const std::string& key) {
        return Common::sound.getConParams().count(key) > 0;
    }
};

// The label takes the message table's text; with both labels only "textOne" is filled.
TEST_F(TipDialogTest, LabelsFromTheMessageTable) {
    TipDialog* dialog = TipDialog::create(kApplyToAll);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getLayerJson()->getSubLabel("textOne")->getString(), "Use this design on all your nails?");
    EXPECT_EQ(dialog->getLayerJson()->getSubNode("no")->getTag(), MV_TAG_CLOSE);
    TipDialog* reset = TipDialog::create("game/json/p004_nail_reset.json");
    ASSERT_NE(reset, nullptr);
    EXPECT_EQ(reset->getLayerJson()->getSubLabel("textTwo")->getString(),
              "Tap a single nail to decorate it on its own.");

    // The text goes into the JSON unescaped, so a quote or backslash in it would break the layout.
    auto label = [](const std::string& name, const std::string& text) {
        return R"({"ctype": "TextObjectData", "Name": ")" + name + R"(", "Position": {"X": 100, "Y": 100},
                   "LabelText": ")" + text + R"(", "FontResource": {"Type": "Normal", "Path": "fonts/default.ttf"},
                   "FontSize": 20})";
    };
    // The stream is a temporary: it is flushed and closed at the end of this statement, before
    // create() reads the file. The tail closes the Children array and the four objects around it.
    std::ofstream(m_resources + "game/json/both.json")
        << R"({"Content": {"Content": {"ObjectData": {"ctype": "LayerObjectData", "Name": "Layer",
               "Size": {"X": 600, "Y": 400}, "Children": [)"
        << label("textOne", "one") << "," << label("textTwo", "two") << "]}}}}";
    TipDialog* both = TipDialog::create("game/json/both.json");
    ASSERT_NE(both, nullptr);
    EXPECT_EQ(both->getLayerJson()->getSubLabel("textOne")->getString(), "Use this design on all your nails?");
    EXPECT_EQ(both->getLayerJson()->getSubLabel("textTwo")->getString(), "two");

    // A path without a file and a null path both give null, not a dialog without a layout.
    EXPECT_EQ(TipDialog::create("game/json/missing.json"), nullptr);
    EXPECT_EQ(TipDialog::create(nullptr), nullptr);
}

// "yes": the OK callback once, however often it is tapped while closing; the dialog then leaves the scene.
TEST_F(TipDialogTest, YesRunsOkOnceAndCloses) {
    TipDialog* dialog = open(kApplyToAll);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(soundStarted(TipDialog::POPUP_SOUND));
    int oks = 0, closes = 0;
    dialog->setOnOkCallBack([&](TipDialog* d) {
        EXPECT_EQ(d, dialog);
        ++oks;
    });
    dialog->setOnCloseCallBack([&](TipDialog*) { ++closes; });
    // Leaving the scene drops the scene's reference; this one keeps getParent() valid to call
    // afterwards.
    engine::RefPtr<TipDialog> held(dialog);
    tapNode(dialog, "yes");
    step();
    // Only one step after the first tap the dialog is still closing, so this tap tests the guard
    // against a second OK.
    tapNode(dialog, "yes");
    step();
    EXPECT_EQ(oks, 1);
    // "yes" goes its own way: neither the close callback nor the close sound belongs to it.
    EXPECT_EQ(closes, 0);
    EXPECT_FALSE(soundStarted(TipDialog::CLOSE_SOUND));
    EXPECT_TRUE(stepUntil([&] { return dialog->getParent() == nullptr; }, 1.5f));
}

// "no" and the back key: the close sound, the close callback and the close.
TEST_F(TipDialogTest, NoAndBackKeyClose) {
    for (bool backKey : {false, true}) {
        SCOPED_TRACE(backKey);
        // Without this the close sound of the "no" round would still be listed and the back key
        // round would pass on it.
        Common::sound.stopAndClearAll();
        TipDialog* dialog = open(kApplyToAll);
        ASSERT_NE(dialog, nullptr);
        int oks = 0, closes = 0;
        dialog->setOnOkCallBack([&](TipDialog*) { ++oks; });
        dialog->setOnCloseCallBack([&](TipDialog*) { ++closes; });
        engine::RefPtr<TipDialog> held(dialog);
        if (backKey) {
            engine::EventKeyboard event(engine::EventKeyboard::KeyCode_e::KEY_BACK, false);
            director()->getEventDispatcher()->dispatchEvent(&event);
        } else {
            tapNode(dialog, "no");
        }
        step();
        // Checked one step after the input: the callback comes with the input, not at the end of
        // the closing animation.
        EXPECT_EQ(closes, 1);
        EXPECT_EQ(oks, 0);
        EXPECT_TRUE(soundStarted(TipDialog::CLOSE_SOUND));
        EXPECT_TRUE(stepUntil([&] { return dialog->getParent() == nullptr; }, 1.5f));
    }
}

// The banner showing at entry is hidden; at the close it comes back only if it is still hidden.
TEST_F(TipDialogTest, BannerHiddenAndRestored) {
    struct Case {
        const char* atEnter;
        const char* atClose;
        int hides;
        int shows;
    };
    // In the second row the banner is hidden at entry but visible again by the close, so no show
    // request is sent. In the third it was not visible at entry, so there is nothing to hide and
    // nothing to bring back.
    const Case cases[] = {{"Y", "N", 1, 1}, {"Y", "Y", 1, 0}, {"N", "N", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.atEnter) + c.atClose);
        m_java.clearRequests();
        // Set before open(), since the dialog asks for the banner's state as it enters; the second
        // answer is set just before the close.
        m_java.setReturn(KXAction::IS_ADS_VISIBLE, c.atEnter);
        TipDialog* dialog = open(kApplyToAll);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(requests(KXAction::HIDE_ADS), c.hides);
        m_java.setReturn(KXAction::IS_ADS_VISIBLE, c.atClose);
        dialog->closeMySelf();
        // Read without a step in between, so the request has to be sent within closeMySelf()
        // itself.
        EXPECT_EQ(requests(KXAction::SHOW_ADS), c.shows);
        // Lets the closing dialog finish before the next row opens its own.
        stepSeconds(1.0f);
    }
}

} // namespace
} // namespace beauty_test
