/*
 * Makes the horizontal kind of list and gives the layer position that belongs to the end of a
 * cell.
 */
#include "MVFramework/scroll/KXHScrollLayer.h"

#include <algorithm>

KXHScrollLayer* KXHScrollLayer::create() {
    auto* layer = new KXHScrollLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

float KXHScrollLayer::getItemScrollPosition(int index) {
    float length = 0;
    // A negative index counts no cells.
    const int end = std::min(index, getItemCount() - 1);
    for (int i = 0; i <= end; ++i) length += m_itemSpace + getItem(i)->getWidth();
    return -std::max(length * getScaleX(), getMinPosition());
}
