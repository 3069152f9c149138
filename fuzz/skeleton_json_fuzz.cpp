// Skeleton JSON reader: any input must give data or null with an error. Data that reads is also
// posed and played for a few frames, so that what the reader accepts is safe to use.
#include "engine/base/Log.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonBounds.h"
#include "engine/skeleton/animation/AnimationState.h"
#include "engine/skeleton/atlas/Atlas.h"
#include "engine/skeleton/attachments/MeshAttachment.h"
#include "engine/skeleton/attachments/RegionAttachment.h"
#include "engine/skeleton/data/SkeletonData.h"
#include "engine/skeleton/data/SkeletonJson.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using namespace engine::skeleton;

namespace {

// Names seven regions of one 64 by 64 page, mixing plain, rotated and trimmed ones: "b" is rotated
// and packs 8 by 16 out of an original 10 by 20 at offset 1, 2.
const char* kAtlas =
    "\nfuzz.png\nsize: 64,64\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
    "a\n  rotate: false\n  xy: 0, 0\n  size: 16, 16\n  orig: 16, 16\n  offset: 0, 0\n  index: -1\n"
    "b\n  rotate: true\n  xy: 16, 0\n  size: 8, 16\n  orig: 10, 20\n  offset: 1, 2\n  index: -1\n"
    "body\n  xy: 0, 0\n  size: 16, 32\nhead\n  rotate: true\n  xy: 16, 0\n  size: 20, 10\n  orig: 24, 12\n"
    "  offset: 2, 1\narm\n  xy: 32, 0\n  size: 8, 24\nflag\n  xy: 40, 0\n  size: 8, 8\n  orig: 10, 10\n"
    "  offset: 1, 1\nskirt\n  xy: 0, 32\n  size: 32, 32\n";

void exercise(SkeletonData* data) {
    Skeleton skeleton(data);
    for (const auto& skin : data->getSkins()) skeleton.setSkin(skin.get());
    skeleton.setToSetupPose();
    AnimationState state(data);
    std::vector<float> scratch;
    SkeletonBounds bounds;
    int track = 0;
    for (const auto& animation : data->getAnimations()) {
        // Spreads the animations over tracks 0 and 1 and loops indexes 0, 3 and 6. Index 2 is set
        // on track 0 again, after index 0 was set and queued there.
        state.setAnimation(track % 2, animation.get(), track % 3 == 0);
        state.addAnimation(track % 2, animation.get(), false, 0);
        ++track;
        // Tested after the increment, so the loop ends once track is 7: indexes 0 to 6 are played
        // and later ones are skipped.
        if (track > 6) break;
    }
    for (int frame = 0; frame < 6; ++frame) {
        // Five steps of 0.2 s and one of 0.7 s advance the state by 1.7 s in all, with the long
        // step as the fourth.
        state.update(frame == 3 ? 0.7f : 0.2f);
        // The order matters: update moves the time, apply poses the bones from it, and the world
        // transforms must follow the pose before vertices and bounds are computed.
        state.apply(skeleton);
        skeleton.updateWorldTransform();
        for (Slot* slot : skeleton.getDrawOrder()) {
            Attachment* a = slot->getAttachment();
            if (!a) continue;
            if (a->getType() == Attachment::Type_e::REGION) {
                float quad[8];
                // Four corners of x and y with stride 2 fill the eight floats exactly; the same
                // array is then overwritten by the UVs.
                static_cast<RegionAttachment*>(a)->computeWorldVertices(slot->getBone(), quad, 0, 2);
                static_cast<RegionAttachment*>(a)->computeUVs(quad);
            } else if (a->getType() == Attachment::Type_e::MESH) {
                auto* mesh = static_cast<MeshAttachment*>(a);
                // The buffer must hold the full vertex length before data() is taken, since the
                // call writes through a raw pointer. It is resized for each mesh, so slots share
                // one allocation.
                scratch.resize(static_cast<std::size_t>(mesh->getWorldVerticesLength()));
                mesh->computeWorldVertices(*slot, 0, mesh->getWorldVerticesLength(), scratch.data(), 0, 2);
                (void)mesh->getUVs();
            }
        }
        engine::Rect r;
        skeleton.getBounds(r, scratch);
        bounds.update(skeleton);
        (void)bounds.containsPoint(1, 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static Atlas* atlas = [] {
        engine::Log::setSink([](engine::Log::Level_e, const std::string&, const std::string&) {});
        return Atlas::loadText(kAtlas, "");
    }();
    std::string text(reinterpret_cast<const char*>(bytes), size);
    SkeletonJson json(atlas);
    SkeletonData* data = json.readSkeletonData(text);
    if (!data) return 0;
    // The skeleton and the animation state live inside this call and are gone when it returns, so
    // the data they point to can be released afterwards.
    exercise(data);
    data->release();
    return 0;
}
