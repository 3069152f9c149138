/*
 * Draws the shader effect sprites and compares the frame with the same colour formulas evaluated
 * in doubles. Lists of texel and mask colours become striped pictures, so one draw covers a whole
 * list, and each expected value runs through toRgba, a formula and toColor. The hue, saturation,
 * luminosity, colour and tint effects share the HSL helpers; screen, multiply and overlay work on
 * the channels directly. The last tests look at how programs are shared between sprites and at the
 * mosaic's settings.
 */
#include "MVFramework/shader/KXGrayProgram.h"
#include "MVFramework/shader/KXSpriteShaderColor.h"
#include "MVFramework/shader/KXSpriteShaderColorHSL.h"
#include "MVFramework/shader/KXSpriteShaderGray.h"
#include "MVFramework/shader/KXSpriteShaderHue.h"
#include "MVFramework/shader/KXSpriteShaderLuminosity.h"
#include "MVFramework/shader/KXSpriteShaderMosaic.h"
#include "MVFramework/shader/KXSpriteShaderMultiply.h"
#include "MVFramework/shader/KXSpriteShaderOverlay.h"
#include "MVFramework/shader/KXSpriteShaderSaturation.h"
#include "MVFramework/shader/KXSpriteShaderScreen.h"
#include "engine/render/GLProgramState.h"
#include "tests/framework/shader/ShaderSpriteFixture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace shadersprite_test {
namespace {

using Rgba = std::array<double, 4>;

Rgba toRgba(const engine::Color4B& c) { return {c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0}; }

// Hue is a fraction of a full turn, from 0 up to but not including 1. For 204, 102, 51 the
// extremes are 0.8 and 0.2, so lightness is 0.5, saturation 0.6 / (2 - 1) = 0.6 and hue (0.4 -
// 0.2) / 0.6 / 6, about 0.056.
std::array<double, 3> rgbToHsl(const Rgba& c) {
    const double hi = std::max({c[0], c[1], c[2]}), lo = std::min({c[0], c[1], c[2]});
    const double l = (hi + lo) / 2;
    // A grey has no hue, and going on would divide by a zero difference.
    if (hi == lo) return {0, 0, l};
    const double d = hi - lo;
    const double s = l < 0.5 ? d / (hi + lo) : d / (2 - hi - lo);
    double h = hi == c[0] ? (c[1] - c[2]) / d : hi == c[1] ? (c[2] - c[0]) / d + 2 : (c[0] - c[1]) / d + 4;
    h /= 6;
    // With red highest and blue above green the hue is negative; 255, 0, 51 gives -0.033, which
    // wraps to 0.967.
    h -= std::floor(h);
    return {h, s, l};
}

// Walks one channel round the hue circle between the low value p and the high value q: rising for
// a sixth, high until a half, falling until two thirds, then low. The wrap on t lets callers pass
// hues shifted by a third either way.
double hueToChannel(double p, double q, double t) {
    t -= std::floor(t);
    if (t < 1.0 / 6) return p + (q - p) * 6 * t;
    if (t < 0.5) return q;
    if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
}

Rgba hslToRgb(const std::array<double, 3>& hsl, double alpha) {
    if (hsl[1] == 0) return {hsl[2], hsl[2], hsl[2], alpha};
    // For lightness 0.5 and saturation 0.6 this gives q = 0.8 and p = 0.2, the highest and lowest
    // channel of 204, 102, 51 again; the middle one is 0.2 + 0.6 * 6 * 0.056 = 0.4.
    const double q = hsl[2] < 0.5 ? hsl[2] * (1 + hsl[1]) : hsl[2] + hsl[1] - hsl[2] * hsl[1];
    const double p = 2 * hsl[2] - q;
    return {hueToChannel(p, q, hsl[0] + 1.0 / 3), hueToChannel(p, q, hsl[0]), hueToChannel(p, q, hsl[0] - 1.0 / 3), alpha};
}

// An HSL mix: the result's HSL from the texel's (t) and the mask's (m); the texel where either is clear.
Rgba hslMix(const Rgba& s, const Rgba& m, const std::function<std::array<double, 3>(std::array<double, 3>, std::array<double, 3>)>& pick) {
    // The mask's alpha is only compared with zero, so it does not fade the effect, and the result
    // keeps the texel's own alpha.
    if (s[3] == 0 || m[3] == 0) return s;
    return hslToRgb(pick(rgbToHsl(s), rgbToHsl(m)), s[3]);
}

engine::Color4B toColor(const Rgba& c) {
    // Clamping comes first because a value outside 0 to 1 would not fit the byte after scaling.
    auto byte = [](double v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return engine::Color4B(byte(c[0]), byte(c[1]), byte(c[2]), byte(c[3]));
}

class EffectSpritesTest : public ShaderSpriteFixture {
protected:
    // Texels and mask texels side by side, one 8×8 block each on the frame.
    const std::vector<engine::Color4B> m_texels = {
        {204, 102, 51, 255}, {255, 0, 0, 255}, {30, 200, 120, 255}, {128, 128, 128, 255}, {90, 20, 160, 255}};
    // Paired with the texels by index, so both lists need the same length. The first mask is clear
    // and reaches the unchanged branch; the grey mask and the grey texel cover the cases without
    // saturation.
    const std::vector<engine::Color4B> m_masks = {
        {0, 0, 0, 0}, {0, 255, 0, 255}, {128, 128, 128, 255}, {50, 100, 200, 255}, {240, 230, 20, 255}};
};

// Each mask effect, texel by texel, against its formula; where the mask is transparent the HSL effects
// draw the texel unchanged.
TEST_F(EffectSpritesTest, MaskEffectsFollowTheirFormulas) {
    const std::string texels = file(stripes(m_texels), "texels");
    engine::Texture2D* mask = texture(stripes(m_masks), "mask");
    // Nearest sampling keeps each mask block one flat colour; smoothing would mix in the
    // neighbouring masks.
    mask->setAliasTexParameters();
    using Hsl = std::array<double, 3>;
    struct Case {
        const char* name;
        std::function<KXSpriteShader*(const char*)> make;
        std::function<Rgba(const Rgba&, const Rgba&)> formula;
    };
    const std::vector<Case> cases = {
        {"hue", [](const char* f) { return KXSpriteShaderHue::create(f); },
         [](const Rgba& s, const Rgba& m) { return hslMix(s, m, [](Hsl t, Hsl k) { return Hsl{k[0], t[1], t[2]}; }); }},
        {"saturation", [](const char* f) { return KXSpriteShaderSaturation::create(f); },
         [](const Rgba& s, const Rgba& m) { return hslMix(s, m, [](Hsl t, Hsl k) { return Hsl{t[0], k[1], t[2]}; }); }},
        {"luminosity", [](const char* f) { return KXSpriteShaderLuminosity::create(f); },
         [](const Rgba& s, const Rgba& m) { return hslMix(s, m, [](Hsl t, Hsl k) { return Hsl{t[0], t[1], k[2]}; }); }},
        {"color", [](const char* f) { return KXSpriteShaderColor::create(f); },
         [](const Rgba& s, const Rgba& m) { return hslMix(s, m, [](Hsl t, Hsl k) { return Hsl{k[0], k[1], t[2]}; }); }},
        {"screen", [](const char* f) { return KXSpriteShaderScreen::create(f); },
         [](const Rgba& s, const Rgba& m) {
             // A black mask leaves the texel as it is, since 1 - (1 - s) * 1 = s. Alpha comes from
             // the texel, whereas multiply also multiplies the alphas, so the clear mask gives a
             // clear pixel there.
             return Rgba{1 - (1 - s[0]) * (1 - m[0]), 1 - (1 - s[1]) * (1 - m[1]), 1 - (1 - s[2]) * (1 - m[2]), s[3]};
         }},
        {"multiply", [](const char* f) { return KXSpriteShaderMultiply::create(f); },
         [](const Rgba& s, const Rgba& m) { return Rgba{s[0] * m[0], s[1] * m[1], s[2] * m[2], s[3] * m[3]}; }},
        {"overlay", [](const char* f) { return KXSpriteShaderOverlay::create(f); },
         [](const Rgba& s, const Rgba& m) {
             // The texel, not the mask, picks the branch. With a mask of 0, a channel of 0.4
             // becomes 0, while 0.8 becomes 1 - 2 * 0.2 * 1 = 0.6.
             auto o = [](double a, double b) { return a < 0.5 ? 2 * a * b : 1 - 2 * (1 - a) * (1 - b); };
             return Rgba{o(s[0], m[0]), o(s[1], m[1]), o(s[2], m[2]), s[3]};
         }},
    };
    for (const Case& c : cases) {
        KXSpriteShader* sprite = c.make(texels.c_str());
        ASSERT_NE(sprite, nullptr) << c.name;
        EXPECT_STREQ(sprite->getShaderName(), c.name);
        // OpenGL reports -1 for a uniform the linked program does not use, in which case the mask
        // would have no effect.
        EXPECT_NE(sprite->getMaskUniformLocation(), -1) << c.name;
        sprite->setMaskTexture(mask);
        engine::Node* root = engine::Node::create();
        // Raised by 56, the strip of 8 pixel blocks fills the top rows 0 to 7, so row 4 and column
        // i * 8 + 4 hit the middle of block i, away from its borders.
        root->addChild(place(sprite, 0, 56, 8));
        engine::Image* frame = draw(root);
        for (std::size_t i = 0; i < m_texels.size(); ++i) {
            const engine::Color4B expected = toColor(c.formula(toRgba(m_texels[i]), toRgba(m_masks[i])));
            EXPECT_TRUE(ImageCompare::pixelNear(*frame, static_cast<int>(i) * 8 + 4, 4, expected, 3))
                << c.name << " texel " << i;
        }
    }
}

// The colour-HSL tint: the colour's hue, saturations multiplied and scaled, lightnesses likewise.
TEST_F(EffectSpritesTest, ColorHslTint) {
    KXSpriteShaderColorHSL* sprite = KXSpriteShaderColorHSL::create(file(stripes(m_texels), "texels").c_str());
    const engine::Color3B tint(40, 160, 220);
    sprite->setMaskColor(tint);
    sprite->setSaturationScale(0.8f);
    sprite->setLuminosityScale(1.5f);
    // The tint is given in bytes but held as fractions of 255; y is green.
    EXPECT_FLOAT_EQ(sprite->getMaskColor().y, 160 / 255.0f);
    engine::Node* root = engine::Node::create();
    root->addChild(place(sprite, 0, 56, 8));
    engine::Image* frame = draw(root);
    const auto c = rgbToHsl(toRgba(engine::Color4B(tint, 255)));
    for (std::size_t i = 0; i < m_texels.size(); ++i) {
        const auto t = rgbToHsl(toRgba(m_texels[i]));
        // The tint has saturation 0.72 and lightness 0.51. The first texel, with 0.6 and 0.5, gets
        // 0.72 * 0.6 * 0.8 = 0.346 and 0.5 * 0.51 * 1.5 = 0.382. The grey texel has saturation 0,
        // so it stays grey under any tint.
        const std::array<double, 3> hsl = {c[0], std::clamp(c[1] * t[1] * 0.8, 0.0, 1.0),
                                           std::clamp(t[2] * c[2] * 1.5, 0.0, 1.0)};
        EXPECT_TRUE(ImageCompare::pixelNear(*frame, static_cast<int>(i) * 8 + 4, 4, toColor(hslToRgb(hsl, 1)), 3)) << i;
    }
}

// One program per effect name whatever the number of sprites; the grey sprite draws with the grey
// program of the cache.
TEST_F(EffectSpritesTest, SpritesOfOneEffectShareTheProgram) {
    const std::string red = file(ImageCompare::solid(4, 4, engine::Color4B::RED), "red");
    KXSpriteShaderHue* a = KXSpriteShaderHue::create(red.c_str());
    KXSpriteShaderHue* b = KXSpriteShaderHue::create(red.c_str());
    ASSERT_NE(a->getGLProgram(), nullptr);
    EXPECT_EQ(a->getGLProgram(), b->getGLProgram());
    // The program is shared but the state is not, so the uniform values of one sprite do not reach
    // another.
    EXPECT_NE(a->getGLProgramState(), b->getGLProgramState());
    EXPECT_EQ(KXSpriteShaderHue::getShader(), a->getGLProgram());
    EXPECT_EQ(KXSpriteShader::getShader("hue"), a->getGLProgram());
    // Needed before the pointer is followed on the next line.
    ASSERT_NE(KXSpriteShader::s_glProgramCache, nullptr);
    EXPECT_EQ(KXSpriteShader::s_glProgramCache->count("hue"), 1u);

    KXSpriteShaderGray* gray = KXSpriteShaderGray::create(red.c_str());
    EXPECT_TRUE(gray->isGrayEnabled());
    EXPECT_EQ(KXSpriteShaderGray::getShader(), KXGrayProgram::getShader());
    EXPECT_EQ(gray->getGLProgram(), KXGrayProgram::getShader());
    engine::Node* root = engine::Node::create();
    root->addChild(place(gray, 0, 0, 16));
    // Scaled by 16, the 4 x 4 picture fills the frame. Pure red has a grey weight of 0.299, and
    // 255 * 0.299 is about 76.
    EXPECT_TRUE(ImageCompare::pixelNear(*draw(root), 32, 32, engine::Color4B(76, 76, 76, 255), 1));
}

// The mosaic keeps 12 until given a size above 0; a picture of one colour stays that colour, and the
// node's own colour is not applied.
TEST_F(EffectSpritesTest, Mosaic) {
    const engine::Color4B teal(20, 140, 160, 255);
    KXSpriteShaderMosaic* sprite = KXSpriteShaderMosaic::create(file(ImageCompare::solid(16, 16, teal), "teal").c_str());
    EXPECT_FLOAT_EQ(sprite->getMosaic(), 12.0f);
    sprite->setMosaic(-3);
    EXPECT_FLOAT_EQ(sprite->getMosaic(), 12.0f);
    sprite->setMosaic(4);
    EXPECT_FLOAT_EQ(sprite->getMosaic(), 4.0f);
    // Had the node's colour been multiplied in, teal would lose its green and blue and the reads
    // below would fail.
    sprite->setColor(engine::Color3B::RED);
    engine::Node* root = engine::Node::create();
    root->addChild(place(sprite, 8, 8, 2));
    engine::Image* frame = draw(root);
    // The sprite covers 8 to 40 in both directions, so the three points lie on its diagonal, well
    // inside.
    for (int p : {12, 20, 30}) EXPECT_TRUE(ImageCompare::pixelNear(*frame, p, 64 - p, teal, 2)) << p;
}

} // namespace
} // namespace shadersprite_test
