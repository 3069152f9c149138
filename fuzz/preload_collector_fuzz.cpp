// The preloader's collectors: any bytes as a layout document of either format, and as a skeleton atlas,
// give a list of files to load (perhaps empty) and nothing else.
#include "MVFramework/layout/KXJson.h"
#include "MVFramework/preload/KXLayerJsonPreloadCollector.h"
#include "MVFramework/preload/PreloadJsonResourceInfo.h"
#include "fuzz/FuzzSupport.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::folder();
    std::unique_ptr<Json> document(KXJson::parse(std::vector<std::uint8_t>(data, data + size)));
    if (document) {
        // Both root readers on every document: a document of one format may claim the other.
        PreloadJsonResourceInfo first;
        KXLayerJsonPreloadCollector::parseJson1xRoot(document.get(), "fuzz_layout.json", &first);
        PreloadJsonResourceInfo second;
        KXLayerJsonPreloadCollector::parseJson2xRoot(document.get(), &second);
    }
    const std::string atlas = fuzz_support::writeInput("fuzz.atlas", data, size);
    PreloadJsonResourceInfo info;
    KXLayerJsonPreloadCollector::parseAtlasFile(atlas, &info);
    return 0;
}
