#include "MVFramework/canvas/KXCanvas.h"
#include "MVFramework/canvas/KXCanvasRender.h"
#include "engine/base/Log.h"
#include "engine/image/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/RenderTexture.h"

#include <algorithm>

namespace {
const char* kTag = "KXUtils";
// Room made up front; a larger limit grows the stack as it fills.
constexpr std::int64_t kReserveAtMost = 16;
} // namespace

void KXCanvas::releaseUndoImages() {
    m_undoImages.reset();
}

void KXCanvas::setEnableUndo(bool enable, std::int64_t limit, ImageStack* images) {
    if (!enable) {
        releaseUndoTextures();
        // A stack handed in belongs to the canvas, even when undo stays off.
        if (images != m_undoImages.get()) delete images;
        return;
    }
    if (images) {
        if (images != m_undoImages.get()) m_undoImages.reset(images);
    } else if (m_undoImages) {
        m_undoImages->clear();
    } else {
        m_undoImages = std::make_unique<ImageStack>();
        m_undoImages->reserve(static_cast<std::size_t>(std::clamp<std::int64_t>(limit, 1, kReserveAtMost)));
    }
    m_undoLimit = limit;
}

void KXCanvas::pushUndo() {
    if (!m_undoImages || !m_render) return;
    // Read first: a failed read must not cost the oldest snapshot.
    KXCanvasRender::flush();
    engine::Image* image = m_render->newImage(false);
    if (!image) {
        engine::Log::debug(kTag, "%s: %s", "pushUndo", "get render image failed.");
        return;
    }
    const std::size_t limit = static_cast<std::size_t>(std::max<std::int64_t>(m_undoLimit, 1));
    bool dropped = false;
    while (!m_undoImages->empty() && m_undoImages->size() >= limit) {
        m_undoImages->erase(0);
        dropped = true;
        engine::Log::debug(kTag, "%s: %s %d", "pushUndo", "pop first:", static_cast<int>(m_undoImages->size()));
    }
    m_undoImages->pushBack(image);
    image->release();
    doEventUndoChanged(dropped ? CANVAS_UNDO_PUSH_DROPPED_OLDEST : CANVAS_UNDO_PUSH);
    engine::Log::debug(kTag, "%s: %s %d", "pushUndo", "push undo:", static_cast<int>(m_undoImages->size()));
}

bool KXCanvas::undo() {
    if (!m_undoImages || m_undoImages->empty()) return false;
    engine::Log::debug(kTag, "%s: %s %d", "undo", "undo:", static_cast<int>(m_undoImages->size()));
    engine::Image* image = m_undoImages->back();
    if (m_render) {
        engine::Texture2D* texture = m_render->getTexture();
        if (image->getWidth() != texture->getPixelsWide() || image->getHeight() != texture->getPixelsHigh()) {
            // A snapshot of another size would change the picture's size under the canvas.
            engine::Log::debug(kTag, "%s: %s %d", "undo", "snapshot of another size dropped, width", image->getWidth());
            m_undoImages->popBack();
            return false;
        }
        // What is queued for the picture is drawn before the picture is replaced.
        KXCanvasRender::flush();
        texture->updateWithImage(image);
        texture->setAntiAliasTexParameters();
        m_render->textureChanged();
    }
    m_undoImages->popBack();
    doEventUndoChanged(CANVAS_UNDO_RESTORE);
    return true;
}

void KXCanvas::clearUndo(bool notify) {
    if (!m_undoImages) return;
    m_undoImages->clear();
    if (notify) doEventUndoChanged(CANVAS_UNDO_CLEAR);
}

void KXCanvas::releaseUndoTextures() { releaseUndoImages(); }

void KXCanvas::doEventUndoChanged(CanvasUndoType type) {
    if (m_onUndoChanged) m_onUndoChanged(this, type);
}
