/*
 * Drives timed and per-frame callbacks from a single update call per frame. Entries live in two
 * vectors, while an index by target and key finds the live timers and a record per target holds
 * the pause flag shared by its timers and its update callback. Callbacks may add or remove entries
 * while the loops run, so removal only marks an entry and purge erases it once the frame is over.
 * Additions made during a frame are stamped with its number and skipped until the next one.
 */
#include "engine/scheduler/Scheduler.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Frame steps arrive in single precision (1/50 s rounds down), so a timer is due within a millionth
// of its wait; the slack is far below any frame.
bool isDue(double elapsed, double due) { return elapsed >= due - due * 1e-6; }

// What a timer keeps of the time past its due moment: the part of an interval it has already waited,
// never a whole interval, so a long frame does not turn into a burst of calls on the following frames.
// A timer that fired within the slack starts its next interval at zero, so the slack never adds up.
double carriedTime(double past, double interval) {
    if (interval <= 0.0 || past <= 0.0) return 0.0;
    // With an interval of 0.3 and 0.7 past due, about 0.1 is kept and the two whole intervals are
    // dropped.
    return past < interval ? past : std::fmod(past, interval);
}

} // namespace

struct Scheduler::Timer {
    void* target = nullptr;
    std::string key;
    Callback callback;
    // Kept in double precision: sums of many frame steps must reach whole seconds on time.
    double interval = 0.0;
    // Runs after the first one, so 0 means a single call.
    unsigned repeat = 0;
    double delay = 0.0;
    // Time counted towards the current wait, including what was carried over from the previous
    // one.
    double elapsed = 0.0;
    bool waitingForDelay = false;
    std::uint64_t timesExecuted = 0;
    // The number of the frame whose update() created or rescheduled the timer, or 0 if that
    // happened outside an update.
    std::uint64_t addedInFrame = 0;
    // Raised by each schedule() call on this timer, so fire() can tell that the callback
    // rescheduled itself.
    std::uint64_t generation = 0;
    bool removed = false;
};

struct Scheduler::UpdateEntry {
    void* target = nullptr;
    int priority = 0;
    Callback callback;
    std::uint64_t addedInFrame = 0;
    // Breaks ties between equal priorities: the entry registered first runs first.
    std::uint64_t order = 0;
    bool removed = false;
};

// Constructor and destructor are defined here because the unique_ptr members need the complete
// Timer and UpdateEntry types to destroy them.
Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

Scheduler::TargetState& Scheduler::targetState(void* target) { return m_targets[target]; }

// Erasing the record also forgets the pause flag, so a target that comes back starts with the
// `paused` argument of its next schedule call.
void Scheduler::forgetTargetIfUnused(void* target) {
    auto it = m_targets.find(target);
    if (it != m_targets.end() && it->second.timers == 0 && !it->second.hasUpdate) m_targets.erase(it);
}

Scheduler::Timer* Scheduler::findTimer(const std::string& key, const void* target) const {
    auto it = m_timerIndex.find(target);
    if (it == m_timerIndex.end()) return nullptr;
    auto jt = it->second.find(key);
    return jt == it->second.end() ? nullptr : jt->second;
}

void Scheduler::schedule(Callback callback, void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
    if (!target || !callback) return;
    Timer* timer = findTimer(key, target);
    bool isNew = !timer;
    if (isNew) {
        m_timers.push_back(std::make_unique<Timer>());
        // The index can hold this raw pointer because the Timer is a separate heap object and does
        // not move when the vector grows.
        timer = m_timers.back().get();
        timer->target = target;
        timer->key = key;
        m_timerIndex[target][key] = timer;
        TargetState& state = targetState(target);
        // `paused` counts only for the target's first entry; later ones follow the state the
        // target already has.
        if (state.timers == 0 && !state.hasUpdate) state.paused = paused;
        ++state.timers;
    }
    timer->callback = std::move(callback);
    timer->interval = std::max(0.0, static_cast<double>(interval));
    timer->repeat = repeat;
    timer->delay = std::max(0.0, static_cast<double>(delay));
    // With a delay of 2 and an interval of 0.5 the calls fall at 2, 2.5 and 3 seconds. Without a
    // delay the first wait is the interval itself, so they start at 0.5.
    timer->waitingForDelay = delay > 0.0f;
    timer->elapsed = 0.0;
    timer->timesExecuted = 0;
    // update() raises m_frame before running anything, so 0 does not match the current frame and a
    // timer set outside an update can run in the next one.
    timer->addedInFrame = m_updating ? m_frame : 0;
    ++timer->generation;
}

void Scheduler::schedule(Callback callback, void* target, float interval, bool paused, const std::string& key) {
    schedule(std::move(callback), target, interval, REPEAT_FOREVER, 0.0f, paused, key);
}

void Scheduler::unschedule(const std::string& key, void* target) {
    auto it = m_timerIndex.find(target);
    if (it == m_timerIndex.end()) return;
    auto jt = it->second.find(key);
    if (jt == it->second.end()) return;
    Timer* timer = jt->second;
    // The index entry goes at once, so the key can be scheduled again straight away as a new
    // Timer. The old object survives until purge(), because update() and fire() may still be using
    // it and `key` may refer to its own string.
    timer->removed = true;
    timer->callback = nullptr;
    it->second.erase(jt);
    if (it->second.empty()) m_timerIndex.erase(it);
    auto st = m_targets.find(target);
    if (st != m_targets.end() && st->second.timers > 0) --st->second.timers;
    forgetTargetIfUnused(target);
    if (!m_updating) purge();
}

void Scheduler::unscheduleAllForTarget(void* target) {
    auto it = m_timerIndex.find(target);
    if (it != m_timerIndex.end()) {
        // The keys are copied first because unschedule() erases from this map, and drops the map
        // itself with its last key.
        std::vector<std::string> keys;
        for (auto& kv : it->second) keys.push_back(kv.first);
        for (auto& key : keys) unschedule(key, target);
    }
    unscheduleUpdate(target);
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return findTimer(key, target) != nullptr;
}

void Scheduler::scheduleUpdate(void* target, int priority, bool paused, Callback callback) {
    if (!target || !callback) return;
    for (auto& entry : m_updates) {
        if (entry->target == target && !entry->removed) {
            // Replacing the callback keeps the entry's place among equal priorities. A changed
            // priority only marks the list dirty, as sorting here could shuffle entries under a
            // running loop.
            entry->callback = std::move(callback);
            if (entry->priority != priority) {
                entry->priority = priority;
                m_updatesDirty = true;
            }
            return;
        }
    }
    TargetState& state = targetState(target);
    if (state.timers == 0 && !state.hasUpdate) state.paused = paused;
    state.hasUpdate = true;
    auto entry = std::make_unique<UpdateEntry>();
    entry->target = target;
    entry->priority = priority;
    entry->callback = std::move(callback);
    entry->addedInFrame = m_updating ? m_frame : 0;
    static std::uint64_t s_order = 0;
    entry->order = ++s_order;
    m_updates.push_back(std::move(entry));
    m_updatesDirty = true;
}

void Scheduler::unscheduleUpdate(void* target) {
    for (auto& entry : m_updates) {
        if (entry->target == target && !entry->removed) {
            entry->removed = true;
            entry->callback = nullptr;
            auto st = m_targets.find(target);
            if (st != m_targets.end()) st->second.hasUpdate = false;
            forgetTargetIfUnused(target);
            break;
        }
    }
    if (!m_updating) purge();
}

bool Scheduler::hasUpdate(const void* target) const {
    auto it = m_targets.find(target);
    return it != m_targets.end() && it->second.hasUpdate;
}

// Affects only targets that have something scheduled; for others there is no record to hold the
// flag. Time spent paused is not added to the timers, so a wait resumes where it stopped.
void Scheduler::pauseTarget(void* target) {
    auto it = m_targets.find(target);
    if (it != m_targets.end()) it->second.paused = true;
}

void Scheduler::resumeTarget(void* target) {
    auto it = m_targets.find(target);
    if (it != m_targets.end()) it->second.paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
    auto it = m_targets.find(target);
    return it != m_targets.end() && it->second.paused;
}

void Scheduler::performFunctionInRenderThread(std::function<void()> function) {
    std::lock_guard<std::mutex> lock(m_functionsMutex);
    m_functions.push_back(std::move(function));
}

std::size_t Scheduler::getTimerCount() const {
    std::size_t n = 0;
    for (auto& t : m_timers)
        if (!t->removed) ++n;
    return n;
}

void Scheduler::fire(Timer& timer, float dt) {
    std::uint64_t generation = timer.generation;
    ++timer.timesExecuted;
    // Held outside the timer while it runs: the callback may unschedule or reschedule its own timer.
    Callback callback = std::move(timer.callback);
    callback(dt);
    // If the callback removed its timer, the old function must not be put back; if it rescheduled
    // it, the timer already holds a new function and a fresh count.
    if (timer.removed || timer.generation != generation) return;
    timer.callback = std::move(callback);
    // With a repeat of 2 the count reaches 3 on the third call, and 3 > 2 ends the timer.
    if (timer.repeat != REPEAT_FOREVER && timer.timesExecuted > timer.repeat) unschedule(timer.key, timer.target);
}

void Scheduler::update(float dt) {
    dt *= m_timeScale;
    ++m_frame;
    m_updating = true;

    std::vector<std::function<void()>> functions;
    {
        std::lock_guard<std::mutex> lock(m_functionsMutex);
        // The queue is swapped out under the lock and run without it, so a queued function can
        // queue another without deadlock; that one waits for the next update.
        functions.swap(m_functions);
    }
    for (auto& f : functions) f();

    if (m_updatesDirty) {
        std::stable_sort(m_updates.begin(), m_updates.end(), [](const auto& a, const auto& b) {
            return a->priority != b->priority ? a->priority < b->priority : a->order < b->order;
        });
        m_updatesDirty = false;
    }
    // Entries added during this loop are appended and skipped by the frame check.
    for (std::size_t i = 0; i < m_updates.size(); ++i) {
        UpdateEntry* entry = m_updates[i].get();
        if (entry->removed || entry->addedInFrame == m_frame || isTargetPaused(entry->target)) continue;
        Callback callback = std::move(entry->callback);
        callback(dt);
        // An empty callback means the entry was not given a new one during the call, so the old
        // one goes back.
        if (!entry->removed && !entry->callback) entry->callback = std::move(callback);
    }

    for (std::size_t i = 0; i < m_timers.size(); ++i) {
        Timer* timer = m_timers[i].get();
        if (timer->removed || timer->addedInFrame == m_frame || isTargetPaused(timer->target)) continue;
        timer->elapsed += dt;
        double due = timer->waitingForDelay ? timer->delay : timer->interval;
        if (!isDue(timer->elapsed, due)) continue;
        // The callback receives the whole counted time, not the frame step. With an interval of
        // 0.5 and frames of 0.2 it fires at 0.6 and carries 0.1; two frames later it fires with
        // 0.5.
        float fired = static_cast<float>(timer->elapsed);
        // The next wait is set up before the callback runs, because a reschedule inside it resets
        // these fields and must not be overwritten afterwards.
        timer->elapsed = carriedTime(timer->elapsed - due, timer->interval);
        timer->waitingForDelay = false;
        fire(*timer, fired);
    }

    m_updating = false;
    purge();
}

// Must not run while update() is looping: it destroys objects the loops point to and shifts the
// indices they use.
void Scheduler::purge() {
    m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(), [](const auto& t) { return t->removed; }),
                   m_timers.end());
    m_updates.erase(std::remove_if(m_updates.begin(), m_updates.end(), [](const auto& u) { return u->removed; }),
                    m_updates.end());
}

} // namespace engine
