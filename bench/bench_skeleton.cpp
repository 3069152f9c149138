// Skeleton runtime: a frame of 30 animated 40-bone skeletons, and reading a mid-sized skeleton file.
#include "engine/base/Log.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/animation/AnimationState.h"
#include "engine/skeleton/atlas/Atlas.h"
#include "engine/skeleton/attachments/MeshAttachment.h"
#include "engine/skeleton/attachments/RegionAttachment.h"
#include "engine/skeleton/data/SkeletonData.h"
#include "engine/skeleton/data/SkeletonJson.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine::skeleton;

namespace {

// Atlas, skeleton and animation all count up to this, so region r12, bone b12, slot s12 and
// attachment a12 belong together.
constexpr int kBones = 40;

// Lays the regions out on a grid of 64-pixel steps, eight to a row: r13 lands at column 5, row 1,
// so xy 320, 64. The 40 regions take five rows and end at y 320, inside the 512 page. Every third
// region is stored rotated.
std::string atlasText() {
    std::string t = "\nbench.png\nsize: 512,512\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
    for (int i = 0; i < kBones; ++i) {
        t += "r" + std::to_string(i) + "\n  rotate: " + (i % 3 == 0 ? "true" : "false") + "\n  xy: " +
             std::to_string((i % 8) * 64) + ", " + std::to_string((i / 8) * 64) +
             "\n  size: 60, 60\n  orig: 64, 64\n  offset: 2, 2\n  index: -1\n";
    }
    return t;
}

// 40 bones in a tree; one slot per bone, regions on even slots and weighted 9-vertex meshes on odd
// ones; a 2 s animation keying every bone's rotation, translation and scale, slot colours, mesh
// deforms and a few events.
std::string skeletonJson() {
    // std::to_string writes a double with six fixed decimals and no exponent (0.5 becomes
    // 0.500000), which JSON accepts as a number.
    auto f = [](double v) { return std::to_string(v); };
    std::string j = "{\"skeleton\":{\"spine\":\"3.8.99\"},\"bones\":[{\"name\":\"b0\"}";
    // The parent index (i - 1) / 2 gives a binary tree: b5 hangs under b2, b39 under b19. A
    // parent's index is lower than its child's, so each parent is listed before its children.
    for (int i = 1; i < kBones; ++i)
        j += ",{\"name\":\"b" + std::to_string(i) + "\",\"parent\":\"b" + std::to_string((i - 1) / 2) +
             "\",\"length\":20,\"x\":" + f(10 + i % 5) + ",\"y\":" + f(i % 3) + ",\"rotation\":" + f(i * 7 % 40) +
             (i % 7 == 0 ? ",\"transform\":\"noScale\"" : "") + "}";
    j += "],\"slots\":[";
    for (int i = 0; i < kBones; ++i)
        j += std::string(i ? "," : "") + "{\"name\":\"s" + std::to_string(i) + "\",\"bone\":\"b" + std::to_string(i) +
             "\",\"attachment\":\"a" + std::to_string(i) + "\"}";
    j += "],\"skins\":[{\"name\":\"default\",\"attachments\":{";
    for (int i = 0; i < kBones; ++i) {
        j += std::string(i ? "," : "") + "\"s" + std::to_string(i) + "\":{\"a" + std::to_string(i) + "\":";
        if (i % 2 == 0) {
            j += "{\"path\":\"r" + std::to_string(i) + "\",\"x\":5,\"rotation\":10,\"width\":64,\"height\":64}}";
            continue;
        }
        std::string uvs, vertices, triangles;
        // The second bone of each mesh is the next one in the list; the remainder wraps b39 round
        // to b0.
        int other = (i + 1) % kBones;
        // The nine vertices form a 3 by 3 grid, row by row: v = 5 is column 2, row 1, so u = 1 and
        // w = 0.5.
        for (int v = 0; v < 9; ++v) {
            double u = (v % 3) * 0.5, w = (v / 3) * 0.5;
            uvs += std::string(v ? "," : "") + f(u) + "," + f(w);
            // A weighted vertex is a bone count, then index, x, y and weight for each bone. The
            // weights 0.6 and 0.4 add up to 1. The nine vertices give 81 numbers against 18 for
            // the UVs, and that difference in length is what marks a mesh as weighted in this
            // format.
            vertices += std::string(v ? "," : "") + "2," + std::to_string(i) + "," + f(u * 40) + "," + f(w * 40) +
                        ",0.6," + std::to_string(other) + "," + f(u * 30) + "," + f(w * 30) + ",0.4";
        }
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c) {
                // The first corner of a grid square, which is split into two triangles: r = 1, c =
                // 0 gives a = 3 and the triangles 3, 4, 6 and 4, 7, 6.
                int a = r * 3 + c;
                triangles += std::string(triangles.empty() ? "" : ",") + std::to_string(a) + "," +
                             std::to_string(a + 1) + "," + std::to_string(a + 3) + "," + std::to_string(a + 1) + "," +
                             std::to_string(a + 4) + "," + std::to_string(a + 3);
            }
        j += "{\"type\":\"mesh\",\"path\":\"r" + std::to_string(i) + "\",\"uvs\":[" + uvs + "],\"triangles\":[" +
             triangles + "],\"vertices\":[" + vertices + "],\"hull\":8,\"width\":64,\"height\":64}}";
    }
    j += "}}],\"events\":{\"step\":{\"string\":\"x\"}},\"animations\":{\"run\":{\"bones\":{";
    for (int i = 0; i < kBones; ++i) {
        j += std::string(i ? "," : "") + "\"b" + std::to_string(i) + "\":{\"rotate\":[";
        // Five keys from 0 to 2 s swing between -15 and 15 degrees. The first and last are both
        // -15, so the loop closes without a jump.
        for (int k = 0; k <= 4; ++k)
            j += std::string(k ? "," : "") + "{\"time\":" + f(k * 0.5) + ",\"angle\":" + f((k % 2) * 30.0 - 15) +
                 ",\"curve\":0.25,\"c2\":0,\"c3\":0.75,\"c4\":1}";
        // Fields left out take the format's defaults: time 0, offset 0 and, for the scale keys
        // below, factor 1. Both timelines therefore end on the pose they began with.
        j += "],\"translate\":[{\"x\":0,\"y\":0},{\"time\":1,\"x\":" + f(i % 4) + ",\"y\":2},{\"time\":2,\"x\":0}]";
        j += ",\"scale\":[{\"x\":1,\"curve\":\"stepped\"},{\"time\":1,\"x\":1.1,\"y\":0.9},{\"time\":2}]}";
    }
    j += "},\"slots\":{";
    // Steps of four from 0 stay on even slots, so the colour keys fall on regions.
    for (int i = 0; i < kBones; i += 4)
        j += std::string(i ? "," : "") + "\"s" + std::to_string(i) +
             "\":{\"color\":[{\"color\":\"ffffffff\"},{\"time\":1,\"color\":\"ff8080c0\"},{\"time\":2,\"color\":\"ffffffff\"}]}";
    j += "},\"deform\":{\"default\":{";
    // Steps of four from 1 stay on odd slots, the ones with meshes, since a deform needs vertices.
    // On a weighted mesh it holds an x, y pair per bone influence, so six values from offset 4
    // move both influences of vertex 1 and the first of vertex 2.
    for (int i = 1; i < kBones; i += 4) {
        j += std::string(i > 1 ? "," : "") + "\"s" + std::to_string(i) + "\":{\"a" + std::to_string(i) +
             "\":[{\"time\":0},{\"time\":1,\"offset\":4,\"vertices\":[3,3,2,2,1,1]},{\"time\":2}]}";
    }
    j += "}},\"events\":[{\"time\":0.5,\"name\":\"step\"},{\"time\":1.5,\"name\":\"step\"}]}}}";
    return j;
}

// Holds the one atlas and the one parsed skeleton that the benchmarks share. The atlas is loaded
// first because the reader resolves attachment paths in it, and it is released last.
struct Fixture {
    Atlas* atlas;
    SkeletonData* data;
    Fixture() {
        engine::Log::setMinimumLevel(engine::Log::Level_e::WARN);
        atlas = Atlas::loadText(atlasText(), "");
        SkeletonJson json(atlas);
        data = json.readSkeletonData(skeletonJson());
    }
    ~Fixture() {
        engine::safeRelease(data);
        engine::safeRelease(atlas);
    }
};

// Built on the first call and kept until the process exits; callers fetch it before their timed
// loop, so building it is not measured.
Fixture& fixture() {
    static Fixture f;
    return f;
}

// Everything a drawing node does on the CPU each frame, for 30 skeletons.
void BM_Frame30Skeletons40Bones(benchmark::State& st) {
    Fixture& fx = fixture();
    if (!fx.data) {
        st.SkipWithError("skeleton did not read");
        return;
    }
    struct Actor {
        std::unique_ptr<Skeleton> skeleton;
        std::unique_ptr<AnimationState> state;
    };
    std::vector<Actor> actors;
    for (int i = 0; i < 30; ++i) {
        Actor a{std::make_unique<Skeleton>(fx.data), std::make_unique<AnimationState>(fx.data)};
        // Start times 0.07 s apart give the skeletons different poses; the last one starts at 2.03
        // s, which the loop wraps past the 2 s end.
        a.state->setAnimation(0, "run", true)->setTrackTime(0.07f * i);
        actors.push_back(std::move(a));
    }
    // One scratch buffer serves every slot, each overwriting it from index 0. The largest
    // attachment here, a mesh of nine vertices, needs 18 floats.
    std::vector<float> vertices(4096);
    float uvs[8];
    for (auto _ : st) {
        for (Actor& a : actors) {
            // The order matters: update moves the track time, apply poses the bones and slots from
            // it, and updateWorldTransform turns that pose into the world transforms the vertices
            // below are computed with.
            a.state->update(1.0f / 60);
            a.state->apply(*a.skeleton);
            a.skeleton->updateWorldTransform();
            for (Slot* slot : a.skeleton->getDrawOrder()) {
                Attachment* att = slot->getAttachment();
                if (!att) continue;
                if (att->getType() == Attachment::Type_e::REGION) {
                    auto* r = static_cast<RegionAttachment*>(att);
                    r->computeWorldVertices(slot->getBone(), vertices.data(), 0, 2);
                    r->computeUVs(uvs);
                } else if (att->getType() == Attachment::Type_e::MESH) {
                    auto* m = static_cast<MeshAttachment*>(att);
                    m->computeWorldVertices(*slot, 0, m->getWorldVerticesLength(), vertices.data(), 0, 2);
                    benchmark::DoNotOptimize(m->getUVs().data());
                }
            }
            benchmark::DoNotOptimize(vertices.data());
        }
    }
    st.SetLabel("per frame");
}
BENCHMARK(BM_Frame30Skeletons40Bones)->Unit(benchmark::kMicrosecond);

// Each pass parses the same text with a new reader and releases the result inside the loop, so the
// time includes freeing the data.
void BM_ReadSkeletonJson(benchmark::State& st) {
    Fixture& fx = fixture();
    const std::string text = skeletonJson();
    for (auto _ : st) {
        SkeletonJson json(fx.atlas);
        SkeletonData* data = json.readSkeletonData(text);
        benchmark::DoNotOptimize(data);
        engine::safeRelease(data);
    }
    st.SetBytesProcessed(static_cast<int64_t>(st.iterations()) * static_cast<int64_t>(text.size()));
    st.SetLabel(std::to_string(text.size() / 1024) + " KiB");
}
BENCHMARK(BM_ReadSkeletonJson)->Unit(benchmark::kMicrosecond);

void BM_ReadAtlasText(benchmark::State& st) {
    const std::string text = atlasText();
    for (auto _ : st) {
        Atlas* atlas = Atlas::loadText(text, "");
        benchmark::DoNotOptimize(atlas);
        engine::safeRelease(atlas);
    }
}
BENCHMARK(BM_ReadAtlasText)->Unit(benchmark::kMicrosecond);

} // namespace
