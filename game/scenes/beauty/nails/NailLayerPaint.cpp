/*
 * Composes the nail's colour, textured colour, pattern and design in render textures confined to
 * the nail's shape. Canvases, mask and picture sprites stay hidden and are shown just while they
 * are visited into a render. A masked pass draws the nail mask first, and its alpha then limits
 * what the blend functions let through. Loading a pattern or design changes its sprites but not
 * the render, so visitPattern or visitPatternT must follow. For textured colour, m_starBaseRender
 * holds the finished strokes, m_starStrokeRender the one in progress and m_starRender the
 * displayed sum, so calls run in the order touch, move, end.
 */
#include "game/scenes/beauty/nails/NailLayer.h"

#include "game/common/Common.h"
#include "game/common/helpers/PUtils.h"
#include "game/scenes/beauty/nails/KXPenHue.h"

#include "MVFramework/canvas/KXCanvas.h"
#include "MVFramework/sprite/KXSprite.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/render/GL.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

namespace {

// Keeps only the destination's opaque part of what is drawn.
constexpr engine::BlendFunc INSIDE_DESTINATION = {GL_DST_ALPHA, GL_ZERO};
constexpr engine::BlendFunc MASK_BY_DESTINATION = {GL_ZERO, GL_DST_ALPHA};
// Keeps the destination in proportion to the source's alpha: 1 leaves it, 0.25 keeps a quarter, 0
// erases it. The eraser relies on this.
constexpr engine::BlendFunc KEEP_BY_SOURCE = {GL_ZERO, GL_SRC_ALPHA};
constexpr float DESIGN_ENLARGED = 1.02f;
// Blending reaches just the pixels under the quad, so the design's mask is blown up far past its
// own size to cover the render.
constexpr float DESIGN_MASK_SCALE = 100.0f;

} // namespace

// Must run again when the nail picture changes size, since mask, canvases and renders are cut to
// it. All of them are replaced, so what was painted in them is lost.
void NailLayer::initCanvasLayer() {
    const engine::Size size = m_nailSprite->getContentSize();
    if (m_nailMask) m_nailMask->removeFromParentAndCleanup(true);
    m_nailMask = dynamic_cast<KXSprite*>(m_nailSprite->clone(false, true));
    if (m_nailMask) {
        m_nailMask->setVisible(false);
        m_nailMask->saveCurrentProperties();
        addChild(m_nailMask, 10);
    }

    m_nailCanvas = remakeCanvas(m_nailCanvas, 0);
    m_starCanvas = remakeCanvas(m_starCanvas, 3);
    if (m_starCanvas) m_starCanvas->saveCurrentProperties();

    const engine::Size wider(size.width + 1, size.height);
    m_colorRender = remakeRender(m_colorRender, size, 101, false, -1, true);
    m_patternRender = remakeRender(m_patternRender, size, 150, false, -1, true);
    m_designRender = remakeRender(m_designRender, size, 155, true, -1, true);
    m_starRender = remakeRender(m_starRender, size, 105, false, -1, true);
    m_starStrokeRender = remakeRender(m_starStrokeRender, size, 105, false, STROKE_RENDER_TAG, false);
    m_starBaseRender = remakeRender(m_starBaseRender, wider, 105, false, -1, false);
}

KXCanvas* NailLayer::remakeCanvas(KXCanvas* old, int penIndex) {
    if (old) old->removeFromParentAndCleanup(true);
    const engine::Size size = m_nailSprite->getContentSize();
    KXCanvas* canvas = KXCanvas::create(size.width + 1, size.height);
    if (!canvas) return nullptr;
    initCanvasProperties(canvas, size);
    addChild(canvas, 100);
    initCanvasPen(canvas, penIndex);
    return canvas;
}

void NailLayer::initCanvasProperties(KXCanvas* canvas, const engine::Size& size) {
    canvas->setTouchSwallowsTouches(false);
    canvas->setCanvasSize(static_cast<int>(size.width + 1), static_cast<int>(size.height));
    canvas->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    canvas->setIgnoreAnchorPointForPosition(false);
    canvas->setPosition(size.width / 2, size.height / 2);
    if (engine::Sprite* picture = canvas->getCanvasSprite()) {
        picture->setBlendFunc(INSIDE_DESTINATION);
        if (picture->getTexture()) picture->getTexture()->setAntiAliasTexParameters();
    }
    canvas->setVisible(false);
    canvas->setTouchDrawEnabled(false, false, false, false);
    canvas->setTouchDrawOutside(false);
    canvas->saveCurrentProperties();
}

void NailLayer::initCanvasPen(KXCanvas* canvas, int index) {
    KXPenHue* pen = KXPenHue::create(PEN_FILE);
    if (!pen) return;
    pen->setPenIndex(index);
    // The size is read once here: a later setPenSize on the nail stores the value but does not by
    // itself change this pen.
    pen->setPenSize(m_penSize);
    pen->setPenOpacity(255);
    pen->setHueChangeAble(0);
    pen->setAutoAddHueEachDraw(true);
    pen->setPlaySoundWhenMoving(true);
    canvas->setPen(pen);
}

engine::RenderTexture* NailLayer::remakeRender(engine::RenderTexture* old, const engine::Size& size, int z,
                                                bool enlarged, int tag, bool visible) {
    if (old) old->removeFromParentAndCleanup(true);
    engine::RenderTexture* render =
        engine::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!render) return nullptr;
    // The tag has to be set before initRenderProperties, which looks at it to smooth the stroke
    // render's texture.
    render->setTag(tag);
    initRenderProperties(render, size, enlarged);
    render->setVisible(visible);
    addChild(render, z);
    return render;
}

void NailLayer::initRenderProperties(engine::RenderTexture* render, const engine::Size& size, bool enlarged) {
    render->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    render->setIgnoreAnchorPointForPosition(false);
    render->setPosition(size.width / 2, size.height / 2);
    if (enlarged) render->setScale(DESIGN_ENLARGED);
    if (render->getTag() == STROKE_RENDER_TAG && render->getTexture()) render->getTexture()->setAntiAliasTexParameters();
}

KXSprite* NailLayer::makePictureSprite(int z) {
    KXSprite* sprite = KXSprite::create(FIRST_PATTERN_FILE, true);
    if (!sprite) sprite = KXSprite::create(NONE_FILE, true);
    if (!sprite) return nullptr;
    if (sprite->getTexture()) sprite->getTexture()->setAntiAliasTexParameters();
    sprite->loadSpriteTexture(NONE_FILE, false, true);
    sprite->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    sprite->setScale(1.0f);
    sprite->setVisible(false);
    sprite->setBlendFunc(INSIDE_DESTINATION);
    addChild(sprite, z);
    return sprite;
}

void NailLayer::initPictureSprites() {
    m_patternSprite = makePictureSprite(150);
    if (m_patternSprite) {
        // The mask and the star sprite are clones of the pattern sprite, so neither is made when
        // that one fails.
        m_patternMaskSprite = dynamic_cast<KXSprite*>(m_patternSprite->clone(true, true));
        if (m_patternMaskSprite) {
            m_patternMaskSprite->setVisible(false);
            m_patternMaskSprite->setBlendFunc(MASK_BY_DESTINATION);
            addChild(m_patternMaskSprite, 150);
        }
        m_starSprite = dynamic_cast<KXSprite*>(m_patternSprite->clone(true, true));
        if (m_starSprite) {
            m_starSprite->loadSpriteTexture(FIRST_STAR_FILE, false, true);
            m_starSprite->setVisible(false);
            m_starSprite->setBlendFunc(INSIDE_DESTINATION);
            m_starSprite->setUserTag(3);
            addChild(m_starSprite, 140);
        }
    }
    m_patternFile = NONE_FILE;
    // Has to come before placePictureSprites, which skips null sprites and would leave the design
    // pair unplaced.
    DecorativePattern();
    placePictureSprites();
}

void NailLayer::DecorativePattern() {
    m_patternSpriteT = makePictureSprite(155);
    if (m_patternSpriteT) {
        m_designMaskSprite = dynamic_cast<KXSprite*>(m_patternSpriteT->clone(true, true));
        if (m_designMaskSprite) {
            m_designMaskSprite->setVisible(false);
            m_designMaskSprite->setBlendFunc(MASK_BY_DESTINATION);
            addChild(m_designMaskSprite, 155);
        }
    }
    m_patternFileT = NONE_FILE;
}

void NailLayer::placePictureSprites() {
    // Every picture sprite and the rings follow the nail's picture when it changes size.
    const engine::Size size = m_nailSprite->getContentSize();
    const engine::Vec2 bottom(size.width / 2, 0);
    for (KXSprite* sprite : {m_patternSprite, m_patternMaskSprite, m_patternSpriteT, m_designMaskSprite, m_starSprite}) {
        if (sprite) sprite->setPosition(bottom);
    }
    for (KXSprite* ring : {m_circleSpriteA, m_circleSpriteB}) {
        if (ring) ring->setPosition(size.width / 2, size.height / 2);
    }
}

// An invisible node draws nothing when visited, hence the switch. It ends hidden whatever its
// state before, so a caller visiting a displayed render must show it again.
void NailLayer::visitNode(engine::Node* node) {
    if (!node) return;
    node->setVisible(true);
    node->visit();
    node->setVisible(false);
}

// The mask fills the cleared render with the nail's alpha, and the picture is multiplied by it:
// where the mask has 0 nothing appears, where it has 1 the picture replaces the mask. Drawn before
// the mask, the picture would be multiplied by the cleared alpha 0 and vanish. A null picture or
// mask is skipped.
void NailLayer::drawMasked(engine::RenderTexture* render, engine::Node* picture, engine::Node* pictureMask) {
    if (!render) return;
    render->beginWithClear(0, 0, 0, 0);
    visitNode(m_nailMask);
    visitNode(picture);
    visitNode(pictureMask);
    render->end();
    renderNow();
}

void NailLayer::visitColor() { drawMasked(m_colorRender, m_nailCanvas, nullptr); }

void NailLayer::visitPattern() {
    // Without a picture to replace it, the drawn nail mask itself would remain in the render, so
    // an empty pattern is a plain clear.
    if (m_patternFile == NONE_FILE) {
        if (m_patternRender) m_patternRender->clear(0, 0, 0, 0);
        renderNow();
        return;
    }
    drawMasked(m_patternRender, m_patternSprite, m_patternMaskSprite);
}

void NailLayer::visitPatternT() {
    if (m_patternFileT == NONE_FILE) {
        if (m_designRender) m_designRender->clear(0, 0, 0, 0);
        renderNow();
        return;
    }
    drawMasked(m_designRender, m_patternSpriteT, m_designMaskSprite);
}

void NailLayer::loadPicturePair(KXSprite* picture, KXSprite* mask, const std::string& file) {
    if (picture) {
        picture->loadSpriteTexture(file, false, true);
        picture->setVisible(false);
        picture->setBlendFunc(INSIDE_DESTINATION);
    }
    if (mask) {
        mask->loadSpriteTexture(file, false, true);
        mask->setVisible(false);
        mask->setBlendFunc(MASK_BY_DESTINATION);
    }
}

void NailLayer::visitPatternTexture(const std::string& file, bool force) {
    if (!force && m_nailState != NailState_Pattern) return;
    if (!m_patternSprite) return;
    Common::sound.play("P004:010");
    loadPicturePair(m_patternSprite, m_patternMaskSprite, file);
    // Takes the name the sprite reports after loading rather than the argument; visitPattern
    // decides by it whether there is a pattern to draw.
    m_patternFile = m_patternSprite->getSpriteFileName();
    // Taking the pattern off (a reset or an undo) leaves the finished mark as it was.
    if (m_patternFile != NONE_FILE) m_isCompletedDraw = true;
    Common::sound.play("P008:017");
    m_lastMagicParticle = PUtils::playParticelFromNodeCenter("magic.plist", this, 9999, -1);
}

// Works in any nail state and ignores its second argument; unlike visitPatternTexture it leaves
// the finished mark alone.
void NailLayer::visitPatternTextureT(const std::string& file, bool) {
    if (!m_patternSpriteT) return;
    loadPicturePair(m_patternSpriteT, m_designMaskSprite, file);
    if (m_designMaskSprite) m_designMaskSprite->setScale(DESIGN_MASK_SCALE);
    m_patternFileT = m_patternSpriteT->getSpriteFileName();
    Common::sound.play("P004:009");
    if (engine::ParticleSystemQuad* effect = PUtils::playParticelFromNodeCenter("magic.plist", this, 9999, -1))
        m_designEffects.pushBack(effect);
}

void NailLayer::ClearVector() {
    for (engine::ParticleSystemQuad* effect : m_designEffects) {
        if (effect->isVisible()) effect->setVisible(false);
    }
    m_designEffects.clear();
}

// ---- textured colour

void NailLayer::changStarSprite(const std::string& file, int index) {
    if (m_nailState != NailState_Color || !m_starSprite) return;
    m_starSprite->loadSpriteTexture(file, false, true);
    m_starSprite->setBlendFunc(INSIDE_DESTINATION);
    m_starSprite->setVisible(false);
    m_starSprite->setUserTag(static_cast<float>(index));
}

// Empties the canvas so that it holds the new stroke alone; earlier strokes live in
// m_starBaseRender.
void NailLayer::doToolTouchAbleEventVisitStar() {
    if (m_starCanvas) m_starCanvas->clear(0, 0, 0, 0);
}

void NailLayer::doToolMovingEventVisitStar() {
    // The star sprite takes the third place, so its INSIDE_DESTINATION blend multiplies it by the
    // stroke's alpha and the texture shows just where the pen went.
    drawMasked(m_starStrokeRender, m_starCanvas, m_starSprite);
    if (!m_starRender) return;
    // Rebuilt from the base at each move, so the growing stroke is laid on once instead of piling
    // up on itself.
    m_starRender->beginWithClear(0, 0, 0, 0);
    visitNode(m_starBaseRender);
    visitNode(m_starStrokeRender);
    m_starRender->end();
    renderNow();
}

void NailLayer::doToolMoveEndEventVisitStar() {
    if (!m_starBaseRender || !m_starRender) return;
    m_starBaseRender->beginWithClear(0, 0, 0, 0);
    visitNode(m_starRender);
    m_starBaseRender->end();
    // visitNode has just hidden the displayed render.
    m_starRender->setVisible(true);
    renderNow();
}

// Erasing turns the canvas into a stencil: it is filled with the nail mask, the eraser pen then
// cuts holes in it, and its alpha decides how much of the base survives.
void NailLayer::doToolTouchAbleEarseStar() {
    if (!m_starCanvas) return;
    if (m_starCanvas->getPen()) m_starCanvas->getPen()->setPenEraserMode(true);
    m_starCanvas->clear(0, 0, 0, 0);
    if (engine::Sprite* picture = m_starCanvas->getCanvasSprite()) picture->setBlendFunc(KEEP_BY_SOURCE);
    m_starCanvas->beginRenderVisit();
    visitNode(m_nailMask);
    m_starCanvas->endRenderVisit();
    renderNow();
}

void NailLayer::doToolMovingEarseStar() {
    if (!m_starStrokeRender || !m_starRender) return;
    m_starStrokeRender->beginWithClear(0, 0, 0, 0);
    visitNode(m_starBaseRender);
    visitNode(m_starCanvas);
    m_starStrokeRender->end();
    // The stroke render must be finished before the next pass reads it.
    renderNow();
    m_starRender->beginWithClear(0, 0, 0, 0);
    visitNode(m_starStrokeRender);
    m_starRender->end();
    renderNow();
}

// Both settings go back before the commit; with KEEP_BY_SOURCE left on, the next painted stroke
// would scale the mask by its alpha instead of drawing its colour.
void NailLayer::doToolMoveEndEarseStar() {
    if (m_starCanvas) {
        if (engine::Sprite* picture = m_starCanvas->getCanvasSprite()) picture->setBlendFunc(INSIDE_DESTINATION);
        if (m_starCanvas->getPen()) m_starCanvas->getPen()->setPenEraserMode(false);
    }
    doToolMoveEndEventVisitStar();
}

void NailLayer::cloneStarRenderTo(NailLayer* other) {
    if (!other || other == this || !m_starSprite) return;
    // Takes effect only if the other nail is in NailState_Color; the renders below are copied
    // either way.
    other->changStarSprite(m_starSprite->getSpriteFileName(), static_cast<int>(m_starSprite->getUserTag()));
    if (other->m_starRender && m_starRender) {
        other->m_starRender->beginWithClear(0, 0, 0, 0);
        visitNode(m_starRender);
        other->m_starRender->end();
        m_starRender->setVisible(true);
    }
    if (other->m_starStrokeRender) other->m_starStrokeRender->clear(0, 0, 0, 0);
    if (other->m_starBaseRender && m_starBaseRender) {
        other->m_starBaseRender->beginWithClear(0, 0, 0, 0);
        visitNode(m_starBaseRender);
        other->m_starBaseRender->end();
    }
    renderNow();
}
