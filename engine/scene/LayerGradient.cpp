/*
 * Builds gradient layers and works out the colours of their four corners, from which the area
 * between is filled. The create calls lead through initWithColor, which stores the colours,
 * opacities and direction before the base class is set up. cornerColors then reads those fields
 * afresh on each call and overrides the plain layer's version, so the setters only need to store a
 * value.
 */
#include "engine/scene/LayerGradient.h"

#include <cmath>

namespace engine {

LayerGradient* LayerGradient::create() {
    LayerGradient* layer = new LayerGradient();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end) {
    return create(start, end, Vec2(0, -1));
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end, const Vec2& direction) {
    LayerGradient* layer = new LayerGradient();
    if (layer->initWithColor(start, end, direction)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool LayerGradient::init() { return initWithColor(Color4B(0, 0, 0, 255), Color4B(0, 0, 0, 255)); }

bool LayerGradient::initWithColor(const Color4B& start, const Color4B& end) {
    return initWithColor(start, end, Vec2(0, -1));
}

bool LayerGradient::initWithColor(const Color4B& start, const Color4B& end, const Vec2& direction) {
    m_startColor = Color3B(start);
    m_endColor = Color3B(end);
    m_startOpacity = start.a;
    m_endOpacity = end.a;
    m_vector = direction;
    if (!LayerColor::init()) return false;
    // The node's own colour and opacity multiply the gradient.
    setColor(Color3B::WHITE);
    // Full opacity and white leave the gradient's own values unchanged; later setColor and
    // setOpacity calls tint and fade it as a whole.
    setOpacity(255);
    return true;
}

void LayerGradient::cornerColors(Color4B out[4]) const {
    Vec2 u = m_vector;
    float length = u.length();
    // A zero vector has no direction and would divide by zero, so it falls back to top to bottom.
    if (length == 0.0f) u = Vec2(0, -1);
    else u = u / length;
    // The spread is the projection that counts as a full half of the gradient. Compressed, it
    // equals the farthest corner's projection, so t runs from 0 to 1. With the fixed root of 2,
    // direction (0, -1) gives t of about 0.15 at the top and 0.85 at the bottom, while a 45 degree
    // diagonal still reaches 0 and 1.
    float spread = m_compressed ? std::fabs(u.x) + std::fabs(u.y) : std::sqrt(2.0f);
    const Vec2 corners[4] = {Vec2(-1, -1), Vec2(1, -1), Vec2(-1, 1), Vec2(1, 1)};
    for (int i = 0; i < 4; ++i) {
        // For (0, -1) compressed, the top corners project to -1 and get t = 0, the start colour;
        // the bottom ones get t = 1.
        float t = 0.5f + 0.5f * corners[i].dot(u) / spread;
        auto mix = [t](float a, float b) { return a + (b - a) * t; };
        float alpha = mix(m_startOpacity, m_endOpacity) * m_displayedOpacity / 255.0f;
        float r = mix(m_startColor.r, m_endColor.r) * m_displayedColor.r / 255.0f;
        float g = mix(m_startColor.g, m_endColor.g) * m_displayedColor.g / 255.0f;
        float b = mix(m_startColor.b, m_endColor.b) * m_displayedColor.b / 255.0f;
        // Clamps before the cast, since rounding errors could push a value just outside 0..255 and
        // a byte would wrap.
        auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::fmin(255.0f, std::fmax(0.0f, v)))); };
        // Colours are multiplied by alpha to suit the premultiplied blend: red 200 at alpha 128 is
        // stored as 100.
        out[i] = Color4B(byte(r * alpha / 255.0f), byte(g * alpha / 255.0f), byte(b * alpha / 255.0f), byte(alpha));
    }
}

} // namespace engine
