/*
 * Fills the gaps in the scene registry with simple picture scenes, each built when its loader is
 * called.
 */
#include "game/shell/MiniGameStandIn.h"

#include "game/common/flow/PLoader.h"

#include "MVFramework/sprite/KXSprite.h"

#include <cstdio>

MiniGameStandIn* MiniGameStandIn::create(GameNumber number) {
    auto* layer = new MiniGameStandIn(number);
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

void MiniGameStandIn::registerFreeNumbers() {
    for (int n = GameNumber_PrincessDress; n <= GameNumber_MusicStage; ++n) {
        const auto number = static_cast<GameNumber>(n);
        // A number that already has a loader keeps it, which is why the real scenes must register
        // first.
        if (PLoader::getLoader(number)) continue;
        // The number is captured by value, as the loader runs long after this loop has ended.
        PLoader::registerLoader(number, [number](void*) -> engine::Node* { return MiniGameStandIn::create(number); }, nullptr);
    }
}

bool MiniGameStandIn::init() {
    if (!PBase::init()) return false;
    setName(NODE_NAME);
    if (KXSprite* world = KXSprite::create("game/shell/princess_world.png", true)) {
        world->setPosition(m_winSize.width / 2, m_winSize.height / 2);
        addChild(world, -1);
    }
    char file[48];
    // Pads the number to three digits: 4 gives "game/02_main/area/004.png".
    std::snprintf(file, sizeof file, "game/02_main/area/%03d.png", static_cast<int>(m_number));
    if (KXSprite* place = KXSprite::create(file, true)) {
        place->setPosition(m_winSize.width / 2, m_winSize.height / 2);
        place->setScale(1.4f);
        addChild(place);
    }
    return true;
}
