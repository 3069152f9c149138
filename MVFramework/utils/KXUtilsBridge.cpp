/*
 * Carries requests to the Java side and brings its answers back. Requests go out through the
 * callaction functions; one of them also stores a callback, and there is a single slot for it in
 * the shared state. Answers enter at cppcallback, pass through JavaInbox and reach
 * processJavaAnswer, which acts on them, posts them as events or keeps one as the pending result.
 * deliverPendingResult then hands that result to the stored callback.
 */
#include "MVFramework/utils/KXUtils.h"

#include "MVFramework/bridge/KXResultCode.h"
#include "MVFramework/utils/KXUtilsTimer.h"
#include "MVFramework/utils/KXUtilsState.h"
#include "engine/base/Value.h"
#include "engine/platform/Director.h"
#include "engine/platform/JavaInbox.h"
#include "engine/platform/JavaSide.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/TransitionScene.h"


namespace {

const char* textOrEmpty(const char* text) { return text ? text : ""; }

// The native entry is there as soon as the program is loaded, as a Java native method would be.
struct NativeEntryInstaller {
    // Runs during static initialisation; installNativeEntry leaves an entry that is already
    // registered alone.
    NativeEntryInstaller() { KXUtils::installNativeEntry(); }
} s_nativeEntryInstaller;

// The scene a request belongs to: the running one, or the one a transition brings in.
const void* requestingScene() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    // During a transition the running scene is the transition itself, which is soon replaced, so
    // the incoming scene is taken as the owner.
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(running)) return transition->getInScene();
    return running;
}

} // namespace

// ---- timer

KXUtilsTimer* KXUtils::getUtilsTimer() {
    if (!kxUtilsState().m_utilsTimer) {
        kxUtilsState().m_utilsTimer = KXUtilsTimer::create();
    }
    return kxUtilsState().m_utilsTimer;
}

void KXUtils::delayExecute(float delay, const std::function<void(float)>& fn) { KXUtilsTimer::delayExecute(delay, fn); }

// ---- requests

void KXUtils::callaction_void(int code, const char* text) {
    engine::JavaSide::callActionVoid(code, textOrEmpty(text));
}

void KXUtils::callaction_void_callback(int code, int tag, const char* text, const ActionCallback& callback) {
    kxUtilsState().m_lastActionCallbackType = code;
    // The previous callback may be the one running now; it lives on in the caller's copy.
    ActionCallback previous = std::move(kxUtilsState().m_actionCallback);
    kxUtilsState().m_actionCallback = callback;
    // Kept as an untyped pointer, used only for comparison in clearActionCallbackForScene. Without
    // a callback there is no owner.
    kxUtilsState().m_actionCallbackScene = callback ? requestingScene() : nullptr;
    engine::JavaSide::callActionVoidCallback(code, tag, textOrEmpty(text));
}

std::string KXUtils::callaction_retstr(int code, const char* text) {
    std::string answer;
    engine::JavaSide::callActionRetString(code, textOrEmpty(text), answer);
    return answer;
}

void KXUtils::clearActionCallback() {
    // Moved to a local so that the old callback is destroyed only after the slot is empty;
    // whatever its captured objects do on destruction then meets a cleared state.
    ActionCallback previous = std::move(kxUtilsState().m_actionCallback);
    kxUtilsState().m_actionCallback = nullptr;
    kxUtilsState().m_actionCallbackScene = nullptr;
}

void KXUtils::clearActionCallbackForScene(const engine::Scene* scene) {
    // Compares the owner so that a scene going away does not remove a callback that another scene
    // has set since.
    if (scene && kxUtilsState().m_actionCallback && kxUtilsState().m_actionCallbackScene == scene) clearActionCallback();
}

bool KXUtils::hasActionCallback() { return static_cast<bool>(kxUtilsState().m_actionCallback); }

int KXUtils::getLastActionCallbackType() { return kxUtilsState().m_lastActionCallbackType; }

// ---- answers

void KXUtils::installNativeEntry() {
    if (!engine::JavaSide::hasNativeEntry()) engine::JavaSide::registerNativeEntry(&KXUtils::cppcallback);
}

void KXUtils::cppcallback(int resultType, const char* text, int resultCode) {
    // The text is copied because the posted function may run after the caller's pointer has ceased
    // to be valid.
    std::string copy = textOrEmpty(text);
    engine::JavaInbox::getInstance().post(
        [resultType, copy = std::move(copy), resultCode] { processJavaAnswer(resultType, copy, resultCode); });
}

void KXUtils::processJavaAnswer(int resultType, const std::string& text, int resultCode) {
    // This type is tested before any result code, so its code and text are ignored.
    if (resultType == KXResult::TYPE_DROP_UNUSED_TEXTURES) {
        engine::TextureCache::purgeUnusedOfInstance();
        return;
    }
    if (resultCode == KXResult::NAMED_EVENT) {
        // The first comma separates name from payload: "evt,a,b" posts "evt" with "a,b". A text
        // with no comma or no name is dropped.
        std::size_t comma = text.find(',');
        if (comma == std::string::npos || comma == 0) return;
        engine::Value value(text.substr(comma + 1));
        postEvent(text.substr(0, comma), &value);
        return;
    }
    // Codes dealt with here end at this point, so the stored callback does not see them.
    if (handleActionCallback(resultType, resultCode, text)) return;
    // Only the latest unhandled answer is kept; the one it replaces is freed here.
    kxUtilsState().m_resultType = resultType;
    kxUtilsState().m_resultCode = resultCode;
    kxUtilsState().m_resultText = text;
    kxUtilsState().m_hasPendingResult = true;
    // Without a callback the answer stays in the slot and the timer is not started here.
    if (kxUtilsState().m_actionCallback) getUtilsTimer()->start();
}

void KXUtils::deliverPendingResult() {
    if (!kxUtilsState().m_hasPendingResult) return;
    // Locals: the callback may make a new request, which replaces the slot and may bring a new answer.
    int type = kxUtilsState().m_resultType;
    std::string text = std::move(kxUtilsState().m_resultText);
    kxUtilsState().m_resultText.clear();
    kxUtilsState().m_hasPendingResult = false;
    // A copy, so the function stays alive if it replaces or clears the slot while running. The
    // slot itself is not emptied, so the same callback can receive further answers. If none is
    // set, the pending result is dropped.
    ActionCallback callback = kxUtilsState().m_actionCallback;
    if (callback) callback(type, text.c_str());
}

void KXUtils::postEventLater(const std::string& name, const std::string& text) {
    // Captures copies, since the strings passed in may be gone when the delay ends. The Value
    // lives only for the duration of postEvent.
    delayExecute(0.1f, [name, text](float) {
        engine::Value value(text);
        postEvent(name, &value);
    });
}

// Returns true when the code was dealt with here; false lets processJavaAnswer keep the answer for
// the callback.
bool KXUtils::handleActionCallback(int resultType, int resultCode, const std::string& text) {
    engine::Director* director = engine::Director::getInstance();
    switch (resultCode) {
    case KXResult::QUIT:
        director->end();
        return true;
    case KXResult::MORE_GAME_SHOW:
    case KXResult::MORE_GAME_CLOSE:
    case KXResult::MORE_GAME_SELECTED: {
        static const char* const words[] = {"show", "close", "selected"};
        // Indexing by difference needs the three MORE_GAME codes to be consecutive and in the
        // order of the words. The words are literals, so the delayed function can hold the bare
        // pointer.
        const char* word = words[resultCode - KXResult::MORE_GAME_SHOW];
        // Listeners read this event's payload as a plain text.
        delayExecute(0.1f, [word](float) { postEvent("mvMoreGameEvent", const_cast<char*>(word)); });
        return true;
    }
    case KXResult::RESUME_SOUND:
    case KXResult::RESUME_SOUND_2:
        resumeGameSound();
        return true;
    case KXResult::OFFERWALL:
        // The payload of this event is the result type as a number; the text is not passed on.
        delayExecute(0.1f, [resultType](float) {
            engine::Value value(resultType);
            postEvent("mvOfferwallNotifi", &value);
        });
        return true;
    case KXResult::PAUSE_SOUND:
        pauseGameSound();
        return true;
    case KXResult::INTERSTITIAL_STARTED:
        // Sound and animation stop here and are resumed by INTERSTITIAL_CLOSED, so the two answers
        // must come as a pair.
        pauseGameSound();
        delayExecute(0.1f, [text](float) {
            postEvent("_mvGetFreeStartedKXBase", nullptr);
            engine::Value value(text);
            postEvent("mvInterstitialStartedNotif", &value);
        });
        director->stopAnimation();
        return true;
    case KXResult::INTERSTITIAL_CLOSED:
        // Reverses INTERSTITIAL_STARTED at once, while listeners hear of it after the delay.
        director->startAnimation();
        resumeGameSound();
        postEventLater("mvInterstitialClosedNotif", text);
        return true;
    case KXResult::INTERSTITIAL_FAIL:
        postEventLater("mvInterstitialFailNotif", text);
        return true;
    case KXResult::ADS_CLICK:
        postEventLater("mvAdsClick", text);
        return true;
    case KXResult::FEED_LIST_SHOW:
        postEventLater("mvFeedListShowNotif", text);
        return true;
    case KXResult::FEED_LIST_HIDE:
        postEventLater("mvFeedListHideNotif", text);
        return true;
    // An answer other than "Y" posts an empty text in place of the permissions.
    case KXResult::ANDROID_PERMISSION:
        // The list of the request this answer belongs to, taken now.
        postEventLater("mvAndroidPermissionNotif", text == "Y" ? permission2Str(kxUtilsState().m_permissionListCache) : std::string());
        return true;
    default:
        return false;
    }
}
