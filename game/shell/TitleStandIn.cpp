#include "game/shell/TitleStandIn.h"

TitleStandIn* TitleStandIn::create() {
    auto* layer = new TitleStandIn();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool TitleStandIn::init() {
    if (!PBase::init()) return false;
    setName(NODE_NAME);
    initSceneJson(LAYOUT_FILE);
    return true;
}
