/*
 * Puts one-shot callbacks on the director's scheduler with the timer object as their target.
 * Delayed calls each take a fresh numbered key, while start reuses one fixed key and leads through
 * onTimer to KXUtils::deliverPendingResult.
 */
#include "MVFramework/utils/KXUtilsTimer.h"

#include "MVFramework/utils/KXUtils.h"
#include "engine/platform/Director.h"
#include "engine/scheduler/Scheduler.h"

int KXUtilsTimer::s_utilsTimerCount = 0;
const char* const KXUtilsTimer::START_KEY = "_utilsTimerStart";

// The result is autoreleased, so whoever keeps it must retain it.
KXUtilsTimer* KXUtilsTimer::create() {
    auto* timer = new KXUtilsTimer();
    timer->autorelease();
    return timer;
}

// The callback from start holds a bare this, so no entry may outlast the object.
KXUtilsTimer::~KXUtilsTimer() { engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this); }

void KXUtilsTimer::execute(float delay, const std::function<void(float)>& fn) {
    if (!fn) return;
    // The count is shared by all timer objects and rises before the key is built.
    ++s_utilsTimerCount;
    std::string key = KXUtils::stringAddInt("_utilsTimer", s_utilsTimerCount, 1);
    engine::Director::getInstance()->getScheduler()->schedule(fn, this, 0.0f, 0, delay, false, key);
}

void KXUtilsTimer::delayExecute(float delay, const std::function<void(float)>& fn) {
    KXUtils::getUtilsTimer()->execute(delay, fn);
}

void KXUtilsTimer::start() {
    engine::Director::getInstance()->getScheduler()->schedule([this](float dt) { onTimer(dt); }, this, 0.0f, 0,
                                                              0.0f, false, START_KEY);
}

void KXUtilsTimer::onTimer(float) { KXUtils::deliverPendingResult(); }
