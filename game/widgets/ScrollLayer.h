#pragma once

#include "game/widgets/ScrollBaseLayer.h"

#include <string>

// The one-category picker, loaded once with its category.
class ScrollLayer : public ScrollBaseLayer {
public:
    static ScrollLayer* create(_eDirection direction, const std::string& category, engine::Node* parent);

protected:
    ScrollLayer() = default;
};
