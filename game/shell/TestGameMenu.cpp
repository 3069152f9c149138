/*
 * Builds a screen of buttons, one for each scene number, and puts it up as a modal dialog over the
 * running scene. The menu is made first and handed to the dialog, which then goes onto the scene.
 * A click either asks for a change of scene or closes the dialog around the menu. A button that
 * cannot be made is left out and the others still appear.
 */
#include "game/shell/TestGameMenu.h"

#include "game/common/Common.h"
#include "game/common/flow/Loading.h"
#include "game/common/flow/PLoader.h"

#include "MVFramework/button/KXButton.h"
#include "MVFramework/dialog/MVModalDialog.h"
#include "engine/label/Label.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"

namespace {

constexpr float kFontSize = 28.0f;
const engine::Color3B kTextColour(120, 40, 90);

} // namespace

MVModalDialog* TestGameMenu::show() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    TestGameMenu* menu = scene ? TestGameMenu::create() : nullptr;
    MVModalDialog* dialog = menu ? MVModalDialog::create(menu, true) : nullptr;
    if (!dialog) return nullptr;
    scene->addChild(dialog);
    dialog->show(2);
    return dialog;
}

TestGameMenu* TestGameMenu::create() {
    auto* menu = new TestGameMenu();
    if (menu->init()) {
        menu->autorelease();
        return menu;
    }
    delete menu;
    return nullptr;
}

std::string TestGameMenu::itemName(int number) { return "TestGameMenu_item_" + std::to_string(number); }

bool TestGameMenu::init() {
    if (!KXLayer::init()) return false;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    setContentSize(win);
    const float top = (win.height + 180) / 2;
    if (engine::Label* title = engine::Label::createWithTTF(TITLE, FONT_FILE, kFontSize)) {
        title->setPosition(win.width / 2, top + 100);
        title->setTextColor(engine::Color4B(kTextColour.r, kTextColour.g, kTextColour.b, 255));
        addChild(title);
    }
    float lastY = top;
    for (int i = FIRST_NUMBER; i <= LAST_NUMBER; ++i) {
        // Four columns of 250, centred as a block of 1000. Item 6 gives (6 - 1) % 4 = 1 and (6 -
        // 1) / 4 = 1, so it stands in the second column of the second row, 60 below the top.
        const float x = (win.width - 1000) / 2 + 125 + static_cast<float>((i - 1) % PER_ROW) * 250;
        const float y = top - static_cast<float>((i - 1) / PER_ROW) * 60;
        // Taken before the button is made, so the back button stays below the last row even when a
        // button of that row fails.
        lastY = y;
        KXButton* item = KXButton::create(ITEM_FILE);
        if (!item) continue;
        item->setName(itemName(i));
        item->setTitle(Common::getGameName(static_cast<GameNumber>(i)).c_str(), FONT_FILE, kFontSize, kTextColour);
        item->setPosition(x, y);
        // The number is captured by value, since the loop variable is gone by the time of a click.
        item->setOnClick([this, i](engine::Node* sender, KXTouchEvent*) {
            onMenuItemClick(sender, static_cast<GameNumber>(i));
        });
        addChild(item);
    }
    if (KXButton* back = KXButton::create(ITEM_FILE)) {
        back->setName(BACK_NAME);
        back->setTitle("Back", FONT_FILE, kFontSize, kTextColour);
        back->setPosition(win.width / 2, lastY - 100);
        back->setOnClick([this](engine::Node* sender, KXTouchEvent*) { onMenuItemBackClick(sender); });
        addChild(back);
    }
    return true;
}

void TestGameMenu::onMenuItemClick(engine::Node*, GameNumber number) {
    if (PLoader::getLoader(number)) Loading::gotoScene(number, nullptr);
}

void TestGameMenu::onMenuItemBackClick(engine::Node*) {
    // Works only while the menu is a direct child of the dialog; under another parent nothing
    // happens.
    if (auto* dialog = dynamic_cast<MVModalDialog*>(getParent())) dialog->close(-1);
}
