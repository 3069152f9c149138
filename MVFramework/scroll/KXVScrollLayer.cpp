/*
 * Sets up a vertical list and works out how far it must scroll to reach the end of a cell.
 */
#include "MVFramework/scroll/KXVScrollLayer.h"

#include <algorithm>

KXVScrollLayer::KXVScrollLayer() {
    m_horizontalMove = false;
    m_verticalMove = true;
}

KXVScrollLayer* KXVScrollLayer::create() {
    auto* layer = new KXVScrollLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

float KXVScrollLayer::getItemScrollPosition(int index) {
    float length = 0;
    // An index past the last cell counts as the last; a negative index or an empty list adds
    // nothing. Cells 80 high with space 10 give 270 for index 2, before scaling.
    const int end = std::min(index, getItemCount() - 1);
    for (int i = 0; i <= end; ++i) length += m_itemSpace + getItem(i)->getHeight();
    return std::min(length * getScaleY(), getMaxPosition());
}
