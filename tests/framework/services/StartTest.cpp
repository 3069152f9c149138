/*
 * Drives the static KXUtils service against a recorded Java side and checks both the answers it
 * gives and the requests it sends. A test scripts a reply for a request code with setReturn, calls
 * KXUtils, then looks at the record through codes, countOf or last. The service keeps its state in
 * kxUtilsState(), which outlives a single call, so the fixture resets it around each test and some
 * tests edit its fields midway. Order matters: some requests go out only after start, and start
 * sends requests of its own.
 */
#include "tests/framework/services/ServicesFixture.h"

#include "MVFramework/utils/KXUtilsTimer.h"
#include "MVFramework/utils/KXUtilsState.h"
#include "engine/storage/UserDefault.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace services_test {
namespace {

class KXUtilsStart : public ServicesFixture {
protected:
    // A new launch: the process state is gone, the persisted store is read again.
    void relaunch() {
        // Clears just the started flag, so a channel name learnt earlier stays cached across this
        // launch. Without dropping the UserDefault instance as well, the next start would see
        // values held in memory and prove nothing about what was saved.
        kxUtilsState().m_started = false;
        engine::UserDefault::destroyInstance();
    }
};

// The two flags end at different moments: isInstallRun turns false as soon as start has run, while
// isFirstRunAfterInstall holds until start runs in the second launch.
TEST_F(KXUtilsStart, FirstRunFlagsOverTwoLaunches) {
    EXPECT_TRUE(KXUtils::isInstallRun());
    EXPECT_TRUE(KXUtils::isFirstRunAfterInstall());

    KXUtils::start("com.mervogame.velquin");
    EXPECT_FALSE(KXUtils::isInstallRun());
    EXPECT_TRUE(KXUtils::isFirstRunAfterInstall()); // the whole first launch
    KXUtils::start("com.mervogame.velquin");        // later calls change nothing
    EXPECT_TRUE(KXUtils::isFirstRunAfterInstall());
    EXPECT_EQ(countOf(126), 1); // the channel is learnt at start, once

    relaunch();
    // Still true although this is the second launch: the flag changes inside start, so code that
    // asks before start gets the older answer.
    EXPECT_TRUE(KXUtils::isFirstRunAfterInstall());
    KXUtils::start("com.mervogame.velquin");
    EXPECT_FALSE(KXUtils::isInstallRun());
    EXPECT_FALSE(KXUtils::isFirstRunAfterInstall());

    relaunch();
    KXUtils::start("com.mervogame.velquin");
    EXPECT_FALSE(KXUtils::isFirstRunAfterInstall());
}

// Compares pointers, since a start that made a new timer would leave earlier callers holding one
// the service no longer uses.
TEST_F(KXUtilsStart, StartKeepsATimerThatAlreadyExists) {
    KXUtilsTimer* timer = KXUtils::getUtilsTimer();
    KXUtils::start("p");
    EXPECT_EQ(kxUtilsState().m_utilsTimer, timer);
}

TEST_F(KXUtilsStart, NativeRulesSwitchOnlyOnYes) {
    m_java.setReturn(136, "N");
    KXUtils::setMervoNativeAndroidVersion(2);
    EXPECT_FALSE(KXUtils::isUseNewAndroidAdRule());
    // The assertion stops the test before a null record is dereferenced. The version number
    // travels to the Java side as text, hence "2".
    ASSERT_NE(m_java.last(), nullptr);
    EXPECT_EQ(m_java.last()->text, "2");

    m_java.setReturn(136, "Y");
    KXUtils::setMervoNativeAndroidVersion(2);
    EXPECT_TRUE(KXUtils::isUseNewAndroidAdRule());
    m_java.setReturn(136, "");
    KXUtils::setMervoNativeAndroidVersion(2);
    EXPECT_TRUE(KXUtils::isUseNewAndroidAdRule()); // another answer leaves it as it was
}

TEST_F(KXUtilsStart, NamesAreCachedOnceTheJavaSideGaveOne) {
    const struct {
        int code;
        std::function<std::string()> query;
    } cases[] = {
        {78, [] { return KXUtils::getPlatformStoreName(); }},
        {126, [] { return KXUtils::getMervoChannel(); }},
        {33, [] { return KXUtils::getDeviceType(); }},
    };
    for (const auto& c : cases) {
        // Each row counts from zero. The two empty answers give 2 requests, the first real name
        // makes it 3, and the fourth query is served from the cache, so the count stays at 3 and
        // "OTHER" is not seen.
        m_java.clearRequests();
        m_java.setReturn(c.code, "");
        EXPECT_EQ(c.query(), "") << c.code;
        EXPECT_EQ(c.query(), "") << c.code;
        EXPECT_EQ(countOf(c.code), 2) << c.code; // an empty answer is asked again
        m_java.setReturn(c.code, "GOOGLE_PLAY");
        EXPECT_EQ(c.query(), "GOOGLE_PLAY") << c.code;
        m_java.setReturn(c.code, "OTHER");
        EXPECT_EQ(c.query(), "GOOGLE_PLAY") << c.code;
        EXPECT_EQ(countOf(c.code), 3) << c.code;
    }
}

TEST_F(KXUtilsStart, OtherQueriesAskEveryTime) {
    m_java.setReturn(106, "Linux 6.1");
    m_java.setReturn(40, "/tmp/game/");
    m_java.setReturn(114, "Bonjour");
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(KXUtils::getDeviceOSFullname(), "Linux 6.1");
        EXPECT_EQ(KXUtils::getTemporaryFolderPath(), "/tmp/game/");
        EXPECT_EQ(KXUtils::getLocalizedString("hello"), "Bonjour");
    }
    EXPECT_EQ(countOf(106), 2);
    EXPECT_EQ(countOf(40), 2);
    ASSERT_EQ(countOf(114), 2);
    // The localized string is the last query in each pass, so the last record holds its key.
    EXPECT_EQ(m_java.last()->text, "hello");

    const struct {
        const char* answer;
        bool moreGames;
        long uptime;
    } answers[] = {{"", true, 0}, {"1", true, 1}, {"0", false, 0}, {"12345", true, 12345}, {"x", true, 0}};
    // One reply is read in two ways. Only "0" among these turns more games off, so an empty or
    // unreadable reply leaves them on, while the uptime falls back to 0 for both.
    for (const auto& a : answers) {
        m_java.setReturn(79, a.answer);
        m_java.setReturn(80, a.answer);
        EXPECT_EQ(KXUtils::isMoreGameEnabled(), a.moreGames) << a.answer;
        EXPECT_EQ(KXUtils::getSystemUptime(), a.uptime) << a.answer;
    }

    // No replies are scripted for these, so the values are the ones callers get without an answer;
    // both orientations are text, not numbers.
    EXPECT_EQ(KXUtils::getDeviceOSVersion(), 0.0f);
    EXPECT_EQ(KXUtils::getDeviceOrientation(), "0");
    EXPECT_EQ(KXUtils::getStatusBarOrientation(), "0");
    EXPECT_TRUE(KXUtils::isIosRetina());
    EXPECT_EQ(KXUtils::getIOSDisplayScaleTimes(), 1);
    EXPECT_EQ(KXUtils::getSystemLanguage(), "EN");
}

TEST_F(KXUtilsStart, FullPackageNameTakesTheChannelsSuffixOnce) {
    const struct {
        const char* channel;
        const char* base;
        const char* expected;
    } cases[] = {
        {"XYZ", "com.mervogame.velquin", "com.mervogame.velquin"},
        {"GOOGLE_PLAY", "com.mervogame.velquin", "com.mervogame.velquin"},
        {"CAFE_BAZAAR", "com.mervogame.velquin", "com.mervogame.velquin.bazaar"},
        {"CAFE_BAZAAR", "com.mervogame.velquin.bazaar", "com.mervogame.velquin.bazaar"},
        {"OPPO", "com.mervogame.velquin", "com.mervogame.velquin.nearme.gamecenter"},
        {"", "com.a", "com.a"},
    };
    // Pins the size of the default suffix table, so adding or removing a row there means changing
    // this number too.
    EXPECT_EQ(KXSettings::getPackageSuffixes().size(), 21u);
    for (const auto& c : cases) {
        // A channel that was once non-empty is cached, so without this the next row would still
        // run with the previous row's channel.
        kxUtilsState().m_mervoChannel.clear();
        m_java.setReturn(126, c.channel);
        EXPECT_EQ(KXUtils::getFullPackageName(c.base), c.expected) << c.channel << " " << c.base;
    }

    KXSettings::setPackageSuffixes({{"XYZ", ".xyz"}, {"XYZ", ".second"}});
    kxUtilsState().m_mervoChannel = "XYZ";
    EXPECT_EQ(KXUtils::getFullPackageName("com.a"), "com.a.xyz"); // the first row of a channel
    // A null base counts as an empty name, which leaves the bare suffix.
    EXPECT_EQ(KXUtils::getFullPackageName(nullptr), ".xyz");
}

// The last three columns widen step by step: iPad2 is added by the second iOS test and iPadMini1
// by the third, while iPhone and iPad1 pass all of them.
TEST_F(KXUtilsStart, DeviceTypeTests) {
    const struct {
        const char* type;
        bool iPhone5, small, low, iosLow, iPad2, mini1;
    } cases[] = {
        {"iPhone", false, true, true, true, true, true},
        {"iPhone5", true, true, false, false, false, false},
        {"iPad1", false, false, false, true, true, true},
        {"iPad2", false, false, false, false, true, true},
        {"iPadMini1", false, false, false, false, false, true},
        {"Android-tablet", false, false, true, false, false, false},
        {"desktop", false, false, false, false, false, false},
        {"", false, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        // Drops the cached device type and the cached decisions; otherwise the first row would
        // answer for the rest.
        resetService();
        m_java.setReturn(33, c.type);
        EXPECT_EQ(KXUtils::isIPhone5(), c.iPhone5) << c.type;
        EXPECT_EQ(KXUtils::isSmallScreen(), c.small) << c.type;
        EXPECT_EQ(KXUtils::isLowPerformanceDevice(), c.low) << c.type;
        EXPECT_EQ(KXUtils::isIosLowPerformanceDevice(), c.iosLow) << c.type;
        EXPECT_EQ(KXUtils::isIosLowPerformanceDeviceIPad2(), c.iPad2) << c.type;
        EXPECT_EQ(KXUtils::isIosLowPerformanceDeviceIPad2Mini1(), c.mini1) << c.type;
    }

    // A cached test keeps its first decision, even one made on an empty type.
    resetService();
    m_java.setReturn(33, "");
    EXPECT_FALSE(KXUtils::isLowPerformanceDevice());
    m_java.setReturn(33, "iPhone");
    EXPECT_FALSE(KXUtils::isLowPerformanceDevice());
    // The empty type itself was not cached, so this test asks again, gets "iPhone" and answers
    // true, while the low performance decision above stays false.
    EXPECT_TRUE(KXUtils::isSmallScreen()); // not cached
}

TEST_F(KXUtilsStart, RequestsThatNeedStartAreLoggedAndDroppedBeforeIt) {
    testing_support::LogCapture log;
    KXUtils::showAds("", '5', -2, -1, 0, 0, KX_ALIGNMENT_SCREEN, {});
    KXUtils::updateMoreGameData("", true, "20160518dttv");
    EXPECT_TRUE(m_java.requests().empty());
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"KXUtils: showAds: please call ::start",
                                                     "KXUtils: updateMoreGameData: please call ::start"}));
    // The dropped call must leave no trace: the last position stays at -1 and the application is
    // not ended.
    EXPECT_EQ(KXUtils::getAdsLastPosY(), -1);
    EXPECT_FALSE(director()->isEnded());

    // Requests that do not need start go out regardless.
    KXUtils::hideAds();
    KXUtils::showChartboost(KX_CHARTBOOST_LOCATION_STARTUP);
    EXPECT_EQ(codes(), (std::vector<int>{13, 31}));

    KXUtils::start("p");
    // start asks for the channel itself, and that request would spoil the exact list compared
    // below.
    m_java.clearRequests();
    KXUtils::showAds("", '5', -2, -1, 0, 0, KX_ALIGNMENT_SCREEN, {});
    KXUtils::updateMoreGameData("", true, "20160518dttv");
    EXPECT_EQ(codes(), (std::vector<int>{12, 21}));
}

TEST_F(KXUtilsStart, ShowSceneFadesUnlessTheDurationIsZero) {
    // A scene must already be running so that the fade has something to fade from.
    director()->runWithScene(engine::Scene::create());
    step();
    engine::Scene* faded = engine::Scene::create();
    KXUtils::showScene(faded, 0.5f);
    step();
    auto* fade = dynamic_cast<engine::TransitionFade*>(director()->getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->getInScene(), faded);
    // Longer than the 0.5 second fade, after which the transition hands over to the scene it
    // carried.
    stepSeconds(0.6f);
    EXPECT_EQ(director()->getRunningScene(), faded);

    engine::Scene* direct = engine::Scene::create();
    KXUtils::showScene(direct, 0.0f);
    step();
    EXPECT_EQ(director()->getRunningScene(), direct);

    engine::Scene* last = engine::Scene::create();
    // Without a duration, a ready-made transition can be passed in; it runs for its own 0.2
    // seconds and ends on its inner scene.
    KXUtils::showScene(engine::TransitionFade::create(0.2f, last));
    stepSeconds(0.3f);
    EXPECT_EQ(director()->getRunningScene(), last);
}

} // namespace
} // namespace services_test
