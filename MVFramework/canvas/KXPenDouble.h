#pragma once

#include "MVFramework/canvas/KXPen.h"

// Draws every stroke with two pens at once, each into its own layer given by the canvas: itself (the
// first picture) and a second pen, its child at z-order 1.
class KXPenDouble : public KXPen {
public:
    // Null when either picture cannot be loaded.
    static KXPenDouble* create(const char* file, std::uint8_t opacity, const char* file2);
    virtual bool init(const char* file, std::uint8_t opacity, const char* file2);
    using KXPen::init;

    void beginDrawContinuousLine() override;
    void endDrawContinuousLine() override;
    void drawLine(const engine::Vec2& from, const engine::Vec2& to) override;
    void drawBezier(const engine::Vec2& p0, const engine::Vec2& p1, const engine::Vec2& p2,
                    const engine::Vec2& p3) override;
    void drawQuadraticBezier(const engine::Vec2& p0, const engine::Vec2& control, const engine::Vec2& p2) override;
    void setPenSize(float size) override;
    float getPenSize() const override { return KXPen::getPenSize(); }
    void setDrawStep(int step) override;
    bool isDoublePen() const override { return true; }
    void resetBatchIndex() override;

    // The first layer to this pen, the second to the second pen (null, null: none).
    void setPenRender(engine::RenderTexture* render1, engine::RenderTexture* render2);
    KXPen* getSecondPen() const { return m_secondPen; }

protected:
    KXPenDouble() = default;

    KXPen* m_secondPen = nullptr;
};
