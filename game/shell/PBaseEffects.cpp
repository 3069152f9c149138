/*
 * Plays the full-screen effect over the scene's layout. The scene is disabled, the home button
 * gives way to the heart counter, the layout zooms in, and then the effect runs its three
 * timelines in order and ends with the caller's callback.
 */
#include "game/shell/PBase.h"

#include "game/common/save/GameSaveData.h"
#include "game/shell/TimelineChain.h"
#include "game/widgets/Heart.h"

#include "MVFramework/button/KXButton.h"
#include "MVFramework/layout/KXLayerJson.h"
#include "engine/actions/composite/Sequence.h"
#include "engine/actions/instant/CallFunc.h"
#include "engine/actions/interval/MoveTo.h"
#include "engine/actions/interval/ScaleTo.h"
#include "engine/base/RefPtr.h"

#include <cstdio>

namespace {
constexpr float HEART_MOVE_TIME = 0.2f;
} // namespace

// File numbers start at 1 and have at least three digits: index 0 gives 001.json and index 11
// gives 012.json.
std::string PBase::getEffectFile(int index) {
    char file[64];
    std::snprintf(file, sizeof file, "game/json/eat_effect/%03d.json", index + 1);
    return file;
}

// Nothing here enables the scene again, so that is left to the caller. Without a layout or an
// effect file the callback runs at once, before this method returns.
void PBase::showEffect(int z, std::function<void()> callback) {
    setEnabled(false, true);
    if (m_homeButton) m_homeButton->setVisible(false);
    // The heart counter takes the home button's corner while the effect plays.
    if (m_heart && m_homeButton)
        m_heart->runAction(engine::MoveTo::create(HEART_MOVE_TIME, m_homeButton->getPosition()));

    KXLayerJson* effect =
        m_sceneJson ? initJson(getEffectFile(GameSaveData::getInstance()->getEffectJsonIndex()).c_str()) : nullptr;
    if (!effect) {
        if (callback) callback();
        return;
    }
    const engine::Size area = m_sceneJson->getContentSize();
    effect->setPosition(area.width / 2, area.height / 2);
    effect->setVisible(false);
    m_sceneJson->addChild(effect, z);

    // The effect stays hidden until the zoom ends. The callback holds a counted reference, so the
    // effect outlives the wait even if it is removed from the layout.
    m_sceneJson->runAction(engine::Sequence::create(
        engine::ScaleTo::create(EFFECT_ZOOM_TIME, EFFECT_ZOOM), engine::CallFunc::create([effect = engine::RefPtr<KXLayerJson>(effect), callback] {
            effect->setVisible(true);
            // Shown at its own size inside the zoomed layout.
            effect->setScale(1.0f / EFFECT_ZOOM);
            TimelineChain::play(effect, {"EffectIn", "EffectIdle", "EffectOut"}, callback);
        })));
}
