// Layout reader (both formats) with its timelines: any bytes as a layout file give a layout or null;
// a layout that reads is put on screen, every timeline played in a loop and drawn for a few frames.
#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/layout/KXParsedLayouts.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Scene* scene = fuzz_support::glScene();
    const std::string name = fuzz_support::writeInput("fuzz_layout.json", data, size);
    KXLayerJson* layout = KXLayerJson::create(name.c_str());
    if (layout != nullptr && scene != nullptr) {
        scene->addChild(layout);
        layout->playAllAnimation(true, true, nullptr, nullptr);
        fuzz_support::stepFrames(3, 1.0f / 30.0f);
        fuzz_support::stepFrames(1, 2.5f);
        layout->removeFromParent();
    }
    KXParsedLayouts::clear();
    fuzz_support::stepFrames(1, 0);
    return 0;
}
