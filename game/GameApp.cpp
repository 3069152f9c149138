/*
 * Carries the application through launch, background, return and end. Launch installs settings and
 * platform queries first, then sets the design size, language folder and scene registry, runs the
 * splash, and starts the framework service, session timer and sounds. Going to the background
 * stores a time that the return compares with the session limit. The save data is flushed both on
 * entering the background and at the end, and the static text helpers answer unknown input with an
 * empty string.
 */
#include "game/GameApp.h"

#include "game/GameScenes.h"
#include "game/common/Common.h"
#include "game/common/nodes/ScreenScale.h"
#include "game/common/save/GameSaveData.h"
#include "game/config/BuildSettings.h"
#include "game/config/ConfigLanguageSetting.h"
#include "game/config/ConfigPlatformQueries.h"
#include "game/shell/Splash.h"

#include "MVFramework/bridge/KXSettings.h"
#include "MVFramework/bridge/MVLocalNotification.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/base/Log.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/platform/Director.h"
#include "engine/storage/FileUtils.h"

#include <cstring>

namespace {

const char* const kTag = "KXUtils";
const char* const kMoreGameEvent = "mvMoreGameEvent";

} // namespace

GameApp::GameApp() { engine::Log::debug("main", "GameApp created"); }

GameApp::~GameApp() = default;

engine::GLSurfaceAttributes GameApp::surfaceAttributes() const {
    engine::GLSurfaceAttributes surface;
    surface.red = surface.green = surface.blue = surface.alpha = 8;
    surface.depth = 24;
    surface.stencil = 8;
    return surface;
}

std::string GameApp::languageFolder(int code) {
    static const char* const folders[] = {"zh-cn/", "fr-fr/", "it-it/", "de-de/", "es-es/", "nl-nl/",
                                          "ru-ru/", "ko-kr/", "ja-jp/", "hu-hu/", "pt-pt/", "ar-sa/"};
    // Codes count from 1, so 1 gives the first folder, 12 gives "ar-sa/", and 0 or 13 gives an
    // empty string. The upper bound must change together with the table.
    if (code < 1 || code > 12) return std::string();
    return folders[code - 1];
}

std::string GameApp::moreGameSoundKey(const char* text) {
    if (!text) return std::string();
    // Read at most one byte past the longest word the Java side may send.
    std::size_t length = strnlen(text, MAX_EVENT_TEXT + 1);
    // A count of 65 means the text runs past the limit; it is rejected whole, not cut to 64 bytes
    // and compared.
    if (length > MAX_EVENT_TEXT) return std::string();
    std::string word(text, length);
    if (word == "show") return "Common:popup";
    if (word == "close") return "Common:close";
    if (word == "selected") return "Common:button";
    return std::string();
}

void GameApp::applyBuildSettings() {
    KXSettings::setMorlendaAddress(BuildSettings::ALBUM_PAGE_ADDRESS);
    KXSettings::setMakerPageAddress(BuildSettings::MAKER_PAGE_ADDRESS);
    KXSettings::setSocialAppId(BuildSettings::SOCIAL_APP_ID);
    // Both queries are stored as functions, so KXUtils is asked when a query is made and not at
    // this point of the launch.
    ConfigPlatformQueries::setFullPackageNameQuery(
        [](const std::string& base) { return KXUtils::getFullPackageName(base.c_str()); });
    ConfigPlatformQueries::setPlatformStoreNameQuery([] { return KXUtils::getPlatformStoreName(); });
}

void GameApp::addLanguageFolder() {
    std::string folder = languageFolder(ConfigLanguageSetting::instance()->getCurLanguage());
    if (folder.empty()) return;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::vector<std::string> paths = files->getSearchPaths();
    if (!paths.empty() && paths.front() == folder) return;
    // Removes the folder from deeper in the list so that it appears once: "a/", "fr-fr/", "b/"
    // becomes "fr-fr/", "a/", "b/". The folder of another language stays in the list, behind the
    // new one.
    std::erase(paths, folder);
    paths.insert(paths.begin(), folder);
    files->setSearchPaths(paths);
}

void GameApp::listenForMoreGameEvents() {
    // The stored pointer doubles as a guard: a second call adds no second listener, which would
    // play each sound twice.
    if (m_moreGameListener) return;
    m_moreGameListener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        kMoreGameEvent, [](engine::EventCustom* event) {
            // The event's user data is taken as plain C text, so whoever sends this event must
            // pass a character pointer or null.
            std::string key = moreGameSoundKey(static_cast<const char*>(event->getUserData()));
            if (!key.empty()) Common::sound.play(key);
        });
}

bool GameApp::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    applyBuildSettings();
    // The host makes the window ("Mervo Game") and gives the view; without one frames are not drawn.
    if (!director->getOpenGLView()) engine::Log::debug(kTag, "%s: %s", __func__, "no view: frames are not drawn");
    director->setDesignResolutionSize(DESIGN_WIDTH, DESIGN_HEIGHT, engine::DesignResolution::Policy_e::NO_BORDER);
    // Read only after the design resolution is set, because the visible area depends on it. A
    // visible height of 691.2 would give a height scale of 691.2 / 768 = 0.9.
    engine::Size visible = Common::getVisibleSize();
    screenScale().m_toScaleWidth = visible.width / DESIGN_WIDTH;
    screenScale().m_toScaleHeight = visible.height / DESIGN_HEIGHT;

    // The language is set first because addLanguageFolder reads it back to choose the folder.
    ConfigLanguageSetting::instance()->setCurLanguage(1);
    addLanguageFolder();

    // Scenes are registered before the first one runs, so the registry is already filled when the
    // splash moves on.
    GameScenes::registerAll();
    director->setAnimationInterval(1.0 / 60.0);
    director->runWithScene(Splash::createScene());
    // Without the service started the framework ends the game at its first advertising request.
    KXUtils::start(BuildSettings::BASE_PACKAGE_NAME);
    KXUtils::randomize();
    m_sessionTimer.sessionStart();
    Common::loadCommonEffect();
    KXUtils::setMoreGameEventCallbackEnabled();
    listenForMoreGameEvents();
    MVLocalNotification::clearLocalNotification();
    engine::Log::debug(kTag, "%s: %s", __func__, "-- APP TARGET Google --");
    return true;
}

void GameApp::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    KXUtils::pauseSound3x();
    m_backgroundTime = KXUtils::millisecond();
    MVLocalNotification::setLocalNotification();
    // The system may kill a process in the background without another callback, so the saves are
    // written now.
    GameSaveData::getInstance()->flush();
}

void GameApp::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    KXUtils::resumeSound();
    // The limit itself counts as a new session: 89999 ms away resumes the old one, 90000 ms starts
    // another.
    bool newSession = KXUtils::millisecond() - m_backgroundTime >= NEW_SESSION_MS;
    if (!newSession) {
        engine::Log::debug(kTag, "%s: %s %d", __func__, "session resume less than:", static_cast<int>(NEW_SESSION_MS));
    } else {
        if (KXUtils::getPlatformStoreName() == "GOOGLE_PLAY") KXUtils::showChartboostOnAppResume(true, false, 1);
        m_sessionTimer.sessionResume();
    }
    MVLocalNotification::clearLocalNotification();
    KXUtils::onAppResume(newSession);
}

void GameApp::applicationWillTerminate() {
    // Makes a repeated call harmless: the timer, the saves and the sound controller are shut down
    // on the first one only.
    if (m_terminated) return;
    m_terminated = true;
    m_sessionTimer.stop();
    GameSaveData::getInstance()->flush();
    Common::shutdown();
}

void GameApp::setDeveloperMenuEnabled(bool enabled) { BuildSettings::setDebugApp(enabled); }

void GameApp::setNotchInsetEnabled(bool enabled) { Common::setNotchInsetEnabled(enabled); }
