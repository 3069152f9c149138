#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of a drawn tree; its content size is the design size.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

protected:
    Scene() = default;
};

} // namespace engine
