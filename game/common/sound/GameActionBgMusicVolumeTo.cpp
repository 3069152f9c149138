/*
 * Fades the background music over an interval: the start captures the current volume, and each
 * update sets a point on the line to the target.
 */
#include "game/common/sound/GameActionBgMusicVolumeTo.h"

#include "MVFramework/utils/KXUtils.h"
#include "engine/actions/ActionCreate.h"

GameActionBgMusicVolumeTo* GameActionBgMusicVolumeTo::create(float duration, float volume) {
    return engine::createAutoreleased(new GameActionBgMusicVolumeTo(), [&](GameActionBgMusicVolumeTo* action) {
        return action->initWithDuration(duration, volume);
    });
}

bool GameActionBgMusicVolumeTo::initWithDuration(float duration, float volume) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    m_targetVolume = volume;
    return true;
}

void GameActionBgMusicVolumeTo::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at the start and not in create, so volume changes made in between count.
    if (target) m_startVolume = KXUtils::getBackgroundMusicVolume();
}

void GameActionBgMusicVolumeTo::update(float progress) {
    // From 1.0 to 0.2, progress 0.25 gives 1.0 - 0.8 * 0.25 = 0.8.
    KXUtils::setBackgroundMusicVolume(m_startVolume + (m_targetVolume - m_startVolume) * progress);
}
