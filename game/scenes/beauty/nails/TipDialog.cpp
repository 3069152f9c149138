/*
 * Builds a modal yes/no dialog from a layout and carries it from show to close. The layout is
 * loaded first, because the buttons and the text are then wired to its nodes. A button press
 * passes a once-only check, runs its callback and closes the dialog. Entering the scene notes
 * whether the banner was showing, and closing uses that note.
 */
#include "game/scenes/beauty/nails/TipDialog.h"

#include "game/common/Common.h"
#include "game/config/ConfigDataTemplateXml.h"
#include "game/config/MessageTemplate.h"

#include "MVFramework/dialog/MVButtonTag.h"
#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/sprite/KXSprite.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/label/Label.h"
#include "engine/platform/Director.h"

namespace {

// The message text of the key into the label; a key without a row leaves the label as it is.
void fillLabel(engine::Label* label, const char* key) {
    MessageTemplate::InitData();
    if (const MessageTemplate* row = ConfigDataTemplateXml<MessageTemplate>::row(key)) label->setString(row->text);
}

// A click-able button stops being click-able; false when it was not (a second press).
bool takePress(engine::Node* node) {
    // The click-able state itself records whether the press was taken, so there is no extra flag.
    // A node that is not a KXBase has no such state, and each press on it counts.
    KXBase* button = KXBase::convertToKXBase(node);
    if (!button) return true;
    if (!button->isClickAble()) return false;
    button->setClickAble(false);
    return true;
}

} // namespace

TipDialog* TipDialog::create(const char* file) {
    auto* dialog = new TipDialog();
    if (!dialog->init(file)) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

TipDialog::~TipDialog() = default;

bool TipDialog::init(const char* file) {
    // Both callbacks are cleared here, so they have to be set after create.
    m_onOk = nullptr;
    m_onClose = nullptr;
    if (!initFromJsonFile(file)) return false;
    initButtonEvent();
    return true;
}

bool TipDialog::initFromJsonFile(const char* file) {
    KXLayerJson* layout = file ? KXLayerJson::create(file) : nullptr;
    if (!layout) return false;
    layout->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // With the anchor in use, the middle of the layout lands on the middle of the window: (480,
    // 320) in one of 960 by 640.
    layout->setIgnoreAnchorPointForPosition(false);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    layout->setPosition(engine::Vec2(win.width / 2, win.height / 2));
    m_layerJson = layout;
    if (!MVModalDialog::init(layout, true)) {
        // Taken back so that getLayerJson does not return a layout the base has refused.
        m_layerJson = nullptr;
        return false;
    }
    return true;
}

void TipDialog::initButtonEvent() {
    if (KXSprite* no = m_layerJson->getSubSprite(NO_NODE)) {
        no->setTag(MV_TAG_CLOSE);
        no->setOnClick([this](engine::Node* node, KXTouchEvent* event) { onClickClose(node, event); });
    }
    if (KXSprite* yes = m_layerJson->getSubSprite(YES_NODE))
        yes->setOnClick([this](engine::Node* node, KXTouchEvent* event) { onClickOkButton(node, event); });
    // The label found decides the text, so one class serves both layouts; textTwo is looked up
    // when textOne is missing.
    if (engine::Label* one = m_layerJson->getSubLabel(TEXT_ONE_NODE))
        fillLabel(one, TEXT_ONE_KEY);
    else if (engine::Label* two = m_layerJson->getSubLabel(TEXT_TWO_NODE))
        fillLabel(two, TEXT_TWO_KEY);
}

void TipDialog::onClickOkButton(engine::Node* node, KXTouchEvent*) {
    // A null node means there is no button behind the call, so the press check is skipped. The
    // callback runs before closing and gets a dialog that is still open.
    if (node && !takePress(node)) return;
    doEventClickOk();
    closeMySelf();
}

void TipDialog::onClickClose(engine::Node* node, KXTouchEvent*) {
    if (node && !takePress(node)) return;
    Common::sound.play(CLOSE_SOUND);
    doEventClickClose();
    closeMySelf();
}

// Runs the callback alone; closing is a separate step, done by closeMySelf.
void TipDialog::doEventClickOk() {
    if (m_onOk) m_onOk(this);
}

void TipDialog::doEventClickClose() {
    if (m_onClose) m_onClose(this);
}

void TipDialog::show(int type) {
    if (isVisible()) return;
    Common::sound.play(POPUP_SOUND);
    MVModalDialog::show(type);
}

void TipDialog::closeMySelf() {
    // Closing can drop the last outside reference, and m_bannerWasVisible is read afterwards, so
    // this local one keeps the dialog alive to the end of the method.
    engine::RefPtr<TipDialog> self(this);
    MVModalDialog::close(-1);
    if (m_bannerWasVisible && !KXUtils::isAdsVisible()) Common::showAds();
}

void TipDialog::onEnter() {
    MVModalDialog::onEnter();
    // Read before the banner is hidden; the other way round it would be false and closing would
    // not bring the banner back.
    m_bannerWasVisible = KXUtils::isAdsVisible();
    if (m_bannerWasVisible) KXUtils::hideAds();
}
