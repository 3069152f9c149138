#pragma once

#include "engine/scene/LayerColor.h"

namespace engine {

// A layer whose colour goes from a start colour to an end colour along a direction (by default (0, -1):
// the start at the top). Compressed interpolation reaches both colours exactly at the far corners for
// any direction; without it, diagonal directions stop short of them.
class LayerGradient : public LayerColor {
public:
    static LayerGradient* create();
    static LayerGradient* create(const Color4B& start, const Color4B& end);
    static LayerGradient* create(const Color4B& start, const Color4B& end, const Vec2& direction);
    bool init() override;
    using LayerColor::initWithColor;
    virtual bool initWithColor(const Color4B& start, const Color4B& end);
    virtual bool initWithColor(const Color4B& start, const Color4B& end, const Vec2& direction);

    void setStartColor(const Color3B& color) { m_startColor = color; }
    const Color3B& getStartColor() const { return m_startColor; }
    void setEndColor(const Color3B& color) { m_endColor = color; }
    const Color3B& getEndColor() const { return m_endColor; }
    void setStartOpacity(std::uint8_t opacity) { m_startOpacity = opacity; }
    std::uint8_t getStartOpacity() const { return m_startOpacity; }
    void setEndOpacity(std::uint8_t opacity) { m_endOpacity = opacity; }
    std::uint8_t getEndOpacity() const { return m_endOpacity; }
    void setVector(const Vec2& direction) { m_vector = direction; }
    const Vec2& getVector() const { return m_vector; }
    void setCompressedInterpolation(bool compressed) { m_compressed = compressed; }
    bool isCompressedInterpolation() const { return m_compressed; }

protected:
    LayerGradient() = default;
    void cornerColors(Color4B out[4]) const override;

    Color3B m_startColor = Color3B::BLACK;
    Color3B m_endColor = Color3B::BLACK;
    std::uint8_t m_startOpacity = 255;
    std::uint8_t m_endOpacity = 255;
    Vec2 m_vector{0, -1};
    bool m_compressed = true;
};

} // namespace engine
