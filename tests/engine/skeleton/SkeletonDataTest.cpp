/*
 * Checks how skeleton JSON and its atlas become a SkeletonData, first on the hero data that the
 * fixture provides, then on short JSON texts written inside the tests. The hero tests look objects
 * up by name and compare pointers as well as values, so links such as bone to parent or linked
 * mesh to parent mesh are covered too. The reader tests build their own SkeletonJson; a failed
 * read gives null and leaves its reason in getError, and a successful one hands over a reference
 * that the test releases itself. The last test repeats the whole load on several threads at once.
 */
#include "HeroFixture.h"

#include "engine/skeleton/animation/EventTimeline.h"
#include "engine/skeleton/attachments/BoundingBoxAttachment.h"
#include "engine/skeleton/attachments/MeshAttachment.h"
#include "engine/skeleton/attachments/RegionAttachment.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace engine::skeleton;

using SkeletonData_ = HeroFixture;

TEST_F(SkeletonData_, ReadsBonesSlotsSkinsEventsAndAnimations) {
    EXPECT_EQ(data->version, "3.8.99");
    EXPECT_FLOAT_EQ(data->width, 64);
    ASSERT_EQ(data->getBones().size(), 6u);
    const BoneData* hip = data->findBone("hip");
    // An ASSERT ends the test at this point, so a missing bone is reported instead of being
    // followed through a null pointer below.
    ASSERT_NE(hip, nullptr);
    // The parent must be the very object that findBone returns, not an equal copy.
    EXPECT_EQ(hip->getParent(), data->findBone("root"));
    EXPECT_FLOAT_EQ(hip->rotation, 90);
    EXPECT_FLOAT_EQ(hip->scaleY, 2);
    EXPECT_EQ(data->findBone("head")->transformMode, BoneData::TransformMode_e::NO_ROTATION_OR_REFLECTION);
    EXPECT_EQ(data->findBone("tail")->transformMode, BoneData::TransformMode_e::NO_SCALE);
    // Indexes count from zero, so torso is the third bone. The bone lists of weighted meshes refer
    // to bones by these numbers.
    EXPECT_EQ(data->findBoneIndex("torso"), 2);
    EXPECT_EQ(data->findBone("nope"), nullptr);

    const SlotData* arm = data->findSlot("arm");
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(arm->blendMode, SlotData::BlendMode_e::ADDITIVE);
    // Slot colours are floats from 0 to 1 made from hex bytes, so an alpha byte of 128 arrives as
    // about 0.502.
    EXPECT_NEAR(arm->color.a, 128.0f / 255, 1e-6);
    EXPECT_EQ(arm->attachmentName, "arm");
    EXPECT_EQ(&arm->getBoneData(), data->findBone("arm"));

    ASSERT_NE(data->getDefaultSkin(), nullptr);
    EXPECT_EQ(data->getSkins().size(), 3u);
    // A skin finds an attachment by slot index plus name, so the slot's name is turned into its
    // index first.
    int slotIndex = data->findSlotIndex("head");
    auto* head = data->getDefaultSkin()->getAttachment(slotIndex, "head");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->getType(), Attachment::Type_e::REGION);
    EXPECT_FLOAT_EQ(static_cast<RegionAttachment*>(head)->getRotation(), 90);
    // Point attachments are read past.
    EXPECT_EQ(data->getDefaultSkin()->getAttachment(data->findSlotIndex("marker"), "marker"), nullptr);
    auto* box = data->getDefaultSkin()->getAttachment(data->findSlotIndex("hitbox"), "hitbox");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getType(), Attachment::Type_e::BOUNDING_BOX);
    // Three vertices with an x and a y give 6 numbers.
    EXPECT_EQ(static_cast<BoundingBoxAttachment*>(box)->getWorldVerticesLength(), 6);

    const EventData* step = data->findEvent("step");
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->intValue, 1);
    // hasString tells an event defined with a string from one without, which an empty stringValue
    // alone could not do.
    EXPECT_TRUE(step->hasString);
    EXPECT_FALSE(data->findEvent("land")->hasString);

    const Animation* walk = data->findAnimation("walk");
    ASSERT_NE(walk, nullptr);
    EXPECT_FLOAT_EQ(walk->getDuration(), 1.0f);
    EXPECT_FLOAT_EQ(data->findAnimation("jump")->getDuration(), 0.5f);
    EXPECT_EQ(data->findAnimation("run"), nullptr);
}

TEST_F(SkeletonData_, EventTimelinesListTimeNameAndStringOfEachKey) {
    const Animation* walk = data->findAnimation("walk");
    const EventTimeline* events = nullptr;
    // Timelines are held by their base type, so the event timeline is picked by its type tag. With
    // several the last would win; with none the pointer stays null and the ASSERT stops the test.
    for (const auto& t : walk->getTimelines())
        if (t->getType() == Timeline::Type_e::EVENT) events = static_cast<const EventTimeline*>(t.get());
    ASSERT_NE(events, nullptr);
    ASSERT_EQ(events->getFrameCount(), 2);
    EXPECT_FLOAT_EQ(events->getFrameTime(0), 0.25f);
    EXPECT_EQ(events->getEvent(0).getName(), "step");
    EXPECT_EQ(events->getEvent(0).stringValue, "left");
    EXPECT_EQ(events->getEvent(0).intValue, 1);
    // Values not given by the key come from the event's definition.
    EXPECT_EQ(events->getEvent(1).intValue, 2);
    EXPECT_EQ(events->getEvent(1).stringValue, "default");
}

TEST_F(SkeletonData_, MeshesKeepWeightsAndLinkedMeshesShareTheirParentsGeometryAndDeform) {
    int skirtSlot = data->findSlotIndex("skirt");
    auto* skirt = static_cast<MeshAttachment*>(data->getDefaultSkin()->getAttachment(skirtSlot, "skirt"));
    ASSERT_NE(skirt, nullptr);
    EXPECT_TRUE(skirt->isWeighted());
    // The bone list holds a count for each vertex and then that many bone indexes: {1, 0}, {2, 0,
    // 1} and {1, 1}. Three vertices give 6 world numbers, while the 1 + 2 + 1 = 4 influences, with
    // an x and a y each, give a deform length of 8.
    EXPECT_EQ(skirt->getWorldVerticesLength(), 6);
    EXPECT_EQ(skirt->getDeformLength(), 8);
    EXPECT_EQ(skirt->getBones(), (std::vector<int>{1, 0, 2, 0, 1, 1, 1}));
    EXPECT_EQ(skirt->getHullLength(), 6);

    auto* linked = static_cast<MeshAttachment*>(data->findSkin("red")->getAttachment(skirtSlot, "skirt"));
    ASSERT_NE(linked, nullptr);
    // The linked mesh in skin red has the default skin's skirt as its parent. Because both answer
    // with the same deform attachment, deform keys made for the parent also move the linked mesh.
    EXPECT_EQ(linked->getParentMesh(), skirt);
    EXPECT_EQ(linked->getDeformAttachment(), skirt);
    EXPECT_EQ(linked->getBones(), skirt->getBones());
    EXPECT_EQ(linked->getTriangles(), skirt->getTriangles());
}

TEST_F(SkeletonData_, MeshTextureCoordinatesFollowStrippedAndRotatedRegions) {
    auto* flag = static_cast<MeshAttachment*>(
        data->getDefaultSkin()->getAttachment(data->findSlotIndex("flag"), "flag"));
    ASSERT_NE(flag, nullptr);
    // Region 8x8 at (40, 0) cut from a 10x10 picture with a 1 pixel margin; page 64x64.
    const std::vector<float> expected = {39.f / 64, 9.f / 64, 49.f / 64, 9.f / 64,
                                         49.f / 64, -1.f / 64, 39.f / 64, -1.f / 64};
    // The whole picture starts one margin pixel before the region, so u runs from 40 - 1 = 39 to
    // 49 and v from -1 to 9. The values reach past the packed pixels, and even off the page,
    // because they map the picture as it was before stripping.
    const std::vector<float>& uvs = flag->getUVs();
    ASSERT_EQ(uvs.size(), expected.size());
    for (std::size_t i = 0; i < uvs.size(); ++i) EXPECT_NEAR(uvs[i], expected[i], 1e-6) << i;

    // A rotated region maps the picture's top-left corner to the packed bottom-left.
    const AtlasRegion* head = atlas->findRegion("head");
    float u, v;
    // The arguments are fractions of the original 24x12 picture: 2 pixels across and 1 down is
    // where the margin ends and the packed pixels begin.
    head->mapUV(2.0f / 24, 1.0f / 12, u, v);
    EXPECT_NEAR(u, head->getU(), 1e-6);
    EXPECT_NEAR(v, head->getV2(), 1e-6);
}

TEST(SkeletonJsonReader, ScaleMultipliesLengthsAndPositions) {
    const char* text = R"({"bones":[{"name":"root","x":2,"length":3},{"name":"b","parent":"root","y":4}],
        "slots":[{"name":"s","bone":"b","attachment":"r"}],
        "skins":{"default":{"s":{"r":{"x":1,"width":10,"height":6},
                                    "box":{"type":"boundingbox","vertexCount":1,"vertices":[1,2]}}}},
        "animations":{"a":{"bones":{"b":{"translate":[{"x":5}],"scale":[{"x":2}]}}}}})";
    // Without an atlas the reader still makes region attachments, so no page or picture is needed
    // here.
    SkeletonJson json(nullptr);
    // The scale has to be set before the read, as the data comes out already multiplied: x 2
    // becomes 1, length 3 becomes 1.5 and the region's width 10 becomes 5.
    json.setScale(0.5f);
    SkeletonData* data = json.readSkeletonData(text);
    ASSERT_NE(data, nullptr) << json.getError();
    EXPECT_FLOAT_EQ(data->findBone("root")->x, 1);
    EXPECT_FLOAT_EQ(data->findBone("root")->length, 1.5f);
    EXPECT_FLOAT_EQ(data->findBone("b")->y, 2);
    auto* r = static_cast<RegionAttachment*>(data->getDefaultSkin()->getAttachment(0, "r"));
    ASSERT_NE(r, nullptr);
    EXPECT_FLOAT_EQ(r->getX(), 0.5f);
    EXPECT_FLOAT_EQ(r->getWidth(), 5);
    auto* box = static_cast<BoundingBoxAttachment*>(data->getDefaultSkin()->getAttachment(0, "box"));
    EXPECT_EQ(box->getVertices(), (std::vector<float>{0.5f, 1.0f}));

    // Skins given as an object (older files) read the same; translate keys scale, scale keys do not.
    Skeleton skeleton(data);
    // Keys without a time stand at 0, so applying at time 0 reaches them. The translate key adds 5
    // * 0.5 = 2.5 to b's setup x of 0, and the scale key multiplies the setup scale of 1 by 2.
    data->findAnimation("a")->apply(skeleton, -1, 0, false, nullptr, 1, Timeline::Blend_e::SETUP);
    EXPECT_FLOAT_EQ(skeleton.findBone("b")->x, 2.5f);
    EXPECT_FLOAT_EQ(skeleton.findBone("b")->scaleX, 2.0f);
    data->release();
}

TEST(SkeletonJsonReader, DamagedFilesGiveNullAndAReason) {
    const std::string bones = R"("bones":[{"name":"root"}])";
    const std::string slot = R"("slots":[{"name":"s","bone":"root"}])";
    // Wraps a fragment with one valid bone and one valid slot, so that the fragment alone carries
    // the damage.
    auto skeletonWith = [&](const std::string& rest) { return "{" + bones + "," + slot + "," + rest + "}"; };
    // Pairs a text with a word its error must contain, leaving the full wording free. Some damage
    // lies in the numbers: triangle index 3 when the vertices are 0 to 2, or a draw order offset
    // of 5 with a single slot. A vertices list longer than uvs is weighted: a bone count, then
    // bone, x, y and weight per influence. So [2,0,1,1] breaks off inside its first influence, and
    // [1,7,0,0,1] asks for bone 7 where there is one bone.
    const std::pair<std::string, const char*> cases[] = {
        {"", "JSON"},
        {"{\"bones\": [", "JSON"},
        {"[1, 2]", "object"},
        {"{}", "bones"},
        {R"({"bones":[{"name":"a","parent":"b"}]})", "parent"},
        {R"({"bones":[{"name":"a"},{"name":"a"}]})", "duplicate"},
        {R"({"bones":[{"name":"a","rotation":"left"}]})", "rotation"},
        {R"({"bones":[{"name":"a","transform":"sideways"}]})", "transform"},
        {"{" + bones + R"(,"slots":[{"name":"s","bone":"x"}]})", "bone"},
        {"{" + bones + R"(,"slots":[{"name":"s","bone":"root","color":"zz"}]})", "colour"},
        {"{" + bones + R"(,"slots":[{"name":"s","bone":"root","blend":"glow"}]})", "blend"},
        {skeletonWith(R"("skins":{"default":{"t":{}}})"), "slot 't'"},
        {skeletonWith(R"("skins":{"default":{"s":{"m":{"type":"mesh","uvs":[0,0,1,0,0,1],"vertices":[0,0,1,0,0,1],"triangles":[0,1,3]}}}})"),
         "triangle"},
        {skeletonWith(R"("skins":{"default":{"s":{"m":{"type":"mesh","uvs":[0,0],"vertices":[2,0,1,1],"triangles":[]}}}})"),
         "weighted"},
        {skeletonWith(R"("skins":{"default":{"s":{"m":{"type":"mesh","uvs":[0,0],"vertices":[1,7,0,0,1],"triangles":[]}}}})"),
         "bone index"},
        {skeletonWith(R"("skins":{"default":{"s":{"b":{"type":"boundingbox","vertexCount":2,"vertices":[1]}}}})"),
         "vertices"},
        {skeletonWith(R"("skins":{"default":{"s":{"l":{"type":"linkedmesh","parent":"none"}}}})"), "parent"},
        {skeletonWith(R"("skins":{"default":{"s":{"x":{"type":"sprite"}}}})"), "type"},
        {skeletonWith(R"("animations":{"a":{"bones":{"nope":{"rotate":[]}}}})"), "bone 'nope'"},
        {skeletonWith(R"("animations":{"a":{"bones":{"root":{"spin":[]}}}})"), "spin"},
        {skeletonWith(R"("animations":{"a":{"bones":{"root":{"rotate":[{"curve":"bouncy"},{"time":1}]}}}})"), "curve"},
        {skeletonWith(R"("animations":{"a":{"slots":{"s":{"color":[{"color":"12"}]}}}})"), "colour"},
        {skeletonWith(R"("animations":{"a":{"events":[{"name":"boom"}]}})"), "event"},
        {skeletonWith(R"("animations":{"a":{"drawOrder":[{"offsets":[{"slot":"s","offset":5}]}]}})"), "draw order"},
    };
    for (const auto& [text, reason] : cases) {
        // A new reader for each text keeps the error of an earlier case out of the check.
        SkeletonJson json(nullptr);
        SkeletonData* data = json.readSkeletonData(text);
        EXPECT_EQ(data, nullptr) << text;
        EXPECT_NE(json.getError().find(reason), std::string::npos) << text << " -> " << json.getError();
        // Null is expected here; should a damaged text load after all, its reference is still
        // given back.
        engine::safeRelease(data);
    }
}

TEST_F(SkeletonData_, MissingRegionsAndFilesAreReportedWithTheirNames) {
    const char* text = R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root"}],
        "skins":[{"name":"default","attachments":{"s":{"r":{"path":"ghost"}}}}]})";
    // With an atlas the region must exist. It is looked up by the path, ghost, and not by the
    // attachment's name r, so ghost is what the error has to show.
    SkeletonJson json(atlas);
    EXPECT_EQ(json.readSkeletonData(text), nullptr);
    EXPECT_NE(json.getError().find("ghost"), std::string::npos) << json.getError();

    // The capture has to exist before the call whose log lines it collects.
    testing_support::LogCapture log;
    EXPECT_EQ(json.readSkeletonDataFile("/no/such/hero_missing.json"), nullptr);
    EXPECT_TRUE(log.contains("hero_missing.json"));
}

TEST(SkeletonJsonReader, AtlasAndSkeletonReadOnWorkerThreads) {
    const std::string folder = std::string(TEST_SOURCE_DIR) + "/engine/skeleton/data/";
    // The workers just count successes, and the check is made after the joins. The lambdas use
    // folder and loaded by reference, which holds because both outlive the joined threads.
    std::atomic<int> loaded{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w) {
        workers.emplace_back([&] {
            for (int i = 0; i < 5; ++i) {
                Atlas* atlas = Atlas::loadFile(folder + "hero.atlas");
                // A failed load goes on to the next round uncounted, so it shows up as a total
                // below 4 * 5 = 20.
                if (!atlas) continue;
                SkeletonJson json(atlas);
                SkeletonData* data = json.readSkeletonDataFile(folder + "hero.json");
                if (data && data->findAnimation("walk")) ++loaded;
                engine::safeRelease(data);
                atlas->release();
            }
        });
    }
    for (std::thread& t : workers) t.join();
    EXPECT_EQ(loaded.load(), 20);
}
