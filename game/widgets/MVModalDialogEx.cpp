/*
 * Holds the parts of the dialog around its numbered animations: the mask's delayed fade, the
 * buttons that pop in, the end hook and the helpers for sliding and silencing. The animations call
 * playButtonShowAni and the window positions, and their last step leads to onDialogShown or
 * onDialogClosedDone.
 */
#include "game/widgets/MVModalDialogEx.h"

#include "game/common/Common.h"

#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/sprite/KXSprite.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/actions/composite/Sequence.h"
#include "engine/actions/ease/EaseRate.h"
#include "engine/actions/instant/CallFunc.h"
#include "engine/actions/interval/DelayTime.h"
#include "engine/actions/interval/FadeTo.h"
#include "engine/actions/interval/ScaleTo.h"
#include "engine/platform/Director.h"
#include "engine/scene/LayerColor.h"

MVModalDialogEx* MVModalDialogEx::create(KXBase* content, bool removeOnClose) {
    auto* dialog = new MVModalDialogEx();
    if (!dialog->init(content, removeOnClose)) {
        delete dialog;
        return nullptr;
    }
    // The member's own default is 0, which would make the buttons pop in together.
    dialog->m_addButtonInterval = 0.2f;
    dialog->autorelease();
    return dialog;
}

bool MVModalDialogEx::init(KXBase* content, bool removeOnClose) {
    if (!MVModalDialog::init(content, removeOnClose)) return false;
    m_onDialogCloseDone = nullptr;
    m_playSound = true;
    return true;
}

void MVModalDialogEx::show(int type, bool withMask) {
    MVModalDialog::show(type);
    if (!m_mask) return;
    if (withMask) {
        // A show without the mask hid it; this one wants it back.
        m_mask->setVisible(true);
        // An action still running on the mask would change its opacity alongside the new fade.
        m_mask->stopAllActions();
        m_mask->runAction(engine::Sequence::create(engine::DelayTime::create(m_maskDuration),
                                                   engine::FadeTo::create(MASK_FADE_IN, m_maskOpacity)));
    } else {
        m_mask->setVisible(false);
    }
}

void MVModalDialogEx::close(int type) { MVModalDialog::close(type); }

void MVModalDialogEx::onDialogShown() { MVModalDialog::onDialogShown(); }

void MVModalDialogEx::onDialogClosedDone() {
    if (!m_onDialogCloseDone) return;
    // Called through a local copy, so that the callback may set another one, or let the dialog go,
    // without destroying the function that is running.
    DialogCallback callback = m_onDialogCloseDone;
    callback(this);
}

void MVModalDialogEx::playButtonShowAni() {
    auto* layout = dynamic_cast<KXLayerJson*>(m_content);
    if (!layout) return;
    for (std::size_t i = 0; i < m_aniButtons.size(); ++i) {
        KXSprite* button = layout->getSubSprite(m_aniButtons[i]);
        if (!button) continue;
        // Taken from the saved scale, not the current one, which may be anywhere if an earlier
        // pop-in was interrupted.
        const float sx = button->getSavedScaleX(), sy = button->getSavedScaleY();
        button->setScale(0);
        // At an interval of 0.2 s the first three buttons start at 0.2, 0.4 and 0.6 s and take 0.3
        // s each. A name without a sprite still uses up its slot.
        button->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.2f + static_cast<float>(i) * m_addButtonInterval),
            engine::EaseOut::create(engine::ScaleTo::create(0.15f, sx * 1.1f, sy * 1.1f), 1.0f),
            engine::EaseOut::create(engine::ScaleTo::create(0.15f, sx, sy), 1.0f)));
    }
}

void MVModalDialogEx::stopSoundJustStarted(const char* key) {
    const auto& records = Common::sound.getConParams();
    // Without a record for the key there is nothing to stop, for instance when the dialog's sounds
    // are off and the key was never played.
    if (records.find(key) == records.end()) return;
    ConParam* record = Common::sound.getFreeConParam(key);
    record->paused = false;
    record->state = ConParam::State_Done;
    KXUtils::stopEffect(record->effectId);
}

float MVModalDialogEx::aboveWindowY() const {
    const float h = getContentNode()->getContentSize().height;
    // Half the height brings the lower edge level with the window's top, and 10 more clears it: a
    // window of 640 and a content of 200 give 750.
    return engine::Director::getInstance()->getWinSize().height + h / 2 + 10;
}

// The same margin below: a content of 200 gives -110, so its upper edge lies at -10.
float MVModalDialogEx::belowWindowY() const { return -(getContentNode()->getContentSize().height / 2) - 10; }
