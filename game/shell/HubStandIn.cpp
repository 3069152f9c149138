/*
 * Builds the placeholder hub from a layout file, returning null only when the base scene's init
 * fails.
 */
#include "game/shell/HubStandIn.h"

engine::Node* HubStandIn::createSceneNode(void*) {
    auto* layer = new HubStandIn();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool HubStandIn::init() {
    if (!PBase::init()) return false;
    setName(NODE_NAME);
    initSceneJson(LAYOUT_FILE);
    return true;
}
