/*
 * Exercises model sprites and the 3D line node in a 64 × 64 window: loading, touch hits,
 * animation, the debug box, GL buffers and depth. Most tests put the fixture's cube at (32, 32),
 * so a model coordinate appears 32 further on in design units. They then aim touches at it, step
 * frames, or draw one node and read its pixels back. Stepping draws nothing, so every pixel check
 * goes through draw().
 */
#include "tests/framework/sprite3d/Sprite3DFixture.h"

#include "MVFramework/base/KXTouchEvent.h"
#include "MVFramework/sprite3d/DrawNode3D.h"
#include "MVFramework/sprite3d/KXSprite3D.h"
#include "engine/3d/Mesh.h"
#include "engine/actions/composite/Repeat.h"
#include "engine/actions/composite/RepeatForever.h"
#include "engine/actions/interval/DelayTime.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/GLContext.h"
#include "engine/render/HeadlessGLContext.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>

namespace sprite3d_test {
namespace {

class KXSprite3DTest : public Sprite3DFixture {
protected:
    // The cube at the window centre, with its hat.
    KXSprite3D* addCube(engine::Camera* camera = nullptr) {
        KXSprite3D* cube = KXSprite3D::create("cube.obj", camera);
        cube->setPosition(32, 32);
        m_scene->addChild(cube);
        return cube;
    }
};

TEST_F(KXSprite3DTest, IsAModelNodeOfItsOwnKind) {
    KXSprite3D* cube = addCube();
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(KXBase::nodeKXInstanceType(cube), KXBase::KX_INSTANCE_SPRITE3D);
    EXPECT_EQ(cube->getModelFileName(), "cube.obj");
    EXPECT_EQ(cube->getMeshes().size(), 2u);
    // The box joins both meshes: the cube spans -20..20 and the hat ends at y 30, which gives 40 ×
    // 50 from (-20, -20), or from (12, 12) once moved by 32.
    EXPECT_EQ(cube->getContentSize(), engine::Size(40, 50));
    EXPECT_EQ(cube->getContentRectInWorld(), engine::Rect(12, 12, 40, 50));
    EXPECT_EQ(cube->getContentRectInNode(), engine::Rect(-20, -20, 40, 50));

    testing_support::LogCapture log;
    EXPECT_EQ(KXSprite3D::create("missing.obj", nullptr), nullptr);
    EXPECT_TRUE(log.contains("missing.obj"));

    KXSprite3D* textured = KXSprite3D::create("cube.obj", "blue.png", nullptr);
    textured->setUserTag(5);
    // The cast shows that clone() builds the derived type; the checks after it show that texture
    // name and user tag come along.
    auto* copy = dynamic_cast<KXSprite3D*>(textured->clone(true, false));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getModelTextureFileName(), "blue.png");
    EXPECT_NE(copy->getTexture(), nullptr);
    EXPECT_FLOAT_EQ(copy->getUserTag(), 5);
    EXPECT_EQ(copy->getCamera3d(), nullptr);
}

// Touches against the ray from the default camera; the box reaches ±20 around x = 32.
TEST_F(KXSprite3DTest, ATouchHitsWhereTheRayMeetsTheBox) {
    KXSprite3D* cube = addCube();
    struct Case {
        const char* name;
        float x, y;
        engine::Vec3 turn;
        bool hit;
    };
    // The hat ends at 32 + 30 = 62, between the touches at 60 and 63. The side ends at 52, so 56
    // misses until the 45° turn swings a corner out to 20 × √2, about 28.3, which reaches x 60.
    const Case cases[] = {
        {"centre", 32, 32, {}, true},
        {"hat", 32, 60, {}, true},
        {"above the hat", 32, 63, {}, false},
        {"beside the cube", 56, 32, {}, false},
        {"turned about y, the corner reaches out", 56, 32, {0, 45, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cube->setRotation3D(c.turn);
        engine::Touch touch = touchAt(c.x, c.y);
        EXPECT_EQ(cube->containsTouchLocation(&touch), c.hit);
    }
    cube->setRotation3D({});

    // A custom box replaces the meshes' until cancelled; hidden meshes do not count.
    engine::Touch hat = touchAt(32, 60);
    // This box ends at y 32 + 5 = 37, well below the touch at 60.
    cube->setCustomizeTouchAABB(engine::AABB({-5, -5, -5}, {5, 5, 5}));
    EXPECT_FALSE(cube->containsTouchLocation(&hat));
    cube->cancelCustomizeTouchAABB();
    // Without the hat the box ends at y 20 in the model, 52 in the window, so the touch at 60
    // still misses although the custom box is gone.
    cube->getMeshByName("hat")->setVisible(false);
    EXPECT_FALSE(cube->containsTouchLocation(&hat));
    EXPECT_EQ(cube->getTouchAABB().getMax().y, 20);

    // The whole way: a tap on the model is its click.
    std::vector<std::string> log;
    cube->setOnClick([&](engine::Node*, KXTouchEvent*) { log.push_back("click"); });
    step();
    // The first tap lies inside the cube's 12..52 span and the second beyond it, so exactly one
    // click may be logged.
    tap(40, 40);
    tap(60, 60);
    EXPECT_EQ(log, std::vector<std::string>{"click"});
}

TEST_F(KXSprite3DTest, ItsOwnCameraAimsTheRayAndNoCameraNeverHits) {
    engine::Camera* camera = engine::Camera::createPerspective(60, 1, 1, 1000);
    camera->setPosition3D({32, 32, 100});
    camera->lookAt({32, 32, 0}, {0, 1, 0});
    KXSprite3D* cube = addCube(camera);
    EXPECT_EQ(cube->getCamera3d(), camera);
    // Seen from 100 in front, the near face (z = 20, 80 away) spans ±20 / (80 × tan 30°) of the half view.
    engine::Touch inside = touchAt(32 + 32 * 0.40f, 32), outside = touchAt(32 + 32 * 0.48f, 32);
    // 20 / (80 × 0.577) is about 0.433, so the touches at 0.40 and 0.48 of the half view fall just
    // inside and just outside the edge.
    EXPECT_TRUE(cube->containsTouchLocation(&inside));
    EXPECT_FALSE(cube->containsTouchLocation(&outside));

    cube->setCamera3d(nullptr);
    // Leaving the scene drops the parent's reference, so the test holds its own until the last
    // check is done.
    cube->retain();
    cube->removeFromParent();
    // With no camera of its own and no running scene, the cube has nothing to form a ray from.
    // Even a touch at its centre must then be a plain miss.
    engine::Director::destroyInstance();
    ASSERT_EQ(director()->getRunningScene(), nullptr);
    engine::Touch centre = touchAt(32, 32);
    EXPECT_FALSE(cube->containsTouchLocation(&centre));
    cube->release();
}

TEST_F(KXSprite3DTest, AnimationsPlayATimeRangeOnceSomeTimesOrForever) {
    KXSprite3D* cube = addCube();
    engine::Mesh* hat = cube->getMeshByName("hat");
    // Plays from 0.5 s for a length of 1 s, so it ends at 1.5 s, not at 1.0. The lift climbs 30
    // units in 2 s, or 15 a second, which puts the hat at 7.5 on the first step.
    engine::Action* lift = cube->playAnimation(0.5f, 1.0f, 1, false);
    ASSERT_NE(dynamic_cast<engine::Repeat*>(lift), nullptr);
    step(1);
    EXPECT_FLOAT_EQ(hat->getPose().translation.y, 7.5f);
    // That first step counted no time, so these 30 frames add 0.5 s: animation time 1.0, height
    // 15.
    step(30);
    EXPECT_NEAR(hat->getPose().translation.y, 15.0f, 1e-3);
    // One frame more than the remaining half second runs past the end; the pose is held at time
    // 1.5, height 22.5.
    step(31);
    EXPECT_NEAR(hat->getPose().translation.y, 22.5f, 1e-3);
    // The box follows the pose.
    EXPECT_NEAR(cube->getTouchAABB().getMax().y, 52.5f, 1e-3);

    // The delay is there to be stopped: the final true clears the running actions, leaving just
    // the nod. A count of 0 repeats forever, while 3 gives a finite Repeat.
    cube->runAction(engine::DelayTime::create(10));
    engine::Action* nod = cube->playAnimation("", "nod", 0, 1, 0, true);
    EXPECT_NE(dynamic_cast<engine::RepeatForever*>(nod), nullptr);
    EXPECT_EQ(cube->getNumberOfRunningActions(), 1u);
    EXPECT_NE(dynamic_cast<engine::Repeat*>(cube->playAnimation("", "lift", 0, 2, 3, true)), nullptr);

    testing_support::LogCapture log;
    EXPECT_EQ(cube->playAnimation("", "dance", 0, 1, 1, false), nullptr);
    EXPECT_EQ(cube->playAnimation("missing.obj", "lift", 0, 1, 1, false), nullptr);
    EXPECT_TRUE(log.contains("dance"));
}

TEST_F(KXSprite3DTest, TheDebugBoxIsOneGreenCubeThatFollowsTheBox) {
    KXSprite3D* cube = addCube();
    // Lines off the pixel edges.
    cube->setPosition(32.5f, 32.5f);
    cube->setDebugDrawEnabled(true);
    // Enabling again must keep the existing box and not add a second child.
    cube->setDebugDrawEnabled(true);
    EXPECT_EQ(cube->getChildrenCount(), 1u);
    DrawNode3D* box = cube->getDebugDrawNode();
    ASSERT_NE(box, nullptr);
    step(2);
    // A box has 12 edges of two vertices each. The count staying at 24 after more steps shows that
    // old lines are replaced and do not pile up.
    EXPECT_EQ(box->getVertexCount(), 24);
    step(2);
    EXPECT_EQ(box->getVertexCount(), 24);

    engine::Image* picture = draw(cube);
    // The front face's left edge, a line of green over the white cube.
    EXPECT_TRUE(pixelNear(picture, 12, 32, engine::Color4B(0, 255, 0, 255)));
    cube->setDebugDrawEnabled(false);
    EXPECT_EQ(cube->getChildrenCount(), 0u);
    EXPECT_EQ(cube->getDebugDrawNode(), nullptr);
}

TEST_F(KXSprite3DTest, LinesGrowTheBufferByDoublingAndSurviveANewContext) {
    DrawNode3D* lines = DrawNode3D::create();
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->getCapacity(), DrawNode3D::INITIAL_CAPACITY);
    for (int i = 0; i < 300; ++i) lines->drawLine({0, 0, 0}, {1, 1, 1}, engine::Color4F(1, 0, 0, 1));
    // 300 lines need 600 vertices; 512 would be too small, so doubling stops at 1024.
    EXPECT_EQ(lines->getCapacity(), 1024);
    EXPECT_EQ(lines->getVertexCount(), 600);
    lines->clear();
    EXPECT_EQ(lines->getVertexCount(), 0);

    lines->drawLine({2, 32.5f, 0}, {62, 32.5f, 0}, engine::Color4F(1, 0, 0, 1));
    m_scene->addChild(lines);
    // The line is queued before the event, so it shows up in the picture only if the vertices
    // outlive the node's handling of it.
    director()->getEventDispatcher()->dispatchCustomEvent(engine::EVENT_COME_TO_FOREGROUND);
    EXPECT_EQ(lines->getBlendFunc(), engine::BlendFunc::ALPHA_PREMULTIPLIED);
    engine::Image* picture = draw(lines);
    EXPECT_TRUE(pixelNear(picture, 30, 32, engine::Color4B(255, 0, 0, 255)));
}

TEST_F(KXSprite3DTest, LinesLeaveTheBuffersOfAnotherContextAlone) {
    DrawNode3D* lines = DrawNode3D::create();
    ASSERT_NE(lines, nullptr);
    // Emptying the pool leaves this reference as the only one, so the release() further down
    // destroys the node at a chosen moment.
    lines->retain();
    engine::AutoreleasePool::current().clear();
    engine::GLContext* home = engine::GLContext::getCurrent();
    {
        std::unique_ptr<engine::HeadlessGLContext> other = engine::HeadlessGLContext::create(8, 8);
        ASSERT_TRUE(other && other->makeCurrent());
        // Names are counted per context: the first ones here are likely the node's number again.
        GLuint buffers[4] = {};
        glGenBuffers(4, buffers);
        // glGenBuffers only reserves names; a buffer exists, and glIsBuffer reports it, once its
        // name has been bound.
        for (GLuint b : buffers) glBindBuffer(GL_ARRAY_BUFFER, b);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        // The node dies while the other context is current. Deleting its buffer by number here
        // would hit one of the four just made.
        lines->release();
        for (GLuint b : buffers) EXPECT_EQ(glIsBuffer(b), GL_TRUE) << b;
        glDeleteBuffers(4, buffers);
    }
    // The other context is gone by now, so the fixture's own must be current again for the
    // teardown.
    ASSERT_TRUE(home->makeCurrent());
}

// Two overlapping squares: the near one, drawn first, stays in front.
TEST_F(KXSprite3DTest, ModelsAreDrawnWithTheDepthTest) {
    writeText("square.obj", "v -10 -10 0\nv 10 -10 0\nv 10 10 0\nv -10 10 0\nvt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
                            "f 1/1 2/2 3/3 4/4\n");
    engine::Node* root = engine::Node::create();
    KXSprite3D* nearSquare = KXSprite3D::create("square.obj", nullptr);
    nearSquare->setColor(engine::Color3B(255, 0, 0));
    nearSquare->setPosition(28, 32);
    nearSquare->setPositionZ(100);
    KXSprite3D* farSquare = KXSprite3D::create("square.obj", "blue.png", nullptr);
    farSquare->setPosition(36, 32);
    // The local order draws the near square first. Without a depth test the far one would paint
    // over it.
    root->addChild(nearSquare, 0);
    root->addChild(farSquare, 1);

    engine::Image* picture = draw(root);
    // The squares span x 18..38 and 26..46: 22 is the near one alone, 32 the overlap, 42 the far
    // one alone and 60 neither.
    EXPECT_TRUE(pixelNear(picture, 22, 32, engine::Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(pixelNear(picture, 32, 32, engine::Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(pixelNear(picture, 42, 32, engine::Color4B(0, 0, 255, 255)));
    EXPECT_TRUE(pixelNear(picture, 60, 32, engine::Color4B(0, 0, 0, 0)));
}

} // namespace
} // namespace sprite3d_test
