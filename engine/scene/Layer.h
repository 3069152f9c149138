#pragma once

#include "engine/scene/Node.h"

namespace engine {

// A full-window node; its anchor is ignored for position, so it is placed by its bottom-left corner.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

protected:
    Layer() = default;
};

} // namespace engine
