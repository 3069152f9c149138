/*
 * Runs the end of a dress-up once Next is tapped: it locks the scene, saves the outfit, plays a
 * short show on the character and then leads through the star reward to the hub. The steps are
 * chained by callbacks, from showEffect to a 1.5 second delay to showStarsAndLeave, and the star
 * count is fixed before the chain starts.
 */
#include "game/scenes/beauty/dress/DressLayer.h"

#include "game/common/Common.h"
#include "game/common/flow/Loading.h"
#include "game/common/helpers/TNUtils.h"
#include "game/shell/hub/P009.h"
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
    // Makes the finish run once: a second tap would save again and start another chain to the hub.
    if (m_finished) return;
    setEnabled(false, true);
    Common::sound.play("Common:button");
    m_finished = true;
    if (m_model) m_model->saveDataToFile();
    hideCommonButton(m_nextButton, 0, false);
    if (m_picker) {
        m_picker->setEnabled(false, true);
        m_picker->hide(true, true, 0, true, true);
    }
    if (m_homeButton) m_homeButton->setEnabled(false, true);
    // Without a model the name stays empty, so the name tests below simply fail.
    const std::string name = m_model ? m_model->m_name : std::string();
    if (m_model) {
        m_model->setEnabled(false, true);
        m_model->setAutoAnimationEnable(false, 0, 0);
    }
    Common::sound.play("Common:096");
    if (m_sceneJson)
        if (engine::Node* finish = m_sceneJson->getChildByName(FINISH_PARTICLE_NODE))
            TNUtils::setIsParticlesInNodeVisible(finish, true);
    if (name == "dorra" || name == "bella") P009::setModelDressIsChanged(name, true);
    if (m_model && (name == "dorra" || name == "bella" || name == "nina"))
        m_model->runAction(engine::MoveBy::create(0.2f, engine::Vec2(0, -100)));
    if (m_model) {
        static const char* const princess[] = {"aniLookup", "aniFunnyface005", "aniWow"};
        static const char* const guest[] = {"aniClick", "aniShock", "aniSmile"};
        int i = KXUtils::randomInt(3);
        // Keeps the index inside the three-entry arrays whatever the random call returns.
        if (i < 0 || i > 2) i = 0;
        m_model->playAnimation(name == "dorra" ? princess[i] : guest[i], true, 0);
    }
    const int stars = currentStars();
    // One below the model's z order, so that the effect lies behind the character when they share
    // a parent.
    const int z = m_model ? m_model->getLocalZOrder() - 1 : 0;
    showEffect(z, [this, stars] {
        runAction(engine::Sequence::create(engine::DelayTime::create(FINISH_STAR_DELAY),
                                           engine::CallFunc::create([this, stars] { showStarsAndLeave(stars); })));
    });
}

void DressLayer::showStarsAndLeave(int stars) {
    if (m_onShowStars) m_onShowStars(stars);
    // The scene changes only in the callback, after the star display has reported back.
    showStar(stars, [] { Loading::gotoScene(GameNumber_Hub, nullptr); });
}
