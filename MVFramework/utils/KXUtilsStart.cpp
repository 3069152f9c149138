/*
 * Runs the one-time start-up, answers questions about first runs and distribution channel, and
 * switches scenes. start() creates the timer, moves the stored first-run flags on and asks for the
 * channel, which is then cached in kxUtilsState(). The first-run answers depend on whether start()
 * has already run, because it changes the flags they read.
 */
#include "MVFramework/utils/KXUtils.h"

#include "MVFramework/bridge/KXActionCode.h"
#include "MVFramework/bridge/KXSettings.h"
#include "MVFramework/utils/KXUtilsState.h"
#include "engine/platform/Director.h"
#include "engine/storage/UserDefault.h"
#include "engine/scene/TransitionFade.h"

#include <string>


namespace {

// Two flags tell the first run from later ones, both true while unset. The first start() clears
// only this one; a start() in a later run finds it false and clears the other. So
// isFirstRunAfterInstall() stays true through the whole first run.
const char* const kFirstStartKey = "isFirstRunAfterInstall2";
const char* const kFirstLaunchKey = "isFirstRunAfterInstall";
const char* const kNativeVersionKey = "IsNewMervoAndroidNativeVersion";

// The cached answer, asked again for as long as it is empty.
const std::string& cachedAnswer(std::string& cache, int code) {
    if (cache.empty()) cache = KXUtils::callaction_retstr(code, "");
    return cache;
}

} // namespace

void KXUtils::start(const char* packageName) {
    // Later calls do nothing; a second pass in the same run would already end the first-run state.
    if (kxUtilsState().m_started) return;
    kxUtilsState().m_started = true;
    // The timer may already exist when an answer or a delayed call came first; it is kept.
    getUtilsTimer();
    engine::UserDefault* store = engine::UserDefault::getInstance();
    if (store->getBoolForKey(kFirstStartKey, true)) {
        store->setBoolForKey(kFirstStartKey, false);
    } else {
        store->setBoolForKey(kFirstLaunchKey, false);
    }
    store->flush();
    // Learns the channel now, so it is known from start-up on.
    getFullPackageName(packageName);
}

void KXUtils::onAppResume(bool) {}

bool KXUtils::isFirstRunAfterInstall() { return engine::UserDefault::getInstance()->getBoolForKey(kFirstLaunchKey, true); }

// True only until start() has run for the first time, so it must be asked before that.
bool KXUtils::isInstallRun() { return engine::UserDefault::getInstance()->getBoolForKey(kFirstStartKey, true); }

void KXUtils::setMervoNativeAndroidVersion(int version) {
    std::string answer = callaction_retstr(KXAction::SET_NATIVE_ANDROID_VERSION, std::to_string(version).c_str());
    // Only "Y" is recorded, and other answers leave a stored 1 in place.
    if (answer == "Y") engine::UserDefault::getInstance()->setIntegerForKey(kNativeVersionKey, 1);
}

bool KXUtils::isUseNewAndroidAdRule() {
    return engine::UserDefault::getInstance()->getIntegerForKey(kNativeVersionKey, 0) == 1;
}

void KXUtils::showScene(engine::Scene* scene, float duration) {
    if (!scene) return;
    engine::Scene* next = scene;
    if (duration != 0.0f) {
        // If no transition can be created, the scene is shown directly.
        if (engine::TransitionFade* fade = engine::TransitionFade::create(duration, scene)) next = fade;
    }
    engine::Director::getInstance()->replaceScene(next);
}

void KXUtils::showScene(engine::TransitionScene* transition) {
    if (transition) engine::Director::getInstance()->replaceScene(transition);
}

std::string KXUtils::getPlatformStoreName() { return cachedAnswer(kxUtilsState().m_platformStoreName, KXAction::PLATFORM_STORE_NAME); }

std::string KXUtils::getMervoChannel() { return cachedAnswer(kxUtilsState().m_mervoChannel, KXAction::DISTRIBUTION_CHANNEL); }

std::string KXUtils::getFullPackageName(const char* base) {
    std::string name = base ? base : "";
    const KXSettings::PackageSuffix* row = KXSettings::findPackageSuffix(getMervoChannel());
    // The suffix is added only once: with the suffix ".x", "game" becomes "game.x" and "game.x"
    // stays. A channel without an entry leaves the name unchanged.
    if (row && !endWith(name, row->suffix.c_str())) name += row->suffix;
    return name;
}

// On unless the platform answers "0", so an empty answer means enabled, the reverse of the "Y"
// checks.
bool KXUtils::isMoreGameEnabled() { return callaction_retstr(KXAction::IS_MORE_GAME_ENABLED, "") != "0"; }
