/*
 * Lets the player paint star patterns onto the guitar body and wipe them off again. A touch draws
 * its shape into m_canvas; with each move, body mask, canvas and a picture are combined in
 * m_strokeRender, and on release that result is merged into m_paintRender. Pen and cleaner share
 * this path and differ in the picture: a pattern for the pen, the bare body for the cleaner.
 * initDrawLayer must run before strokes can start, and a stroke goes through began, moved and
 * ended in that order.
 */
#include "game/scenes/music/guitar/P005_02.h"

#include "game/common/Common.h"
#include "game/common/helpers/GameUtils.h"
#include "game/common/hints/TNTipHelper.h"
#include "game/common/motion/TNActionHelper.h"
#include "game/common/save/GameSaveData.h"
#include "game/widgets/ScrollLayer.h"

#include "MVFramework/base/KXTouchEvent.h"
#include "MVFramework/canvas/KXCanvas.h"
#include "MVFramework/canvas/KXPen.h"
#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/sprite/KXSprite.h"
#include "engine/actions/composite/Sequence.h"
#include "engine/actions/instant/CallFunc.h"
#include "engine/actions/interval/MoveTo.h"
#include "engine/events/Touch.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr float kPi = 3.14159265358979323846f;
// Writes the source times its own alpha and drops what was there, so the mask starts a fresh
// picture wherever its quad reaches.
const engine::BlendFunc kMaskBlend{GL_SRC_ALPHA, GL_ZERO};
// Writes the source times the alpha already in the target and drops the old colour. Where the
// target alpha is 0 the result is 0; where it is 1 the source appears in full.
const engine::BlendFunc kClipBlend{GL_DST_ALPHA, GL_ZERO};

std::string numbered(const char* format, int n) {
    char name[128];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

// Gives the zero point when there is no touch, so callers that need a real position have to check
// the event themselves.
engine::Vec2 touchWorld(KXTouchEvent* event) {
    return event && event->touch ? event->touch->getLocation() : engine::Vec2::ZERO;
}

} // namespace

// Distance from the finger to the pen's nib, so that the line comes out of the nib and not from
// under the finger. The nib is given as a fraction of the pen's size: with NIB_X 0.1, anchor 0.5,
// width 200 and scale 1, x is -80. Without a pen, just the pen's distance from the finger is left.
engine::Vec2 P005_02::penDrawOffset(const engine::Node* pen) {
    if (!pen) return engine::Vec2(PEN_DX, PEN_DY);
    const engine::Size size = pen->getContentSize();
    const engine::Vec2 anchor = pen->getAnchorPoint();
    const float x = (NIB_X - anchor.x) * size.width * pen->getScaleX();
    const float y = (NIB_Y - anchor.y) * size.height * pen->getScaleY();
    // Rotation is clockwise.
    const float r = pen->getRotation() * kPi / 180.0f;
    // At 90 degrees the sine is 1 and the cosine 0, so a nib 10 to the right of the anchor ends up
    // 10 below it.
    return engine::Vec2(PEN_DX + x * std::cos(r) + y * std::sin(r), PEN_DY - x * std::sin(r) + y * std::cos(r));
}

// Turns a world point into a pixel of the enlarged body picture: local (100, 50) at a work scale
// of 2 is pixel (200, 100). Without a body the result is (-1, -1), a point off the picture, which
// isBodyPixelOpaque counts as transparent.
engine::Vec2 P005_02::bodyPixelOf(const engine::Vec2& world) const {
    if (!m_guitarBody) return engine::Vec2(-1, -1);
    const engine::Vec2 local = m_guitarBody->convertToNodeSpace(world);
    return engine::Vec2(local.x * m_workScale, local.y * m_workScale);
}

bool P005_02::isBodyPixelOpaque(const engine::Vec2& pixel) const {
    // Points off the picture count as transparent.
    return GameUtils::isTransparentPoint(m_bodyImage.get(), pixel, ALPHA_THRESHOLD) == 0;
}

bool P005_02::isOnBody(const engine::Vec2& world) const { return isBodyPixelOpaque(bodyPixelOf(world)); }

// Makes a drawing surface of the body's size times m_workScale, centred on the body, and adds it
// to the scene. The body must exist. Fractions are cut off, so 333 at 1.5 gives 499 pixels. On
// failure the result is null, which the touch handlers test for before a stroke starts.
engine::RenderTexture* P005_02::createRender(int z) {
    const engine::Size size = m_guitarBody->getContentSize();
    const int width = static_cast<int>(size.width * m_workScale);
    const int height = static_cast<int>(size.height * m_workScale);
    engine::RenderTexture* render = engine::RenderTexture::create(width, height);
    if (!render) return nullptr;
    render->setImmediate(true);
    render->setPosition(convertToNodeSpace(m_guitarBody->getWorldPosition()));
    if (engine::Sprite* sprite = render->getSprite())
        if (engine::Texture2D* texture = sprite->getTexture()) texture->setAntiAliasTexParameters();
    addChild(render, z);
    return render;
}

// Connects the star pen picker to the painting methods. A tap just chooses a pen, while dragging
// an item out chooses it and paints in the same gesture, by passing the picker's touch to the pen
// handlers.
void P005_02::initDrawUI() {
    m_starPenPicker = ScrollLayer::create(DIRECTION_RIGHT, STARS_CATEGORY, this);
    if (!m_starPenPicker) return;
    m_starPenPicker->updataCloseBtn();
    m_starPenPicker->m_onItemClick = [this](engine::Node* item, KXTouchEvent*) {
        hideHint();
        chooseStarPen(static_cast<int>(KXBase::convertToKXBase(item) ? KXBase::convertToKXBase(item)->getUserTag() : 0));
        if (m_pen) TNActionHelper::playSuspenAction(m_pen);
        hintlater();
    };
    m_starPenPicker->m_onItemDragOut = [this](engine::Node* item, KXTouchEvent* event) {
        hideHint();
        chooseStarPen(static_cast<int>(KXBase::convertToKXBase(item) ? KXBase::convertToKXBase(item)->getUserTag() : 0));
        // The real pen takes the place of the dragged picture under the finger.
        if (engine::Node* drag = ScrollBaseLayer::dragNodeOf(item)) drag->setVisible(false);
        penOnTouchAble(m_pen, event);
    };
    m_starPenPicker->m_onItemDragMoving = [this](engine::Node* item, KXTouchEvent* event) {
        if (engine::Node* drag = ScrollBaseLayer::dragNodeOf(item)) drag->setVisible(false);
        // The touch belongs to the picker item here, so the pen has to be moved by hand.
        if (m_pen) m_pen->setWorldPosition(touchWorld(event) + engine::Vec2(PEN_DX, PEN_DY));
        penOnMove(m_pen, event);
    };
    m_starPenPicker->m_onItemTouchEnded = [this](engine::Node* item, KXTouchEvent* event) {
        // The stroke may have been refused at its start, so it is ended just when the canvas is
        // really drawing; the picker resumes scrolling either way.
        if (m_canvas && m_canvas->isTouchDrawing()) penOnTouchEnded(m_pen, event);
        if (m_starPenPicker) m_starPenPicker->resumeScroll(item);
    };
}

// Builds the surfaces and source pictures for painting. Mask and canvas are children of the scene
// but sit offstage, and they reach the guitar by being drawn into m_strokeRender.
void P005_02::initDrawLayer() {
    m_paintRender = createRender(PAINT_Z);
    m_strokeRender = createRender(STROKE_Z);
    const engine::Size size = m_guitarBody->getContentSize();
    const int guitar = GameSaveData::getInstance()->getNumOfGuitar();
    m_bodyMask = engine::Sprite::create(numbered(MASK_FILE, guitar));
    if (m_bodyMask) {
        // Anchor and position at zero put the picture's lower left corner on the render's origin,
        // and the work scale stretches it to the render's size. The body copy for the cleaner is
        // laid out the same way.
        m_bodyMask->setAnchorPoint(engine::Vec2::ZERO);
        m_bodyMask->setPosition(engine::Vec2::ZERO);
        m_bodyMask->setBlendFunc(kMaskBlend);
        m_bodyMask->setScale(m_workScale);
        addChild(m_bodyMask, OFFSTAGE_Z);
    }
    m_canvas = KXCanvas::create(size.width * m_workScale, size.height * m_workScale);
    if (!m_canvas) return;
    // The canvas takes no touches of its own. Pen and cleaner feed it through doTouchBegan,
    // doTouchMoved and doTouchEnded, so its own touch drawing is switched off below.
    m_canvas->setTouchSwallowsTouches(false);
    m_canvas->setIgnoreAnchorPointForPosition(false);
    m_canvas->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_canvas->setPosition(convertToNodeSpace(m_guitarBody->getWorldPosition()));
    if (engine::Sprite* sprite = m_canvas->getCanvasSprite()) {
        // With this blend the stroke keeps just the part that lies on the mask drawn before it.
        sprite->setBlendFunc(kClipBlend);
        if (engine::Texture2D* texture = sprite->getTexture()) texture->setAntiAliasTexParameters();
    }
    m_canvas->setVisible(false);
    m_canvas->setTouchDrawEnabled(false, false, false, false);
    m_canvas->setTouchDrawOutside(false);
    addChild(m_canvas, OFFSTAGE_Z);
    m_canvas->saveCurrentProperties();
    if (KXPen* pen = KXPen::create(BRUSH_FILE)) {
        pen->setPenSize(1.0f);
        m_canvas->setPen(pen);
    }
}

// Remembers the chosen pen, or marks its item as selected again if it is the same one, and then
// sets the pen up in both cases.
void P005_02::chooseStarPen(int index) {
    if (m_starPenPicker) {
        if (index == m_lastStarPen)
            m_starPenPicker->setItemIsSelected(STARS_CATEGORY, index, true, nullptr);
        else
            m_lastStarPen = index;
    }
    comInDrawUi(index);
}

// Readies the pen for painting: the same index picks the pen's look and the pattern it lays down,
// and the whole layout starts to react to touches.
void P005_02::comInDrawUi(int index) {
    if (!m_pen) return;
    m_pen->setVisible(true);
    m_sceneJson->setEnabled(true, false);
    m_pen->setTag(PEN_CHOSEN_TAG);
    m_pen->setEnabled(true, false);
    playParticle4PenIdle();
    m_pen->loadSpriteTexture(numbered(PEN_FILE, index), false, true);
    // The previous pattern leaves the scene first, so choosing several pens in turn does not pile
    // up offstage sprites.
    if (m_patternSprite) m_patternSprite->removeFromParent();
    m_patternSprite = engine::Sprite::create(numbered(PATTERN_FILE, index));
    if (!m_patternSprite) return;
    // The pattern is fixed to the corner of the render and does not travel with the pen. A stroke
    // therefore uncovers one continuous picture, and neighbouring strokes fit together.
    m_patternSprite->setAnchorPoint(engine::Vec2::ZERO);
    m_patternSprite->setPosition(engine::Vec2::ZERO);
    m_patternSprite->setBlendFunc(kClipBlend);
    addChild(m_patternSprite, OFFSTAGE_Z);
}

// Gives the pen two ways to paint, by touching the pen itself or by touching the layout. Both end
// in the same three penOn methods.
void P005_02::addEvent4Pen() {
    if (!m_pen) return;
    m_pen->setEnabled(false, false);
    m_pen->noClickMoveEffect();
    m_pen->saveCurrentZOrder();
    // Anywhere on the layout paints once a star pen is chosen; the layout stays off until then.
    m_sceneJson->noClickMoveEffect();
    m_sceneJson->setOnTouchAble([this](engine::Node*, KXTouchEvent* event) {
        hideHint();
        if (m_pen) {
            // Cancels a flight home that returnTool may still be running, which would go on
            // pulling the pen away from the finger.
            m_pen->stopAllActions();
            m_pen->setWorldPosition(touchWorld(event) + engine::Vec2(PEN_DX, PEN_DY));
        }
        return penOnTouchAble(m_pen, event);
    });
    m_sceneJson->setOnWillMoveTo([this](engine::Node*, KXTouchEvent* event) {
        if (m_pen) m_pen->setWorldPosition(touchWorld(event) + engine::Vec2(PEN_DX, PEN_DY));
        penOnMove(m_pen, event);
        // The layout must stay where it is while its touch steers the pen; the pen's own handler
        // below returns true because the pen is what moves.
        return false;
    });
    m_sceneJson->setOnTouchEnded([this](engine::Node*, KXTouchEvent* event) { penOnTouchEnded(m_pen, event); });
    m_sceneJson->setEnabled(false, false);
    m_pen->setOnTouchAble([this](engine::Node* node, KXTouchEvent* event) { return penOnTouchAble(node, event); });
    m_pen->setOnWillMoveTo([this](engine::Node* node, KXTouchEvent* event) {
        penOnMove(node, event);
        return true;
    });
    m_pen->setOnTouchEnded([this](engine::Node* node, KXTouchEvent* event) { penOnTouchEnded(node, event); });
}

// Starts a stroke, or returns false if a needed part or the touch is absent. Floating and hints
// are stopped first so they don't compete with the move to the finger.
bool P005_02::penOnTouchAble(engine::Node*, KXTouchEvent* event) {
    if (!m_pen || !m_canvas || !m_strokeRender || !event || !event->touch) return false;
    m_pen->stopActionByTag(FLOAT_TAG);
    stopActionByTag(PAINT_HINT_TAG);
    if (m_tipLayer) TNTipHelper::stopFingerDragTip2(m_tipLayer);
    playParticle4PenWork();
    m_pen->runAction(engine::MoveTo::create(0.1f, convertToNodeSpace(touchWorld(event) + engine::Vec2(PEN_DX, PEN_DY))));
    Common::sound.play("Common:010");
    m_pen->setLocalZOrder(WORKING_Z);
    // Both surfaces hold just the current stroke. The last one was merged into m_paintRender on
    // release, so clearing them loses no paint.
    m_canvas->clear(0, 0, 0, 0);
    m_strokeRender->clear(0, 0, 0, 0);
    // Must be set before doTouchBegan, so that the first dot already lies at the nib.
    m_canvas->setTouchDrawOffset(penDrawOffset(m_pen), true);
    m_canvas->doTouchBegan(event->touch);
    m_strokeRender->setVisible(true);
    return true;
}

// Extends the stroke and builds its picture anew from the whole canvas. Moves are ignored unless a
// stroke was started.
void P005_02::penOnMove(engine::Node*, KXTouchEvent* event) {
    if (!m_canvas || !m_strokeRender || !event || !event->touch || !m_canvas->isTouchDrawing()) return;
    m_canvas->doTouchMoved(event->touch);
    m_strokeRender->begin();
    // The order is essential: the mask lays down the body's shape, the canvas cuts it to the
    // stroke, and the pattern fills what is left. A pixel on the body but outside the stroke
    // becomes 1 * 0 = 0, so no pattern shows there.
    if (m_bodyMask) m_bodyMask->visit();
    visitNode(m_canvas);
    if (m_patternSprite) m_patternSprite->visit();
    m_strokeRender->end();
    // The sound is tested at a point beside the finger: a touch at (300, 400) checks (280, 420).
    if (isOnBody(touchWorld(event) + engine::Vec2(-20, 20))) Common::sound.play("P005:006");
}

void P005_02::penOnTouchEnded(engine::Node*, KXTouchEvent* event) {
    if (!m_canvas || !m_paintRender || !m_strokeRender || !m_pen || !m_canvas->isTouchDrawing()) return;
    // The next button first appears after one finished stroke.
    if (m_firstStroke) {
        m_firstStroke = false;
        showNextButton();
    }
    if (event && event->touch) m_canvas->doTouchEnded(event->touch);
    // The cleaner draws on the same canvas and sets no offset itself, so the nib offset has to be
    // taken back here.
    m_canvas->setTouchDrawOffset(engine::Vec2::ZERO, true);
    // begin() does not clear, so the new stroke is laid over the earlier ones.
    m_paintRender->begin();
    visitNode(m_strokeRender);
    m_paintRender->end();
    // The stroke is now part of the paint render; left visible, its half-transparent edges would
    // be drawn twice.
    m_strokeRender->setVisible(false);
    m_paintRender->setVisible(true);
    // m_penHome is a world point and needs converting, while m_cleanerHome is already a position
    // in the cleaner's parent.
    returnTool(m_pen, convertToNodeSpace(m_penHome), true);
}

// Sends a tool home at 1000 units a second, so 500 units take half a second. The tool is disabled
// during the flight and gets its z order, touches and floating back on arrival. The home point
// must be in the coordinates of the tool's parent.
void P005_02::returnTool(KXSprite* tool, const engine::Vec2& home, bool pen) {
    tool->setEnabled(false, false);
    tool->stopAllActions();
    const float seconds = tool->getPosition().distance(home) / 1000.0f;
    tool->runAction(engine::Sequence::create(engine::MoveTo::create(seconds, home), engine::CallFunc::create([this, tool, pen] {
        tool->restoreSavedZOrder();
        tool->setEnabled(true, false);
        if (pen) {
            playParticle4PenIdle();
        } else {
            stopParticle4Clean();
        }
        TNActionHelper::playSuspenAction(tool);
        hintlater();
    })));
}

void P005_02::addEvent4Clean() {
    if (!m_cleaner || !m_guitarBody) return;
    m_cleaner->setEnabled(false, false);
    m_cleaner->noClickMoveEffect();
    m_cleaner->saveCurrentZOrder();
    m_cleaner->saveCurrentPosition();
    m_cleanerHome = m_cleaner->getPosition();
    // Wiping paints the body's own texture over the paint, so a copy that fits the render is
    // needed. It is made once, even if this method runs again.
    if (!m_bodyCopy) {
        m_bodyCopy = engine::Sprite::createWithTexture(m_guitarBody->getTexture());
        if (m_bodyCopy) {
            m_bodyCopy->setAnchorPoint(engine::Vec2::ZERO);
            m_bodyCopy->setPosition(engine::Vec2::ZERO);
            m_bodyCopy->setScale(m_workScale);
            m_bodyCopy->setBlendFunc(kClipBlend);
            addChild(m_bodyCopy, OFFSTAGE_Z);
        }
    }
    m_cleaner->setOnTouchAble([this](engine::Node* node, KXTouchEvent* event) { return cleanOnTouchAble(node, event); });
    m_cleaner->setOnWillMoveTo([this](engine::Node* node, KXTouchEvent* event) {
        cleanOnMove(node, event);
        return true;
    });
    m_cleaner->setOnTouchEnded([this](engine::Node* node, KXTouchEvent* event) { cleanOnTouchEnded(node, event); });
}

// Starts a wipe like a pen stroke, but without a draw offset, so the wiped area lies right under
// the finger. Without the body copy there is nothing to put back, and the touch is refused.
bool P005_02::cleanOnTouchAble(engine::Node*, KXTouchEvent* event) {
    if (!m_cleaner || !m_canvas || !m_strokeRender || !m_bodyCopy || !event || !event->touch) return false;
    m_cleaner->stopActionByTag(FLOAT_TAG);
    stopActionByTag(PAINT_HINT_TAG);
    if (m_tipLayer) TNTipHelper::stopFingerDragTip2(m_tipLayer);
    m_cleaner->runAction(engine::MoveTo::create(0.1f, convertToNodeSpace(touchWorld(event))));
    Common::sound.play("Common:010");
    playParticle4Clean();
    m_cleaner->setLocalZOrder(WORKING_Z);
    m_canvas->clear(0, 0, 0, 0);
    m_strokeRender->clear(0, 0, 0, 0);
    m_canvas->doTouchBegan(event->touch);
    m_strokeRender->setVisible(true);
    return true;
}

void P005_02::cleanOnMove(engine::Node*, KXTouchEvent* event) {
    if (!m_canvas || !m_strokeRender || !event || !event->touch || !m_canvas->isTouchDrawing()) return;
    m_canvas->doTouchMoved(event->touch);
    m_strokeRender->beginWithClear(0, 0, 0, 0);
    if (m_bodyMask) m_bodyMask->visit();
    visitNode(m_canvas);
    // Last in the order, the body picture fills the wiped shape, just as the pattern does for the
    // pen.
    if (m_bodyCopy) m_bodyCopy->visit();
    m_strokeRender->end();
    if (isOnBody(touchWorld(event))) Common::sound.play("P005:007");
}

void P005_02::cleanOnTouchEnded(engine::Node*, KXTouchEvent* event) {
    if (!m_canvas || !m_paintRender || !m_strokeRender || !m_cleaner || !m_canvas->isTouchDrawing()) return;
    if (event && event->touch) m_canvas->doTouchEnded(event->touch);
    // Paint is covered and not removed: the merge lays opaque body pixels over it, which looks
    // like the bare guitar.
    m_paintRender->begin();
    visitNode(m_strokeRender);
    m_paintRender->end();
    m_strokeRender->setVisible(false);
    m_paintRender->setVisible(true);
    returnTool(m_cleaner, m_cleanerHome, false);
}
