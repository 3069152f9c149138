/*
 * Draws skeletons through SkeletonNode and compares the captured pixels, then plays animations on
 * a node by hand and inside a running scene. SkeletonNodeDraw registers a white texture under the
 * name that the atlas text gives its page, reads the small skeleton in kSkeleton, and its tests
 * build their nodes from that data. Drawing is one visit followed by a capture, so changes to
 * pose, colour or attachments must be made before draw is called. SkeletonNodeRun loads the hero
 * files instead.
 */
#include "engine/platform/Director.h"
#include "engine/image/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/animation/AnimationState.h"
#include "engine/skeleton/atlas/Atlas.h"
#include "engine/skeleton/data/SkeletonData.h"
#include "engine/skeleton/data/SkeletonJson.h"
#include "engine/skeleton/node/SkeletonNode.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/GLFixture.h"
#include "tests/support/ImageCompare.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;
using testing_support::ImageCompare;

namespace {

std::string dataPath(const std::string& name) { return std::string(TEST_SOURCE_DIR) + "/engine/skeleton/data/" + name; }

// A white 16x16 page known to the texture cache by name; three slots: a blue square, an additive red
// square overlapping it, and a green mesh triangle.
const char* kAtlas = "\nskeleton_test_page\nsize: 16,16\nformat: RGBA8888\nfilter: Nearest,Nearest\nrepeat: none\n"
                     "white\n  rotate: false\n  xy: 0, 0\n  size: 16, 16\n  orig: 16, 16\n  offset: 0, 0\n  index: -1\n";
// The squares are centred on their bones: blue covers x 8 to 24 and red x 20 to 36, both y 24 to
// 40, so they overlap from x 20 to 24. The triangle has its right angle at (40, 8) and its long
// side on x + y = 68. The pixel positions in the tests follow from these numbers.
const char* kSkeleton = R"({
  "bones": [ { "name": "root" }, { "name": "a", "parent": "root", "x": 16, "y": 32 },
             { "name": "b", "parent": "root", "x": 28, "y": 32 } ],
  "slots": [ { "name": "blue", "bone": "a", "color": "0000ffff", "attachment": "sq" },
             { "name": "red", "bone": "b", "color": "ff0000ff", "attachment": "sq", "blend": "additive" },
             { "name": "tri", "bone": "root", "color": "00ff00ff", "attachment": "tri" } ],
  "skins": [ { "name": "default", "attachments": {
    "blue": { "sq": { "path": "white", "width": 16, "height": 16 } },
    "red": { "sq": { "path": "white", "width": 16, "height": 16 } },
    "tri": { "tri": { "type": "mesh", "path": "white", "uvs": [ 0, 1, 1, 1, 0, 0 ], "triangles": [ 0, 1, 2 ],
                      "vertices": [ 40, 8, 60, 8, 40, 28 ], "hull": 3 } } } } ],
  "animations": { "slide": { "bones": { "a": { "translate": [ { "x": 0 }, { "time": 1, "x": 10 } ] } } } }
})";

class SkeletonNodeDraw : public testing_support::GLFixture {
protected:
    void SetUp() override {
        GLFixture::SetUp();
        Image* white = ImageCompare::solid(16, 16, Color4B(255, 255, 255, 255));
        Texture2D* texture = TextureCache::getInstance()->addImage(white, "skeleton_test_page_image");
        ASSERT_NE(texture, nullptr);
        texture->setPremultipliedAlpha(true);
        // The atlas text names its page skeleton_test_page, so the texture must be known by that
        // name before loadText runs.
        TextureCache::getInstance()->addNamedTexture("skeleton_test_page", texture);
        atlas = skeleton::Atlas::loadText(kAtlas, "");
        ASSERT_NE(atlas, nullptr);
        skeleton::SkeletonJson json(atlas);
        data = json.readSkeletonData(kSkeleton);
        ASSERT_NE(data, nullptr) << json.getError();
    }
    // A failed ASSERT in SetUp skips the test body, but TearDown still runs. That is why both
    // pointers start as null and go through safeRelease.
    void TearDown() override {
        safeRelease(data);
        safeRelease(atlas);
        GLFixture::TearDown();
    }
    // Here y counts upwards as in the scene, while image rows count from the top: in a frame 64
    // high, y 32 is row 31.
    static Color4B at(Image* frame, int x, int y) { return ImageCompare::pixel(*frame, x, frame->getHeight() - 1 - y); }
    Image* draw(Node* node) {
        beginFrame();
        // The node has no parent here, so the test passes an identity transform in its place and
        // marks it as changed.
        node->visit(m_renderer.get(), Mat4::IDENTITY, Node::FLAGS_TRANSFORM_DIRTY);
        return renderAndCapture();
    }

    skeleton::Atlas* atlas = nullptr;
    skeleton::SkeletonData* data = nullptr;
};

} // namespace

TEST_F(SkeletonNodeDraw, DrawsRegionsAndMeshesWithSlotColoursBlendModesAndOpacity) {
    SkeletonNode* node = SkeletonNode::createWithData(data);
    ASSERT_NE(node, nullptr);
    EXPECT_FALSE(node->ownsSkeletonData());
    Image* frame = draw(node);
    // Blue shows alone at x 12 and red alone at x 32. At x 22 both squares lie on top of each
    // other and their channels add up.
    EXPECT_TRUE(ImageCompare::pixelNear(*frame, 12, 63 - 32, Color4B(0, 0, 255, 255)));
    // Additive red over blue.
    EXPECT_TRUE(ImageCompare::pixelNear(*frame, 22, 63 - 32, Color4B(255, 0, 255, 255)));
    EXPECT_TRUE(ImageCompare::pixelNear(*frame, 32, 63 - 32, Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(ImageCompare::pixelNear(*frame, 44, 63 - 12, Color4B(0, 255, 0, 255)));
    // 58 + 26 = 84 lies beyond the long side at 68, so the background shows; 44 + 12 = 56 is
    // inside the triangle.
    EXPECT_TRUE(ImageCompare::pixelNear(*frame, 58, 63 - 26, Color4B(0, 0, 0, 0)));
    EXPECT_EQ(at(frame, 12, 32), Color4B(0, 0, 255, 255));

    // The node's opacity and colour tint everything, premultiplied.
    node->setOpacity(128);
    // With no parent to hand its opacity down, the test supplies the parent's value of 255 itself,
    // before drawing.
    node->updateDisplayedOpacity(255);
    node->setAttachment("red", "");
    frame = draw(node);
    EXPECT_TRUE(ImageCompare::pixelNear(*frame, 12, 63 - 32, Color4B(0, 0, 128, 128)));
    node->setOpacity(255);
    node->updateDisplayedOpacity(255);
    node->setColor(Color3B(255, 255, 0));
    node->updateDisplayedColor(Color3B::WHITE);
    frame = draw(node);
    // The tint multiplies channel by channel. Pure blue under a yellow tint turns black at full
    // alpha, while the green triangle keeps its colour.
    EXPECT_TRUE(ImageCompare::pixelNear(*frame, 12, 63 - 32, Color4B(0, 0, 0, 255)));
    EXPECT_TRUE(ImageCompare::pixelNear(*frame, 44, 63 - 12, Color4B(0, 255, 0, 255)));

    // The pose drawn follows the animation, and the node's transform applies.
    node->setColor(Color3B::WHITE);
    node->updateDisplayedColor(Color3B::WHITE);
    node->setAnimation(0, "slide", false);
    // One second reaches the last key, which moves blue 10 to the right. With the node 20 lower it
    // then covers x 18 to 34 and y 4 to 20. Red stays detached, as it would otherwise cover the
    // pixel at x 32 too.
    node->update(1.0f);
    node->setPosition(0, -20);
    frame = draw(node);
    EXPECT_TRUE(ImageCompare::pixelNear(*frame, 32, 63 - 12, Color4B(0, 0, 255, 255)));
    EXPECT_TRUE(ImageCompare::pixelNear(*frame, 12, 63 - 12, Color4B(0, 0, 0, 0)));
}

TEST_F(SkeletonNodeDraw, BoundingBoxIsTheVertexBoxTimesScalePlusPosition) {
    SkeletonNode* node = SkeletonNode::createWithData(data);
    ASSERT_NE(node, nullptr);
    node->setAttachment("tri", "");
    node->setAttachment("red", "");
    // With the other two slots emptied, blue alone counts: x 8 to 24 and y 24 to 40.
    Rect local = node->getSkeletonBounds();
    EXPECT_NEAR(local.origin.x, 8, 1e-4);
    EXPECT_NEAR(local.origin.y, 24, 1e-4);
    EXPECT_NEAR(local.size.width, 16, 1e-4);
    node->setPosition(100, 50);
    node->setScale(2, -1);
    // x starts at 100 + 2 * 8 = 116. The negative y scale swaps the ends: 50 - 40 = 10 becomes the
    // lower edge and 50 - 24 = 26 the upper, so the height stays positive.
    Rect box = node->getBoundingBox();
    EXPECT_NEAR(box.origin.x, 116, 1e-3);
    EXPECT_NEAR(box.origin.y, 10, 1e-3);
    EXPECT_NEAR(box.size.width, 32, 1e-3);
    EXPECT_NEAR(box.size.height, 16, 1e-3);
    node->setScale(0);
    box = node->getBoundingBox();
    EXPECT_FLOAT_EQ(box.size.width, 0);
    EXPECT_NEAR(box.origin.x, 100, 1e-4);
    node->setAttachment("blue", "");
    EXPECT_EQ(node->getSkeletonBounds(), Rect::ZERO);
}

class SkeletonNodeRun : public testing_support::EngineFixture {};

TEST_F(SkeletonNodeRun, FileNodesOwnTheirDataAndPlayWithTheNodeTimeScaleEvenBackwards) {
    SkeletonNode* node = SkeletonNode::createWithFile(dataPath("hero.json"), dataPath("hero.atlas"));
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->ownsSkeletonData());
    // If either file is missing, creation fails as a whole and gives null.
    EXPECT_EQ(SkeletonNode::createWithFile(dataPath("hero.json"), dataPath("missing.atlas")), nullptr);
    EXPECT_EQ(SkeletonNode::createWithFile(dataPath("missing.json"), dataPath("hero.atlas")), nullptr);

    std::vector<std::pair<int, int>> completions;
    node->setCompleteListener([&](int track, int loops) { completions.emplace_back(track, loops); });
    ASSERT_NE(node->setAnimation(0, "walk", false), nullptr);
    node->update(0.5f);
    EXPECT_NEAR(node->findBone("hip")->rotation, 110, 1e-3);
    // Running backwards takes the track from 0.5 to 0.25, and the hip from 110 back to 100.
    node->setTimeScale(-1);
    node->update(0.25f);
    EXPECT_NEAR(node->findBone("hip")->rotation, 100, 1e-3);
    EXPECT_NEAR(node->getCurrent(0)->getTrackTime(), 0.25f, 1e-6);
    node->setTimeScale(2);
    // 0.25 + 2 * 0.5 = 1.25 passes the walk's end at 1, so track 0 reports its first completion.
    // The backward update before it reported none.
    node->update(0.5f);
    EXPECT_EQ(completions, (std::vector<std::pair<int, int>>{{0, 1}}));

    // In a running scene the node updates itself every frame.
    Scene* scene = Scene::create();
    scene->addChild(node);
    director()->runWithScene(scene);
    node->setTimeScale(1);
    node->setAnimation(1, "jump", false);
    // The jump lasts half a second, or 30 steps of 1/60; the 31st puts the track past its end
    // whatever the rounding.
    step(31, 1.0f / 60);
    EXPECT_NEAR(node->findBone("hip")->y, 50, 1e-2);
    EXPECT_TRUE(node->getCurrent(1)->isComplete());
}
