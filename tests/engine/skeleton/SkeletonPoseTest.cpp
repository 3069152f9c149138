/*
 * Poses the hero skeleton and compares world positions, picture corners, mesh vertices, bounds and
 * hit tests with numbers worked out by hand. The tests share one pattern: change local values,
 * skins or attachments, call updateWorldTransform when bones have moved, then compute vertices or
 * bounds from the result. The fixture supplies the data, a skeleton made from it and a lookup of
 * bones by name. One test reads its own small skeleton, so that its bounds are simple enough to
 * check exactly.
 */
#include "HeroFixture.h"

#include "engine/skeleton/SkeletonBounds.h"
#include "engine/skeleton/animation/Timeline.h"
#include "engine/skeleton/attachments/BoundingBoxAttachment.h"
#include "engine/skeleton/attachments/MeshAttachment.h"
#include "engine/skeleton/attachments/RegionAttachment.h"

#include <gtest/gtest.h>

using namespace engine::skeleton;

namespace {
// Tolerance for world coordinates, which pass through float rotations and scales; texture
// coordinates are compared more tightly, to 1e-6.
constexpr float kEps = 1e-4f;

struct WorldCase {
    const char* bone;
    float x, y, rotation, scaleX, scaleY;
};
} // namespace

using SkeletonPose = HeroFixture;

TEST_F(SkeletonPose, WorldTransformsFollowParentsAndTransformModes) {
    // World values come from this call, so it must run before they are first read and again after
    // a local value changes.
    skeleton->updateWorldTransform();
    // hip: rotated 90 and scaled 2 at (10, 20). torso 5 along hip's x axis. head inherits scale but
    // not rotation; arm only the position; tail the rotation but not the scale.
    const WorldCase cases[] = {
        {"root", 0, 0, 0, 1, 1},
        {"hip", 10, 20, 90, 2, 2},
        {"torso", 10, 30, 90, 2, 2},
        {"head", 10, 50, 0, 2, 2},
        {"arm", 4, 38, 30, 1, 1},
        {"tail", 20, 20, 90, 1, 1},
    };
    // The hip's x axis points up and is twice as long, so torso, 5 along it, stands at y 20 + 2 *
    // 5 = 30.
    for (const WorldCase& c : cases) {
        Bone& b = bone(c.bone);
        EXPECT_NEAR(b.getWorldX(), c.x, kEps) << c.bone;
        EXPECT_NEAR(b.getWorldY(), c.y, kEps) << c.bone;
        EXPECT_NEAR(b.getWorldRotationX(), c.rotation, kEps) << c.bone;
        EXPECT_NEAR(b.getWorldScaleX(), c.scaleX, kEps) << c.bone;
        EXPECT_NEAR(b.getWorldScaleY(), c.scaleY, kEps) << c.bone;
    }
    // On torso one unit of x is (0, 2) in world space and one unit of y is (-2, 0), so (1, 2)
    // lands at (10 - 4, 30 + 2) = (6, 32).
    engine::Vec2 p = bone("torso").localToWorld({1, 2});
    EXPECT_NEAR(p.x, 6, kEps);
    EXPECT_NEAR(p.y, 32, kEps);
    engine::Vec2 back = bone("torso").worldToLocal(p);
    EXPECT_NEAR(back.x, 1, kEps);
    EXPECT_NEAR(back.y, 2, kEps);
    EXPECT_NEAR(bone("torso").localToWorldRotation(10), 100, kEps);

    // The skeleton's own placement and mirroring apply to the root.
    skeleton->x = 100;
    skeleton->scaleX = -1;
    skeleton->updateWorldTransform();
    // Mirrored and then moved, torso's x of 10 becomes 100 - 10 = 90, while its y is unchanged.
    EXPECT_NEAR(bone("torso").getWorldX(), 90, kEps);
    EXPECT_NEAR(bone("torso").getWorldY(), 30, kEps);
}

TEST_F(SkeletonPose, RegionQuadsUseMarginsRotationAndTheBone) {
    skeleton->updateWorldTransform();
    Slot* head = skeleton->findSlot("head");
    auto* region = static_cast<RegionAttachment*>(head->getAttachment());
    ASSERT_NE(region, nullptr);
    float world[8];
    // Offset 0 and stride 2 write the four corners as x, y pairs without gaps.
    region->computeWorldVertices(head->getBone(), world, 0, 2);
    // The 20x10 picture inside its 24x12 original (1,2 margin), turned 90 degrees, on a bone of scale 2.
    const float expected[8] = {20, 30, 0, 30, 0, 70, 20, 70};
    // Turned, the picture is 10 wide and 20 tall, and the bone's scale makes that 20 by 40 around
    // head at (10, 50): x 0 to 20, y 30 to 70. The margins are equal on opposite sides, so they do
    // not shift the centre. The corners run from the picture's bottom-left over top-left and
    // top-right to bottom-right.
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(world[i], expected[i], kEps) << i;

    float uvs[8];
    region->computeUVs(uvs);
    const float expectedUVs[8] = {26.f / 64, 20.f / 64, 16.f / 64, 20.f / 64, 16.f / 64, 0, 26.f / 64, 0};
    // The picture is packed turned, so on the page it takes 10 pixels in u and 20 in v.
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(uvs[i], expectedUVs[i], 1e-6) << i;
}

TEST_F(SkeletonPose, WeightedMeshesBlendBonesAndTakeDeformKeysAlsoThroughLinkedMeshes) {
    skeleton->updateWorldTransform();
    Slot* slot = skeleton->findSlot("skirt");
    auto* mesh = static_cast<MeshAttachment*>(slot->getAttachment());
    float world[6];
    // The count of 6 is in numbers, not vertices: three x, y pairs.
    mesh->computeWorldVertices(*slot, 0, 6, world, 0, 2);
    const float setup[6] = {0, 0, 10, 10, 0, 20};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(world[i], setup[i], kEps) << i;

    const Timeline* deform = nullptr;
    for (const auto& t : data->findAnimation("walk")->getTimelines())
        if (t->getType() == Timeline::Type_e::DEFORM) deform = t.get();
    ASSERT_NE(deform, nullptr);
    // Half way to moving the last vertex's hip influence by (0, 10) in hip space, i.e. -10 in x.
    deform->apply(*skeleton, -1, 0.5f, nullptr, 1, Timeline::Blend_e::SETUP, Timeline::Direction_e::IN);
    // Half way the offset is (0, 5) in hip space, which hip's rotation and scale of 2 turn into
    // -10 in x. The bones have not moved, so their world transforms still hold.
    mesh->computeWorldVertices(*slot, 0, 6, world, 0, 2);
    EXPECT_NEAR(world[4], -10, kEps);
    EXPECT_NEAR(world[5], 20, kEps);

    // The skin changes before the timeline is applied, because the keys act on what the slot
    // shows. The linked mesh is another object but shares its parent's deform attachment, so the
    // parent's keys reach it; at time 1 the full offset gives -20.
    ASSERT_TRUE(skeleton->setSkin("red"));
    auto* linked = static_cast<MeshAttachment*>(slot->getAttachment());
    ASSERT_NE(linked, mesh);
    ASSERT_EQ(linked->getParentMesh(), mesh);
    deform->apply(*skeleton, -1, 1.0f, nullptr, 1, Timeline::Blend_e::SETUP, Timeline::Direction_e::IN);
    linked->computeWorldVertices(*slot, 0, 6, world, 0, 2);
    EXPECT_NEAR(world[4], -20, kEps);

    engine::Rect bounds;
    std::vector<float> scratch;
    EXPECT_TRUE(skeleton->getBounds(bounds, scratch));
    // The deformed vertex sets the limit on the left and the head picture's edge at y 70 the one
    // at the top. Inequalities leave room for other attachments that reach further.
    EXPECT_LE(bounds.getMinX(), -20 + kEps);
    EXPECT_GE(bounds.getMaxY(), 70 - kEps);
}

TEST(SkeletonBoundsBox, VertexBoundsCoverEveryShownPictureAndAreEmptyWithoutOne) {
    const char* text = R"({"bones":[{"name":"root"},{"name":"b","parent":"root","x":5,"y":5}],
        "slots":[{"name":"s","bone":"b","attachment":"r"}],
        "skins":[{"name":"default","attachments":{"s":{"r":{"width":10,"height":20}}}}]})";
    SkeletonJson json(nullptr);
    SkeletonData* data = json.readSkeletonData(text);
    ASSERT_NE(data, nullptr) << json.getError();
    Skeleton skeleton(data);
    skeleton.updateWorldTransform();
    engine::Rect r;
    std::vector<float> scratch;
    ASSERT_TRUE(skeleton.getBounds(r, scratch));
    // The 10x20 picture is centred on the bone at (5, 5), so it covers x 0 to 10 and y -5 to 15.
    EXPECT_NEAR(r.origin.x, 0, kEps);
    EXPECT_NEAR(r.origin.y, -5, kEps);
    EXPECT_NEAR(r.size.width, 10, kEps);
    EXPECT_NEAR(r.size.height, 20, kEps);
    skeleton.setAttachment("s", "");
    // A false result also resets the rectangle, so the earlier bounds do not linger in it.
    EXPECT_FALSE(skeleton.getBounds(r, scratch));
    EXPECT_EQ(r, engine::Rect::ZERO);
    data->release();
}

TEST_F(SkeletonPose, BoundingBoxPolygonsHitTestThePosedSkeleton) {
    skeleton->updateWorldTransform();
    SkeletonBounds bounds;
    // The polygons are placed by the bones' current world transforms, so updateWorldTransform has
    // to come first.
    bounds.update(*skeleton);
    ASSERT_EQ(bounds.getCount(), 1);
    EXPECT_EQ(bounds.getSlot(0)->getData().getName(), "hitbox");
    // The triangle (0,0) (10,0) (0,10) on torso: (10,30) (10,50) (-10,30) in world space.
    const std::vector<float>* polygon = bounds.getPolygon(bounds.getBoundingBox(0));
    ASSERT_NE(polygon, nullptr);
    EXPECT_NEAR((*polygon)[2], 10, kEps);
    EXPECT_NEAR((*polygon)[3], 50, kEps);
    EXPECT_NEAR(bounds.getMinX(), -10, kEps);

    // The slanted side runs along y = x + 40. At x 5 it is at y 45, so (5, 35) is inside. At x 2
    // it is at y 42, so (2, 45) lies in the surrounding box but outside the polygon.
    EXPECT_EQ(bounds.containsPoint(5, 35), bounds.getBoundingBox(0));
    EXPECT_EQ(bounds.indexOfHit(5, 35), 0);
    EXPECT_TRUE(bounds.aabbContainsPoint(2, 45));
    EXPECT_EQ(bounds.containsPoint(2, 45), nullptr);
    EXPECT_FALSE(bounds.aabbContainsPoint(30, 30));

    // The polygons follow the pose.
    bone("hip").x = 110;
    skeleton->updateWorldTransform();
    bounds.update(*skeleton);
    EXPECT_EQ(bounds.containsPoint(5, 35), nullptr);
    EXPECT_NE(bounds.containsPoint(105, 35), nullptr);

    skeleton->setAttachment("hitbox", "");
    // An emptied slot drops out at the next update, which needs no new world transforms because no
    // bone moved.
    bounds.update(*skeleton);
    EXPECT_EQ(bounds.getCount(), 0);
    EXPECT_EQ(bounds.containsPoint(105, 35), nullptr);
}

TEST_F(SkeletonPose, SkinsSwapAttachmentsByNameAndSetupPoseRestoresTheSlots) {
    Slot* arm = skeleton->findSlot("arm");
    Slot* skirt = skeleton->findSlot("skirt");
    Attachment* defaultSkirt = skirt->getAttachment();
    EXPECT_EQ(arm->getAttachment()->getName(), "arm");

    // From no skin: slots take the new skin's attachment named by their setup attachment.
    ASSERT_TRUE(skeleton->setSkin("red"));
    EXPECT_EQ(arm->getAttachment()->getName(), "redArm");
    EXPECT_NE(skirt->getAttachment(), defaultSkirt);
    // From a skin: where the old skin's attachment shows, the new skin's of that name; others stay.
    ASSERT_TRUE(skeleton->setSkin("blue"));
    EXPECT_EQ(arm->getAttachment()->getName(), "blueArm");
    EXPECT_NE(skirt->getAttachment(), defaultSkirt);
    // An unknown skin name is refused and leaves the current skin in place.
    EXPECT_FALSE(skeleton->setSkin("green"));
    EXPECT_EQ(skeleton->getSkin()->getName(), "blue");

    // Clearing the skin keeps what is shown; the setup pose then shows the default skin again.
    skeleton->setSkin(nullptr);
    EXPECT_EQ(skeleton->getSkin(), nullptr);
    EXPECT_EQ(arm->getAttachment()->getName(), "blueArm");
    // Colour and rotation are changed by hand so that the reset below has something to undo.
    arm->getColor() = engine::Color4F(0, 0, 0, 0);
    bone("hip").rotation = 10;
    skeleton->setToSetupPose();
    EXPECT_EQ(arm->getAttachment()->getName(), "arm");
    EXPECT_EQ(skirt->getAttachment(), defaultSkirt);
    EXPECT_NEAR(arm->getColor().a, 128.0f / 255, 1e-6);
    EXPECT_FLOAT_EQ(bone("hip").rotation, 90);

    // An empty name clears the slot and counts as success, while an attachment or slot name that
    // is not found returns false.
    EXPECT_TRUE(skeleton->setAttachment("head", ""));
    EXPECT_EQ(skeleton->findSlot("head")->getAttachment(), nullptr);
    EXPECT_FALSE(skeleton->setAttachment("head", "hat"));
    EXPECT_FALSE(skeleton->setAttachment("hat", "head"));
    EXPECT_TRUE(skeleton->setAttachment("head", "head"));
    EXPECT_NE(skeleton->findSlot("head")->getAttachment(), nullptr);
}
