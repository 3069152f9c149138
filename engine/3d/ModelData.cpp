/*
 * Finds an animation in list order, so a repeated name gives the first one.
 */
#include "engine/3d/ModelData.h"

namespace engine {

const ModelData::Animation* ModelData::findAnimation(const std::string& name) const {
    for (const Animation& animation : animations)
        if (animation.name == name) return &animation;
    return nullptr;
}

} // namespace engine
