/*
 * Opens the guest dress-up for whichever guest is stored in UserDefault. init loads the layout,
 * then initModeSelect gets the name through selectedGuest, builds that guest and hands the
 * category set from modeOf to the picker. Without a layout, guest or picker init fails, and
 * createSceneNode destroys the scene and returns null. The entrance begins in
 * onEnterTransitionDidFinish, and a category touch ends the drag hint and clears its first-visit
 * flag.
 */
#include "game/scenes/beauty/dress/P002.h"

#include "game/common/Common.h"
#include "game/common/helpers/TNUtils.h"
#include "game/common/hints/TNTipHelper.h"
#include "game/common/save/GameSaveData.h"
#include "game/config/ConfigDataTemplate.h"
#include "game/config/SoundTemplate.h"
#include "game/widgets/Model.h"
#include "game/widgets/ScrollDoubleLayer.h"
#include "game/widgets/StarProgressBar.h"

#include "MVFramework/button/KXButton.h"
#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/preload/KXLayerJsonPreload.h"
#include "engine/base/Log.h"
#include "engine/storage/UserDefault.h"

engine::Node* P002::createSceneNode(void* param) {
    auto* scene = new P002();
    scene->setUserData(param);
    if (!scene->init()) {
        engine::Log::error("P002", "createSceneNode: the guest dress-up could not be built");
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

void P002::asyncLoadSceneResource() {
    KXLayerJsonPreload::getInstance()->asyncPreload("game/json/stars.json", nullptr, nullptr);
    KXLayerJsonPreload::getInstance()->asyncPreload(LAYOUT_FILE, nullptr, nullptr);
}

// The order matters: markIcon and showModelChangeUI pair the n-th child of the icon layer with the
// n-th name here, so "bella" belongs to the second icon. isGuestName uses the same list as the set
// of accepted names.
const std::array<const char*, 7>& P002::iconGuests() {
    static constexpr std::array<const char*, 7> s_guests = {"fguest_c", "bella", "mguest_b", "fguest_b",
                                                            "mguest_a", "fguest_a", "nina"};
    return s_guests;
}

bool P002::isGuestName(const std::string& name) {
    for (const char* guest : iconGuests())
        if (name == guest) return true;
    return false;
}

std::string P002::selectedGuest() {
    // A missing key gives "bella" through the default; a stored name outside the list, for example
    // "dorra", is replaced by it in the return below.
    const std::string stored = engine::UserDefault::getInstance()->getStringForKey(SELECT_MODEL_KEY, DEFAULT_GUEST);
    // The name also names the outfit file: only a known guest is taken.
    return isGuestName(stored) ? stored : std::string(DEFAULT_GUEST);
}

eDressMode P002::modeOf(const std::string& name) {
    // Exact names are compared, so "nina" and the three "fguest" guests reach the last line, as
    // would an unknown name; callers pass names that isGuestName has accepted.
    if (name == "mguest_a" || name == "mguest_b") return eDressMode_MaleGuest;
    if (name == "bella") return eDressMode_Bella;
    return eDressMode_FemaleGuest;
}

P002::~P002() = default;

void P002::onExit() { DressLayer::onExit(); }

bool P002::init() {
    if (!PBase::init()) return false;
    setName(NODE_NAME);
    PBase::initSceneJson(LAYOUT_FILE);
    if (!m_sceneJson) return false;
    if (engine::Node* finish = m_sceneJson->getChildByName(FINISH_PARTICLE_NODE))
        TNUtils::setIsParticlesInNodeVisible(finish, false);
    initModeSelect();
    if (!m_model || !m_picker) return false;
    m_picker->m_onCategoryTouch = [this](engine::Node*, KXTouchEvent*) {
        if (m_tipLayer) TNTipHelper::stopFingerDragTip(m_tipLayer);
        GameSaveData::getInstance()->setIsFirstGameInP002(false);
    };
    return true;
}

void P002::initModeSelect() {
    const std::string name = selectedGuest();
    m_model = initModel(name.c_str());
    // Leaving here skips the picker as well; init then sees the null model and fails.
    if (!m_model) return;
    // The model stands where the placeholder stood (Model::create takes its place, scale and z-order).
    m_model->saveCurrentProperties();
    // Entered under its name so that setSelectedModel and initNPCModel find this guest again
    // instead of building a second one.
    m_models[name] = m_model;
    initScrollMenu(modeOf(name));
}

void P002::onEnterTransitionDidFinish() {
    DressLayer::onEnterTransitionDidFinish();
    showCommonButton(m_homeButton, 0.5f, BUTTON_ACTION_DROP_TURNING);
    showCommonButton(m_cameraButton, 0.5f, BUTTON_ACTION_DROP_TURNING);
    if (const SoundTemplate* row = ConfigDataTemplate<SoundTemplate>::row("Common:040"))
        Common::sound.play("Common:040", 0, 0.5f, false, const_cast<SoundTemplate*>(row), 1.0f);
    if (m_starProgressBar) m_starProgressBar->show(true, 1.0f, false);
    if (GameSaveData::getInstance()->getIsFirstGameInP002() && m_tipLayer && m_picker) {
        engine::Vec2 from = m_picker->getWorldPosition();
        from.x -= 30;
        const engine::Vec2 to(m_winSize.width / 2, m_winSize.height / 2);
        TNTipHelper::playFingerDragTip(m_tipLayer, m_tipLayer->convertToNodeSpace(from), m_tipLayer->convertToNodeSpace(to),
                                       HINT_DELAY, HINT_CYCLES, nullptr, 0, HINT_PAUSE);
    }
    displayCurrentModel(0.5f);
}

void P002::onNextButtonClick(engine::Node* node, KXTouchEvent* event) { DressLayer::onNextButtonClick(node, event); }
