/*
 * Moves the guitar scene through its later phases. A press of the next button raises m_nextCount,
 * and the new value picks the step: stickers, guitar head, photo, then saving and leaving for the
 * hub. The head phase hangs the painted pictures under the guitar panel, and the photo and the
 * saved files rely on that because they shift or draw the panel as a whole. Two snapshot hooks
 * hide the pickers beforehand and put them back afterwards.
 */
#include "game/scenes/music/guitar/P005_02.h"

#include "game/common/Common.h"
#include "game/common/flow/Loading.h"
#include "game/common/helpers/GameUtils.h"
#include "game/common/helpers/TNUtils.h"
#include "game/common/hints/TNTipHelper.h"
#include "game/common/motion/Interaction.h"
#include "game/scenes/music/guitar/GuitarSlots.h"
#include "game/widgets/ScrollLayer.h"
#include "game/widgets/SnapshotLayerJsonEx.h"

#include "MVFramework/button/KXButton.h"
#include "MVFramework/layer/KXLayer.h"
#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/scroll/KXScrollItem.h"
#include "MVFramework/skeleton/KXSkeletonAnimation.h"
#include "MVFramework/sprite/KXSprite.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/base/RefPtr.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/scene/RenderTexture.h"

#include <cstdio>

namespace {

std::string numbered(const char* format, int n) {
    char name[128];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

int indexOf(engine::Node* item) {
    KXBase* base = KXBase::convertToKXBase(item);
    return base ? static_cast<int>(base->getUserTag()) : 0;
}

} // namespace

void P005_02::onNextButtonClick(engine::Node* node, KXTouchEvent* event) {
    // Set in step four, this flag makes later presses do nothing, so the guitar is stored once and
    // the scene change is requested once.
    if (m_saving) return;
    // The counter is still the old one here: 2 means this press is the third and leads to
    // photoPhase.
    if (m_nextCount == 2 && m_cameraButton) hideCommonButton(m_cameraButton, 0, false);
    PBase::onNextButtonClick(node, event);
    ++m_nextCount;
    switch (m_nextCount) {
    case 1: nextBtnClickedFirst(); break;
    case 2: headPhase(); break;
    case 3: photoPhase(); break;
    case 4: {
        // The photo's own buttons would start a second save or a second switch.
        m_saving = true;
        if (m_photoDialog) m_photoDialog->setEnabled(false, true);
        if (m_photoNextButton) m_photoNextButton->setEnabled(false, true);
        if (m_photoHomeButton) m_photoHomeButton->setEnabled(false, true);
        saveGuitar();
        // The third star depends on m_stickerStarLit, which commDecoration sets once six stickers
        // are on the guitar at the same time.
        showStar(m_stickerStarLit ? 3 : 2, [] { Loading::gotoScene(GameNumber_Hub, nullptr); });
        break;
    }
    default: break;
    }
}

// Picks one of the numbered particle effects; a random 0 gives "deco001". The effect lives in the
// tip layer, so nothing plays without that layer.
void P005_02::playAnyPaticle(const engine::Vec2& world) {
    if (!m_tipLayer) return;
    const std::string name = numbered("deco%03d", 1 + KXUtils::randomInt(6));
    if (engine::ParticleSystemQuad* particle = TNUtils::playParticle(name.c_str(), m_tipLayer, PARTICLE_Z))
        particle->setWorldPosition(world);
}

// Swaps the sticker tools for the head picker. The paste layer can be hidden because
// renderGuitarPaster has already drawn its stickers into m_strokeRender.
void P005_02::headPhase() {
    if (m_pasterPicker) m_pasterPicker->hide(false, true, 0, false, false);
    if (m_pasteLayer) m_pasteLayer->setVisible(false);
    changeBackLayer();
    for (engine::RenderTexture* render : {m_paintRender, m_strokeRender}) {
        if (!render || !m_guitarPanel || !m_guitarBody) continue;
        // Under the panel, both pictures follow its position and scale from here on.
        GameUtils::layerChange(render, m_guitarPanel, 0);
        // With equal z orders the order of adding decides, so the stroke render, moved second,
        // draws over the paint render.
        render->setLocalZOrder(m_guitarBody->getLocalZOrder());
        // createRender made the pictures m_workScale times the body size. At a work scale of 2, a
        // body 400 wide has an 800 wide render, and the scale of 0.5 brings it back to 400.
        render->setScale(1.0f / m_workScale);
    }
    moveGuitar(-m_liftHeight, 1.0f, nullptr);
    initHeadUI();
    if (m_pinchTip) m_pinchTip->setVisible(false);
    if (m_tipLayer) TNTipHelper::stopFingerDragTip2(m_tipLayer);
    if (m_headPicker) m_headPicker->show(true, 0.5f, true);
    // The head's place once the guitar is down again.
    engine::Vec2 target = m_head ? m_head->getWorldPosition() : engine::Vec2::ZERO;
    target.y -= m_liftHeight;
    showPhaseHint(target);
    runActionDelay(NEXT_DELAY, [this] { showNextButton(); });
}

void P005_02::initHeadUI() {
    m_headPicker = ScrollLayer::create(DIRECTION_RIGHT, HEAD_CATEGORY, this);
    // The file name has to be read before a head is chosen, since chooseHead replaces the texture
    // and the reset item needs the original.
    if (m_head) m_layoutHeadFile = m_head->getSpriteFileName();
    if (!m_headPicker) return;
    if (KXScrollItem* reset = m_headPicker->createScrollItem(HEAD_CATEGORY, RESET_FILE, RESET_HEAD)) {
        if (engine::Node* content = reset->getContentNode()) content->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
        m_headPicker->addItem(0, reset);
    }
    m_headPicker->updataCloseBtn();
    m_headPicker->m_onItemClick = [this](engine::Node* item, KXTouchEvent*) { commonInHead(item, indexOf(item), false); };
    m_headPicker->m_onItemDragOut = [this](engine::Node* item, KXTouchEvent*) {
        hideHint();
        // The reset item stands for an action and not for a head, so no picture is dragged along
        // with the finger.
        if (indexOf(item) == RESET_HEAD)
            if (engine::Node* drag = ScrollBaseLayer::dragNodeOf(item)) drag->setVisible(false);
    };
    m_headPicker->m_onItemTouchEnded = [this](engine::Node* item, KXTouchEvent*) { commonInHead(item, indexOf(item), true); };
}

// Shows the head with this index, or the layout's own head for RESET_HEAD. The spoken line comes
// once, with the first real head; the sound, pulse and particles follow a reset too.
void P005_02::chooseHead(int index) {
    if (!m_head) return;
    if (index == RESET_HEAD) {
        if (!m_layoutHeadFile.empty()) m_head->loadSpriteTexture(m_layoutHeadFile, false, true);
    } else {
        m_head->loadSpriteTexture(numbered(HEAD_FILE, index), false, true);
        if (m_firstHeadVoice) {
            m_firstHeadVoice = false;
            Common::sound.play("P005:012");
        }
    }
    Common::sound.play("P005:008");
    Interaction::tip(m_head, MVAniTypeTipPulse, 0, 0, false, 5.0f, 1.0f, nullptr, nullptr);
    playAnyPaticle(m_head->getWorldPosition());
}

// Shared end of a tap and of a drag from the head picker. The head changes in both cases; released
// is true for a drag, whose hint was already hidden when the item left the picker.
void P005_02::commonInHead(engine::Node* item, int index, bool released) {
    chooseHead(index);
    if (released) {
        if (m_headPicker) m_headPicker->resumeScroll(item);
    } else {
        hideHint();
    }
    // Picking head 3 twice in a row stores 3 the first time and marks the item as selected again
    // the second time.
    if (index == m_lastHead) {
        if (m_headPicker) m_headPicker->setItemIsSelected(HEAD_CATEGORY, index, true, nullptr);
    } else {
        m_lastHead = index;
    }
}

void P005_02::photoPhase() {
    if (m_headPicker) m_headPicker->setVisible(false);
    if (m_tipLayer) {
        TNTipHelper::stopFingerDragTip2(m_tipLayer);
        m_tipLayer->setVisible(false);
    }
    if (m_guitarPanel) {
        const engine::Vec2 saved = m_guitarPanel->getPosition();
        // The panel sits 35 lower just for the photo call and returns to its saved position right
        // after it.
        m_guitarPanel->setPositionY(saved.y - 35);
        showGamePhoto(m_sceneJson, true);
        m_guitarPanel->setPosition(saved);
    }
    runActionDelay(NEXT_DELAY, [this] { showNextButton(); });
}

void P005_02::saveGuitar() {
    if (!m_guitarPanel) return;
    const engine::Size size = m_guitarPanel->getContentSize();
    const int width = static_cast<int>(size.width);
    const int height = static_cast<int>(size.height);
    const int iconWidth = static_cast<int>(size.width * 0.1f);
    const int iconHeight = static_cast<int>(size.height * 0.1f);
    // The callback captures the local sizes by reference, so store has to run it before returning.
    // A false result reports that one of the two pictures could not be made.
    m_savedSlot = GuitarSlots::store([&](const std::string& picture, const std::string& icon) {
        // Sizes are cut to whole pixels: a panel of 805 by 1203 gives an icon of 80 by 120, and a
        // panel narrower than 10 gives an icon width of 0 and is refused.
        if (width < 1 || height < 1 || iconWidth < 1 || iconHeight < 1) return false;
        engine::RefPtr<engine::RenderTexture> big(engine::RenderTexture::create(width, height));
        if (!big) return false;
        big->setImmediate(true);
        big->beginWithClear(0, 0, 0, 0);
        visitNode(m_guitarPanel);
        big->end();
        if (!big->saveToFile(picture, true)) return false;

        engine::RefPtr<engine::RenderTexture> small(engine::RenderTexture::create(iconWidth, iconHeight));
        if (!small) return false;
        small->setImmediate(true);
        const float scale = m_guitarPanel->getScale();
        // The same panel is drawn again at a tenth for the icon. No return stands between here and
        // the restore, so the panel gets its scale back even if writing the icon fails.
        m_guitarPanel->setScale(0.1f);
        small->beginWithClear(0, 0, 0, 0);
        visitNode(m_guitarPanel);
        small->end();
        m_guitarPanel->setScale(scale);
        return small->saveToFile(icon, true);
    });
}

void P005_02::onSnapshotBefore() {
    PBase::onSnapshotBefore();
    // onSnapshotClosed lists the pickers in the same order, because m_pickerWasVisible is matched
    // by index.
    ScrollLayer* pickers[] = {m_starPenPicker, m_headPicker, m_pasterPicker};
    for (int i = 0; i < 3; ++i) {
        if (!pickers[i]) continue;
        m_pickerWasVisible[i] = pickers[i]->isVisible();
        pickers[i]->setVisible(false);
    }
    if (m_pinchTip) m_pinchTip->setVisible(false);
}

void P005_02::onSnapshotClosed() {
    PBase::onSnapshotClosed();
    ScrollLayer* pickers[] = {m_starPenPicker, m_headPicker, m_pasterPicker};
    // A picker that is already showing again is left alone; a hidden one gets the state it had
    // before the snapshot.
    for (int i = 0; i < 3; ++i)
        if (pickers[i] && !pickers[i]->isVisible()) pickers[i]->setVisible(m_pickerWasVisible[i]);
    if (m_nextButton && m_nextButton->getUserString() == BUTTON_VISIBLE) {
        m_nextButton->setEnabled(true, true);
        m_nextButton->setVisible(true);
        m_nextButton->setOpacity(255);
    }
}
