// The 3-D model reader: any text gives a model or false; a model that reads is made into a sprite whose
// every animation is played and drawn for a few frames.
#include "engine/3d/Animate3D.h"
#include "engine/3d/Animation3D.h"
#include "engine/3d/ModelData.h"
#include "engine/3d/ObjReader.h"
#include "engine/3d/Sprite3D.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Scene* scene = fuzz_support::glScene();
    engine::ModelData model;
    if (!engine::ObjReader::readText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.obj", model))
        return 0;
    if (scene == nullptr) return 0;
    const std::string name = fuzz_support::writeInput("fuzz.obj", data, size);
    engine::Sprite3D* sprite = engine::Sprite3D::create(name);
    if (sprite == nullptr) return 0;
    scene->addChild(sprite);
    sprite->getAABB();
    for (const auto& animation : model.animations) {
        engine::Animation3D* clip = engine::Animation3D::create(animation);
        if (clip) sprite->runAction(engine::Animate3D::create(clip));
    }
    fuzz_support::stepFrames(3, 0.25f);
    sprite->removeFromParent();
    fuzz_support::stepFrames(1, 0);
    return 0;
}
