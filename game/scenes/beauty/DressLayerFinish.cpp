#include "game/scenes/beauty/DressLayer.h"

#include "game/common/Common.h"
#include "game/common/Loading.h"
#include "game/common/TNUtils.h"
#include "game/widgets/Model.h"
#include "game/widgets/ScrollDoubleLayer.h"

#include "MVFramework/button/KXButton.h"
#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/actions/composite/Sequence.h"
#include "engine/actions/instant/CallFunc.h"
#include "engine/actions/interval/DelayTime.h"
#include "engine/actions/interval/MoveBy.h"

void DressLayer::onNextButtonClick(engine::Node*, KXTouchEvent*) {
    if (m_finished) return;
    setEnabled(false, true);
    Common::sound.play("Common:button");
    m_finished = true;
    if (m_model) m_model->saveDataToFile();
    if (m_nextButton) m_nextButton->setVisible(false);
    if (m_picker) {
        m_picker->setEnabled(false, true);
        m_picker->hide(true, true, 0, true, true);
    }
    if (m_homeButton) m_homeButton->setEnabled(false, true);
    const std::string name = m_model ? m_model->m_name : std::string();
    if (m_model) {
        m_model->setEnabled(false, true);
        m_model->setAutoAnimationEnable(false, 0, 0);
    }
    Common::sound.play("Common:096");
    if (m_sceneJson)
        if (engine::Node* finish = m_sceneJson->getChildByName(FINISH_PARTICLE_NODE))
            TNUtils::setIsParticlesInNodeVisible(finish, true);
    // The hub learns of the changed outfit of "dorra" and "bella" once it takes the notice.
    if (m_model && (name == "dorra" || name == "bella" || name == "nina"))
        m_model->runAction(engine::MoveBy::create(0.2f, engine::Vec2(0, -100)));
    if (m_model) {
        static const char* const princess[] = {"aniLookup", "aniFunnyface005", "aniWow"};
        static const char* const guest[] = {"aniClick", "aniShock", "aniSmile"};
        int i = KXUtils::randomInt(3);
        if (i < 0 || i > 2) i = 0;
        m_model->playAnimation(name == "dorra" ? princess[i] : guest[i], true, 0);
    }
    // The scene base's effect animation plays here once it exists; the stars follow 1.5 s later.
    const int stars = currentStars();
    runAction(engine::Sequence::create(engine::DelayTime::create(FINISH_STAR_DELAY),
                                       engine::CallFunc::create([this, stars] { showStarsAndLeave(stars); })));
}

void DressLayer::showStarsAndLeave(int stars) {
    // The star reward is shown by the scene base once it has one; until then the scene goes straight
    // back to the hub.
    if (m_onShowStars) m_onShowStars(stars);
    Loading::gotoScene(GameNumber_Hub, nullptr);
}
