/*
 * Turns a session start or resume into one delayed round of requests. Both entry points go through
 * scheduleOnce, which remembers the scheduler in m_scheduler so that stop can later clear the
 * callbacks from the same one.
 */
#include "game/shell/AppSessionTimer.h"

#include "game/config/CommonTemplate.h"

#include "MVFramework/utils/KXUtils.h"
#include "engine/platform/Director.h"
#include "engine/scheduler/Scheduler.h"

#include <string>

namespace {

// The two keys differ, so a pending start and a pending resume are separate entries on the
// scheduler.
const char* const kStartKey = "AppSessionTimer::onSessionStartTimer";
const char* const kResumeKey = "AppSessionTimer::onSessionResumeTimer";

} // namespace

AppSessionTimer::~AppSessionTimer() { stop(); }

void AppSessionTimer::sessionStart() { scheduleOnce(&AppSessionTimer::onSessionStartTimer, kStartKey); }

void AppSessionTimer::sessionResume() { scheduleOnce(&AppSessionTimer::onSessionResumeTimer, kResumeKey); }

void AppSessionTimer::onSessionStartTimer(float) { sendSessionRequests(); }

void AppSessionTimer::onSessionResumeTimer(float) { sendSessionRequests(); }

// Dropping the reference makes a second call, such as the destructor's after an explicit stop, do
// nothing.
void AppSessionTimer::stop() {
    if (m_scheduler) m_scheduler->unscheduleAllForTarget(this);
    m_scheduler = nullptr;
}

void AppSessionTimer::scheduleOnce(void (AppSessionTimer::*callback)(float), const char* key) {
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    // A new director brings a new scheduler; the old one forgets this target.
    if (m_scheduler && m_scheduler.get() != scheduler) m_scheduler->unscheduleAllForTarget(this);
    m_scheduler = scheduler;
    // The callback captures this, so it must be off the scheduler before the object dies.
    scheduler->schedule([this, callback](float dt) { (this->*callback)(dt); }, this, 0.0f, 0, SESSION_DELAY, false,
                        key);
}

void AppSessionTimer::sendSessionRequests() {
    if (KXUtils::getPlatformStoreName() == "Huawei_InTouch") return;
    // Kept in a local so that the pointer from c_str() stays valid during the call.
    std::string appId = CommonTemplate::commonText("Google:THIS_APP_ID");
    KXUtils::updateMoreGameData("", true, appId.c_str());
    std::string storeLink = CommonTemplate::commonText("Google:THIS_APP_STORE_URL");
    KXUtils::checkRatingOnStartup(nullptr, "", storeLink.c_str(), false);
}
