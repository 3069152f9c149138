// Outfit files as the game applies them: any bytes as the princess's and a guest's saved outfit dress
// them in something, every category worn within its items, and a save of what they wear reads back.
#include "fuzz/FuzzSupport.h"
#include "game/config/ScrollCategoryConfig.h"
#include "game/widgets/Model.h"

#include <cstdlib>

namespace {

const char* const CATEGORIES[] = {"dorra_dress", "dorra_hair",   "dorra_hat",   "dorra_mask", "dorra_shoes",
                                  "fguest_dress", "fguest_hat",  "fguest_mask", "fguest_shoes"};

// Every category the character wears has an item of its category's list.
void checkWorn(Model* model) {
    for (const char* category : CATEGORIES) {
        const ScrollCategoryConfig* items = ConfigDataTemplate<ScrollCategoryConfig>::row(category);
        const int index = model->getCategorySelectedIndex(category);
        if (items && (index < 0 || index > items->lastIndex())) std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Scene* scene = fuzz_support::glScene();
    if (!scene) return 0;
    for (const char* name : {"dorra", "fguest_a"}) {
        fuzz_support::writeInput(std::string("dress_") + name + ".plist", data, size);
        Model* model = Model::create(nullptr, name, true, true);
        if (!model) continue;
        scene->addChild(model);
        checkWorn(model);
        fuzz_support::stepFrames(2, 0.2f);
        model->saveDataToFile();
        Model* again = Model::create(nullptr, name, true, true);
        if (again) checkWorn(again);
        model->removeFromParent();
    }
    fuzz_support::stepFrames(1, 0);
    return 0;
}
