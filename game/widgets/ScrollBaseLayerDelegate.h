#pragma once

#include "MVFramework/scroll/KXScrollItem.h"
#include "engine/base/RefVector.h"

#include <string>

class ScrollBaseLayer;

// Builds the cells of a category in place of the picker.
class ScrollBaseLayerDelegate {
public:
    virtual ~ScrollBaseLayerDelegate() = default;
    // By default the picker's own cells of the category.
    virtual engine::RefVector<KXScrollItem*> createScrollItems(ScrollBaseLayer* picker, const std::string& category);
};
