/*
 * Draws a rectangle of one colour as a single untextured quad. Creation falls back on the window
 * size when none is given. The colour is split between the node's colour and its opacity, from
 * which draw works out the vertices afresh at each call.
 */
#include "engine/scene/LayerColor.h"

#include "engine/platform/Director.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Renderer.h"

namespace engine {

LayerColor* LayerColor::create() { return create(Color4B(0, 0, 0, 0)); }

LayerColor* LayerColor::create(const Color4B& color) {
    Size size = Director::getInstance()->getWinSize();
    return create(color, size.width, size.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    LayerColor* layer = new LayerColor();
    if (layer->initWithColor(color, width, height)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool LayerColor::init() {
    Size size = Director::getInstance()->getWinSize();
    return initWithColor(Color4B(0, 0, 0, 0), size.width, size.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    // Alpha is kept as the node's opacity, and both real and displayed values start from the given
    // colour.
    m_displayedColor = m_realColor = Color3B(color);
    m_displayedOpacity = m_realOpacity = color.a;
    // Must follow Layer::init, which sets the size to the window's.
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::cornerColors(Color4B out[4]) const {
    std::uint8_t a = m_displayedOpacity;
    // Premultiplies in integers, rounding down: (200, 100, 50) at opacity 128 gives (100, 50, 25).
    Color4B c(static_cast<std::uint8_t>(m_displayedColor.r * a / 255), static_cast<std::uint8_t>(m_displayedColor.g * a / 255),
              static_cast<std::uint8_t>(m_displayedColor.b * a / 255), a);
    out[0] = out[1] = out[2] = out[3] = c;
}

void LayerColor::draw(Renderer* renderer, const Mat4& transform, std::uint32_t) {
    if (!renderer || m_contentSize.width <= 0 || m_contentSize.height <= 0) return;
    GLProgramState* state = GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_POSITION_COLOR_NO_MVP);
    if (!state) return;
    Color4B colors[4];
    cornerColors(colors);
    float w = m_contentSize.width, h = m_contentSize.height;
    // The colours are taken in the order bottom left, bottom right, top left, top right; positions
    // are in the node's own space.
    m_quad.bl = {Vec3(0, 0, 0), colors[0], Tex2F()};
    m_quad.br = {Vec3(w, 0, 0), colors[1], Tex2F()};
    m_quad.tl = {Vec3(0, h, 0), colors[2], Tex2F()};
    m_quad.tr = {Vec3(w, h, 0), colors[3], Tex2F()};
    m_command.init(m_globalZOrder, GLuint(0), state, m_blendFunc, &m_quad, 1, transform);
    renderer->addCommand(&m_command);
}

} // namespace engine
