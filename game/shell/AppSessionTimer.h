#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Scheduler;
} // namespace engine

// The scheduler target of the session callbacks: 2 s after a session starts or resumes it asks the Java
// side for the more-games data and the start-up rating prompt. It is held by value, never released
// through its count, and takes its callbacks off the scheduler when it goes.
class AppSessionTimer : public engine::Ref {
public:
    static constexpr float SESSION_DELAY = 2.0f;

    AppSessionTimer() = default;
    ~AppSessionTimer() override;
    AppSessionTimer(const AppSessionTimer&) = delete;
    AppSessionTimer& operator=(const AppSessionTimer&) = delete;

    void sessionStart();
    void sessionResume();
    void onSessionStartTimer(float);
    void onSessionResumeTimer(float);
    // Takes pending callbacks off the scheduler.
    void stop();

private:
    void scheduleOnce(void (AppSessionTimer::*callback)(float), const char* key);
    void sendSessionRequests();

    engine::RefPtr<engine::Scheduler> m_scheduler;
};
