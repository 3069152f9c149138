#pragma once

#include "engine/render/BlendFunc.h"
#include "engine/render/QuadCommand.h"
#include "engine/render/V3F_C4B_T2F_Quad.h"
#include "engine/scene/Layer.h"

namespace engine {

// A layer filled with one colour and opacity. It draws premultiplied colours with the blend
// {ONE, ONE_MINUS_SRC_ALPHA}, so over a picture and into a render texture it gives the same result.
class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    virtual bool initWithColor(const Color4B& color, float width, float height);

    void setBlendFunc(const BlendFunc& blend) { m_blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return m_blendFunc; }

    void draw(Renderer* renderer, const Mat4& transform, std::uint32_t flags) override;

protected:
    LayerColor() = default;
    // The premultiplied colours of the corners: bottom left, bottom right, top left, top right.
    virtual void cornerColors(Color4B out[4]) const;

    BlendFunc m_blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    V3F_C4B_T2F_Quad m_quad;
    QuadCommand m_command;
};

} // namespace engine
