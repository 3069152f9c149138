/*
 * Builds the princess dress-up and holds back her entrance until the NPC talk is over.
 * createSceneNode runs init, which calls the overridden initSceneJson; that builds the princess
 * fully transparent and then the category picker. When the scene transition ends the talk starts,
 * and its callback startAfterTalk brings in the star bar, the princess and, while the first-visit
 * flag is set, the drag hint. Touching a category stops the hint and clears the flag.
 */
#include "game/scenes/beauty/dress/P001.h"

#include "game/common/Common.h"
#include "game/common/helpers/TNUtils.h"
#include "game/common/hints/TNTipHelper.h"
#include "game/common/save/GameSaveData.h"
#include "game/config/ConfigDataTemplate.h"
#include "game/config/SoundTemplate.h"
#include "game/widgets/Model.h"
#include "game/widgets/ScrollDoubleLayer.h"
#include "game/widgets/StarProgressBar.h"

#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/preload/KXLayerJsonPreload.h"
#include "engine/base/Log.h"

engine::Node* P001::createSceneNode(void* param) {
    auto* scene = new P001();
    scene->setUserData(param);
    if (!scene->init()) {
        engine::Log::error("P001", "createSceneNode: the princess dress-up could not be built");
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

void P001::asyncLoadSceneResource() { KXLayerJsonPreload::getInstance()->asyncPreload(LAYOUT_FILE, nullptr, nullptr); }

P001::~P001() = default;

void P001::onEnter() { DressLayer::onEnter(); }

void P001::onExit() { DressLayer::onExit(); }

bool P001::init() {
    if (!PBase::init()) return false;
    setName(NODE_NAME);
    initSceneJson(LAYOUT_FILE);
    // A scene without its layout or its princess is not shown.
    return m_sceneJson && m_model && m_picker;
}

void P001::initSceneJson(const char* file) {
    PBase::initSceneJson(file);
    if (!m_sceneJson) return;
    if (engine::Node* finish = m_sceneJson->getChildByName(FINISH_PARTICLE_NODE))
        TNUtils::setIsParticlesInNodeVisible(finish, false);
    m_model = initModel("dorra");
    if (m_model) m_model->setOpacity(0);
    initScrollMenu(eDressMode_Princess);
    if (m_picker)
        m_picker->m_onCategoryTouch = [this](engine::Node*, KXTouchEvent*) {
            // The flag is cleared by a touch, not by showing the hint, so a visit left without
            // touching a category leaves it set for the next one.
            if (m_tipLayer) TNTipHelper::stopFingerDragTip(m_tipLayer);
            GameSaveData::getInstance()->setIsFirstGameInP001(false);
        };
}

void P001::onEnterTransitionDidFinish() {
    DressLayer::onEnterTransitionDidFinish();
    showNpcTalking([this] { startAfterTalk(); });
}

void P001::startAfterTalk() {
    if (const SoundTemplate* row = ConfigDataTemplate<SoundTemplate>::row("Common:040"))
        Common::sound.play("Common:040", 0, 0.5f, false, const_cast<SoundTemplate*>(row), 1.0f);
    if (m_starProgressBar) m_starProgressBar->show(true, 1.0f, false);
    displayCurrentModel(0.5f);
    if (GameSaveData::getInstance()->getIsFirstGameInP001() && m_tipLayer && m_picker) {
        // Both ends of the drag are worked out in world space and then converted into the tip
        // layer's own space: from 30 units left of the picker's position to the middle of the
        // window.
        engine::Vec2 from = m_picker->getWorldPosition();
        from.x -= 30;
        const engine::Vec2 to(m_winSize.width / 2, m_winSize.height / 2);
        TNTipHelper::playFingerDragTip(m_tipLayer, m_tipLayer->convertToNodeSpace(from), m_tipLayer->convertToNodeSpace(to),
                                       HINT_DELAY, HINT_CYCLES, nullptr, 0, HINT_PAUSE);
    }
}

