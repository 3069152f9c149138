/*
 * Builds a list cell through the base's init and then gives it its own copy of the value map.
 */
#include "game/widgets/DiyItem.h"

#include "engine/scene/Node.h"

DiyItem* DiyItem::create(KXBase* content, float width, float height, const engine::ValueMap& values) {
    auto* item = new DiyItem();
    if (!item->init(content, width, height)) {
        delete item;
        return nullptr;
    }
    item->m_values = values;
    item->autorelease();
    return item;
}
