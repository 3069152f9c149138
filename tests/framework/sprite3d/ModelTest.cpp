#include "tests/framework/sprite3d/Sprite3DFixture.h"

#include "engine/3d/AABB.h"
#include "engine/3d/Animation3D.h"
#include "engine/3d/Camera.h"
#include "engine/3d/ObjReader.h"
#include "engine/3d/OBB.h"
#include "engine/3d/Ray.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace sprite3d_test {
namespace {

TEST(ObjReader, MeshesAreFannedIntoTrianglesWithTheirAnimations) {
    engine::ModelData model;
    ASSERT_TRUE(engine::ObjReader::readText(CUBE_MODEL, "cube", model));
    ASSERT_EQ(model.meshes.size(), 2u);
    EXPECT_EQ(model.meshes[0].name, "body");
    EXPECT_EQ(model.meshes[0].vertices.size(), 36u);
    // Negative indices count from the last position; v is flipped to the picture's rows.
    EXPECT_EQ(model.meshes[1].vertices.size(), 6u);
    EXPECT_EQ(model.meshes[1].vertices[0].position, engine::Vec3(-5, 20, 0));
    EXPECT_FLOAT_EQ(model.meshes[0].vertices[2].texCoord.v, 0.0f);
    ASSERT_EQ(model.animations.size(), 2u);
    const engine::ModelData::Animation* lift = model.findAnimation("lift");
    ASSERT_NE(lift, nullptr);
    EXPECT_FLOAT_EQ(lift->duration, 2.0f);
    EXPECT_EQ(model.findAnimation("none"), nullptr);
}

TEST(ObjReader, ADamagedModelIsRefusedWithALogLineNamingIt) {
    const char* bad[] = {
        "v 1 2\nf 1 1 1\n",         // a short position
        "v 1 2 x\nf 1 1 1\n",       // a word for a number
        "v 0 0 0\nf 1 2 3\n",       // an index past the positions
        "v 0 0 0\nv 1 0 0\nf 1 2\n", // two corners
        "v 0 0 0\nf 1/5 1 1\n",     // a texture index past the list
        "key hat 0 0 0 0 0 0 0 1 1 1\n", // a key outside an animation
        "anim a\n",                 // no duration
        "# nothing but a comment\n",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        testing_support::LogCapture log;
        engine::ModelData model;
        EXPECT_FALSE(engine::ObjReader::readText(text, "bad.obj", model));
        EXPECT_TRUE(log.contains("bad.obj"));
    }
}

TEST(ObjReader, AModelCutInsideALineIsRefusedOrLogged) {
    // Cuts between lines leave a whole model of fewer statements, which nothing can tell apart.
    const std::string whole = CUBE_MODEL;
    for (std::size_t n = 1; n < whole.size(); ++n) {
        if (whole[n - 1] == '\n') continue;
        testing_support::LogCapture log;
        engine::ModelData model;
        bool read = engine::ObjReader::readText(whole.substr(0, n), "cut.obj", model);
        ASSERT_EQ(log.lines().size(), 1u) << n;
        EXPECT_TRUE(read ? log.warns("cut.obj:") && log.contains("cut short") : log.warns("cut.obj"))
            << n << ": " << log.lines()[0];
    }
    testing_support::LogCapture log;
    engine::ModelData model;
    EXPECT_TRUE(engine::ObjReader::readText(whole, "cube.obj", model));
    EXPECT_TRUE(log.lines().empty());
}

TEST(Animation3D, PosesAreHeldOutsideTheKeysAndLinearBetween) {
    engine::ModelData model;
    ASSERT_TRUE(engine::ObjReader::readText(CUBE_MODEL, "cube", model));
    engine::Animation3D* lift = engine::Animation3D::create(*model.findAnimation("lift"));
    engine::ModelData::Pose pose;
    ASSERT_TRUE(lift->sample("hat", 0.5f, pose));
    EXPECT_FLOAT_EQ(pose.translation.y, 7.5f);
    ASSERT_TRUE(lift->sample("hat", 9.0f, pose));
    EXPECT_FLOAT_EQ(pose.translation.y, 30.0f);
    EXPECT_FALSE(lift->sample("body", 0.5f, pose));
}

// Rays against a 2 × 2 × 2 box at the origin, as is and turned 45° about z.
TEST(Ray, HitsABoxByItsOrientation) {
    const engine::AABB box({-1, -1, -1}, {1, 1, 1});
    engine::OBB turned(box);
    engine::Mat4 rotation;
    const float c = 0.70710678f;
    rotation.m[0] = c, rotation.m[1] = c, rotation.m[4] = -c, rotation.m[5] = c;
    turned.transform(engine::Mat4::translation(10, 0, 0) * rotation);
    struct Case {
        engine::Vec3 origin, direction;
        bool hitsBox, hitsTurned;
    };
    const Case cases[] = {
        {{0, 0, 5}, {0, 0, -1}, true, false},
        {{0, 0, 5}, {0, 0, 1}, false, false},        // pointing away
        {{0, 0, 0}, {1, 0, 0}, true, true},          // from inside, on through the turned box
        {{1.2f, 0, 5}, {0, 0, -1}, false, false},
        {{11.3f, 0, 5}, {0, 0, -1}, false, true},    // the turned box reaches 1.41 from its centre
        {{11.5f, 0, 5}, {0, 0, -1}, false, false},
    };
    for (const Case& c : cases) {
        const engine::Ray ray(c.origin, c.direction);
        EXPECT_EQ(ray.intersects(box), c.hitsBox) << c.origin.x << " " << c.origin.z;
        EXPECT_EQ(ray.intersects(turned), c.hitsTurned) << c.origin.x << " " << c.origin.z;
    }
    EXPECT_FALSE(engine::Ray({0, 0, 5}, {0, 0, -1}).intersects(engine::AABB()));
}

TEST(Camera, APerspectiveCameraUnprojectsTheViewCentreOntoItsAxis) {
    engine::Camera* camera = engine::Camera::createPerspective(60, 1, 1, 1000);
    camera->setPosition3D({100, 100, 500});
    camera->lookAt({100, 100, 0}, {0, 1, 0});
    const engine::Ray ray = camera->rayThrough(engine::Size(64, 64), engine::Vec2(32, 32));
    EXPECT_NEAR(ray.getOrigin().x, 100, 1e-3);
    EXPECT_NEAR(ray.getOrigin().z, 499, 1e-2);
    EXPECT_NEAR(ray.getDirection().z, -1, 1e-5);
    // The top edge of the view is 30° above the axis.
    const engine::Ray top = camera->rayThrough(engine::Size(64, 64), engine::Vec2(32, 0));
    EXPECT_NEAR(top.getDirection().y / -top.getDirection().z, 0.57735f, 1e-4);
}

} // namespace
} // namespace sprite3d_test
