/*
 * Draws a red layer through ClippingNode stencils and reads single pixels back to see where the
 * red survives. The square helper makes the stencil shapes, clipWithRed puts the red layer under a
 * clip, and draw visits the tree, renders it and captures the frame. The cases cover inversion,
 * the alpha threshold, nesting, a missing stencil, and clipping inside a render texture.
 */
#include "engine/image/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "tests/support/GLFixture.h"
#include "tests/support/ImageCompare.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::ImageCompare;

namespace {

const Color4B RED(255, 0, 0, 255), NONE(0, 0, 0, 0);

class ClippingTest : public testing_support::GLFixture {
protected:
    // A square of the white texture, or of a picture whose right half is transparent.
    Sprite* square(float x, float y, float size, bool halfTransparent = false) {
        Sprite* s = nullptr;
        if (halfTransparent) {
            // The 16×16 picture is scaled to the wanted size, so at size 32 and x = 16 its opaque
            // half covers x 16 to 32 and its transparent half 32 to 48.
            Image* picture = ImageCompare::solid(16, 16, Color4B(255, 255, 255, 255));
            ImageCompare::fillRect(*picture, 8, 0, 8, 16, NONE);
            s = Sprite::createWithTexture(TextureCache::getInstance()->addImage(picture, "half"));
            s->setScale(size / 16);
        } else {
            s = Sprite::create();
            s->setTextureRect(Rect(0, 0, size, size));
        }
        // With the anchor at the bottom left, the position is the square's corner and its extent
        // is simply position plus size.
        s->setAnchorPoint(Vec2::ZERO);
        s->setPosition(x, y);
        return s;
    }
    ClippingNode* clipWithRed(Node* stencil) {
        ClippingNode* clip = ClippingNode::create(stencil);
        clip->addChild(LayerColor::create(RED, 64, 64));
        return clip;
    }
    Image* draw(Node* root) {
        beginFrame();
        root->visit(m_renderer.get(), Mat4::IDENTITY, Node::FLAGS_TRANSFORM_DIRTY);
        return renderAndCapture();
    }
    // Takes y from the bottom, as nodes do, while image rows count from the top: y = 0 in a
    // 64-high frame is row 63.
    static Color4B at(Image* frame, int x, int y) { return ImageCompare::pixel(*frame, x, frame->getHeight() - 1 - y); }
};

TEST_F(ClippingTest, StencilKeepsTheChildrenInsideOrOutsideTheShape) {
    struct Probe {
        int x, y;
        bool red;
    };
    struct Case {
        const char* name;
        bool inverted;
        float threshold;
        bool halfTransparent;
        std::vector<Probe> probes;
    };
    // The stencil square covers 16 to 48 on both axes, so 20 and 44 are inside and 10 and 50
    // outside. With the half transparent picture, x = 44 lies in the transparent half: at
    // threshold 1 the whole quad still marks the stencil, at threshold 0 the transparent pixels
    // are dropped.
    const std::vector<Case> cases = {
        {"normal", false, 1.0f, false, {{20, 20, true}, {44, 44, true}, {10, 30, false}, {50, 30, false}}},
        {"inverted", true, 1.0f, false, {{20, 20, false}, {44, 44, false}, {10, 30, true}, {50, 30, true}}},
        {"whole quad without alpha test", false, 1.0f, true, {{20, 30, true}, {44, 30, true}, {10, 30, false}}},
        {"transparent half cut by the threshold", false, 0.0f, true, {{20, 30, true}, {44, 30, false}, {10, 30, false}}},
        {"inverted with the threshold", true, 0.0f, true, {{20, 30, false}, {44, 30, true}, {10, 30, true}}},
    };
    for (const Case& c : cases) {
        ClippingNode* clip = clipWithRed(square(16, 16, 32, c.halfTransparent));
        clip->setInverted(c.inverted);
        clip->setAlphaThreshold(c.threshold);
        Image* frame = draw(clip);
        for (const Probe& p : c.probes)
            EXPECT_EQ(at(frame, p.x, p.y), p.red ? RED : NONE) << c.name << " at " << p.x << "," << p.y;
    }
}

TEST_F(ClippingTest, NestedClipsIntersectAndStateComesBackAfter) {
    // The outer shape covers 0 to 40 and the inner 24 to 64, so red may show only from 24 to 40.
    // The point 20,20 is in the outer alone, 50,50 in the inner alone, and 30,45 is above the
    // outer.
    ClippingNode* outer = ClippingNode::create(square(0, 0, 40));
    ClippingNode* inner = clipWithRed(square(24, 24, 40));
    outer->addChild(inner);
    Node* root = Node::create();
    root->addChild(outer);
    // Drawn after the clipping: not clipped.
    LayerColor* after = LayerColor::create(Color4B(0, 0, 255, 255), 8, 8);
    // Lies outside the outer shape, so the blue would be missing if the stencil test were still on
    // after the clip.
    after->setPosition(56, 0);
    root->addChild(after);
    Image* frame = draw(root);
    EXPECT_EQ(at(frame, 30, 30), RED);
    EXPECT_EQ(at(frame, 20, 20), NONE);
    EXPECT_EQ(at(frame, 50, 50), NONE);
    EXPECT_EQ(at(frame, 30, 45), NONE);
    EXPECT_EQ(at(frame, 60, 4), Color4B(0, 0, 255, 255));
    // -1 means that no clipping layer is open any more.
    EXPECT_EQ(m_renderer->getStencilLayer(), -1);
    // Without a stencil: nothing, or everything when inverted.
    ClippingNode* empty = clipWithRed(nullptr);
    EXPECT_EQ(at(draw(empty), 5, 5), NONE);
    empty->setInverted(true);
    EXPECT_EQ(at(draw(empty), 5, 5), RED);
}

TEST_F(ClippingTest, ClipsInsideARenderTextureWithAStencilBuffer) {
    // The clip needs stencil bits in the target it draws to, so the texture is created with a
    // combined depth and stencil buffer.
    RenderTexture* rt = RenderTexture::create(32, 32, Image::PixelFormat_e::RGBA8888, GL_DEPTH24_STENCIL8_OES);
    ASSERT_NE(rt, nullptr);
    ClippingNode* clip = clipWithRed(square(8, 8, 8));
    rt->beginWithClear(0, 0, 0, 0, 1, 0);
    clip->visit();
    rt->end();
    // The pass is only queued until here; reading the picture before this call would miss it.
    m_renderer->render();
    // Rows stay in GL order, so y counts from the bottom and 10,10 falls inside the square from 8
    // to 16.
    Image* picture = rt->newImage(false);
    EXPECT_TRUE(ImageCompare::pixelNear(*picture, 10, 10, RED, 0));
    EXPECT_TRUE(ImageCompare::pixelNear(*picture, 20, 20, NONE, 0));
    picture->release();
}

} // namespace
