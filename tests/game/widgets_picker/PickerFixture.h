#pragma once

#include "tests/game/widgets/DialogWidgetFixture.h"

#include "game/common/hints/HintState.h"
#include "game/common/motion/TNActionHelper.h"
#include "game/common/save/GameSaveData.h"
#include "game/config/ScrollCategoryConfig.h"
#include "game/config/items/ScrollItemsConfig.h"
#include "game/widgets/ScrollBaseLayer.h"
#include "game/widgets/ScrollDoubleLayer.h"
#include "game/widgets/ScrollLayer.h"
#include "game/widgets/VScrollLayer.h"

#include "MVFramework/dialog/MVModalDialog.h"
#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/sprite/KXSprite.h"
#include "engine/scene/Scene.h"

#include <string>

namespace widgets_picker_test {

// The widget fixture with the built resources (the picker's layout and pictures), the item and category
// tables rebuilt after each test (tests may change rows), and helpers to reach the cells of a picker.
class PickerFixture : public widgets_dialogs_test::DialogWidgetFixture {
protected:
    void SetUp() override {
        DialogWidgetFixture::SetUp();
        if (HasFatalFailure()) return;
        resetHintState();
    }
    void TearDown() override {
        ConfigDataTemplate<ScrollItemsConfig>::Release();
        ConfigDataTemplate<ScrollCategoryConfig>::Release();
        DialogWidgetFixture::TearDown();
    }

    static ScrollItemsConfig* itemRow(const std::string& key) { return ConfigDataTemplate<ScrollItemsConfig>::row(key); }
    static ScrollCategoryConfig* categoryRow(const std::string& key) {
        return ConfigDataTemplate<ScrollCategoryConfig>::row(key);
    }
    static GameSaveData* save() { return GameSaveData::getInstance(); }

    // A right-side one-category picker in the scene, shown at once.
    ScrollLayer* picker(const std::string& category) {
        ScrollLayer* layer = ScrollLayer::create(DIRECTION_RIGHT, category, m_scene);
        EXPECT_NE(layer, nullptr);
        if (layer) layer->show(false, 0, false);
        // Past the list's first scroll demo.
        stepSeconds(3);
        return layer;
    }
    static KXSprite* icon(ScrollBaseLayer* picker, int index) {
        KXSprite* cell = picker->getCellSprite(index);
        return cell ? dynamic_cast<KXSprite*>(cell->getChildByName("item_icon")) : nullptr;
    }
    static engine::Vec2 worldOf(engine::Node* node) {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
    // The open modal dialog in the scene, or null.
    MVModalDialog* openDialog() const {
        for (engine::Node* child : m_scene->getChildren())
            if (auto* dialog = dynamic_cast<MVModalDialog*>(child)) return dialog;
        return nullptr;
    }
    // The dialog's layout file, or "" without one.
    std::string openDialogFile() const {
        MVModalDialog* dialog = openDialog();
        auto* layout = dialog ? dynamic_cast<KXLayerJson*>(dialog->getContentNode()) : nullptr;
        return layout ? layout->getJsonFileName() : "";
    }
    // Clicks a button of the open dialog, as its click handler receives it.
    void answerDialog(const char* button) {
        MVModalDialog* dialog = openDialog();
        ASSERT_NE(dialog, nullptr);
        auto* layout = dynamic_cast<KXLayerJson*>(dialog->getContentNode());
        ASSERT_NE(layout, nullptr);
        KXSprite* sprite = layout->getSubSprite(button);
        ASSERT_NE(sprite, nullptr) << button;
        ASSERT_TRUE(sprite->getOnClick()) << button;
        sprite->getOnClick()(sprite, nullptr);
        step();
    }
    void closeDialogs() {
        while (MVModalDialog* dialog = openDialog()) dialog->removeFromParent();
    }
};

} // namespace widgets_picker_test
