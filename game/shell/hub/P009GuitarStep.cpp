/*
 * Shows a newly earned guitar in a dialog on entering the hub, then sends it into the music
 * stage's area. showGetItemGuitar decides whether there is anything to show, builds the dialog and
 * hands the continuation `next` to two triggers: a tap layer and a timer started once the dialog
 * is up. Both lead to guitarFlyToRoomlayer, where m_isGuitarFlying lets just the first one
 * through. A missing layout, dialog, area or sprite runs next directly, so the entry sequence goes
 * on.
 */
#include "game/shell/hub/P009.h"

#include "game/common/Common.h"
#include "game/common/helpers/TNUtils.h"
#include "game/common/save/GameSaveData.h"
#include "game/widgets/MVModalDialogEx.h"

#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/sprite/KXSprite.h"
#include "engine/actions/instant/CallFunc.h"
#include "engine/storage/FileUtils.h"

#include <algorithm>
#include <utility>

void P009::showGetItemGuitar(std::function<void()> next) {
    GameSaveData* save = GameSaveData::getInstance();
    // The heart count must be read before bonusClose sets it to zero, so this step has to come
    // ahead of the hearts in the entry sequence.
    const bool rewarded = save->getClickMiniGameNumber() == GameNumber_GuitarChoice && save->getMiniGameHeartCount() > 0 &&
                          !save->getIsShowGuitarDialog();
    KXLayerJson* layout = rewarded ? KXLayerJson::create(GUITAR_LAYOUT_FILE) : nullptr;
    // Set even when the layout failed to load, so a failed load also uses up this showing.
    if (rewarded) save->setIsShowGuitarDialog(true);
    if (!layout) {
        if (next) next();
        return;
    }
    layout->setIgnoreAnchorPointForPosition(false);
    layout->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    layout->setPosition(m_winSize.width / 2, m_winSize.height / 2);

    m_guitarSprite = layout->getSubSprite("new");
    const std::string guitar = save->getGuitarPath();
    // Without a saved picture the dialog shows the layout's own guitar; a saved one fits the frame the
    // layout's guitar takes.
    if (m_guitarSprite && engine::FileUtils::getInstance()->isFileExist(guitar)) {
        const engine::Size frame = m_guitarSprite->getContentSize();
        const float frameScale = m_guitarSprite->getScale();
        m_guitarSprite->loadSpriteTexture(guitar, false, true);
        const engine::Size picture = m_guitarSprite->getContentSize();
        // The smaller ratio keeps the whole picture inside the frame: a 200 x 100 frame and a 400
        // x 400 picture give min(0.5, 0.25), so a layout scale of 1 becomes 0.25. The zero checks
        // guard the divisions.
        if (picture.width > 0 && picture.height > 0 && frame.width > 0 && frame.height > 0)
            m_guitarSprite->setScale(frameScale * std::min(frame.width / picture.width, frame.height / picture.height));
    }

    m_guitarDialog = MVModalDialogEx::create(layout, true);
    if (!m_guitarDialog) {
        m_guitarSprite = nullptr;
        if (next) next();
        return;
    }
    addChild(m_guitarDialog, m_topLayer->getLocalZOrder() + 9999);
    m_guitarDialog->setKeyEscapeClose(false);

    m_guitarTapCatcher = KXLayer::create();
    m_guitarTapCatcher->setTouchSwallowsTouches(true);
    m_guitarTapCatcher->noClickMoveEffect();
    m_guitarTapCatcher->setCustomizeTouchRect(m_visibleRect, false);
    m_guitarTapCatcher->setOnClick([this, next](engine::Node*, KXTouchEvent*) { guitarFlyToRoomlayer(next); });
    addChild(m_guitarTapCatcher, 999999);
    // Disabled until the dialog reports that it has shown, so a tap during its opening cannot
    // start the flight.
    m_guitarTapCatcher->setEnabled(false, true);

    m_entrySteps.emplace_back("guitar");
    Common::sound.play("P005:011");
    m_guitarDialog->m_playSound = false;
    m_guitarDialog->setOnDialogShown([this, next](MVModalDialog*) {
        if (m_guitarTapCatcher) m_guitarTapCatcher->setEnabled(true, true);
        runActionDelay(GUITAR_WAIT, [this, next] { guitarFlyToRoomlayer(next); });
    });
    m_guitarDialog->show(2, true);
}

void P009::guitarFlyToRoomlayer(std::function<void()> next) {
    // After an early tap the timer still fires and arrives here too; the second arrival must not
    // run next again.
    if (m_isGuitarFlying) return;
    m_isGuitarFlying = true;
    m_entrySteps.emplace_back("guitarflight");
    if (m_guitarTapCatcher) m_guitarTapCatcher->setEnabled(false, true);
    if (m_guitarDialog) {
        m_guitarDialog->close(2);
        m_guitarDialog->setVisible(false);
    }
    KXLayer* area = getArea(GameNumber_MusicStage);
    if (!area || !m_guitarSprite) {
        if (next) next();
        return;
    }
    flyRewardIntoArea(m_guitarSprite, area, GameNumber_MusicStage, 0, std::move(next));
}
