/*
 * Turns touches on the brush, a picker colour, the eraser and the reset button into strokes on the
 * selected nail. A colour stroke runs through onNailCanvasTouchBegan, Moved and Ended, and goes to
 * the star canvas when the category index is 3, otherwise to the nail canvas; the eraser works on
 * both at once. The index must stay the same from the start of a stroke to its end, or the canvas
 * that was opened is never closed. Colours are a zero-based k, while picker items carry k + 1 as
 * their user tag. Erasing changes the canvases' own pens, so each erasing path ends by setting
 * them back to drawing.
 */
#include "game/scenes/beauty/nails/HandLayer.h"

#include "game/common/Common.h"
#include "game/common/helpers/PUtils.h"
#include "game/scenes/beauty/nails/KXPenHue.h"
#include "game/scenes/beauty/nails/NailLayer.h"
#include "game/widgets/ScrollDoubleLayer.h"

#include "MVFramework/button/KXButton.h"
#include "MVFramework/canvas/KXCanvas.h"
#include "MVFramework/canvas/KXPen.h"
#include "MVFramework/base/KXTouchEvent.h"
#include "MVFramework/sprite/KXSprite.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/actions/Actions.h"
#include "engine/events/Touch.h"
#include "engine/image/Image.h"
#include "engine/particles/ParticleSystemQuad.h"

namespace {

// Where a polish bottle paints: the middle of its picture's bottom edge.
constexpr float kTipHeightShare = 0.06f;

// The touch in the canvas's space; (0, 0) without one.
engine::Vec2 touchInCanvas(KXCanvas* canvas, KXTouchEvent* event) {
    if (!event || !event->touch) return engine::Vec2::ZERO;
    return canvas->convertToNodeSpace(event->touch->getLocation());
}

// The painting tip of a bottle on screen.
engine::Vec2 tipInWorld(engine::Node* bottle) {
    const engine::Size size = bottle->getContentSize();
    // The point lies 6 percent up from the bottom edge: (50, 12) in a 100 x 200 picture.
    // Converting through the node takes in its current rotation and scale, so the tip must be
    // measured again whenever these change.
    return bottle->convertToWorldSpace(engine::Vec2(size.width / 2, size.height * kTipHeightShare));
}

// Makes the canvas paint at the bottle's tip for the touch, in world space, so neither the zoom nor the
// canvas's scale moves the stroke away from the tip.
void paintAtTip(KXCanvas* canvas, engine::Node* bottle, KXTouchEvent* event) {
    if (!canvas || !bottle || !event || !event->touch) return;
    // The offset is tip minus finger: a touch at (400, 300) with the tip at (380, 240) gives (-20,
    // -60), and the line appears under the tip. The false goes with a world-space offset;
    // onEarseCanvasTouchAble passes a canvas-space one with true.
    canvas->setTouchDrawOffset(tipInWorld(bottle) - event->touch->getLocation(), false);
}

// The node's position in the canvas's space, through world space.
engine::Vec2 nodeInCanvas(KXCanvas* canvas, engine::Node* node) {
    if (!node || !node->getParent()) return engine::Vec2::ZERO;
    return canvas->convertToNodeSpace(node->getWorldPosition());
}

// Puts a canvas's pen back to drawing at the given size. It has to follow every use of the eraser,
// as the mode lives in the pen and the next brush stroke would otherwise erase. A canvas without a
// pen is skipped.
void leaveEraser(KXCanvas* canvas, float size) {
    if (!canvas || !canvas->getPen()) return;
    canvas->getPen()->setPenEraserMode(false);
    canvas->getPen()->setPenSize(size);
}

} // namespace

// Pictures are numbered from 1, so k = 0 takes picture 1. Every category other than the bling one,
// the empty name at start-up included, uses the normal folder.
std::string HandLayer::brushFile(int k) const {
    const char* folder = m_currentCategory == BLING_COLOR ? "game/03_minigame/p004/blingcolorbrush/"
                                                          : "game/03_minigame/p004/normalcolorbrush/";
    return KXUtils::stringAddInt(folder, k + 1, 3) + ".png";
}

// Numbered like brushFile, so brush and paint match: the picker item tagged 5 is k = 4 and uses
// picture 5 in both folders.
std::string HandLayer::fillFile(int k) const {
    const char* folder =
        m_currentCategory == BLING_COLOR ? "game/03_minigame/p004/blingcolor/" : "game/03_minigame/p004/normalcolor/";
    return KXUtils::stringAddInt(folder, k + 1, 3) + ".png";
}

// Arms the brush with the picked colour. The zero-based k is kept in the brush's user tag, which
// is where the next stroke gets its colour from.
void HandLayer::onClickScrollColorItem(engine::Node* item, KXTouchEvent*, bool bounce) {
    KXBase* base = KXBase::convertToKXBase(item);
    if (!m_colorBrush || !base) return;
    const int k = static_cast<int>(base->getUserTag()) - 1;
    m_colorBrush->loadSpriteTexture(brushFile(k), false, true);
    m_colorBrush->setUserTag(static_cast<float>(k));
    // Stops any running fade-out first, which would go on lowering the opacity set on the next
    // line. The effects started at the end come after this for the same reason.
    m_colorBrush->stopAllActions();
    m_colorBrush->setOpacity(255);
    m_colorBrush->setVisible(true);
    m_colorBrush->setMoveAble(true);
    m_colorBrush->setEnabled(true, false);
    if (engine::Node* glow = m_colorBrush->getChildByTag(BRUSH_EFFECT_TAG)) glow->setVisible(true);
    if (bounce) PUtils::playNodeScaleAni(m_colorBrush.get(), 1, 1.5f);
    PUtils::playSuspenEffect(m_colorBrush.get(), 1);
}

// While a colour is dragged from the picker its copy does the painting, so the brush goes back to
// its saved place, fades out and can't be dragged until a colour is picked again. Its actions are
// stopped first, so none of them moves it off that place.
void HandLayer::onScrollColorDragOutCallBack(engine::Node*, KXTouchEvent*) {
    if (!m_colorBrush) return;
    m_colorBrush->stopAllActions();
    m_colorBrush->restoreSavedPosition(0);
    m_colorBrush->restoreSavedScale(0);
    m_colorBrush->runActionFadeOut(0.3f);
    m_colorBrush->setMoveAble(false);
    m_colorBrush->setEnabled(true, false);
    if (engine::Node* glow = m_colorBrush->getChildByTag(BRUSH_EFFECT_TAG)) glow->setVisible(false);
}

engine::Node* HandLayer::paintingBottle(engine::Node* node) const {
    if (engine::Node* dragNode = ScrollBaseLayer::dragNodeOf(node)) return dragNode;
    return node;
}

// Opens a stroke of colour k on the selected nail; with no nail selected nothing happens. The
// offset is set before doTouchBegan so that the first point already lands at the tip.
void HandLayer::onNailCanvasTouchBegan(engine::Node* node, KXTouchEvent* event, int k) {
    NailLayer* nail = getSelectNailLayer();
    if (!nail || !nail->getNailCanvas()) return;
    KXCanvas* canvas = nail->getNailCanvas();
    engine::Node* bottle = paintingBottle(node);
    paintAtTip(canvas, bottle, event);
    engine::Touch* touch = event ? event->touch : nullptr;

    // The star canvas takes the whole stroke here, and the return keeps the nail canvas from
    // opening one too. The star sprite's picture is set even when there is no touch.
    if (m_touchedCategoryIndex == 3) {
        nail->doToolTouchAbleEventVisitStar();
        if (KXCanvas* star = nail->getStarCanvas()) {
            paintAtTip(star, bottle, event);
            if (touch) star->doTouchBegan(touch);
        }
        nail->changStarSprite(fillFile(k), k);
        return;
    }
    // The pen is settled before the stroke opens, so the whole line is drawn with one pen.
    auto* pen = dynamic_cast<KXPenHue*>(canvas->getPen());
    // A pen is replaced only when its colour differs: a pen with index 4 stays for k = 4 and goes
    // for k = 7. A pen that is not a KXPenHue casts to null and counts as different. Outside the
    // colour categories the current pen is kept.
    if (isColorCategory() && (!pen || pen->getPenIndex() != k)) {
        if (KXPenHue* fresh = KXPenHue::create(fillFile(k).c_str())) {
            fresh->setPenSize(0.1f);
            // Read from the old pen before setPen replaces it, so a new colour keeps the opacity
            // in use.
            if (canvas->getPen()) fresh->setPenOpacity(canvas->getPen()->getPenOpacity());
            fresh->setPenHue(0);
            // Picker items 14 and up (k = 13 onwards) may change hue; k = 12 is the last that may
            // not. Only k is tested, so the limit is the same for normal and bling colours.
            fresh->setHueChangeAble(k > 12 ? 1 : 0);
            fresh->setPenIndex(k);
            fresh->setAutoAddHueEachDraw(true);
            fresh->setPlaySoundWhenMoving(true);
            if (k == 5) fresh->setStartHueAngle(250);
            if (k == 4) fresh->setStartHueAngle(300);
            canvas->setPen(fresh);
            pen = fresh;
        }
    }
    // Done for a kept pen as well as a new one, so each stroke starts from hue 0 and not from
    // where the last one ended.
    if (pen) pen->setPenHue(0);
    if (touch) canvas->doTouchBegan(touch);
}

// Carries on the stroke that onNailCanvasTouchBegan opened, so the index must pick the same
// canvas. Without a touch or a selected nail the move is ignored.
void HandLayer::onNailCanvasTouchMoved(int index, KXTouchEvent* event, engine::Node* node) {
    NailLayer* nail = getSelectNailLayer();
    if (!nail || !event || !event->touch) return;
    // The bottle may turn or grow while it moves (a drag copy grows in); the paint follows its tip.
    engine::Node* bottle = paintingBottle(node);
    if (index != 3) {
        if (KXCanvas* canvas = nail->getNailCanvas()) {
            paintAtTip(canvas, bottle, event);
            canvas->doTouchMoved(event->touch);
        }
        return;
    }
    if (KXCanvas* star = nail->getStarCanvas()) {
        paintAtTip(star, bottle, event);
        star->doTouchMoved(event->touch);
    }
    nail->doToolMovingEventVisitStar();
    // The probe sits at the painting tip, so the test is made with the place where paint lands and
    // not with the finger.
    if (m_dragProbe && nail->JudgeAarea(m_dragProbe.get(), event, true)) Common::sound.play("P003:006");
}

// Closes the stroke on the canvas the index picks. The star's own follow-up comes last, when its
// canvas already holds the complete stroke.
void HandLayer::onNailCanvasTouchEnded(int index, KXTouchEvent* event) {
    NailLayer* nail = getSelectNailLayer();
    if (!nail || !event || !event->touch) return;
    if (index == 3) {
        if (KXCanvas* star = nail->getStarCanvas()) star->doTouchEnded(event->touch);
        nail->doToolMoveEndEventVisitStar();
    } else if (KXCanvas* canvas = nail->getNailCanvas()) {
        canvas->doTouchEnded(event->touch);
    }
}

bool HandLayer::onScrollColorTouchAble(engine::Node* item, KXTouchEvent* event) {
    KXBase* base = KXBase::convertToKXBase(item);
    // The item's tag is one more than k; an item that is not a KXBase falls back to the first
    // colour.
    const int k = base ? static_cast<int>(base->getUserTag()) - 1 : 0;
    onNailCanvasTouchBegan(item, event, k);
    return true;
}

// Prepares the brush before it paints: animations stop, the saved scale returns and the brush
// jumps to the finger. Only then may the stroke open, because the offset is measured from where
// the tip is at that moment. A picker drag takes the probe over to its copy, in which case a fresh
// one is made here.
bool HandLayer::onColorToolTouchAble(engine::Node* brush, KXTouchEvent* event) {
    StopSound();
    Common::sound.play("P004:014");
    if (!m_colorBrush) return true;
    m_colorBrush->stopAllActions();
    m_colorBrush->restoreSavedScale(0);
    // One probe for every stroke, kept on the brush.
    if (!m_dragProbe || m_dragProbe->getParent() != m_colorBrush.get()) moveDragProbeTo(m_colorBrush.get());
    if (event && event->touch && m_colorBrush->getParent())
        m_colorBrush->setWorldPosition(event->touch->getLocation());
    onNailCanvasTouchBegan(brush, event, static_cast<int>(m_colorBrush->getUserTag()));
    setColorToolParticelVisible(true);
    return true;
}

bool HandLayer::onColorToolWillMoveTo(engine::Node* brush, KXTouchEvent* event) {
    onNailCanvasTouchMoved(m_touchedCategoryIndex, event, brush);
    return true;
}

// The stroke is closed before checkNailLayerColor reads the canvases, so the last line counts
// towards a finished nail.
void HandLayer::onColorToolTouchEnded(engine::Node*, KXTouchEvent* event) {
    onNailCanvasTouchEnded(m_touchedCategoryIndex, event);
    if (m_colorBrush) {
        m_colorBrush->restoreSavedPosition(0.1f, false, true, true);
        PUtils::playSuspenEffect(m_colorBrush.get(), 1);
    }
    checkNailLayerColor();
    setColorToolParticelVisible(false);
    SoundFor();
}

bool HandLayer::isPaintedEnough(float nailBlank, float starBlank) {
    return nailBlank <= DONE_BLANK_SHARE || starBlank <= DONE_BLANK_SHARE;
}

// Measures how much of each canvas is still blank and marks the nail as done when enough is
// painted. It only ever sets the mark; a nail that falls short keeps the mark it had.
void HandLayer::checkNailLayerColor() {
    NailLayer* nail = getSelectNailLayer();
    if (!nail || !nail->getNailCanvas() || !nail->getStarCanvas()) return;
    engine::RefPtr<engine::Image> nailImage(nail->getNailCanvas()->getCanvasImageNew());
    engine::RefPtr<engine::Image> starImage(nail->getStarCanvas()->getCanvasImageNew());
    // getCanvasImageNew hands over a reference of its own and the RefPtr adds another; releasing
    // the first here leaves the RefPtr to free the image at the end of the method.
    if (nailImage) nailImage->release();
    if (starImage) starImage->release();
    // A missing image counts as fully blank, so it can't finish a nail.
    const float nailBlank = nailImage ? PUtils::getImgBlankspace(nailImage.get()) : 1.0f;
    const float starBlank = starImage ? PUtils::getImgBlankspace(starImage.get()) : 1.0f;
    if (isPaintedEnough(nailBlank, starBlank)) nail->setIsCompletedDraw(true);
}

void HandLayer::setColorToolParticelVisible(bool visible) {
    if (!m_colorBrush) return;
    if (engine::Node* wand = m_colorBrush->getChildByTag(WAND_TAG)) wand->setVisible(visible);
}

void HandLayer::onEarseCanvasTouchAble(KXCanvas* canvas, const engine::Vec2& nodePoint,
                                       const engine::Vec2& touchPoint, KXTouchEvent* event) {
    if (!canvas) return;
    // Both points are in canvas space, hence the true. An eraser at (60, 40) with the finger at
    // (50, 50) gives an offset of (10, -10). The pen is switched before the stroke opens, so that
    // its first point already erases.
    canvas->setTouchDrawOffset(nodePoint - touchPoint, true);
    if (KXPen* pen = canvas->getPen()) {
        pen->setPenEraserMode(true);
        pen->setPenSize(2.5f);
    }
    if (event && event->touch) canvas->doTouchBegan(event->touch);
}

// Opens an erasing stroke on both canvases of the selected nail. It also serves the reset button,
// which comes in as the node.
bool HandLayer::onEarseTouchAble(engine::Node* node, KXTouchEvent* event) {
    StopSound();
    Common::sound.play("Common:010");
    NailLayer* nail = getSelectNailLayer();
    if (!node || !nail || !nail->getNailCanvas()) return true;
    node->stopAllActions();
    KXCanvas* canvas = nail->getNailCanvas();
    // Finger and eraser are both measured before the eraser starts its move, so the offset is the
    // gap between them at the moment of touch. It is taken once, in the nail canvas's space, and
    // used for the star canvas too.
    const engine::Vec2 p = touchInCanvas(canvas, event);
    const engine::Vec2 q = nodeInCanvas(canvas, node);
    // The eraser glides to the finger in 0.1 seconds; the reset button, known by its tag, stays
    // where it is.
    if (node->getTag() != RESET_TAG && event && event->touch && node->getParent())
        node->runAction(engine::MoveTo::create(0.1f, node->getParent()->convertToNodeSpace(event->touch->getLocation())));
    onEarseCanvasTouchAble(canvas, q, p, event);
    onEarseCanvasTouchAble(nail->getStarCanvas(), q, p, event);
    nail->doToolTouchAbleEarseStar();
    if (m_eraserHint) m_eraserHint->setVisible(true);
    return true;
}

// Both canvases follow the touch with the offset fixed at its start, unlike the brush, whose
// offset is renewed on each move. Star erasing and its sound run only while JudgeAarea accepts the
// node.
bool HandLayer::onEarseWillMoveTo(engine::Node* node, KXTouchEvent* event) {
    NailLayer* nail = getSelectNailLayer();
    if (!nail || !event || !event->touch) return true;
    if (KXCanvas* canvas = nail->getNailCanvas()) canvas->doTouchMoved(event->touch);
    if (KXCanvas* star = nail->getStarCanvas()) star->doTouchMoved(event->touch);
    if (nail->JudgeAarea(node, event, true)) {
        nail->doToolMovingEarseStar();
        Common::sound.play("P004:011");
    }
    return true;
}

void HandLayer::onEarseTouchEnded(engine::Node* node, KXTouchEvent* event) {
    NailLayer* nail = getSelectNailLayer();
    if (nail) {
        if (event && event->touch) {
            if (KXCanvas* canvas = nail->getNailCanvas()) canvas->doTouchEnded(event->touch);
            if (KXCanvas* star = nail->getStarCanvas()) star->doTouchEnded(event->touch);
        }
        // The pens are put back after the strokes are closed, so the last segment still erases.
        // This happens even without a touch, as the eraser mode would otherwise outlast the
        // gesture.
        leaveEraser(nail->getNailCanvas(), nail->getPenSize());
        leaveEraser(nail->getStarCanvas(), nail->getPenSize());
        nail->doToolMoveEndEarseStar();
    }
    if (node && node->getTag() != RESET_TAG) {
        if (KXBase* base = KXBase::convertToKXBase(node)) {
            base->restoreSavedPosition(0.3f, false, true, true);
            PUtils::playSuspenEffect(node, 0.5f);
        }
    }
    if (m_eraserHint) m_eraserHint->setVisible(false);
    StopSound();
}

void HandLayer::setEarseSpriteHide() {
    if (!m_eraser) return;
    m_eraser->setVisible(false);
    // Stopped before the position is restored, so an unfinished glide can't carry the hidden
    // eraser away from its place.
    m_eraser->stopAllActions();
    m_eraser->restoreSavedPosition(0);
    m_eraser->setEnabled(true, false);
}

// The old probe is detached explicitly, because its former holder would keep it as a child after
// m_dragProbe lets go. The new one sits at the same point that tipInWorld measures; with a null
// holder it exists but is attached to nothing.
void HandLayer::moveDragProbeTo(engine::Node* holder) {
    if (m_dragProbe) m_dragProbe->removeFromParent();
    m_dragProbe = KXSprite::create();
    if (!m_dragProbe || !holder) return;
    m_dragProbe->setScale(1);
    const engine::Size size = holder->getContentSize();
    m_dragProbe->setPosition(size.width / 2, size.height * kTipHeightShare);
    holder->addChild(m_dragProbe.get(), 100);
}

// Clears the selected nail: paint first, then the stars, both pattern textures and the placed
// decorations. Without a touch the canvas strokes are skipped, while the patterns and decorations
// still go.
void HandLayer::onClickUsedNailsButton(engine::Node* button, KXTouchEvent* event) {
    NailLayer* nail = getSelectNailLayer();
    if (!nail || !nail->getNailCanvas()) return;
    StopSound();
    KXCanvas* canvas = nail->getNailCanvas();
    KXCanvas* star = nail->getStarCanvas();
    engine::Touch* touch = event ? event->touch : nullptr;
    // One press with a pen of size 9999 takes the place of many strokes with the eraser's 2.5.
    if (KXPen* pen = canvas->getPen()) {
        pen->setPenEraserMode(true);
        pen->setPenSize(9999);
    }
    if (touch) canvas->doTouchBegan(touch);
    nail->doToolMovingEarseStar();
    if (touch) {
        canvas->doTouchEnded(touch);
        if (star) star->doTouchEnded(touch);
    }
    // Runs a full eraser gesture with the button as its node. It has to come after the wide
    // stroke, since onEarseTouchAble sets the pen size down to 2.5.
    onEarseTouchAble(button, event);
    onEarseWillMoveTo(button, event);
    onEarseTouchEnded(button, event);
    if (touch && star) star->doTouchMoved(touch);
    nail->doToolMovingEarseStar();
    Common::sound.play("P004:008");
    leaveEraser(canvas, nail->getPenSize());
    leaveEraser(star, nail->getPenSize());
    nail->doToolMoveEndEarseStar();
    if (m_eraser) m_eraser->restoreSavedPosition(0.3f, false, true, true);
    // Each texture is replaced by the empty picture before its visit call, which would otherwise
    // still find the old pattern.
    nail->visitPatternTexture(NailLayer::NONE_FILE, true);
    nail->visitPattern();
    nail->visitPatternTextureT(NailLayer::NONE_FILE, true);
    nail->visitPatternT();
    if (m_mainScroll) m_mainScroll->setItemIsSelected("p004_deco", 0, true, nullptr);
    nail->PopSpriteVector();
    // Comes last because StopSound was called above and again inside the eraser handlers; an
    // earlier call would be undone by them.
    SoundFor();
}
