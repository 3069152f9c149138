/*
 * Builds the standard yes/no dialogs and places them beside the node that caused them. The type
 * picks a table row, whose layout file is loaded, centred in the parent and wrapped in a modal
 * dialog; then the text is filled in, the content is shifted towards the anchor and the buttons
 * are wired. Text, background and buttons are found by name, so the tables here must match the
 * names in the layout files.
 */
#include "game/common/helpers/GameUtils.h"

#include "MVFramework/base/KXBase.h"
#include "MVFramework/dialog/MVModalDialog.h"
#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/sprite/KXSprite.h"
#include "engine/label/Label.h"
#include "engine/platform/Director.h"
#include "game/common/sound/CommonSound.h"
#include "game/config/ConfigDataTemplateXml.h"
#include "game/config/MessageTemplate.h"

namespace {

struct DialogLayout {
    const char* file;
    const char* messageKey;
    const char* label;
    const char* background;
};

// The enum's numeric value is the row index, so rows must stay in that order, and the bound of 4
// must follow the row count. A value outside 0 to 3 gives null, on which showDialog returns.
const DialogLayout* layoutOf(DialogType type) {
    static const DialogLayout s_layouts[] = {
        {"game/json/usestar.json", "usestar:title003", "title003", "bg"},
        {"game/json/getitem.json", "getitem:text", "text", "words"},
        {"game/json/nostar.json", "nostar:text", "text", "bg"},
        {"game/json/dailytips.json", "dailytips:title003", "title003", "words"},
    };
    const auto index = static_cast<std::int32_t>(type);
    return index >= 0 && index < 4 ? &s_layouts[index] : nullptr;
}

struct DialogButton {
    const char* name;
    const char* answer;
    const char* sound;
};

// A layout need not contain all four names: showDialog wires those it finds and skips the others.
constexpr DialogButton kButtons[] = {
    {"cancel", "NO", "Common:close"},
    {"no", "NO", "Common:close"},
    {"sure", "YES", "Common:button"},
    {"yes", "YES", "Common:button"},
};

// The layout's point that sits on the window centre, and how far from the anchor the dialog opens.
constexpr float kLayoutCentreX = 682.0f;
constexpr float kLayoutCentreY = 384.0f;
constexpr float kShiftX = 250.0f;
constexpr float kShiftY = 100.0f;
constexpr int kDialogZOrder = 12000;

} // namespace

void GameUtils::showDialog(DialogType type, const std::string& tag, DialogAnswer answer, engine::Node* parent,
                           engine::Node* anchor) {
    const DialogLayout* kind = layoutOf(type);
    if (!kind || !parent) return;
    KXLayerJson* layout = KXLayerJson::create(kind->file);
    if (!layout) return;
    layout->setIgnoreAnchorPointForPosition(false);
    layout->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const engine::Size parentSize = parent->getContentSize();
    layout->setPosition(engine::Vec2(parentSize.width / 2, parentSize.height / 2));

    MVModalDialog* dialog = MVModalDialog::create(layout, true);
    if (!dialog) return;
    parent->addChild(dialog, kDialogZOrder);
    dialog->show(MV_DIALOG_ANIMATION_EASE_BACK);
    dialog->setKeyEscapeClose(false);

    if (engine::Label* label = layout->getSubLabel(kind->label)) {
        // Without a row for the key the label keeps the text it already has.
        if (const MessageTemplate* row = ConfigDataTemplateXml<MessageTemplate>::row(kind->messageKey))
            label->setString(row->text);
    }
    Common::sound.play("Common:popup");
    updateMenuPositionInUseStarDialog(KXBase::convertToKXBase(anchor) ? anchor : nullptr, layout, kind->background);

    for (const DialogButton& button : kButtons) {
        KXSprite* sprite = layout->getSubSprite(button.name);
        if (!sprite) continue;
        // Each handler keeps its own copies; the dialog outlives its buttons.
        sprite->setOnClick([dialog, answer, tag, button](engine::Node*, KXTouchEvent*) {
            Common::sound.play(button.sound);
            // The answer goes out before close, so the callback runs while the dialog is still
            // open.
            if (answer) answer(tag, button.answer);
            dialog->close(-1);
        });
    }
}

void GameUtils::updateMenuPositionInUseStarDialog(engine::Node* anchor, KXLayerJson* layout,
                                                  const std::string& backgroundName) {
    KXBase* base = KXBase::convertToKXBase(anchor);
    if (!base || !layout) return;
    const engine::Vec2 world = base->getPositionWorld();
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // The shift points towards the window centre, so the dialog opens on the roomier side. In a
    // 1600 by 900 window an anchor at (400, 700) gives 400 - 800 + 682 + 250 = 532 and 700 - 450 +
    // 384 - 100 = 534.
    const float shiftX = world.x < window.width / 2 ? kShiftX : -kShiftX;
    const float shiftY = world.y < window.height / 2 ? kShiftY : -kShiftY;
    const engine::Vec2 target(world.x - window.width / 2 + kLayoutCentreX + shiftX,
                              world.y - window.height / 2 + kLayoutCentreY + shiftY);
    engine::Vec2 offset;
    // One offset for all children keeps their arrangement and puts the background on the target.
    // With the target (532, 534), a background at (682, 384) gives (150, -150), so each child
    // moves 150 left and 150 up.
    if (KXSprite* background = layout->getSubSprite(backgroundName)) offset = background->getPosition() - target;
    for (engine::Node* child : layout->getChildren()) child->setPosition(child->getPosition() - offset);
}
