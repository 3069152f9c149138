/*
 * Switches a render texture between two ways of drawing, asking KXCanvas for the mode on each
 * begin and clear. In immediate mode the texture is flagged immediate before it is begun, then the
 * queue is run; in queue mode nothing is flushed here. A begin is paired with end, which takes the
 * flag off again.
 */
#include "MVFramework/canvas/KXCanvasRender.h"

#include "MVFramework/canvas/KXCanvas.h"
#include "engine/platform/Director.h"
#include "engine/render/Renderer.h"
#include "engine/scene/RenderTexture.h"

void KXCanvasRender::begin(engine::RenderTexture* render) {
    if (!render) return;
    const bool immediate = !KXCanvas::isUseRenderQueueMode();
    render->setImmediate(immediate);
    render->begin();
    if (immediate) flush();
}

void KXCanvasRender::beginWithClear(engine::RenderTexture* render, float r, float g, float b, float a) {
    if (!render) return;
    const bool immediate = !KXCanvas::isUseRenderQueueMode();
    render->setImmediate(immediate);
    render->beginWithClear(r, g, b, a);
    if (immediate) flush();
}

void KXCanvasRender::end(engine::RenderTexture* render) {
    if (!render) return;
    render->end();
    // Reset in both modes, as clear does too, so the flag does not outlive the drawing.
    render->setImmediate(false);
}

void KXCanvasRender::clear(engine::RenderTexture* render, float r, float g, float b, float a) {
    if (!render) return;
    if (KXCanvas::isUseRenderQueueMode()) {
        render->clear(r, g, b, a);
        return;
    }
    // What is already queued runs first; otherwise it could draw into the texture after the clear.
    flush();
    render->setImmediate(true);
    render->clear(r, g, b, a);
    render->setImmediate(false);
}

void KXCanvasRender::flush() {
    if (engine::Renderer* renderer = engine::Director::getInstance()->getRenderer()) renderer->render();
}
