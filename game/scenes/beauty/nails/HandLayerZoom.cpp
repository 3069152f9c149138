/*
 * Moves the hand between an overview of its nails and a close-up of one. m_state carries the
 * cycle: Overview, ZoomingIn, then Color, Pattern or Decor while a nail is worked on, ZoomingOut,
 * and Overview again. Both zooms are action sequences whose last step calls a method that sets the
 * next state, so stopping the hand's actions halfway leaves it in a zooming state. Menu choices
 * switch between the three working states and pass the change to the selected nail. The snapshot
 * pair clears the tools away for a picture and brings them back; onSnapshotBefore stores the flags
 * that onSnapshotClosed reads.
 */
#include "game/scenes/beauty/nails/HandLayer.h"

#include "game/common/Common.h"
#include "game/common/helpers/PUtils.h"
#include "game/common/motion/TNActionHelper.h"
#include "game/scenes/beauty/nails/NailLayer.h"
#include "game/widgets/ScrollDoubleLayer.h"
#include "game/widgets/VScrollLayer.h"

#include "MVFramework/button/KXButton.h"
#include "MVFramework/canvas/KXCanvas.h"
#include "MVFramework/sprite/KXSprite.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/actions/Actions.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/platform/Director.h"

namespace {

// How far each nail is turned at the end of the zoom, by its number.
float zoomAngle(int nailNo) { return nailNo >= 4 ? -2.0f : 0.0f; }

} // namespace

// The category is recorded before the state changes, so code reached through
// onClickMenuScrollItemCallBack already reads the new value and index.
void HandLayer::SwitchHandLayerState(engine::Node* node, KXTouchEvent* event, const std::string& category) {
    m_currentCategoryIndex = NameIndex(category);
    m_currentCategory = category;
    onClickMenuScrollItemCallBack(node, event, category);
}

// An index outside 0 to 4 leaves m_state as it was, yet the nail and tools are still brought in
// line with it.
void HandLayer::onClickMenuScrollItemCallBack(engine::Node* node, KXTouchEvent* event, const std::string& category) {
    switch (NameIndex(category)) {
    case 1:
    case 4: m_state = HandLayerState_Pattern; break;
    case 2: m_state = HandLayerState_Decor; break;
    case 0:
    case 3: m_state = HandLayerState_Color; break;
    default: break;
    }
    changeNailStateAndToolVisible(node, event);
}

// In Overview and during either zoom neither branch matches, so the call changes nothing.
void HandLayer::changeNailStateAndToolVisible(engine::Node*, KXTouchEvent*) {
    NailLayer* nail = getSelectNailLayer();
    if (m_state == HandLayerState_Color) {
        if (nail) nail->changeNailState(NailState_Color);
        // Only a hidden eraser is shown and animated, so choosing a colour category twice does not
        // replay the effect.
        if (m_eraser && !m_eraser->isVisible()) {
            m_eraser->setVisible(true);
            m_eraser->setEnabled(true, false);
            PUtils::playSuspenEffect(m_eraser.get(), 0.5f);
        }
    } else if (m_state == HandLayerState_Pattern || m_state == HandLayerState_Decor) {
        if (nail) nail->changeNailState(m_state == HandLayerState_Pattern ? NailState_Pattern : NailState_Decor);
        setEarseSpriteHide();
        onScrollColorDragOutCallBack(nullptr, nullptr);
    }
}

// The 80 units are added back in the parent's space, so they scale with the parent. With a window
// 640 wide, x starts at 240; under a parent drawn at half size the shift adds 40 world units and
// gives 280, while without a parent the result is 320.
engine::Vec2 HandLayer::zoomTargetInWorld() const {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Vec2 target(win.width / 2 - 80, Common::getAdsSize().height + 200);
    if (engine::Node* parent = getParent()) {
        engine::Vec2 local = parent->convertToNodeSpace(target);
        local.x += 80;
        return parent->convertToWorldSpace(local);
    }
    target.x += 80;
    return target;
}

// Accepts a nail only in Overview and leaves that state at once, so a second tap during the zoom
// is dropped.
void HandLayer::onClickNormalNail(engine::Node* node, KXTouchEvent* event) {
    auto* nail = dynamic_cast<NailLayer*>(node);
    if (m_state != HandLayerState_Overview || !nail) return;
    StopSound();
    m_state = HandLayerState_ZoomingIn;

    const engine::Size size = getContentSize();
    const engine::Vec2 inHand = convertToNodeSpace(nail->getWorldPosition());
    // The anchor becomes the nail's spot in the hand as a fraction of its size: (150, 300) in a
    // hand of 600 by 400 gives (0.25, 0.75). Turning and scaling then pivot on the nail, and
    // MoveTo carries that same point to the target. An empty size is skipped because it would
    // divide by zero.
    if (size.width > 0 && size.height > 0)
        KXUtils::setNodeAnchorPoint(this, engine::Vec2(inHand.x / size.width, inHand.y / size.height));
    // Saved after the anchor change, because the way back moves the hand with this anchor still
    // set; onRestoreSavedPosEnd centres it only when that move is over.
    saveCurrentPosition();

    const engine::Vec2 world = zoomTargetInWorld();
    const engine::Vec2 target = getParent() ? getParent()->convertToNodeSpace(world) : world;
    // The callback runs after ZOOM_TIME; this reference keeps the nail alive until then.
    engine::RefPtr<NailLayer> chosen(nail);
    stopAllActions();
    // Turning the hand by the wanted angle less the nail's own rotation brings the nail to
    // zoomAngle, provided the hand starts unturned. Nail 4 at rotation 12 gives -2 - 12 = -14
    // degrees, and 12 - 14 = -2.
    runAction(engine::Sequence::create(
        engine::Spawn::create(engine::RotateBy::create(ZOOM_TIME, zoomAngle(nail->getNailNo()) - nail->getRotation()),
                              engine::ScaleTo::create(ZOOM_TIME, ZOOM_SCALE),
                              engine::MoveTo::create(ZOOM_TIME, target), nullptr),
        engine::CallFunc::create([this, chosen] { ClickNormalNailEnded(chosen.get()); }), nullptr));

    doEventClickNormalNailCallBack(nail, event);
    if (m_wristScroll) m_wristScroll->hide(true, true, 0, false, false);
    for (NailLayer* each : m_nails) each->SetdecorationBtm(false);
    if (m_mainScroll) {
        m_mainScroll->setEnabled(true, false);
        const float shown = m_mainScroll->show(true, 1.0f, true);
        if (m_mainScroll->getItemList())
            TNActionHelper::playScrollBarDemoAction(m_mainScroll->getItemList(), shown + 0.5f, SCROLL_DEMO_KEY);
    }
    if (m_wristLayer) m_wristLayer->runActionFadeOut(ZOOM_TIME, 0, false);
    SoundFor();
}

// Last step of the zoom in. A close-up begins in Color, and the back button appears only here,
// which is what lets onClickBackButton act.
void HandLayer::ClickNormalNailEnded(NailLayer* nail) {
    StopSound();
    m_state = HandLayerState_Color;
    for (KXButton* button : {m_backButton.get(), m_wholeButton.get(), m_resetButton.get()})
        if (button) button->setVisible(true);
    PopWindowsButton();
    setNailAndFingerVisibleExceptDrawingNail(nail, false);
    controlHandWristVisible(false);
    SoundFor();
}

// The given nail keeps its own visibility; only its finish effect is tried. With visible false the
// effect calls return at once, so hiding never celebrates. Without a nail nothing changes, the
// whole-hand parts included.
void HandLayer::setNailAndFingerVisibleExceptDrawingNail(NailLayer* nail, bool visible) {
    if (!nail) return;
    engine::Node* clone = m_handClone->nodeInstance();
    for (int i = 1; i <= 5; ++i) {
        NailLayer* other = getNail(i);
        if (i == nail->getNailNo()) {
            playParticelWhenDrawNailAfter(nail, visible);
            continue;
        }
        if (engine::Node* finger = clone->getChildByName(KXUtils::stringAddInt("hand", i, 3)))
            finger->setVisible(visible);
        if (other) {
            other->setVisible(visible);
            playParticelWhenDrawNailAfter(other, visible);
        }
    }
    setHandWholeVisible(visible);
}

void HandLayer::setHandWholeVisible(bool visible) {
    engine::Node* clone = m_handClone->nodeInstance();
    for (const char* name : {"hand", "handall"})
        if (engine::Node* part = clone->getChildByName(name)) part->setVisible(visible);
}

// Celebrates a nail that was worked on, after half a second. The mark is cleared together with the
// effect, so a later return stays quiet for this nail until it is picked again. The delay is an
// action on the hand, so stopAllActions() cancels it.
void HandLayer::playParticelWhenDrawNailAfter(NailLayer* nail, bool flag) {
    if (!flag || !nail || !nail->getIsDrawingEach()) return;
    engine::RefPtr<NailLayer> held(nail);
    runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), engine::CallFunc::create([this, held] {
        held->setIsDrawingEach(false);
        if (m_colorBrush) m_colorBrush->setVisible(false);
        Common::sound.play("P004:009");
        if (auto* done = PUtils::playParticelFromNodeCenter("naildone.plist", held.get(), 9999, -1))
            m_doneEffects.pushBack(done);
    }), nullptr));
}

void HandLayer::controlHandWristVisible(bool visible) {
    for (KXSprite* bracelet : m_bracelets) bracelet->setVisible(visible);
}

void HandLayer::onClickBackButton(engine::Node*, KXTouchEvent* event) {
    StopSound();
    // A visible back button means there is a close-up to leave. It is hidden straight away, so
    // another tap during the zoom out reaches only the sound calls.
    if (m_backButton && m_backButton->isVisible()) {
        if (event) Common::sound.play("P004:008");
        for (KXButton* button : {m_backButton.get(), m_wholeButton.get(), m_resetButton.get()})
            if (button) button->setVisible(false);
        setEarseSpriteHide();
        onScrollColorDragOutCallBack(nullptr, nullptr);
        NailLayer* nail = getSelectNailLayer();
        restoreSavedPositionAndScale();
        // Must follow restoreSavedPositionAndScale(): that method stops the hand's actions, which
        // would cancel the delayed finish effect started here.
        setNailAndFingerVisibleExceptDrawingNail(nail, true);
        if (m_mainScroll) m_mainScroll->hide(true, true, 0, false, true);
        if (m_wristScroll) m_wristScroll->show(true, 1.0f, true);
        for (NailLayer* each : m_nails) each->SetdecorationBtm(true);
        controlHandWristVisible(true);
        if (m_wristLayer) m_wristLayer->runActionFadeInSavedOpacity(ZOOM_TIME);
    }
    SoundFor();
}

void HandLayer::restoreSavedPositionAndScale() {
    // Only the working states can zoom out; a zoom already running in either direction is left to
    // finish.
    if (m_state != HandLayerState_Color && m_state != HandLayerState_Pattern && m_state != HandLayerState_Decor) return;
    m_state = HandLayerState_ZoomingOut;
    stopAllActions();
    runAction(engine::Sequence::create(
        engine::Spawn::create(engine::RotateTo::create(ZOOM_TIME, getSavedRotation()),
                              engine::ScaleTo::create(ZOOM_TIME, getSavedScaleX(), getSavedScaleY()),
                              engine::MoveTo::create(ZOOM_TIME, getSavedPosition()), nullptr),
        engine::CallFunc::create([this] { onRestoreSavedPosEnd(); }), nullptr));
}

void HandLayer::onRestoreSavedPosEnd() {
    if (m_nails.empty()) return;
    for (NailLayer* nail : m_nails) {
        // Idle lets a nail take taps again, including the nails that were set to Other when one
        // was picked.
        nail->changeNailState(NailState_Idle);
        if (KXCanvas* canvas = nail->getNailCanvas()) canvas->setTouchDrawEnabled(false, false, false, false);
        nail->startplayCircleAni(3.5f);
    }
    KXUtils::setNodeAnchorPoint(this, engine::Vec2(0.5f, 0.5f));
    m_state = HandLayerState_Overview;
    setGameStarNum();
    if (m_sceneBin) {
        KXBase* bin = KXBase::convertToKXBase(m_sceneBin.get());
        if (bin && bin->getUserTag() != -1) m_sceneBin->setVisible(true);
    }
    // The flag is set 2.8 seconds after the voice starts. A new zoom within that time stops the
    // hand's actions, so the flag stays false and the voice plays again on the next return.
    if (!m_backVoiceSaid) {
        Common::sound.play("P008:008");
        runAction(engine::Sequence::create(engine::DelayTime::create(2.8f),
                                           engine::CallFunc::create([this] { m_backVoiceSaid = true; }), nullptr));
    }
}

void HandLayer::onSnapshotBefore() {
    for (KXButton* button : {m_backButton.get(), m_wholeButton.get(), m_resetButton.get()})
        if (button) button->setVisible(false);
    if (m_mainScroll) m_mainScroll->setVisible(false);
    if (m_wristScroll) m_wristScroll->setVisible(false);
    // Each flag is true only if its node exists and was visible, so the flag alone guards the
    // hiding below.
    m_photoEraserVisible = m_eraser && m_eraser->isVisible();
    m_photoBrushVisible = m_colorBrush && m_colorBrush->isVisible();
    if (m_photoEraserVisible) m_eraser->setVisible(false);
    if (m_photoBrushVisible) m_colorBrush->setVisible(false);
    for (NailLayer* nail : m_nails) {
        nail->stopplayCircleAni();
        nail->setFingerVisi(false);
        nail->ClearVector();
        if (engine::ParticleSystemQuad* magic = nail->getLastMagicParticle()) magic->setVisible(false);
    }
    m_photoBinVisible = m_sceneBin && m_sceneBin->isVisible();
    if (m_photoBinVisible) m_sceneBin->setVisible(false);
    for (engine::ParticleSystemQuad* done : m_doneEffects)
        if (done->isVisible()) done->setVisible(false);
    // The finish effects are let go here, so onSnapshotClosed does not bring them back.
    m_doneEffects.clear();
}

// The buttons return according to the state, not a stored flag, so they stay hidden in Overview.
// The eraser and brush flags count only in the working states, while the bin's flag is applied in
// any state.
void HandLayer::onSnapshotClosed() {
    if (m_state == HandLayerState_Color || m_state == HandLayerState_Pattern || m_state == HandLayerState_Decor) {
        for (KXButton* button : {m_backButton.get(), m_wholeButton.get(), m_resetButton.get()})
            if (button) button->setVisible(true);
        if (m_photoEraserVisible) m_eraser->setVisible(true);
        if (m_photoBrushVisible) m_colorBrush->setVisible(true);
        if (NailLayer* nail = getSelectNailLayer()) nail->setFingerVisi(true);
    }
    if (m_mainScroll) m_mainScroll->setVisible(true);
    if (m_wristScroll) m_wristScroll->setVisible(true);
    for (NailLayer* nail : m_nails) {
        nail->startplayCircleAni(1.5f);
        nail->setFingerVisi(true);
    }
    if (m_photoBinVisible) m_sceneBin->setVisible(true);
}
