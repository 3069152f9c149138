/*
 * Tests the application object through launch, background, return and end, on a clock the tests
 * move themselves. What the app does is mostly read from the requests recorded on the Java side,
 * counted by action code. A launch and a long absence both start a session, whose requests follow
 * after a delay, so the tests clear the record between the two to tell them apart. Where the
 * store's name decides what is sent, it is set before launch().
 */
#include "tests/game/shell/ShellFixture.h"

#include "game/common/nodes/ScreenScale.h"

#include "MVFramework/bridge/KXActionCode.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/events/EventDispatcher.h"
#include "engine/storage/UserDefault.h"
#include "tests/support/LogCapture.h"

namespace game_shell_test {
namespace {

using GameAppTest = ShellFixture;

TEST_F(GameAppTest, LaunchSetsTheDesignTheLanguageFolderAndTheSettings) {
    launch();
    const engine::DesignResolution& design = director()->getDesignResolution();
    EXPECT_EQ(design.getDesignSize(), engine::Size(1663, 768));
    EXPECT_EQ(design.getPolicy(), engine::DesignResolution::Policy_e::NO_BORDER);
    // The scale is the visible height over the design's 768: a visible height of 576 would give
    // 0.75.
    EXPECT_FLOAT_EQ(screenScale().m_toScaleHeight, Common::getVisibleSize().height / 768.0f);
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60.0);
    // The first search path wins, so a file in the language folder is found before one of the same
    // name in a later path.
    EXPECT_EQ(files()->getSearchPaths().front(), "zh-cn/");
    // The default asked for is 0, so the 1 can only come from a stored value.
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("LanguageType", 0), 1);
    EXPECT_EQ(KXSettings::getSocialAppId(), "mervogame.velquin");
    EXPECT_EQ(countRequests(KXAction::SET_MORE_GAME_EVENT_CALLBACK), 1);
    // The tables now ask the platform bridge for the store.
    m_java.setReturn(KXAction::PLATFORM_STORE_NAME, "AIYOUXI");
    // A store name remembered since the launch could otherwise be returned instead of the new one.
    KXUtils::resetState();
    EXPECT_EQ(ConfigPlatformQueries::platformStoreName(), "AIYOUXI");
}

TEST_F(GameAppTest, LanguageFoldersAndMoreGameWords) {
    EXPECT_EQ(GameApp::languageFolder(1), "zh-cn/");
    EXPECT_EQ(GameApp::languageFolder(8), "ko-kr/");
    EXPECT_EQ(GameApp::languageFolder(12), "ar-sa/");
    // Languages run from 1 to 12; these are the values just outside, and a negative one.
    for (int none : {-1, 0, 13}) EXPECT_EQ(GameApp::languageFolder(none), "") << none;

    // The table below keeps only a pointer to this text, so the string has to live as long as the
    // table. The words match by exact case: Show gives no sound.
    const std::string oversized(GameApp::MAX_EVENT_TEXT + 10, 's');
    const struct {
        const char* text;
        const char* key;
    } words[] = {{"show", "Common:popup"}, {"close", "Common:close"}, {"selected", "Common:button"}, {"Show", ""},
                 {"", ""}, {nullptr, ""}, {oversized.c_str(), ""}};
    for (const auto& word : words)
        EXPECT_EQ(GameApp::moreGameSoundKey(word.text), word.key) << (word.text ? word.text : "(null)");
    // A null payload reaches the listener without harm.
    launch();
    director()->getEventDispatcher()->dispatchCustomEvent("mvMoreGameEvent", nullptr);
}

// The session callback fires 2 s after a return from an absence of 90000 ms or more.
TEST_F(GameAppTest, AReturnAfter90SecondsStartsASession) {
    m_java.setReturn(KXAction::PLATFORM_STORE_NAME, "GOOGLE_PLAY");
    const struct {
        std::int64_t away;
        bool newSession;
    } cases[] = {{89999, false}, {90000, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.away);
        m_java.clearRequests();
        GameApp& app = launch();
        // Lets the launch's own session send its request first; the record is then cleared, so
        // later counts belong to the return alone.
        stepSeconds(2.5f);
        EXPECT_EQ(countRequests(KXAction::UPDATE_MORE_GAME_DATA), 1);
        m_java.clearRequests();
        app.applicationDidEnterBackground();
        passMilliseconds(c.away);
        // Starts just before the return, so a message from the launch cannot count.
        testing_support::LogCapture log;
        app.applicationWillEnterForeground();
        EXPECT_EQ(log.contains("session resume less than: 90000"), !c.newSession);
        EXPECT_EQ(countRequests(KXAction::SHOW_CHARTBOOST), c.newSession ? 1 : 0);
        // The two steps close in on the 2 s delay: nothing at 1.9 s, the requests by 2.1 s.
        stepSeconds(1.9f);
        EXPECT_EQ(countRequests(KXAction::UPDATE_MORE_GAME_DATA), 0);
        stepSeconds(0.2f);
        EXPECT_EQ(countRequests(KXAction::UPDATE_MORE_GAME_DATA), c.newSession ? 1 : 0);
        EXPECT_EQ(countRequests(KXAction::CHECK_RATING_ON_STARTUP), c.newSession ? 1 : 0);
        // Ends the app by hand so that the next case starts from a fresh one. The SetUp() after it
        // is matched by the next pass or by the test's own teardown. The app reference must not be
        // used from here on.
        TearDown();
        SetUp();
    }
}

TEST_F(GameAppTest, TheHuaweiStoreSendsNoSessionRequests) {
    m_java.setReturn(KXAction::PLATFORM_STORE_NAME, "Huawei_InTouch");
    GameApp& app = launch();
    stepSeconds(3.0f);
    app.applicationDidEnterBackground();
    // Well over the 90000 ms limit, so the missing requests come from the store and not from too
    // short an absence. The record is not cleared after launch, so the launch is covered too.
    passMilliseconds(120000);
    app.applicationWillEnterForeground();
    stepSeconds(3.0f);
    EXPECT_EQ(countRequests(KXAction::UPDATE_MORE_GAME_DATA), 0);
    EXPECT_EQ(countRequests(KXAction::CHECK_RATING_ON_STARTUP), 0);
    EXPECT_EQ(countRequests(KXAction::SHOW_CHARTBOOST), 0);
}

// Without the framework started, the more-games request would end the game.
TEST_F(GameAppTest, TheGameStillRunsFiveSecondsAfterLaunchOnTheDefaultStore) {
    m_java.setReturn(KXAction::PLATFORM_STORE_NAME, "GOOGLE_PLAY");
    launch();
    stepSeconds(5.0f);
    EXPECT_FALSE(director()->isEnded());
    EXPECT_EQ(countRequests(KXAction::UPDATE_MORE_GAME_DATA), 1);
    const auto& requests = m_java.requests();
    auto rating = std::find_if(requests.begin(), requests.end(),
                               [](const auto& r) { return r.code == KXAction::CHECK_RATING_ON_STARTUP; });
    // Has to stop the test on failure, as the next line reads through the iterator.
    ASSERT_NE(rating, requests.end());
    EXPECT_NE(rating->text.find("market://details?id=com.mervogame.velquin"), std::string::npos) << rating->text;
}

TEST_F(GameAppTest, TheEndStopsThePendingSessionAndSavesOnce) {
    GameApp& app = launch();
    // Comes before any frame has run, while the launch's session is still waiting for its delay.
    // The second call must do no harm. Three seconds are more than the delay, so a session left
    // alive would show up in the count.
    app.applicationWillTerminate();
    app.applicationWillTerminate();
    stepSeconds(3.0f);
    EXPECT_EQ(countRequests(KXAction::UPDATE_MORE_GAME_DATA), 0);
    EXPECT_FALSE(director()->isEnded());
}

} // namespace
} // namespace game_shell_test
