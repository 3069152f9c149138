#pragma once

namespace engine {
class RenderTexture;
} // namespace engine

// How the canvas and its pens use a render texture, in the queued or the immediate way
// (KXCanvas::isUseRenderQueueMode). Queued: begin, clear and end are commands that run when the
// renderer executes its queue. Immediate: the renderer's queue runs at begin, so the target is bound
// while stamps draw themselves at once, and again at end and clear. Null render textures are ignored.
class KXCanvasRender {
public:
    static void begin(engine::RenderTexture* render);
    static void beginWithClear(engine::RenderTexture* render, float r, float g, float b, float a);
    static void end(engine::RenderTexture* render);
    static void clear(engine::RenderTexture* render, float r, float g, float b, float a);
    // Makes the director's renderer execute its queue now.
    static void flush();
};
