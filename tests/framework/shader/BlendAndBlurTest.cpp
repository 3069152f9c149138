/*
 * Renders sprites with special blend equations and blur shaders into a 64 pixel high frame and
 * compares single pixels with values worked out on the CPU. Generated images go through file to
 * become sprite sources, place positions and scales the sprite, and draw returns the captured
 * frame. Nodes are placed from the bottom left while image rows count from the top, which is why
 * the reads use 64 minus a height. Tolerances of 1 or 2 absorb rounding on the GPU.
 */
#include "MVFramework/shader/KXSpriteBlendEquation.h"
#include "MVFramework/shader/KXSpriteShaderBlur.h"
#include "MVFramework/shader/KXSpriteShaderBlurQuick.h"
#include "tests/framework/shader/ShaderSpriteFixture.h"

#include <algorithm>
#include <cmath>

namespace shadersprite_test {
namespace {

class BlendAndBlurTest : public ShaderSpriteFixture {
protected:
    // A 16×16 opaque picture with every texel different from its neighbours.
    static engine::Image* pattern() {
        // Texel (1, 0) is 37, 13, 17 and its left neighbour 0, 0, 0, so a tap that lands one texel
        // off shows up in the result. Alpha is 255 throughout, so the blur must leave it there.
        engine::Image* image = ImageCompare::solid(16, 16, engine::Color4B());
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                ImageCompare::fillRect(*image, x, y, 1, 1,
                                       engine::Color4B(static_cast<std::uint8_t>((x * 37 + y * 91) % 256),
                                                       static_cast<std::uint8_t>((x * x * 13 + y * 7) % 256),
                                                       static_cast<std::uint8_t>(((x ^ y) * 17) % 256), 255));
        return image;
    }
    // The quick blur of texel (x, y) with nearest sampling: offsets of ±3.33 and ±1.67 pixels land on
    // texels ±3 and ±2, weights 5 - |offset|, clamped at the edges.
    static engine::Color4B quickBlur(const engine::Image& image, int x, int y) {
        // Sampling starts at a texel's centre: 0.5 + 1.67 = 2.17 falls in texel 2 and 0.5 + 3.33 =
        // 3.83 in texel 3, and the negative side mirrors this.
        const int taps[5] = {-3, -2, 0, 2, 3};
        const double weights[5] = {5 - 3.333333, 5 - 1.666667, 5, 5 - 1.666666, 5 - 3.333333};
        double sum[4] = {0, 0, 0, 0};
        for (int j = 0; j < 5; ++j) {
            for (int i = 0; i < 5; ++i) {
                // At x = 0 the taps -3, -2 and 0 all read column 0 and keep their full weights, so
                // the divisor is the same at the edges.
                const int tx = std::clamp(x + taps[i], 0, image.getWidth() - 1);
                const int ty = std::clamp(y + taps[j], 0, image.getHeight() - 1);
                const engine::Color4B c = ImageCompare::pixel(image, tx, ty);
                const double w = weights[i] * weights[j];
                sum[0] += w * c.r;
                sum[1] += w * c.g;
                sum[2] += w * c.b;
                sum[3] += w * c.a;
            }
        }
        // The five weights add up to 15, so the 25 products add up to 15 * 15 = 225, and a picture
        // of one colour comes out unchanged.
        auto channel = [&](int k) { return static_cast<std::uint8_t>(std::lround(sum[k] / 225.0)); };
        return engine::Color4B(channel(0), channel(1), channel(2), channel(3));
    }
};

// Add, subtract and reverse subtract of a {ONE, ONE} sprite over the background; a plain sprite drawn
// after a subtracting one blends by adding again.
TEST_F(BlendAndBlurTest, BlendEquations) {
    const std::string source = file(ImageCompare::solid(4, 4, engine::Color4B(150, 60, 0, 255)), "source");
    struct Case {
        int mode;
        engine::Color4B expected;
    };
    // Over a background of 100, add gives 150 + 100 = 250 in red. Subtract gives 150 - 100 = 50
    // and clamps 60 - 100 to 0; reverse subtract gives 100 - 60 = 40 in green. Alpha is 255 - 255
    // = 0 in both subtractions.
    const Case cases[] = {
        {KXSpriteBlendEquation::BLEND_ADD, engine::Color4B(250, 160, 100, 255)},
        {KXSpriteBlendEquation::BLEND_SUBTRACT, engine::Color4B(50, 0, 0, 0)},
        {KXSpriteBlendEquation::BLEND_REVERSE_SUBTRACT, engine::Color4B(0, 40, 100, 0)},
    };
    for (const Case& c : cases) {
        engine::Node* root = engine::Node::create();
        KXSpriteBlendEquation* sprite = place(KXSpriteBlendEquation::create(source.c_str()), 8, 8, 4);
        // Nothing is set for the add case, so that row also checks the mode a new sprite starts
        // with.
        if (c.mode == KXSpriteBlendEquation::BLEND_SUBTRACT) sprite->setBlendGlFuncSubtract();
        if (c.mode == KXSpriteBlendEquation::BLEND_REVERSE_SUBTRACT) sprite->setBlendGlFuncReverseSutract();
        sprite->setBlendFunc({GL_ONE, GL_ONE});
        engine::Sprite* after = place(engine::Sprite::create(source), 40, 40, 4);
        after->setBlendFunc({GL_ONE, GL_ONE});
        // The order of the children is the draw order, so the plain sprite comes right after the
        // special one and would show a blend equation left switched on.
        root->addChild(sprite);
        root->addChild(after);
        engine::Image* frame = draw(root, engine::Color4F(100 / 255.0f, 100 / 255.0f, 100 / 255.0f, 1));
        EXPECT_TRUE(ImageCompare::pixelNear(*frame, 12, 64 - 12, c.expected, 1)) << c.mode;
        EXPECT_TRUE(ImageCompare::pixelNear(*frame, 44, 64 - 44, engine::Color4B(250, 160, 100, 255), 1)) << c.mode;
        // A point between the two sprites, which cover 8 to 24 and 40 to 56, must still show the
        // background.
        EXPECT_TRUE(ImageCompare::pixelNear(*frame, 30, 30, engine::Color4B(100, 100, 100, 255), 1)) << c.mode;
    }
    // A missing picture still yields a sprite, in add mode, rather than null.
    KXSpriteBlendEquation* empty = KXSpriteBlendEquation::create("missing.png");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getBlendGlFunc(), KXSpriteBlendEquation::BLEND_ADD);
}

// The quick blur of a small picture, texel by texel, against its weights; the general blur at its
// defaults (radius 5, 3 samples) is the same blur.
TEST_F(BlendAndBlurTest, QuickBlurMatchesItsWeights) {
    engine::Image* picture = pattern();
    const std::string path = file(picture, "pattern");
    engine::Image* expected = ImageCompare::solid(16, 16, engine::Color4B());
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) ImageCompare::fillRect(*expected, x, y, 1, 1, quickBlur(*picture, x, y));

    // Scale 1 maps one texel to one pixel. The sprite stands 8 above the bottom, so its top row is
    // frame row 64 - 8 - 16 = 40, and the 16 x 16 area is cut out from there.
    auto blurred = [&](engine::Sprite* sprite, const std::string& name) {
        engine::Node* root = engine::Node::create();
        root->addChild(place(sprite, 8, 8, 1));
        engine::Image* frame = draw(root);
        engine::Image* inside = ImageCompare::solid(16, 16, engine::Color4B());
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                ImageCompare::fillRect(*inside, x, y, 1, 1, ImageCompare::pixel(*frame, 8 + x, 64 - 8 - 16 + y));
        return ImageCompare::imagesMatch(*inside, *expected, 2, name);
    };
    EXPECT_TRUE(blurred(KXSpriteShaderBlurQuick::create(path.c_str()), "blur_quick"));

    KXSpriteShaderBlur* blur = KXSpriteShaderBlur::create(path.c_str());
    EXPECT_FLOAT_EQ(blur->getBlurRadius(), 5.0f);
    EXPECT_FLOAT_EQ(blur->getBlurSampleNum(), 3.0f);
    // A radius of 0 and a sample count of 1 are both ignored, so the picture below is drawn with
    // the defaults.
    blur->setBlurRadius(0);
    blur->setBlurSampleNum(1);
    EXPECT_FLOAT_EQ(blur->getBlurRadius(), 5.0f);
    EXPECT_FLOAT_EQ(blur->getBlurSampleNum(), 3.0f);
    EXPECT_TRUE(blurred(blur, "blur_default"));
}

// A larger radius spreads a lone white texel further: with radius 2 and 2 samples only the texel and
// its direct neighbours are sampled (offsets -1, 0, 1; weights 1, 2, 1 out of 16).
TEST_F(BlendAndBlurTest, BlurRadiusAndSamples) {
    engine::Image* dot = ImageCompare::solid(9, 9, engine::Color4B(0, 0, 0, 255));
    ImageCompare::fillRect(*dot, 4, 4, 1, 1, engine::Color4B::WHITE);
    KXSpriteShaderBlur* blur = KXSpriteShaderBlur::create(file(dot, "dot").c_str());
    blur->setBlurRadius(2);
    blur->setBlurSampleNum(2);
    engine::Node* root = engine::Node::create();
    root->addChild(place(blur, 0, 0, 1));
    engine::Image* frame = draw(root);
    // The picture sits at the bottom, in rows 55 to 63, which puts the white texel at row 59.
    const int top = 64 - 9;
    // White at weight 4 of 16 gives 255 / 4, about 64; a side neighbour gets 2 of 16, about 32,
    // and a diagonal one 1 of 16, about 16. Two texels away nothing arrives.
    EXPECT_TRUE(ImageCompare::pixelNear(*frame, 4, top + 4, engine::Color4B(64, 64, 64, 255), 2));
    EXPECT_TRUE(ImageCompare::pixelNear(*frame, 5, top + 4, engine::Color4B(32, 32, 32, 255), 2));
    EXPECT_TRUE(ImageCompare::pixelNear(*frame, 5, top + 5, engine::Color4B(16, 16, 16, 255), 2));
    EXPECT_TRUE(ImageCompare::pixelNear(*frame, 6, top + 4, engine::Color4B(0, 0, 0, 255), 1));
}

} // namespace
} // namespace shadersprite_test
