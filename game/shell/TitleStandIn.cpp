/*
 * Shows a layout whose play sprite marks the main page as the hub's home page and then goes to the
 * hub.
 */
#include "game/shell/TitleStandIn.h"

#include "game/common/GameFlow.h"
#include "game/common/Loading.h"

#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/sprite/KXSprite.h"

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
    // Without the layout or the sprite no click handler is set, and init still succeeds.
    if (KXSprite* play = m_sceneJson ? m_sceneJson->getSubSprite(PLAY_NAME) : nullptr) {
        play->setOnClick([](engine::Node*, KXTouchEvent*) {
            GameFlow::setHomePageToMain(true);
            Loading::gotoScene(GameNumber_Hub, nullptr);
        });
    }
    return true;
}
