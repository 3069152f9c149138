/*
 * Runs a shake action by hand on a grid node and checks both the mesh vertices and the rendered
 * pixels. Starting the action gives the node an active grid, each step moves the vertices away
 * from their original places, and stop() turns the grid off so that the node draws as before.
 * Pictures are taken by visiting the node and capturing the 64×64 frame, then compared pixel by
 * pixel.
 */
#include "engine/grid/Grid3D.h"
#include "engine/grid/NodeGrid.h"
#include "engine/grid/Shaky3D.h"
#include "engine/image/Image.h"
#include "engine/platform/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "tests/support/GLFixture.h"
#include "tests/support/ImageCompare.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::ImageCompare;

namespace {

class GridShakeTest : public testing_support::GLFixture {
protected:
    void SetUp() override {
        GLFixture::SetUp();
        Director::getInstance()->setDesignResolutionSize(64, 64, DesignResolution::Policy_e::NO_BORDER);
    }
    Image* draw(Node* node) {
        beginFrame();
        node->visit(m_renderer.get(), Mat4::IDENTITY, Node::FLAGS_TRANSFORM_DIRTY);
        return renderAndCapture();
    }
    // Counts the pixels that are not exactly equal. The loops use the size of a, so b must be at
    // least as large.
    static int differing(const Image& a, const Image& b) {
        int n = 0;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x) n += ImageCompare::pixel(a, x, y) != ImageCompare::pixel(b, x, y);
        return n;
    }
};

TEST_F(GridShakeTest, ShakeMovesThePictureWithinItsRangeAndRestoresIt) {
    // A grid node holding a red 24×24 square in the middle, moved by its parent.
    Node* root = Node::create();
    root->setPosition(4, 0);
    NodeGrid* grid = NodeGrid::create();
    ASSERT_NE(grid, nullptr);
    root->addChild(grid);
    Texture2D* red = TextureCache::getInstance()->addImage(ImageCompare::solid(24, 24, Color4B(255, 0, 0, 255)), "red");
    Sprite* square = Sprite::createWithTexture(red);
    square->setPosition(28, 32);
    grid->addChild(square);

    Image* before = draw(root);
    // Keeps the first picture alive while later frames are drawn; it is released at the end of the
    // test.
    before->retain();
    EXPECT_EQ(ImageCompare::pixel(*before, 32, 31), Color4B(255, 0, 0, 255));

    // A fixed seed, set before the action is made, keeps the offsets the same from run to run.
    Shaky3D::setDefaultRandomSeed(99);
    Shaky3D* shake = Shaky3D::create(1.0f, Size(1, 1), 15, false);
    ASSERT_NE(shake, nullptr);
    shake->retain();
    shake->startWithTarget(grid);
    ASSERT_NE(grid->getGrid(), nullptr);
    EXPECT_TRUE(grid->getGrid()->isActive());
    EXPECT_EQ(grid->getGrid()->getGridSize(), Size(1, 1));
    int moved = 0;
    for (int frame = 0; frame < 10; ++frame) {
        // The first step only starts the clock. Ten frames reach 9 * 0.05 = 0.45 s of the 1 s
        // duration, so the shake is still running throughout the loop.
        shake->step(frame == 0 ? 0.0f : 0.05f);
        for (int c = 0; c <= 1; ++c) {
            for (int r = 0; r <= 1; ++r) {
                // Offsets are measured from the original vertex in each frame, so they must not
                // add up from step to step.
                Vec3 v = grid->getGrid()->getVertex(c, r), o = grid->getGrid()->getOriginalVertex(c, r);
                EXPECT_LE(std::abs(v.x - o.x), 15);
                EXPECT_LE(std::abs(v.y - o.y), 15);
                EXPECT_EQ(v.z, 0);
            }
        }
        Image* during = draw(root);
        // A frame counts as moved when more than 50 of its 4096 pixels changed; two of the ten may
        // fall short, as random offsets can be small.
        if (differing(*before, *during) > 50) ++moved;
        // Nothing reaches further than the range beyond the square's 16…40 (plus the parent's 4).
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                if (ImageCompare::pixel(*during, x, y).a == 0) continue;
                int dy = 63 - y;
                // The square is drawn at 20…44 on both axes. The margin is the range of 15 and one
                // pixel more, giving 4…60.
                EXPECT_TRUE(x >= 20 - 16 && x <= 44 + 16 && dy >= 20 - 16 && dy <= 44 + 16) << x << "," << dy;
            }
        }
    }
    EXPECT_GE(moved, 8);

    // 0.45 + 1.0 passes the duration, so the action is done, but the grid is turned off by stop().
    shake->step(1.0f);
    EXPECT_TRUE(shake->isDone());
    shake->stop();
    EXPECT_FALSE(grid->getGrid()->isActive());
    Image* after = draw(root);
    EXPECT_EQ(differing(*before, *after), 0);
    shake->release();
    before->release();
}

TEST_F(GridShakeTest, ShakeOnAPlainNodeDoesNothingAndBadGridsAreRefused) {
    Node* plain = Node::create();
    Shaky3D* shake = Shaky3D::create(1.0f, Size(1, 1), 15, false);
    testing_support::LogCapture log;
    shake->startWithTarget(plain);
    shake->step(0);
    shake->step(1);
    shake->stop();
    // The whole run of start, two steps and stop logs a single line, not one for each step.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(Shaky3D::create(1.0f, Size(0, 1), 15, false), nullptr);
    EXPECT_EQ(Shaky3D::create(1.0f, Size(1, 1), -1, false), nullptr);
    EXPECT_EQ(Grid3D::create(Size(2, 2), Rect(0, 0, 0, 10)), nullptr);
}

TEST_F(GridShakeTest, FinerGridsShakeEveryVertexAndDepthOnlyWhenAsked) {
    NodeGrid* grid = NodeGrid::create(Rect(0, 0, 32, 32));
    Shaky3D* shake = Shaky3D::create(1.0f, Size(4, 3), 5, true);
    shake->startWithTarget(grid);
    shake->step(0);
    Grid3D* mesh = grid->getGrid();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->getGridRect(), Rect(0, 0, 32, 32));
    // Column 4 of 4 lies on the right edge, 4 * 32 / 4 = 32, and row 3 of 3 on the top edge.
    EXPECT_EQ(mesh->getOriginalVertex(4, 3).x, 32);
    EXPECT_EQ(mesh->getOriginalVertex(2, 3).y, 32);
    int depthMoved = 0;
    for (int c = 0; c <= 4; ++c)
        for (int r = 0; r <= 3; ++r) {
            Vec3 v = mesh->getVertex(c, r);
            EXPECT_LE(std::abs(v.z), 5);
            // A 4×3 grid has 5 * 4 = 20 vertices, and more than 5 of them must have left the
            // plane.
            depthMoved += v.z != 0;
        }
    EXPECT_GT(depthMoved, 5);
    shake->stop();
    EXPECT_EQ(mesh->getVertex(3, 2), mesh->getOriginalVertex(3, 2));
}

} // namespace
