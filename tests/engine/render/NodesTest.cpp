/*
 * Draws nine-slice sprites and DrawNode shapes and compares single pixels of the captured frame
 * with the expected geometry; the parallax test works on positions alone. The nine-slice picture
 * has a different colour for corners, edges and middle, so a pixel's colour tells which slice was
 * drawn there.
 */
#include "engine/image/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/ParallaxNode.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "tests/support/GLFixture.h"
#include "tests/support/ImageCompare.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::ImageCompare;

namespace {

const Color4B RED(255, 0, 0, 255), GREEN(0, 255, 0, 255), BLUE(0, 0, 255, 255), NONE(0, 0, 0, 0);

class NodesTest : public testing_support::GLFixture {
protected:
    Image* draw(Node* root) {
        beginFrame();
        root->visit(m_renderer.get(), Mat4::IDENTITY, Node::FLAGS_TRANSFORM_DIRTY);
        return renderAndCapture();
    }
    // Takes y from the bottom, as nodes do, and turns it into an image row, which counts from the
    // top.
    static Color4B at(Image* frame, int x, int y) { return ImageCompare::pixel(*frame, x, frame->getHeight() - 1 - y); }
    // 12×12: red 4×4 corners, green edges, blue middle.
    std::string ninePatch() {
        Image* picture = ImageCompare::solid(12, 12, GREEN);
        for (int x : {0, 8})
            for (int y : {0, 8}) ImageCompare::fillRect(*picture, x, y, 4, 4, RED);
        ImageCompare::fillRect(*picture, 4, 4, 4, 4, BLUE);
        return writePng(picture, "nine.png");
    }
};

TEST_F(NodesTest, NineSliceKeepsCornersAndStretchesTheRest) {
    // The last rectangle is the stretchable middle, which leaves borders of 4 on each side.
    Scale9Sprite* nine = Scale9Sprite::create(ninePatch(), Rect::ZERO, Rect(4, 4, 4, 4));
    ASSERT_NE(nine, nullptr);
    EXPECT_EQ(nine->getOriginalSize(), Size(12, 12));
    EXPECT_EQ(nine->getContentSize(), Size(12, 12));
    // Nearest filtering: no blending across the slices, so pixels can be compared exactly.
    nine->getSprite()->getTexture()->setAliasTexParameters();
    nine->setAnchorPoint(Vec2::ZERO);
    // The corners keep their 4×4 size and the middle grows to 28×16, covering x 4 to 32 and y 4 to
    // 20. So 33,21 is a corner, 30,18 the middle, and x = 37 is outside.
    nine->setContentSize(Size(36, 24));
    Image* frame = draw(nine);
    EXPECT_EQ(at(frame, 2, 2), RED);
    EXPECT_EQ(at(frame, 33, 21), RED);
    EXPECT_EQ(at(frame, 5, 2), GREEN);
    EXPECT_EQ(at(frame, 30, 2), GREEN);
    EXPECT_EQ(at(frame, 2, 12), GREEN);
    EXPECT_EQ(at(frame, 6, 6), BLUE);
    EXPECT_EQ(at(frame, 30, 18), BLUE);
    EXPECT_EQ(at(frame, 37, 12), NONE);

    // Off: the whole picture stretched (×3, ×2).
    nine->setScale9Enabled(false);
    // Each 4×4 cell is now 12×8: x = 10 is still in the red corner, x = 14 in the green edge, and
    // 18,12 in the blue middle.
    frame = draw(nine);
    EXPECT_EQ(at(frame, 10, 6), RED);
    EXPECT_EQ(at(frame, 14, 6), GREEN);
    EXPECT_EQ(at(frame, 18, 12), BLUE);

    // Smaller than the corners: they shrink to share the size.
    nine->setScale9Enabled(true);
    // Two corners of 4 do not fit into 6, so each shrinks to 3 and nothing is left for edges or
    // middle: 1,1 and 4,4 lie in opposite corners and both are red.
    nine->setContentSize(Size(6, 6));
    frame = draw(nine);
    EXPECT_EQ(at(frame, 1, 1), RED);
    EXPECT_EQ(at(frame, 4, 4), RED);

    nine->setContentSize(Size(12, 12));
    nine->setState(Scale9Sprite::State_e::GRAY);
    // Grey is the weighted brightness of blue, 0.114 × 255 = 29. Row 63 - 5 is y = 5 from the
    // bottom, inside the middle slice.
    EXPECT_TRUE(ImageCompare::pixelNear(*draw(nine), 6, 63 - 5, Color4B(29, 29, 29, 255), 2));
    ASSERT_NE(nine->getSprite(), nullptr);
    EXPECT_EQ(Scale9Sprite::create(tempPath("missing.png")), nullptr);
}

TEST_F(NodesTest, DrawNodeFillsShapesWithPremultipliedColours) {
    DrawNode* shapes = DrawNode::create();
    shapes->drawSolidRect(Vec2(2, 2), Vec2(12, 12), Color4F(1, 0, 0, 1));
    // The 2 is a radius: the bar covers y 8 to 12, so y = 13 is empty.
    shapes->drawSegment(Vec2(20, 10), Vec2(40, 10), 2, Color4F(0, 1, 0, 1));
    Vec2 triangle[3] = {Vec2(44, 2), Vec2(62, 2), Vec2(53, 20)};
    // Half transparent blue is stored premultiplied, so both blue and alpha read 0.5 × 255, about
    // 128.
    shapes->drawPolygon(triangle, 3, Color4F(0, 0, 1, 0.5f), 0, Color4F());
    // A radius of 6 ends the dot at y = 56, below the empty probe at 58.
    shapes->drawDot(Vec2(10, 50), 6, Color4F(1, 1, 1, 1));
    shapes->drawPoint(Vec2(30, 50), 4, Color4F(0, 1, 0, 1));
    Image* frame = draw(shapes);
    EXPECT_EQ(at(frame, 7, 7), RED);
    EXPECT_EQ(at(frame, 13, 13), NONE);
    EXPECT_EQ(at(frame, 30, 10), GREEN);
    EXPECT_EQ(at(frame, 30, 13), NONE);
    EXPECT_TRUE(ImageCompare::pixelNear(*frame, 53, 63 - 6, Color4B(0, 0, 128, 128), 1));
    EXPECT_EQ(at(frame, 10, 50), Color4B(255, 255, 255, 255));
    EXPECT_EQ(at(frame, 10, 58), NONE);
    EXPECT_EQ(at(frame, 30, 50), GREEN);
    shapes->clear();
    EXPECT_EQ(shapes->getVertexCount(), 0u);
    EXPECT_EQ(at(draw(shapes), 7, 7), NONE);
}

TEST_F(NodesTest, ParallaxChildrenFollowByTheirRatio) {
    ParallaxNode* parallax = ParallaxNode::create();
    Node* slow = Node::create();
    Node* fixed = Node::create();
    // The ratio scales the parent's position and the offset is added: (100, 40) × 0.5 + (10, 0) =
    // (60, 20). The second child, with ratio 0, stays at the origin.
    parallax->addChild(slow, 0, Vec2(0.5f, 0.5f), Vec2(10, 0));
    parallax->addChild(fixed, 1, Vec2(0, 0), Vec2(0, 0));
    parallax->setPosition(100, 40);
    // Visiting is what places the children; plain nodes draw nothing, so no renderer is needed.
    parallax->visit(nullptr, Mat4::IDENTITY, 0);
    EXPECT_TRUE(slow->convertToWorldSpace(Vec2::ZERO).equals(Vec2(60, 20)));
    EXPECT_TRUE(fixed->convertToWorldSpace(Vec2::ZERO).equals(Vec2(0, 0)));
    // The offset cancels the position the ratios work with, leaving the child at its own (10, 0)
    // within the node, which still stands at (100, 40): together (110, 40).
    ParallaxNode::setVisitOffset(Vec2(-100, -40));
    parallax->visit(nullptr, Mat4::IDENTITY, 0);
    EXPECT_TRUE(slow->convertToWorldSpace(Vec2::ZERO).equals(Vec2(110, 40)));
    // The offset is static and would otherwise carry over into other parallax nodes.
    ParallaxNode::setVisitOffset(Vec2::ZERO);
    parallax->removeChild(slow);
    EXPECT_EQ(parallax->getChildrenCount(), 1u);
}

} // namespace
