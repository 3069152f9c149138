#pragma once

#include "engine/base/Ref.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Timed callbacks on targets. A target is any pointer (a node or another object); the scheduler never
// retains it, so its owner unschedules it before it goes away (nodes do this themselves).
//
// Rules: a callback scheduled during a frame, or with delay 0, first runs on the next frame; scheduling a
// key that is already scheduled on the target updates it; unscheduling is allowed from inside any callback,
// including the running one; each timer fires at most once per frame. Timers keep time in double precision
// and carry the time past their due moment into the next interval (less than one interval of it).
class Scheduler : public Ref {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned REPEAT_FOREVER = std::numeric_limits<unsigned>::max();
    // Update priorities used by the engine's own per-frame services.
    static constexpr int PRIORITY_SYSTEM = std::numeric_limits<int>::min();

    Scheduler();
    ~Scheduler() override;

    // Runs `callback` every `interval` seconds (0 = every frame), `repeat` + 1 times in all
    // (REPEAT_FOREVER = until unscheduled), the first time after `delay` seconds.
    void schedule(Callback callback, void* target, float interval, unsigned repeat, float delay, bool paused,
                  const std::string& key);
    void schedule(Callback callback, void* target, float interval, bool paused, const std::string& key);
    void unschedule(const std::string& key, void* target);
    void unscheduleAllForTarget(void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    // A per-frame callback of the target, called in priority order (lower first) before the timers.
    void scheduleUpdate(void* target, int priority, bool paused, Callback callback);
    void unscheduleUpdate(void* target);
    bool hasUpdate(const void* target) const;

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(const void* target) const;

    // Queues a function for the render thread; safe from any thread. Runs at the start of the next update.
    void performFunctionInRenderThread(std::function<void()> function);

    void setTimeScale(float scale) { m_timeScale = scale; }
    float getTimeScale() const { return m_timeScale; }

    // One frame: the render-thread queue, the update callbacks, then the timers.
    void update(float dt);

    std::size_t getTimerCount() const;

private:
    struct Timer;
    struct UpdateEntry;
    struct TargetState {
        bool paused = false;
        std::size_t timers = 0;
        bool hasUpdate = false;
    };

    TargetState& targetState(void* target);
    void forgetTargetIfUnused(void* target);
    Timer* findTimer(const std::string& key, const void* target) const;
    void fire(Timer& timer, float dt);
    void purge();

    std::vector<std::unique_ptr<Timer>> m_timers;
    std::vector<std::unique_ptr<UpdateEntry>> m_updates;
    std::unordered_map<const void*, TargetState> m_targets;
    std::unordered_map<const void*, std::unordered_map<std::string, Timer*>> m_timerIndex;
    std::mutex m_functionsMutex;
    std::vector<std::function<void()>> m_functions;
    float m_timeScale = 1.0f;
    bool m_updating = false;
    bool m_updatesDirty = false;
    std::uint64_t m_frame = 0;
};

} // namespace engine
