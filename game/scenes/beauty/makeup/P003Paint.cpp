// Step 2 painting: the stroke canvas, the four paint areas on the face's slots, the pens, the eraser and
// the touches every tool shares.

#include "game/scenes/beauty/makeup/P003.h"

#include "game/common/Common.h"
#include "game/common/helpers/PUtils.h"
#include "game/common/nodes/ScreenScale.h"

#include "MVFramework/base/KXTouchEvent.h"
#include "MVFramework/canvas/KXCanvas.h"
#include "MVFramework/canvas/KXPen.h"
#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/skeleton/KXSkeletonAnimation.h"
#include "MVFramework/sprite/KXSprite.h"
#include "engine/actions/composite/Sequence.h"
#include "engine/actions/ease/EaseCurve.h"
#include "engine/actions/instant/CallFunc.h"
#include "engine/actions/instant/Place.h"
#include "engine/actions/instant/Show.h"
#include "engine/actions/interval/DelayTime.h"
#include "engine/actions/interval/MoveTo.h"
#include "engine/events/Touch.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

#include <cstdio>

namespace {

// Turns finger strokes into make-up on the skeleton face. Strokes gather on one shared canvas;
// while a tool is held, a 0.1 s tick stamps them into a render texture per paint area, and that
// texture replaces the picture of a face slot. Brows, eyeshadow and cheeks are coloured this way,
// while the lips change by switching the skin. The canvas and the area textures have to be built
// before a touch can paint. m_mode, m_colourIndex and m_eraserActive decide what a stroke does.
struct PaintArea {
    const char* base;
    const char* bone;
    const char* slot;
    const char* colour;
};

// The order matters: updateSlotTexetureFromRender() addresses the rows by number, 0 and 1 for the
// two brows, 2 for eyeshadow and 3 for cheeks. The lips have no row because they are not painted.
const PaintArea AREAS[P003::AREA_COUNT] = {
    {"eyebrow/l/clothes000.png", "meimaol", "meimaoL", "eyebrow/l/meimaol0%02d.png"},
    {"eyebrow/r/clothes000.png", "meimaor", "meimaoR", "eyebrow/r/meimaor0%02d.png"},
    {"eyeshadow/clothes000.png", "yanying", "yanying", "eyeshadow/yanying0%02d.png"},
    {"cheek/clothes000.png", "saihong", "saihong", "cheek/saihong0%02d.png"},
};

const char* const FOLDER = "game/03_minigame/p003/";
// Key of the refresh tick. Scheduling and unscheduling must use the same string, or the tick would
// go on after the tool is let go.
const char* const AREA_TICK = "P003::updateSlotTexetureFromRender";
const char* const CLEAN_PARTICLE = "particles/clean.plist";
const char* const TOOL_PARTICLE = "particles/004clean.plist";
const char* const ERASER_PEN = "pen/off.png";
constexpr float TOOL_TILT = -17.0f;

// Fills the row's pattern with a two-digit colour: area 2 with colour 4 gives
// "eyeshadow/yanying004.png" behind the folder.
std::string areaColourPicture(int area, int colour) {
    char name[96];
    std::snprintf(name, sizeof name, AREAS[area].colour, colour);
    return std::string(FOLDER) + name;
}

void setAliased(engine::RenderTexture* render) {
    if (render && render->getSprite() && render->getSprite()->getTexture())
        render->getSprite()->getTexture()->setAliasTexParameters();
}

} // namespace

// ---- building

void P003::initOff() {
    if (!m_sceneJson) return;
    m_eraser = m_sceneJson->getSubSprite("off");
    m_eraserActive = false;
    if (!m_eraser) return;
    m_eraser->setEffect(false);
    // The eraser carries two tags. The touch handlers recognise it by the user tag, while the node
    // tag decides whether the clean particle is shown when it is picked up.
    m_eraser->setUserTag(ERASER_TAG);
    m_eraser->setTag(ERASER_NODE_TAG);
    m_eraser->setOnTouchAble([this](engine::Node* n, KXTouchEvent* e) { return onCurToolTouchAble(n, e); });
    m_eraser->setOnWillMoveTo([this](engine::Node* n, KXTouchEvent* e) { return onCurToolTouchMove(n, e); });
    m_eraser->setOnTouchEnded([this](engine::Node* n, KXTouchEvent* e) { onCurToolTouchEnd(n, e); });
    // The particle is created once and kept hidden. Its name lets the touch handlers find it again
    // to show and hide it.
    if (engine::Node* clean = PUtils::playParticle(CLEAN_PARTICLE, m_eraser, engine::Vec2(m_eraser->getContentSize() / 2), 1, -1)) {
        clean->setName(CLEAN_PARTICLE);
        clean->setVisible(false);
    }
    engine::Node* parent = m_eraser->getParent();
    const float left = m_visibleRect.getMinX();
    engine::Vec2 world = m_eraser->getPositionWorld();
    world.x = left + 240 * screenScale().m_toScaleWidth;
    m_eraser->setWorldPosition(world);
    // The home position must be saved before the eraser is moved out of view, since initCanvas()
    // slides it back to the saved position and onCurToolTouchEnd() returns it there. With a left
    // edge of 0 and a width scale of 1, home is at world x 240 and the waiting place at -500.
    m_eraser->saveCurrentProperties();
    m_eraser->setPositionX(parent->convertToNodeSpace(engine::Vec2(left - 500, 0)).x);

    m_eraserHolder = KXSprite::create(std::string(FOLDER) + "off001.png", true);
    if (!m_eraserHolder) return;
    m_eraserHolder->setVisible(true);
    // One z step below the eraser, so the holder is drawn behind it.
    parent->addChild(m_eraserHolder, m_eraser->getLocalZOrder() - 1);
    m_eraserHolder->setWorldPosition(engine::Vec2(left + 150 * screenScale().m_toScaleWidth, world.y - 50));
    m_eraserHolder->saveCurrentProperties();
    m_eraserHolder->setPositionX(parent->convertToNodeSpace(engine::Vec2(left - 500, 0)).x);
}

void P003::initCanvas() {
    if (!m_sceneJson || !m_face) return;
    m_makeupCanvas = KXCanvas::create(500, 600);
    if (m_makeupCanvas) {
        m_makeupCanvas->setIgnoreAnchorPointForPosition(false);
        // The anchor is the middle of the bottom edge, so the canvas stands on the face's position
        // and spreads 250 units to either side.
        m_makeupCanvas->setAnchorPoint(engine::Vec2(0.5f, 0));
        m_makeupCanvas->setTouchDrawFlipY(true);
        m_makeupCanvas->setPosition(m_face->getPosition());
        // drawAndUpdateSlotTexture() moves the canvas about and reads this saved position both to
        // work out the offset and to put it back.
        m_makeupCanvas->saveCurrentProperties();
        m_makeupCanvas->setVisible(false);
        m_sceneJson->addChild(m_makeupCanvas, 100);
    }
    m_curTool = nullptr;
    m_colourIndex = -1;
    m_mode = MODE_EYEBROW;
    // The slide takes 0.5 s of delay plus 0.5 s of movement, which matches the 1 s wait before the
    // second callback. The eraser therefore rests at home about 4 s after this call.
    runAction(engine::Sequence::create(engine::DelayTime::create(3.0f), engine::CallFunc::create([this] {
                                           KXSprite* nodes[] = {m_eraser, m_eraserHolder};
                                           for (KXSprite* node : nodes)
                                               if (node) moveInItem(node, node->getPosition(), node->getSavedPosition(), 0.5f, 0.5f);
                                       }),
                                       engine::DelayTime::create(1.0f), engine::CallFunc::create([this] {
                                           if (!m_eraser) return;
                                           // Any rest of the slide is dropped and the exact home
                                           // position set, so the floating effect starts from
                                           // there. It gets a delay of 0 this first time and 1
                                           // from then on.
                                           m_eraser->stopAllActions();
                                           m_eraser->setPosition(m_eraser->getSavedPosition());
                                           PUtils::playSuspenEffect(m_eraser, static_cast<float>(m_eraserSuspendDelay));
                                           m_eraserSuspendDelay = 1;
                                       })));
}

void P003::moveInItem(engine::Node* node, const engine::Vec2& from, const engine::Vec2& to, float delay, float duration) {
    if (!node) return;
    // Place comes before the delay, so the node waits at its start point, and it is shown only as
    // the sound and the move begin. The easing overshoots the target a little before settling.
    node->runAction(engine::Sequence::create(engine::Place::create(from), engine::DelayTime::create(delay),
                                             engine::Show::create(),
                                             engine::CallFunc::create([] { Common::sound.play("Common:007"); }),
                                             engine::EaseBackOut::create(engine::MoveTo::create(duration, to))));
}

void P003::initMakeUpRenderTexture() {
    if (!m_sceneJson || !m_face) return;
    for (int i = 0; i < AREA_COUNT; ++i) {
        // Clearing the entry first means that an area whose picture or texture can't be made stays
        // null, which the drawing methods check for.
        m_areaRenders[static_cast<std::size_t>(i)] = nullptr;
        engine::Sprite* base = engine::Sprite::create(std::string(FOLDER) + AREAS[i].base);
        if (!base) continue;
        const engine::Size size = base->getContentSize();
        engine::RenderTexture* render = engine::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
        if (!render) continue;
        render->setContentSize(size);
        render->setImmediate(true);
        render->beginWithClear(0, 0, 0, 0);
        // The picture is drawn upside down because a render texture holds its rows in the opposite
        // order to a loaded picture. Everything drawn into an area later has to follow the same
        // flip.
        base->setFlippedY(true);
        base->setPosition(engine::Vec2(size / 2));
        base->visit();
        render->end();
        const engine::Vec2 world = m_face->getBoneWorldPosition(AREAS[i].bone);
        // The node is never seen itself, as the face slot shows its texture, but its position
        // still matters: drawAndUpdateSlotTexture() uses it to line the strokes up with the area.
        render->setPosition(m_sceneJson->convertToNodeSpace(world));
        render->setVisible(false);
        m_sceneJson->addChild(render, 100);
        setAliased(render);
        m_face->setSlotTexture(AREAS[i].slot, render->getTexture(), false);
        // The array holds plain pointers; the scene layout keeps the textures alive as its
        // children.
        m_areaRenders[static_cast<std::size_t>(i)] = render;
        // The rectangle is centred on the bone in world space. A 200 by 100 picture on a bone at
        // (400, 300) gives (300, 250, 200, 100).
        m_areaRects[static_cast<std::size_t>(i)] =
            engine::Rect(world.x - size.width / 2, world.y - size.height / 2, size.width, size.height);
    }
}

// ---- pens

void P003::changePen(KXSprite* tool, bool dragVariant) {
    // A null tool selects the eraser pen; otherwise m_mode picks the brush, so the mode has to be
    // set before this call.
    if (!m_makeupCanvas) return;
    if (!tool) {
        if (KXPen* pen = KXPen::create(ERASER_PEN)) {
            // The size is taken over from the current pen, so it must be read before setPen()
            // replaces that pen.
            if (m_makeupCanvas->getPen()) pen->setPenSize(m_makeupCanvas->getPen()->getPenSize());
            m_makeupCanvas->setPen(pen);
        }
        m_makeupCanvas->setTouchDrawOffset(engine::Vec2(-30, dragVariant ? 120 : 0), true);
        return;
    }
    KXPen* pen = KXPen::create(m_mode == MODE_EYEBROW || m_mode == MODE_LIPSTICK ? "pen/breush_2.png" : "pen/breush_1.png");
    if (!pen) return;
    pen->setPenSize(1.5f);
    m_makeupCanvas->setPen(pen);
    // The tilt comes before the bounding box is read, because a rotated tool has a different box
    // and the offset below is worked out from it.
    tool->setRotation(TOOL_TILT);
    const engine::Rect box = tool->getBoundingBox();
    const int t = pen->getPenTextureSize() / 2;
    // The offset carries the drawing point from the finger to the upper left of the tool. With a
    // pen texture of 40, t is 20, and a box of 100 by 200 gives (10 - 50 - 30, 100 - 10), that is
    // (-70, 90).
    m_makeupCanvas->setTouchDrawOffset(engine::Vec2(t / 2.0f - box.size.width / 2 - 30, box.size.height / 2 - t / 2.0f), true);
}

// ---- the tool touches

bool P003::onCurToolTouchAble(engine::Node* node, KXTouchEvent* event) {
    if (m_toolsLocked) return false;
    KXSprite* tool = dynamic_cast<KXSprite*>(node);
    if (!tool) return false;
    m_busy = true;
    stopStandbySound();
    Common::sound.play("Common:010");
    stopMoveFingerTips();
    if (tool->getTag() == ERASER_NODE_TAG)
        if (engine::Node* clean = tool->getChildByName(CLEAN_PARTICLE)) clean->setVisible(true);
    unscheduleHint(1);
    // A tick left from an earlier touch is stopped before the pen and the eraser flag change; it
    // is started again below if this tool paints.
    unscheduleAreaRefresh();
    const bool eraser = static_cast<int>(tool->getUserTag()) == ERASER_TAG;
    if (eraser) {
        m_eraserActive = true;
        changePen(nullptr);
    } else {
        // A separate sprite is made from the tool's picture just to measure it for the pen offset.
        // changePen() tilts that sprite, so the tool in hand is tilted on its own below.
        KXSprite* shape = KXSprite::create(tool->getUserString(), true);
        changePen(shape);
        tool->setRotation(TOOL_TILT);
    }
    // The tool may still be floating or moving, and that action would pull against the move to the
    // finger.
    tool->stopAllActions();
    if (event && event->touch && tool->getParent())
        tool->runAction(engine::MoveTo::create(
            0.1f, tool->getParent()->convertToNodeSpace(event->touch->getLocation()) - engine::Vec2(30, 0)));
    playAnimation(3);
    // Lipstick leaves here without a stroke or a tick, because tryLipSkin() handles it during the
    // move. With the eraser in hand the lipstick mode goes on, since the other areas can still be
    // wiped.
    if (m_mode == MODE_LIPSTICK && !m_eraserActive) return true;
    if (m_makeupCanvas && event && event->touch) {
        // Paint and eraser strokes share the canvas. Without clearing it on a change between them,
        // old eraser strokes would be stamped in colour, or old paint strokes would rub out
        // make-up.
        if (eraser || m_lastToolWasEraser) m_makeupCanvas->clear(0, 0, 0, 0);
        m_makeupCanvas->doTouchBegan(event->touch);
    }
    scheduleAreaRefresh();
    return true;
}

bool P003::tryLipSkin(const engine::Vec2& penWorld, const engine::Rect& lipRect) {
    if (!m_face || !lipRect.containsPoint(penWorld)) return false;
    char skin[16];
    if (m_eraserActive) std::snprintf(skin, sizeof skin, "skin000");
    else std::snprintf(skin, sizeof skin, "skin%03d", m_colourIndex - 1 < 0 ? 0 : m_colourIndex - 1);
    // The face's user string remembers the current skin. Since moves call this again and again,
    // the check keeps the sound and particle from repeating while the pen stays on the lips.
    if (m_face->getUserString() == skin) return false;
    markPart(m_mode);
    Common::sound.play("Effect:magic002");
    PUtils::playParticle("particles/mouth.plist", m_face.get(), m_face->getBonePosition("kouhong"), 100, -1);
    m_face->setSkin(skin);
    m_face->setAttachment("mouth", "lips");
    m_face->setUserString(skin);
    return true;
}

bool P003::onCurToolTouchMove(engine::Node* node, KXTouchEvent* event) {
    if (m_toolsLocked) return false;
    KXSprite* tool = dynamic_cast<KXSprite*>(node);
    if (!tool || !event || !event->touch) return true;
    const bool eraser = static_cast<int>(tool->getUserTag()) == ERASER_TAG;
    // The sounds depend on where the tool is, whereas the canvas test further down uses the
    // finger's position.
    const bool onFace = isWorldPointOnFace(tool->getPositionWorld());
    if (onFace) {
        if (m_category == "p003_eyebrow" && !eraser) Common::sound.play("P003:006");
        else if (eraser) Common::sound.play("P003:005");
        else if (m_category == "p003_eyeshadow") Common::sound.play("P003:006");
        else if (m_category == "p003_cheek") Common::sound.play("P003:009");
    }
    const engine::Vec2 touch = event->touch->getLocation();
    if (m_makeupCanvas && !eraser && tool->getTag() != 3) {
        const engine::Rect canvasRect = m_makeupCanvas->getContentRectInWorld();
        const bool inside = canvasRect.containsPoint(touch);
        // The part counts as used once the finger is inside the canvas rectangle, whether or not a
        // stroke has touched a paint area.
        if (inside) markPart(m_mode);
        PUtils::showParticelFromNodeCenter(inside, TOOL_PARTICLE, tool, 1);
    }
    if (m_mode == MODE_LIPSTICK || m_eraserActive) {
        // The lips are tested at the pen's drawing point rather than under the finger, so the same
        // offset is added that the canvas uses for its strokes.
        const engine::Vec2 pen = touch + (m_makeupCanvas ? m_makeupCanvas->getTouchDrawOffset() : engine::Vec2::ZERO);
        const engine::Vec2 lips = boneWorld("kouhong");
        // The target is a 50 by 50 square around the bone: for lips at (400, 200) it covers x 375
        // to 425 and y 175 to 225.
        tryLipSkin(pen, engine::Rect(lips.x - 25, lips.y - 25, 50, 50));
        // The eraser does both jobs in one move, resetting the lips and leaving a stroke that
        // wipes the painted areas. Lipstick leaves no stroke.
        if (m_eraserActive && m_makeupCanvas) m_makeupCanvas->doTouchMoved(event->touch);
        return true;
    }
    if (m_makeupCanvas) m_makeupCanvas->doTouchMoved(event->touch);
    return true;
}

void P003::onCurToolTouchEnd(engine::Node* node, KXTouchEvent* event) {
    if (m_toolsLocked) return;
    KXSprite* tool = dynamic_cast<KXSprite*>(node);
    if (!tool) return;
    m_eraserActive = false;
    // The tool takes no touches during its 0.5 s way home, and the eraser is locked with it, so no
    // second tool can be taken up from there in the meantime. The callback at the end of the move
    // unlocks both.
    tool->setEnabled(false, true);
    m_lastToolWasEraser = static_cast<int>(tool->getUserTag()) == ERASER_TAG;
    scheduleHint(1);
    if (m_eraser)
        if (engine::Node* clean = m_eraser->getChildByName(CLEAN_PARTICLE)) clean->setVisible(false);
    // The last strokes reach the face before the refresh stops.
    if (m_mode != MODE_LIPSTICK || m_lastToolWasEraser) updateSlotTexetureFromRender(0);
    unscheduleAreaRefresh();
    if (m_mode != MODE_LIPSTICK && m_makeupCanvas && event && event->touch) m_makeupCanvas->doTouchEnded(event->touch);
    if (m_eraser) m_eraser->setEnabled(false, true);
    tool->stopAllActions();
    tool->runAction(engine::Sequence::create(engine::MoveTo::create(0.5f, tool->getSavedPosition()),
                                             engine::CallFunc::create([this, tool] {
                                                 tool->setEnabled(true, true);
                                                 if (!m_eraser) return;
                                                 PUtils::playSuspenEffect(m_eraser, static_cast<float>(m_eraserSuspendDelay));
                                                 m_eraser->setEnabled(true, true);
                                             })));
    PUtils::showParticelFromNodeCenter(false, TOOL_PARTICLE, tool, 1);
    m_busy = false;
    StandbySound();
}

// ---- the areas

void P003::scheduleAreaRefresh() { schedule([this](float dt) { updateSlotTexetureFromRender(dt); }, 0.1f, AREA_TICK); }

void P003::unscheduleAreaRefresh() { unschedule(AREA_TICK); }

void P003::updateSlotTexetureFromRender(float) {
    if (m_eraserActive) {
        // An empty picture name asks for erasing, and it goes to every area because the eraser
        // isn't tied to the chosen category.
        for (int i = 0; i < AREA_COUNT; ++i) drawAndUpdateSlotTexture(i, "");
        return;
    }
    // The pictures are numbered one below the colour index, as the lip skins are: index 3 paints
    // with picture 002.
    const int colour = m_colourIndex - 1;
    switch (m_mode) {
    case MODE_EYEBROW:
        // One stroke pass serves both brows, each with its own picture. The strokes reach a brow
        // only where they overlap its area.
        drawAndUpdateSlotTexture(0, areaColourPicture(0, colour));
        drawAndUpdateSlotTexture(1, areaColourPicture(1, colour));
        break;
    case MODE_EYESHADOW: drawAndUpdateSlotTexture(2, areaColourPicture(2, colour)); break;
    case MODE_CHEEK: drawAndUpdateSlotTexture(3, areaColourPicture(3, colour)); break;
    default: break;
    }
}

// Stamps the canvas strokes into one area, in colour when a picture is given and as a cut-out when
// not. The checks come before the canvas is moved, so an early return leaves nothing to restore.
void P003::drawAndUpdateSlotTexture(int area, const std::string& picture) {
    if (area < 0 || area >= AREA_COUNT || !m_makeupCanvas || !m_face) return;
    engine::RenderTexture* render = m_areaRenders[static_cast<std::size_t>(area)];
    if (!render) return;
    const engine::Size size = render->getContentSize();
    const engine::Vec2 at = render->getPosition();
    const engine::Vec2 saved = m_makeupCanvas->getSavedPosition();
    // Worked example for the position below: canvas home (400, 100), area centre (420, 300), area
    // 200 by 100, canvas height 600. Then x is 400 - 320 = 80 and y is |100 - 350| - 600 = -350.
    const float canvasHeight = m_makeupCanvas->getContentSize().height;
    // The canvas placed in the area's picture, rows counted from the area's top as the pictures lie.
    m_makeupCanvas->setPosition(engine::Vec2(saved.x - (at.x - size.width / 2),
                                             std::abs(saved.y - (at.y + size.height / 2)) - canvasHeight));
    // A hidden node draws nothing when visited, so the canvas is shown for the drawing and hidden
    // again at the end.
    m_makeupCanvas->setVisible(true);
    engine::Sprite* strokes = m_makeupCanvas->getCanvasSprite();
    const engine::BlendFunc strokeBlend = strokes ? strokes->getBlendFunc() : engine::BlendFunc::ALPHA_PREMULTIPLIED;
    // With an empty name, or a picture that can't be loaded, colour stays null and the strokes
    // take the erasing branch.
    engine::Sprite* colour = picture.empty() ? nullptr : engine::Sprite::create(picture);
    if (colour && strokes) {
        engine::RenderTexture* temp =
            engine::RenderTexture::create(render->getPixelsWide(), render->getPixelsHigh());
        if (temp) {
            temp->setImmediate(true);
            temp->setContentSize(size);
            temp->beginWithClear(0, 0, 0, 0);
            m_makeupCanvas->visit();
            colour->setFlippedY(true);
            colour->setPosition(engine::Vec2(render->getPixelsWide() / 2.0f, render->getPixelsHigh() / 2.0f));
            // The picture is multiplied by the alpha already in temp, so it survives only where
            // strokes lie: full alpha keeps it whole, 0.5 keeps half, 0 leaves nothing. The canvas
            // must therefore be drawn into temp first.
            colour->setBlendFunc({GL_DST_ALPHA, GL_ZERO});
            colour->visit();
            temp->end();
            // Begun without a clear, so make-up from earlier strokes and colours stays in the
            // area.
            render->begin();
            // The strokes add no colour of their own here but scale what is there by one minus
            // their alpha: 1 removes it and 0.25 keeps three quarters. Cutting first makes the new
            // colour replace the old one instead of mixing over it.
            strokes->setBlendFunc({GL_ZERO, GL_ONE_MINUS_SRC_ALPHA});
            m_makeupCanvas->visit();
            temp->setPosition(engine::Vec2(size / 2));
            temp->visit();
            render->end();
        }
    } else if (strokes) {
        render->begin();
        strokes->setBlendFunc({GL_ZERO, GL_ONE_MINUS_SRC_ALPHA});
        m_makeupCanvas->visit();
        render->end();
    }
    // The strokes sprite belongs to the canvas and is used again, so its own blend has to come
    // back before the next drawing.
    if (strokes) strokes->setBlendFunc(strokeBlend);
    setAliased(render);
    m_face->setSlotTexture(AREAS[area].slot, render->getTexture(), false);
    render->setVisible(false);
    m_makeupCanvas->setVisible(false);
    // onCurToolTouchMove() tests the finger against the canvas rectangle, so the canvas must be
    // back home before the next move.
    m_makeupCanvas->setPosition(saved);
}

void P003::redrawAreaFromBase(int area) {
    if (area < 0 || area >= AREA_COUNT || !m_face) return;
    engine::RenderTexture* render = m_areaRenders[static_cast<std::size_t>(area)];
    engine::Sprite* base = engine::Sprite::create(std::string(FOLDER) + AREAS[area].base);
    // Both are checked before the clear, so a base picture that can't be loaded leaves the painted
    // area as it was.
    if (!render || !base) return;
    // The clear drops all paint of this area, and the base goes back in with the same flip as when
    // the area was built. The texture object is reused, so the pointer in m_areaRenders stays
    // valid.
    render->beginWithClear(0, 0, 0, 0);
    base->setFlippedY(true);
    base->setPosition(engine::Vec2(render->getPixelsWide() / 2.0f, render->getPixelsHigh() / 2.0f));
    base->visit();
    render->end();
    m_face->setSlotTexture(AREAS[area].slot, render->getTexture(), false);
}
