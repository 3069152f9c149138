// TrueType fonts: any bytes as a font file give a label or null; a label that is made lays out and draws
// text of several scripts, wrapped and at two sizes.
#include "engine/label/FontAtlasCache.h"
#include "engine/label/Label.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Scene* scene = fuzz_support::glScene();
    const std::string name = fuzz_support::writeInput("fuzz.ttf", data, size);
    // The atlases of the last input are dropped: the next one has the same name.
    engine::FontAtlasCache::removeAll();
    for (float fontSize : {12.0f, 48.0f}) {
        engine::Label* label = engine::Label::createWithTTF("Aa gj 0123 \xe4\xbd\xa0\xe5\xa5\xbd \xc3\xa9!", name,
                                                            fontSize, engine::Size(60, 0));
        if (!label) continue;
        label->getContentSize();
        if (scene) {
            scene->addChild(label);
            fuzz_support::stepFrames(1, 0);
            label->removeFromParent();
        }
    }
    fuzz_support::stepFrames(1, 0);
    engine::FontAtlasCache::removeAll();
    return 0;
}
