/*
 * Creates a picker and loads its single category once init has succeeded; when init fails, the
 * picker is detached and deleted.
 */
#include "game/widgets/ScrollLayer.h"

ScrollLayer* ScrollLayer::create(_eDirection direction, const std::string& category, engine::Node* parent) {
    auto* picker = new ScrollLayer();
    if (!picker->init(1, direction, parent)) {
        if (picker->getParent()) picker->removeFromParent();
        delete picker;
        return nullptr;
    }
    picker->loadItemsWithCategory(category);
    picker->autorelease();
    return picker;
}
