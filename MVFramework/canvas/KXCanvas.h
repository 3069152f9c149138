#pragma once

#include "MVFramework/canvas/CanvasUndoType.h"
#include "MVFramework/layer/KXLayer.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/base/Vec2.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {
class Image;
class RenderTexture;
class Sprite;
class Touch;
} // namespace engine

class KXPen;

// A painting surface: a layer holding a picture in a render texture, painted with a KXPen. A stroke
// (doTouchBegan, doTouchMoved, doTouchEnded, or the canvas's own touch listener) becomes brush stamps,
// straight into the picture (plain), into a temporary layer that is dropped at the end (temporary), or
// into the temporary layer and redrawn as a smoothed curve at the end (smooth); a double pen paints
// each of its pens into its own layer. Undo keeps a bounded stack of picture snapshots.
//
// Children: the picture (z 0), the temporary layer (z 10, shown during a stroke that uses it), the
// double pen's layers (z 98, 99, shown during one draw step) and the pen (z 100). Until setCanvasSize
// there are no render textures and every drawing operation does nothing. Render thread only.
class KXCanvas : public KXLayer {
public:
    using TouchCallback = std::function<void(KXCanvas*, engine::Touch*)>;
    using UndoCallback = std::function<void(KXCanvas*, CanvasUndoType)>;
    using ImageStack = engine::RefVector<engine::Image*>;

    // Moves in smooth mode shorter than this (points) from the last accepted point are ignored.
    static constexpr float SMOOTH_MIN_MOVE = 5.0f;

    // Sized to the truncated width and height; null when initialisation fails.
    static KXCanvas* create(float width, float height);
    bool init() override;
    ~KXCanvas() override;

    // ---- size
    // A new size keeps the picture, centred, and empties the undo stack (its snapshots no longer fit).
    void setCanvasSize(int width, int height);
    engine::Size getCanvasSize() const;

    // ---- the picture
    engine::RenderTexture* getRender() const { return m_render; }
    engine::Sprite* getCanvasSprite() const;
    // Upright rows; the caller releases it. Null on failure or before sizing.
    engine::Image* getCanvasImageNew();
    bool readCanvasImage(engine::Image* image);
    void clear(float r, float g, float b, float a);
    void clearWithRandomColor();
    void setRandomCanvasColorArray(const std::vector<engine::Color3B>& colors);
    void drawSprite(engine::Node* sprite, const engine::Vec2& position);
    // Between these, a caller visits its own nodes into the picture.
    void beginRenderVisit();
    void endRenderVisit(bool unused = false);
    // Copies the picture into other (centred) and gives it a clone of the pen.
    void cloneTo(KXCanvas* other);
    KXBase* clone(bool all, bool others) override;

    // ---- pen and drawing
    void setPen(KXPen* pen);
    KXPen* getPen() const { return m_pen; }
    void beginDraw();
    void beginDrawWithClear(float r, float g, float b, float a);
    void endDraw();
    void drawLine(const engine::Vec2& from, const engine::Vec2& to);
    void drawPoint(const engine::Vec2& point);
    void drawBezier(const engine::Vec2& p0, const engine::Vec2& p1, const engine::Vec2& p2, const engine::Vec2& p3);
    void drawSmoothLine(const std::vector<engine::Vec2>& points, float tension);
    void beginContinuousLine(bool direct);
    // apply false merges the temporary layer as it is; true applies the mode's ending.
    void endContinuousLine(bool apply);

    // ---- stroke input
    void setTouchDrawEnabled(bool enabled, bool temporary, bool smooth, bool pointsOnly);
    bool isTouchDrawEnabled() const { return m_touchDrawEnabled; }
    bool isTouchDrawTemporary() const { return m_touchDrawTemporary; }
    bool isTouchDrawSmooth() const { return m_touchDrawSmooth; }
    bool isTouchDrawPointsOnly() const { return m_touchDrawPointsOnly; }
    void setTouchDrawOffset(const engine::Vec2& offset, bool inNodeSpace);
    const engine::Vec2& getTouchDrawOffset() const { return m_touchDrawOffset; }
    void setTouchDrawOutside(bool outside) { m_touchDrawOutside = outside; }
    bool isTouchDrawOutside() const { return m_touchDrawOutside; }
    void setTouchDrawFlipY(bool flip) { m_touchDrawFlipY = flip; }
    bool isTouchDrawFlipY() const { return m_touchDrawFlipY; }
    // The stroke's hit rectangle in canvas space (the whole canvas after sizing).
    void setCustomizeTouchRect(const engine::Rect& rect) { m_touchRect = rect; }
    using KXBase::setCustomizeTouchRect;
    const engine::Rect& getTouchRect() const { return m_touchRect; }
    bool isTouchDrawing() const { return m_isTouchDrawing; }
    const std::vector<engine::Vec2>& getTouchDrawPoints() const { return m_touchDrawPoints; }
    const std::vector<engine::Vec2>& getTouchDrawSmoothPoints() const { return m_touchDrawSmoothPoints; }
    void setOnTouchDrawBegan(TouchCallback callback) { m_onTouchDrawBegan = std::move(callback); }
    void setOnTouchDrawBeganAfter(TouchCallback callback) { m_onTouchDrawBeganAfter = std::move(callback); }
    void setOnTouchDrawing(TouchCallback callback) { m_onTouchDrawing = std::move(callback); }
    void setOnTouchDrawEnd(TouchCallback callback) { m_onTouchDrawEnd = std::move(callback); }
    void setOnUndoChanged(UndoCallback callback) { m_onUndoChanged = std::move(callback); }
    // One stroke; nothing without a pen or before sizing.
    void doTouchBegan(engine::Touch* touch);
    void doTouchMoved(engine::Touch* touch);
    void doTouchEnded(engine::Touch* touch);
    // The key points of a polyline for the smoothed redraw.
    static void computeBezierCurveKeyPoint(const std::vector<engine::Vec2>& points, std::vector<engine::Vec2>& keyPoints);

    // ---- undo
    // On: a stack of at most limit snapshots (below 1 counts as 1); images, when given, becomes the stack
    // (the canvas takes it over). Off: the stack is released.
    void setEnableUndo(bool enable, std::int64_t limit, ImageStack* images = nullptr);
    bool isEnableUndo() const { return m_undoImages != nullptr; }
    bool isUndoAble() const { return m_undoImages && !m_undoImages->empty(); }
    std::size_t getUndoSize() const { return m_undoImages ? m_undoImages->size() : 0; }
    std::int64_t getUndoLimit() const { return m_undoLimit; }
    // Snapshots the picture; the oldest goes only once the new snapshot has been read.
    void pushUndo();
    // Restores and drops the newest snapshot; false when there is none.
    bool undo();
    void clearUndo(bool notify);
    void releaseUndoTextures();
    virtual void doEventUndoChanged(CanvasUndoType type);

    // ---- render-queue switch (see KXCanvasRender)
    static void setUseRenderQueueMode(bool queued) { s_useRenderQueueMode = queued; }
    static bool isUseRenderQueueMode() { return s_useRenderQueueMode; }

    // ---- own touch listener (draws only with touch drawing on)
    bool touchBegan(engine::Touch* touch, engine::Event* event) override;
    void touchMoved(engine::Touch* touch, engine::Event* event) override;
    void touchEnded(engine::Touch* touch, engine::Event* event) override;
    // Ends the stroke as a touch end would, so that the canvas can draw again.
    void touchCancelled(engine::Touch* touch, engine::Event* event) override;
    void onEnter() override;
    void onExit() override;

    // ---- render set-up
    engine::RenderTexture* _createRender();
    void createTempRender();
    void recreateTempRender();
    void recreateRender(bool flip);
    void createPenRender();
    void recreatePenRender();
    engine::RenderTexture* getTempRender() const { return m_tempRender; }
    engine::RenderTexture* getPenRender1() const { return m_penRender1; }
    engine::RenderTexture* getPenRender2() const { return m_penRender2; }

protected:
    KXCanvas();
    // The touch in canvas space, with the offset and the flip.
    engine::Vec2 touchPoint(engine::Touch* touch) const;
    bool isDoublePenLine() const;
    // Temporary-stroke or smooth mode while the pen's continuous line is open.
    bool drawsToTempRender() const;
    // Visits the temporary layer into the picture and hides it.
    void mergeTempRender();
    void releaseUndoImages();
    // Removes a render texture child (after running what is queued for it) and forgets it.
    void removeRender(engine::RenderTexture*& render);

    // Where the open draw step went, so that its end closes the same target.
    enum class DrawTarget_e { NONE, PICTURE, TEMP, DOUBLE };
    DrawTarget_e m_drawTarget = DrawTarget_e::NONE;

    static bool s_useRenderQueueMode;
    static bool s_randomized;

    engine::Vec2 m_lastTouchPoint;
    std::int32_t m_canvasWidth = 0;
    std::int32_t m_canvasHeight = 0;
    engine::RenderTexture* m_render = nullptr;
    engine::RenderTexture* m_tempRender = nullptr;
    engine::RenderTexture* m_penRender1 = nullptr;
    engine::RenderTexture* m_penRender2 = nullptr;
    engine::RefPtr<KXPen> m_pen;
    bool m_isTouchDrawing = false;
    bool m_touchDrawEnabled = false;
    bool m_touchDrawSmooth = false;
    bool m_touchDrawTemporary = false;
    bool m_touchDrawPointsOnly = false;
    bool m_touchDrawOutside = false;
    engine::Rect m_touchRect;
    engine::Vec2 m_touchDrawOffset;
    bool m_touchDrawOffsetInNodeSpace = true;
    bool m_touchDrawFlipY = false;
    std::vector<engine::Color3B> m_randomCanvasColors;
    TouchCallback m_onTouchDrawBegan;
    TouchCallback m_onTouchDrawBeganAfter;
    TouchCallback m_onTouchDrawEnd;
    TouchCallback m_onTouchDrawing;
    std::unique_ptr<ImageStack> m_undoImages;
    std::int64_t m_undoLimit = 0;
    UndoCallback m_onUndoChanged;
    std::vector<engine::Vec2> m_touchDrawPoints;
    std::vector<engine::Vec2> m_touchDrawSmoothPoints;
};
