#include "game/scenes/beauty/dress/P002_Select.h"

#include "game/config/ConfigDataTemplate.h"
#include "game/config/ModelConfig.h"
#include "game/scenes/beauty/dress/RotateMenu.h"
#include "game/widgets/Model.h"

#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/preload/KXLayerJsonPreload.h"
#include "MVFramework/skeleton/KXSkeletonDataCache.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"

#include <set>
#include <string>

namespace {

constexpr const char* kGuests[] = {"fguest_c", "bella", "mguest_b", "fguest_b", "mguest_a", "fguest_a", "nina"};

} // namespace

engine::Node* P002_Select::createSceneNode(void* param) {
    auto* scene = new P002_Select();
    scene->setUserData(param);
    if (!scene->init()) {
        engine::Log::error("P002_Select", "createSceneNode: the guest choice could not be built");
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

void P002_Select::asyncLoadSceneResource() {
    KXLayerJsonPreload::getInstance()->asyncPreload(LAYOUT_FILE, nullptr, nullptr);
    // Every guest's skeleton data (the talk's speakers' too) is read on a worker: the guests sharing "fguest"
    // and "mguest" paint their own pages, so each after the first gets a spare holder. Their outfits'
    // pictures decode on the loaders.
    PBase::preloadNPCTalkingSkeletonResource(GameNumber_GuestSelect);
    std::vector<std::string> characters = PBase::npcTalkingSpeakers(GameNumber_GuestSelect);
    const std::size_t speakers = characters.size();
    characters.insert(characters.end(), std::begin(kGuests), std::end(kGuests));
    KXSkeletonDataCache* skeletons = KXSkeletonDataCache::getInstance();
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    std::set<std::string> requested;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const std::string& name = characters[i];
        const ModelConfig* row = ConfigDataTemplate<ModelConfig>::row(name);
        if (!row) continue;
        const std::string json = row->skeleton + ".json", atlas = row->skeleton + ".atlas";
        // The talk's speakers were asked for above.
        if (requested.insert(json).second) {
            if (i >= speakers) skeletons->addSkeletonDataAsync(json, atlas, nullptr, nullptr);
        } else if (Model::paintsOwnPages(name)) {
            skeletons->addSpareSkeletonDataAsync(json, atlas);
        }
        for (const std::string& picture : Model::outfitPictures(name, true)) textures->prefetchImage(picture, false);
    }
}

P002_Select::~P002_Select() = default;

void P002_Select::onExit() { PBase::onExit(); }

bool P002_Select::init() {
    if (!PBase::init()) return false;
    setName(NODE_NAME);
    initSceneJson(LAYOUT_FILE);
    if (!m_sceneJson) return false;
    initRotationMenu();
    // A scene without its carousel is not shown.
    return m_rotateMenu != nullptr;
}

float P002_Select::initRotationMenu() {
    engine::Node* layer = m_sceneJson ? m_sceneJson->getChildByName(MENU_LAYER) : nullptr;
    if (!layer) return 0;
    // The guests' places go with the layer when the carousel takes it out of the scene.
    engine::RefPtr<engine::Node> holdLayer(layer);
    m_rotateMenu = RotateMenu::create(layer);
    if (!m_rotateMenu) return 0;
    float z = 0;
    for (const char* name : kGuests) {
        engine::Node* place = layer->getChildByName(name);
        if (!place) continue;
        if (Model* guest = Model::create(place, name, true, false)) z = m_rotateMenu->addMenuItem(guest);
    }
    return z;
}

void P002_Select::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    showNpcTalking([this] {
        if (m_rotateMenu) m_rotateMenu->playRotateAction();
    });
}

void P002_Select::onSnapshotBefore() { PBase::onSnapshotBefore(); }

void P002_Select::onSnapshotClosed() { PBase::onSnapshotClosed(); }
