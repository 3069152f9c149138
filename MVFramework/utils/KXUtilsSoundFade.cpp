/*
 * Fades the volume of a playing sound toward a target, optionally stops it at the end and then
 * calls back. Each fade is a small shared record captured by a scheduler callback, which moves it
 * on at every tick until its duration is reached and then unschedules itself. The key returned at
 * the start identifies the fade and is what breakEffectVolumeFade() needs. Music and ordinary
 * sounds take different paths, since music has a remembered volume and a mute switch.
 */
#include "MVFramework/utils/KXUtils.h"

#include "MVFramework/utils/KXUtilsTimer.h"
#include "MVFramework/utils/KXUtilsState.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/Director.h"
#include "engine/scheduler/Scheduler.h"

#include <memory>

namespace {

struct Fade {
    int id = -1;
    float duration = 0.0f;
    float target = 0.0f;
    bool stopAtEnd = false;
    std::function<void()> callback;
    std::string key;
    // Not valid until the first step, which reads the real volume and sets started.
    float start = -1.0f;
    float elapsed = 0.0f;
    bool started = false;
};

// Asked again at each step, so a fade follows the current music id rather than the one at its
// start.
bool isMusic(int id) { return id >= 0 && id == kxUtilsState().m_bgMusicEffectId; }

// The music fades its music volume with the music flag, and stays silent while music is muted; any other id
// is an ordinary sound.
void applyVolume(int id, float volume) {
    if (!isMusic(id)) {
        engine::AudioEngine::getInstance()->setVolume(id, volume, false);
        return;
    }
    // Stored even while muted, so unmuting in the middle of a fade continues at the level reached.
    kxUtilsState().m_bgMusicVolume = volume;
    if (!KXUtils::getIsBGMusicMute()) engine::AudioEngine::getInstance()->setVolume(id, volume, true);
}

float startVolume(int id) {
    // The engine holds muted music at 0, so the remembered volume is the true starting point.
    if (isMusic(id) && KXUtils::getIsBGMusicMute()) return kxUtilsState().m_bgMusicVolume;
    return engine::AudioEngine::getInstance()->getVolume(id);
}

void stepFade(const std::shared_ptr<Fade>& fade, float dt) {
    float reached = 0.0f;
    // The first call only reads the volume and ignores dt, so the time spent in the delay does not
    // count toward the fade.
    if (!fade->started) {
        fade->started = true;
        fade->start = startVolume(fade->id);
    } else {
        fade->elapsed += dt;
        reached = fade->elapsed;
    }
    // With a duration of 0 this is false at once, which sets the target directly and avoids
    // dividing by zero.
    if (reached < fade->duration) {
        // From 1.0 to 0.0 over 2 seconds, 0.5 seconds in, this gives 0.75.
        applyVolume(fade->id, fade->start + (fade->target - fade->start) * reached / fade->duration);
        return;
    }
    applyVolume(fade->id, fade->target);
    if (isMusic(fade->id)) {
        // Goes through the music method so that the stored id, name and playing flag are cleared
        // too.
        if (fade->stopAtEnd) KXUtils::stopBackgroundMusic();
    } else if (fade->stopAtEnd) {
        engine::AudioEngine::getInstance()->stop(fade->id);
    }
    // The callback may start or break fades; the fade's state stays alive through this copy.
    std::shared_ptr<Fade> keep = fade;
    if (keep->callback) keep->callback();
    // Unscheduling may destroy the lambda that owns the record, so the key is read from the local
    // copy.
    engine::Director::getInstance()->getScheduler()->unschedule(keep->key, KXUtils::getUtilsTimer());
}

} // namespace

std::string KXUtils::setEffectVolumeFadeTo(int id, float duration, float target, float delay, bool stopAtEnd,
                                           const std::function<void()>& callback) {
    // The counter gives each fade its own key, so several can run side by side.
    ++kxUtilsState().m_effectFadeCount;
    auto fade = std::make_shared<Fade>();
    fade->id = id;
    fade->duration = duration;
    fade->target = target;
    fade->stopAtEnd = stopAtEnd;
    fade->callback = callback;
    fade->key = stringAddInt("_effectTimer", kxUtilsState().m_effectFadeCount, 1);
    engine::Director::getInstance()->getScheduler()->schedule([fade](float dt) { stepFade(fade, dt); },
                                                              getUtilsTimer(), 0.0f,
                                                              engine::Scheduler::REPEAT_FOREVER, delay, false,
                                                              fade->key);
    return fade->key;
}

std::string KXUtils::stopEffectFadeOut(int id, float duration, float delay, const std::function<void()>& callback) {
    return setEffectVolumeFadeTo(id, duration, 0.0f, delay, true, callback);
}

void KXUtils::breakEffectVolumeFade(const std::string& key) {
    // Only fade keys are accepted, as the timer object may be the target of other schedules. The
    // stored timer is read directly, so breaking a fade does not create one. The volume stays
    // where it was, without stop or callback.
    if (!kxUtilsState().m_utilsTimer || key.rfind("_effectTimer", 0) != 0) return;
    engine::Director::getInstance()->getScheduler()->unschedule(key, kxUtilsState().m_utilsTimer);
}
