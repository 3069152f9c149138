/*
 * Builds and resizes the canvas's layers, and copies, reads and clears the picture. setCanvasSize
 * drives the set-up: it stores the size, which _createRender then reads for each new layer, and
 * replaces the layers that exist. Copying and sprite painting follow one pattern: begin on a
 * target, visit a node, end, then flush, so that queued drawing is done while the node and its
 * texture are still there.
 */
#include "MVFramework/canvas/KXCanvas.h"

#include "MVFramework/canvas/KXCanvasRender.h"
#include "MVFramework/canvas/KXPen.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/base/Log.h"
#include "engine/image/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

#include <cstdlib>

bool KXCanvas::s_useRenderQueueMode = true;
bool KXCanvas::s_randomized = false;

// ---- creation and size

KXCanvas::KXCanvas() = default;

KXCanvas::~KXCanvas() {
}

KXCanvas* KXCanvas::create(float width, float height) {
    auto* canvas = new KXCanvas();
    if (!canvas->init()) {
        delete canvas;
        return nullptr;
    }
    canvas->autorelease();
    // Fractions are cut off: 320.9 becomes 320. When setCanvasSize refuses the size, the caller
    // still gets a canvas, one without render textures.
    canvas->setCanvasSize(static_cast<int>(width), static_cast<int>(height));
    return canvas;
}

bool KXCanvas::init() {
    if (!KXLayer::init()) return false;
    // Seeded once: canvases made within one second must not restart every rand() sequence.
    if (!s_randomized) {
        KXUtils::randomize();
        s_randomized = true;
    }
    return true;
}

void KXCanvas::setCanvasSize(int width, int height) {
    if (width == m_canvasWidth && height == m_canvasHeight) return;
    if (width <= 0 || height <= 0) {
        engine::Log::debug("KXUtils", "%s: %s", "setCanvasSize", "the size must be above 0");
        return;
    }
    // Read before recreateRender, which makes the first picture; the first sizing thus keeps
    // snapshots already on the stack.
    const bool resized = m_render != nullptr;
    m_canvasWidth = width;
    m_canvasHeight = height;
    // Sizing resets the stroke's hit rectangle, so a custom one has to be set again afterwards.
    m_touchRect = engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height));
    setContentSize(engine::Size(static_cast<float>(width), static_cast<float>(height)));
    recreateRender(true);
    if (m_penRender1 || m_penRender2) recreatePenRender();
    // Snapshots of the old size cannot go back into the new picture.
    if (resized && isUndoAble()) clearUndo(true);
}

engine::Size KXCanvas::getCanvasSize() const {
    return engine::Size(static_cast<float>(m_canvasWidth), static_cast<float>(m_canvasHeight));
}

// ---- render textures

engine::RenderTexture* KXCanvas::_createRender() {
    engine::RenderTexture* render = engine::RenderTexture::create(m_canvasWidth, m_canvasHeight);
    if (!render) {
        engine::Log::debug("KXUtils", "%s: %s %d", "_createRender", "no render texture of width", m_canvasWidth);
        return nullptr;
    }
    render->getSprite()->getTexture()->setAntiAliasTexParameters();
    // Starts fully transparent, so that a layer above the picture covers nothing until it is
    // painted.
    KXCanvasRender::clear(render, 0, 0, 0, 0);
    render->setIgnoreAnchorPointForPosition(false);
    render->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // Integer halves: a width of 101 puts the centre at 50, not 50.5. The copying code halves the
    // same way.
    render->setPosition(static_cast<float>(m_canvasWidth / 2), static_cast<float>(m_canvasHeight / 2));
    return render;
}

void KXCanvas::removeRender(engine::RenderTexture*& render) {
    if (!render) return;
    // Commands queued for its frame buffer run before the buffer goes.
    KXCanvasRender::flush();
    removeChild(render, true);
    render = nullptr;
}

void KXCanvas::recreateRender(bool flip) {
    if (m_render) {
        // Keeps the old texture alive once removeRender has dropped its render texture; the copy
        // draws from it until the flush.
        const engine::RefPtr<engine::Texture2D> old = m_render->getTexture();
        removeRender(m_render);
        m_render = _createRender();
        if (m_render) {
            addChild(m_render, 0);
            engine::Sprite* copy = engine::Sprite::createWithTexture(old);
            // The old picture is centred without scaling: going from 200 to 100 wide keeps the
            // middle 100, and going to 300 leaves 50 transparent on each side.
            copy->setPosition(static_cast<float>(m_canvasWidth / 2), static_cast<float>(m_canvasHeight / 2));
            // A render texture's rows run the other way up from a sprite's, so the copy is
            // mirrored to keep the picture upright.
            if (flip) copy->setScaleY(-1.0f);
            KXCanvasRender::begin(m_render);
            copy->visit();
            KXCanvasRender::end(m_render);
            KXCanvasRender::flush();
        }
    } else {
        m_render = _createRender();
        if (m_render) addChild(m_render, 0);
    }
    recreateTempRender();
}

void KXCanvas::createTempRender() {
    if (m_tempRender) return;
    m_tempRender = _createRender();
    if (!m_tempRender) return;
    m_tempRender->setVisible(false);
    addChild(m_tempRender, 10);
}

void KXCanvas::recreateTempRender() {
    removeRender(m_tempRender);
    createTempRender();
}

void KXCanvas::createPenRender() {
    // Each layer is checked on its own, so a later call makes just the one that is still missing.
    if (!m_penRender1) {
        m_penRender1 = _createRender();
        if (m_penRender1) {
            m_penRender1->setVisible(false);
            addChild(m_penRender1, 98);
        }
    }
    if (!m_penRender2) {
        m_penRender2 = _createRender();
        if (m_penRender2) {
            m_penRender2->setVisible(false);
            addChild(m_penRender2, 99);
        }
    }
}

void KXCanvas::recreatePenRender() {
    removeRender(m_penRender1);
    removeRender(m_penRender2);
    createPenRender();
}

// ---- the picture

engine::Sprite* KXCanvas::getCanvasSprite() const { return m_render ? m_render->getSprite() : nullptr; }

engine::Image* KXCanvas::getCanvasImageNew() {
    if (!m_render) return nullptr;
    // Drawing still in the queue has to reach the frame buffer first, or the image would lack it.
    KXCanvasRender::flush();
    return m_render->newImage(true);
}

bool KXCanvas::readCanvasImage(engine::Image* image) {
    if (!m_render || !image) return false;
    KXCanvasRender::flush();
    return m_render->readIntoImage(image);
}

void KXCanvas::clear(float r, float g, float b, float a) { KXCanvasRender::clear(m_render, r, g, b, a); }

void KXCanvas::clearWithRandomColor() {
    if (!m_randomCanvasColors.empty()) {
        const engine::Color3B& c =
            m_randomCanvasColors[static_cast<std::size_t>(KXUtils::randomInt(static_cast<int>(m_randomCanvasColors.size())))];
        clear(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f);
        return;
    }
    // Separate statements fix the order of the three rand() calls, which an argument list would
    // leave open. The divisor is 2^31, so 1073741824 gives 0.5.
    const float r = static_cast<float>(std::rand() / 2147483648.0);
    const float g = static_cast<float>(std::rand() / 2147483648.0);
    const float b = static_cast<float>(std::rand() / 2147483648.0);
    clear(r, g, b, 1.0f);
}

void KXCanvas::setRandomCanvasColorArray(const std::vector<engine::Color3B>& colors) { m_randomCanvasColors = colors; }

void KXCanvas::drawSprite(engine::Node* sprite, const engine::Vec2& position) {
    if (!sprite || !m_render) return;
    // The node keeps this position after the call.
    sprite->setPosition(position);
    KXCanvasRender::begin(m_render);
    sprite->visit();
    KXCanvasRender::end(m_render);
    KXCanvasRender::flush();
}

void KXCanvas::beginRenderVisit() { KXCanvasRender::begin(m_render); }

void KXCanvas::endRenderVisit(bool) { KXCanvasRender::end(m_render); }

void KXCanvas::cloneTo(KXCanvas* other) {
    if (!other || other == this) return;
    if (m_render && other->m_render) {
        engine::Sprite* copy = engine::Sprite::createWithTexture(m_render->getTexture());
        copy->setScaleY(-1.0f);
        copy->setPosition(static_cast<float>(other->m_canvasWidth / 2), static_cast<float>(other->m_canvasHeight / 2));
        // The target's old picture is wiped, and no undo snapshot of it is taken here.
        KXCanvasRender::beginWithClear(other->m_render, 0, 0, 0, 0);
        copy->visit();
        KXCanvasRender::end(other->m_render);
        KXCanvasRender::flush();
    }
    // Runs even when no picture was copied; a source without a pen takes the other canvas's pen
    // away.
    other->setPen(m_pen ? m_pen->clone() : nullptr);
}

KXBase* KXCanvas::clone(bool all, bool others) {
    KXCanvas* copy = KXCanvas::create(static_cast<float>(m_canvasWidth), static_cast<float>(m_canvasHeight));
    if (!copy) return nullptr;
    copy->setIgnoreAnchorPointForPosition(isIgnoreAnchorPointForPosition());
    copyProperties(this, copy, all);
    cloneTo(copy);
    copy->setTouchDrawEnabled(m_touchDrawEnabled, m_touchDrawTemporary, m_touchDrawSmooth, m_touchDrawPointsOnly);
    copy->setTouchDrawOffset(m_touchDrawOffset, true);
    copy->m_touchDrawFlipY = m_touchDrawFlipY;
    copy->m_touchDrawOutside = m_touchDrawOutside;
    // No images are passed, so the snapshots stay with the source; only the limit is taken over.
    if (m_undoImages) copy->setEnableUndo(true, m_undoLimit);
    // Set after create, whose sizing made it the whole canvas.
    copy->m_touchRect = m_touchRect;
    if (all) {
        copy->m_onTouchDrawBegan = m_onTouchDrawBegan;
        copy->m_onTouchDrawBeganAfter = m_onTouchDrawBeganAfter;
        copy->m_onTouchDrawing = m_onTouchDrawing;
        copy->m_onTouchDrawEnd = m_onTouchDrawEnd;
        copy->m_onUndoChanged = m_onUndoChanged;
    }
    cloneSubNodes(this, copy, all, others);
    return copy;
}

// ---- pen

void KXCanvas::setPen(KXPen* pen) {
    if (pen == m_pen) return;
    if (m_pen) m_pen->removeFromParentAndCleanup(true);
    // Storing the pen takes a reference, which keeps it alive between leaving its old parent and
    // addChild. It leaves that parent without cleanup because it stays in use, while the replaced
    // pen is cleaned up.
    m_pen = pen;
    if (m_pen) {
        if (m_pen->getParent()) m_pen->removeFromParentAndCleanup(false);
        addChild(m_pen, 100);
    }
}
