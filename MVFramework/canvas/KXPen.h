#pragma once

#include "engine/base/Color.h"
#include "engine/base/RefVector.h"
#include "engine/base/Vec2.h"
#include "engine/render/BlendFunc.h"
#include "engine/scene/Node.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class RenderTexture;
} // namespace engine

class KXPenSprite;

// A pen turns lines and curves into brush stamps drawn into whatever render texture is begun. Stamps
// are spaced m_drawStep points apart along a whole continuous line, however many calls feed it; each
// stamp may take a random or smoothly cycling colour, a random or stroke-following rotation and a
// random size. The pen node itself draws nothing. Render thread only.
class KXPen : public engine::Node {
public:
    static constexpr float NO_POINT = -99999.0f;

    // Null when the brush picture cannot be loaded.
    static KXPen* create(const char* file);
    virtual bool init(const char* file);
    ~KXPen() override;

    // ---- virtual operations of the pen
    virtual void beginDrawContinuousLine();
    virtual void endDrawContinuousLine();
    virtual void drawLine(const engine::Vec2& from, const engine::Vec2& to);
    virtual void drawBezier(const engine::Vec2& p0, const engine::Vec2& p1, const engine::Vec2& p2,
                            const engine::Vec2& p3);
    virtual void drawQuadraticBezier(const engine::Vec2& p0, const engine::Vec2& control, const engine::Vec2& p2);
    // Through the points: tension 0 picks each corner's own from its angle.
    virtual void drawSmoothLine(const std::vector<engine::Vec2>& points, float tension);
    virtual void setPenSize(float size);
    virtual float getPenSize() const;
    virtual void randomPenColor();
    // Values <= 0 are ignored.
    virtual void setDrawStep(int step);
    virtual bool isDoublePen() const { return false; }
    // A pen of the same picture, size, size range, colour, opacity, rotation, blend and step.
    virtual KXPen* clone();
    virtual void backupPenColor();
    virtual void restorePenColor();

    // Draws nothing; the stamps are visited into the begun render texture.
    void draw(engine::Renderer* renderer, const engine::Mat4& transform, std::uint32_t flags) override;

    // ---- appearance (every stamp of the pool; getters read the brush)
    void setRandomPenSize(float min, float max);
    float getPenSizeMin() const { return m_penSizeMin; }
    float getPenSizeMax() const { return m_penSizeMax; }
    void setPenColor(const engine::Color3B& color);
    const engine::Color3B& getPenColor() const;
    void setPenOpacity(std::uint8_t opacity);
    std::uint8_t getPenOpacity() const;
    void setPenRotate(float degrees);
    float getPenRotation() const;
    void setPenBlendMode(const engine::BlendFunc& blend);
    const engine::BlendFunc& getPenBlendMode() const;
    // On: {ZERO, ONE_MINUS_SRC_ALPHA}, the picture loses alpha where the brush is opaque.
    // Off: {ONE, ONE_MINUS_SRC_ALPHA}.
    void setPenEraserMode(bool eraser);
    void setAntiAliasTexParameters();
    // The larger side of the brush picture times the brush scale, truncated.
    int getPenTextureSize() const;
    const std::string& getPenImageFileName() const { return m_penImageFileName; }
    int getDrawStep() const { return m_drawStep; }
    // Random rotation in (-range, range] per stamp; range <= 0 gives 0.
    void setRandomPenRotate(bool on, int range);
    bool isRandomPenRotate() const { return m_randomPenRotate; }
    void setPenAutoRotate(bool on) { m_penAutoRotate = on; }
    bool isPenAutoRotate() const { return m_penAutoRotate; }
    KXPenSprite* getPenSprite() const { return m_penSprite; }
    std::size_t getPenSpriteCount() const { return m_penSprites.size(); }

    // ---- colour lists
    void setPenColorArray(const std::vector<engine::Color3B>& colors);
    const std::vector<engine::Color3B>& getPenColorArray() const { return m_penColorArray; }
    engine::Color3B getPenRandomColor() const;
    void setRandomPenColorEveryPoint(bool on) { m_randomPenColorEveryPoint = on; }
    bool isRandomPenColorEveryPoint() const { return m_randomPenColorEveryPoint; }
    // Steps below 1 count as 1.
    void setSmoothPenColorEveryPoint(bool on, int steps);
    bool isSmoothPenColorEveryPoint() const { return m_smoothPenColorEveryPoint; }
    void randomSmoothPenColor();
    engine::Color3B getNextSmoothPenColor();
    // Moves the cycle to (index, step), normalised, and takes that colour; nothing without colours.
    void setSmoothPenColor(std::int64_t index, std::int64_t step);
    int getSmoothPenColorIndex() const { return m_smoothPenColorIndex; }
    int getSmoothPenColorStep() const { return m_smoothPenColorStep; }

    // ---- drawing into the begun render texture
    void beginDraw();
    void endDraw();
    // The nesting counter alone.
    void beginDrawStep();
    void endDrawStep();
    bool isDrawContinuousLine() const { return m_isDrawContinuousLine; }
    // The pen's own layer during a continuous line (not retained); null for none.
    void setDrawContinuousLineRender(engine::RenderTexture* render) { m_drawContinuousLineRender = render; }
    engine::RenderTexture* getDrawContinuousLineRender() const { return m_drawContinuousLineRender; }
    void _drawBezier(const engine::Vec2& p0, const engine::Vec2& p1, const engine::Vec2& p2, const engine::Vec2& p3);
    void _drawQuadraticBezier(const engine::Vec2& p0, const engine::Vec2& control, const engine::Vec2& p2);
    // Places one stamp; previous and next give the stroke's direction for auto rotation.
    void _visitSprite(const engine::Vec2& position, const engine::Vec2& previous, const engine::Vec2& next);
    virtual void resetBatchIndex();
    int getBatchIndex() const { return m_batchIndex; }
    const engine::Vec2& getLastDrawPoint() const { return m_lastDrawPoint; }

protected:
    using engine::Node::init;
    KXPen();
    // The stamping of one segment inside a draw step, from the last stamp (or from, at the first).
    void stampLineTo(const engine::Vec2& from, const engine::Vec2& to);
    // The interpolated colour of a cycle position.
    engine::Color3B smoothColorAt(int index, int step) const;
    // The pool entry of the next stamp of this flush, made when the pool is too short.
    KXPenSprite* nextPoolSprite();
    // The sprite the next stamp is placed with: the next pool entry when stamps are queued, else the brush.
    virtual KXPenSprite* nextStamp();
    // After a stamp has been moved to its position, before it takes its colour, rotation and size.
    virtual void onStampPlaced(const engine::Vec2& position);
    // Size, size range, colour, opacity, rotation, blend and step onto pen.
    void copySettingsTo(KXPen* pen) const;

    std::string m_penImageFileName;
    KXPenSprite* m_penSprite = nullptr;
    engine::RefVector<KXPenSprite*> m_penSprites;
    int m_batchIndex = -1;
    engine::Vec2 m_lastDrawPoint{NO_POINT, NO_POINT};
    bool m_isFirstDraw = true;
    int m_drawStep = 1;
    int m_drawStepDepth = 0;
    bool m_randomPenColorEveryPoint = false;
    std::vector<engine::Color3B> m_penColorArray;
    int m_penColorCount = 0;
    bool m_smoothPenColorEveryPoint = false;
    int m_smoothPenColorSteps = 1;
    int m_smoothPenColorIndex = 0;
    int m_smoothPenColorStep = 0;
    engine::Color3B m_backupPenColor = engine::Color3B::WHITE;
    int m_backupSmoothPenColorIndex = 0;
    int m_backupSmoothPenColorStep = 0;
    bool m_isDrawContinuousLine = false;
    engine::RenderTexture* m_drawContinuousLineRender = nullptr;
    bool m_randomPenRotate = false;
    int m_randomPenRotateRange = 0;
    bool m_penAutoRotate = false;
    bool m_autoRotateFirstPending = false;
    float m_penSizeMin = 1.0f;
    float m_penSizeMax = 1.0f;
};
