#include "game/shell/PBase.h"

#include "game/shell/PBaseZOrder.h"

#include "engine/scheduler/Scheduler.h"

namespace {
// The watcher is served before every other touch listener, the fallback after all of them, so the
// fallback only sees touches that no interactive node swallowed.
constexpr int WATCH_PRIORITY = -9000;
constexpr int FALLBACK_PRIORITY = 9000;
constexpr int FALLBACK_Z = -1;
constexpr float TOUCH_CHECK_INTERVAL = 0.1f;
// Two checks: 0.1 s and 0.2 s into the touch.
constexpr unsigned TOUCH_CHECK_REPEAT = 1;
} // namespace

void PBase::setNoOperationCallback(float seconds, std::function<void()> callback) {
    m_idleInterval = seconds;
    m_idleCallback = std::move(callback);
    createIdleWatchers();
    restartIdleTimer();
}

void PBase::dealNoOperationCallback(float) {
    if (!m_idleCallback) return;
    // The callback may replace itself.
    auto callback = m_idleCallback;
    callback();
}

void PBase::checkIsValidTouch(float) {
    if (m_touchTaken) unschedule(IDLE_TIMER_KEY);
}

void PBase::restartIdleTimer() {
    unschedule(IDLE_TIMER_KEY);
    if (!m_idleCallback) return;
    schedule([this](float dt) { dealNoOperationCallback(dt); }, m_idleInterval, engine::Scheduler::REPEAT_FOREVER,
             m_idleInterval, IDLE_TIMER_KEY);
}

void PBase::onWatchedTouchEnded() {
    unschedule(TOUCH_CHECK_KEY);
    if (m_touchTaken) restartIdleTimer();
}

void PBase::createIdleWatchers() {
    if (!m_idleFallbackLayer) {
        m_idleFallbackLayer = KXLayer::create();
        m_idleFallbackLayer->setTouchPriority(FALLBACK_PRIORITY);
        m_idleFallbackLayer->setMoveAble(true);
        m_idleFallbackLayer->noClickMoveEffect();
        m_idleFallbackLayer->setOnTouchAble([this](engine::Node*, KXTouchEvent*) {
            m_touchTaken = false;
            return false;
        });
        addChild(m_idleFallbackLayer, FALLBACK_Z);
    }
    if (!m_idleWatchLayer) {
        m_idleWatchLayer = KXLayer::create();
        m_idleWatchLayer->setTouchPriority(WATCH_PRIORITY);
        m_idleWatchLayer->setTouchSwallowsTouches(false);
        m_idleWatchLayer->setMoveAble(true);
        m_idleWatchLayer->noClickMoveEffect();
        m_idleWatchLayer->setOnTouchAble([this](engine::Node*, KXTouchEvent*) {
            m_touchTaken = true;
            schedule([this](float dt) { checkIsValidTouch(dt); }, TOUCH_CHECK_INTERVAL, TOUCH_CHECK_REPEAT,
                     TOUCH_CHECK_INTERVAL, TOUCH_CHECK_KEY);
            return true;
        });
        m_idleWatchLayer->setOnWillMoveTo([](engine::Node*, KXTouchEvent*) { return false; });
        m_idleWatchLayer->setOnTouchEnded([this](engine::Node*, KXTouchEvent*) { onWatchedTouchEnded(); });
        // A touch taken away from the scene ends the same way, or the timer would stay suspended.
        m_idleWatchLayer->setOnTouchCancelled([this](engine::Node*, KXTouchEvent*) { onWatchedTouchEnded(); });
        addChild(m_idleWatchLayer, PBaseZOrder::IDLE_WATCHER);
    }
}
