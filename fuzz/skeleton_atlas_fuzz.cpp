// Atlas text reader: any input must give an atlas or null, never a crash.
#include "engine/base/Log.h"
#include "engine/skeleton/atlas/Atlas.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The initialiser of a function-local static runs once per process, so the silent log sink is
    // set on the first input and simply kept for later ones.
    static const bool quiet = [] {
        engine::Log::setSink([](engine::Log::Level_e, const std::string&, const std::string&) {});
        return true;
    }();
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    engine::skeleton::Atlas* atlas = engine::skeleton::Atlas::loadText(text, "fuzz", &error);
    if (!atlas) return 0;
    for (const auto& region : atlas->getRegions()) {
        float u, v;
        region->mapUV(0.5f, 0.5f, u, v);
        (void)(region->getU() + region->getV2());
        (void)atlas->findRegion(region->name);
    }
    // Regions belong to the atlas and are read above, before this release; a failed load returned
    // earlier with nothing to release.
    atlas->release();
    return 0;
}
