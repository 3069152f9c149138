/*
 * Checks which advertising calls turn into requests to the Java side and how the answers are read
 * back. The fixture's m_java records each request with its code and text, and hands out the
 * answers set for a code. Whether a call goes out depends on state that outlives it: the
 * interstitial counter, the flags in UserDefault, the time of the last press and the switch that
 * turns advertising off. The tests therefore set or reset that state by hand and move the virtual
 * clock instead of waiting.
 */
#include "MVFramework/utils/KXUtilsState.h"
#include "tests/framework/services/ServicesFixture.h"

#include "engine/base/Clock.h"
#include "engine/storage/UserDefault.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace services_test {
namespace {

class KXUtilsAds : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        // Set directly, because the tests here call the advertising functions without a start call
        // before them.
        kxUtilsState().m_started = true;
    }
    // Which of n counted calls went out (1-based), with force1 on the calls listed.
    std::vector<int> sentCalls(int n, int interval, std::vector<int> forced = {}) {
        std::vector<int> sent;
        for (int i = 1; i <= n; ++i) {
            // Comparing the number of requests before and after the call leaves the record intact,
            // so a test can still inspect the last request afterwards.
            std::size_t before = m_java.requests().size();
            bool force = std::find(forced.begin(), forced.end(), i) != forced.end();
            KXUtils::showChartboost(interval, force, false, static_cast<KXChartboostLocation>(3));
            if (m_java.requests().size() > before) sent.push_back(i);
        }
        return sent;
    }
};

// With interval 3, calls 3 and 6 go out, and the seventh leaves the counter at 1. Forcing call 2
// restarts the count, so calls 3, 4 and 5 lead to the next one at 5. The request text is the
// location number, here 3.
TEST_F(KXUtilsAds, CountedInterstitialsGoOutOnTheIntervalOrWhenForced) {
    EXPECT_EQ(sentCalls(7, 3), (std::vector<int>{3, 6}));
    EXPECT_EQ(kxUtilsState().m_chartboostCounter, 1);
    // The counter lives in the shared state and would otherwise carry its 1 into the next
    // sequence.
    kxUtilsState().m_chartboostCounter = 0;
    EXPECT_EQ(sentCalls(6, 3, {2}), (std::vector<int>{2, 5})); // a forced call starts the count again
    kxUtilsState().m_chartboostCounter = 0;
    EXPECT_EQ(sentCalls(4, 0, {3}), (std::vector<int>{3})); // interval 0: only forced calls
    kxUtilsState().m_chartboostCounter = 0;
    EXPECT_EQ(sentCalls(3, 1), (std::vector<int>{1, 2, 3}));
    ASSERT_NE(m_java.last(), nullptr);
    EXPECT_EQ(m_java.last()->code, 31);
    EXPECT_EQ(m_java.last()->text, "3");

    // The start and resume requests share the counter and name their locations.
    m_java.clearRequests();
    kxUtilsState().m_chartboostCounter = 0;
    // At interval 2 the first call just counts, the second goes out, and the third goes out
    // because it is forced, so two requests are recorded.
    KXUtils::showChartboostOnAppResume(false, false, 2);
    KXUtils::showChartboostOnAppResume(false, false, 2);
    KXUtils::showChartboostOnAppResume(true, false, 2);
    ASSERT_EQ(m_java.requests().size(), 2u);
    EXPECT_EQ(m_java.requests()[0].text, "2");
}

// On the first launch nothing goes out even at interval 1. Once the stored flag is cleared, a
// skipped call still sends nothing and the next one does.
TEST_F(KXUtilsAds, StartupInterstitialWaitsForTheSecondLaunch) {
    KXUtils::showChartboostOnAppStartup(false, true, false, 1);
    EXPECT_TRUE(m_java.requests().empty()); // still the first launch after installation
    // Clearing the flag by hand stands for a later launch.
    engine::UserDefault::getInstance()->setBoolForKey("isFirstRunAfterInstall", false);
    KXUtils::showChartboostOnAppStartup(true, true, false, 1);
    EXPECT_TRUE(m_java.requests().empty()); // skipped
    KXUtils::showChartboostOnAppStartup(false, false, false, 1);
    ASSERT_EQ(m_java.requests().size(), 1u);
    EXPECT_EQ(m_java.requests()[0].text, "1");
}

// The first press sends nothing but starts the 3000 ms wait. The press at 2.0 s is too early and
// does not restart the wait, or the one at 3.01 s would be refused as well. That one goes out and
// starts a new wait, so the press at 4.01 s is dropped.
TEST_F(KXUtilsAds, PlayButtonAsksNothingTheFirstTimeAndThenOnceIn3000Ms) {
    KXUtils::showChartboostOnPlayButton(false, true, true, 1);
    EXPECT_TRUE(m_java.requests().empty());
    // The default passed here is true, so reading false proves that the first press stored the
    // key.
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("isFirstPlay", true));

    engine::Clock::advanceVirtual(2.0);
    KXUtils::showChartboostOnPlayButton(false, true, true, 1);
    EXPECT_TRUE(m_java.requests().empty()); // within 3000 ms of the first press

    engine::Clock::advanceVirtual(1.01);
    KXUtils::showChartboostOnPlayButton(false, true, true, 1);
    ASSERT_EQ(m_java.requests().size(), 1u);
    EXPECT_EQ(m_java.requests()[0].code, 31);
    EXPECT_EQ(m_java.requests()[0].text, "1");

    engine::Clock::advanceVirtual(1.0);
    KXUtils::showChartboostOnPlayButton(false, true, true, 1);
    EXPECT_EQ(m_java.requests().size(), 1u);
}

TEST_F(KXUtilsAds, WithAdvertisingOffOnlyThePromotionsGoOut) {
    KXUtils::setAdsDisabled(true);
    EXPECT_TRUE(KXUtils::isAdsDisabled());
    // A positive answer is in place from the start, so the false below comes from the switch and
    // not from a missing answer. The last check of the test gets true from the same answer.
    m_java.setReturn(118, "1");
    KXUtils::showAds("", '5', 10, 250, 0, 0, KX_ALIGNMENT_SCREEN, {});
    KXUtils::prepareAdsFullScreen("x");
    KXUtils::showAdsFullScreen();
    KXUtils::showChartboost(KX_CHARTBOOST_LOCATION_STARTUP);
    KXUtils::showChartboost(1, true, true, KX_CHARTBOOST_LOCATION_STARTUP);
    EXPECT_FALSE(KXUtils::isInterstitialReady(KX_CHARTBOOST_LOCATION_STARTUP));
    // The readiness query is covered too: with advertising off it returns without asking the Java
    // side.
    EXPECT_TRUE(m_java.requests().empty());
    EXPECT_EQ(KXUtils::getAdsLastPosY(), 250); // the y is kept, unconverted

    KXUtils::showMervoCrossInterstitial();
    KXUtils::showFeedList(0, 0, 1, 1);
    KXUtils::showMoreGameButtonNew(10, 10, 1, 1, false);
    KXUtils::showOfferwall();
    // The codes appear in the order of the four calls above, which ignore the switch.
    EXPECT_EQ(codes(), (std::vector<int>{135, 139, 19, 92}));

    KXUtils::setAdsDisabled(false);
    EXPECT_TRUE(KXUtils::isInterstitialReady(KX_CHARTBOOST_LOCATION_STARTUP));
}

// The visibility queries accept exactly "Y" and the readiness queries exactly "1". Giving all four
// codes the same answer shows that neither kind takes the other's word; a lower-case "y" and an
// empty answer count as no.
TEST_F(KXUtilsAds, AnswersOfTheQueries) {
    const struct {
        const char* answer;
        bool yes, one;
    } cases[] = {{"Y", true, false}, {"1", false, true}, {"", false, false}, {"N", false, false}, {"y", false, false}};
    for (const auto& c : cases) {
        for (int code : {36, 57, 93, 118}) m_java.setReturn(code, c.answer);
        EXPECT_EQ(KXUtils::isAdsVisible(), c.yes) << c.answer;
        EXPECT_EQ(KXUtils::isAdsReallyVisible(), c.yes) << c.answer;
        EXPECT_EQ(KXUtils::isOfferwallReady(), c.one) << c.answer;
        EXPECT_EQ(KXUtils::isInterstitialReady(KX_CHARTBOOST_LOCATION_STARTUP), c.one) << c.answer;
    }

    const struct {
        const char* answer;
        // Answers are in pixels and are divided by 1.5: 150 becomes 100 and 75 becomes 50.
        // Fractions are cut off first, so 151.9 counts as 151 and 75.5 as 75. Text that is not a
        // pair in braces gives a size of 0 by 0.
        float w, h;
    } sizes[] = {{"{150,75}", 100, 50}, {"{151.9,75.5}", 151.0f / 1.5f, 50}, {"", 0, 0}, {"150", 0, 0}};
    for (const auto& s : sizes) {
        m_java.setReturn(102, s.answer);
        engine::Size size = KXUtils::getAdsSize('1');
        EXPECT_FLOAT_EQ(size.width, s.w) << s.answer;
        EXPECT_FLOAT_EQ(size.height, s.h) << s.answer;
    }
}

TEST_F(KXUtilsAds, MessagesOfTheChecks) {
    testing_support::LogCapture log;
    // The pair 1, 1 is accepted in the test of the switch above. Replacing one value with 0 or 3,
    // or passing -1, must stop the request and log one line per call.
    for (auto [h, v] : {std::pair{0, 1}, {1, 3}, {-1, 2}}) KXUtils::showMoreGameButtonNew(74, 74, h, v, true);
    EXPECT_TRUE(m_java.requests().empty());
    EXPECT_EQ(log.lines().size(), 3u);
    EXPECT_TRUE(log.contains("KXUtils: showMoreGameButtonNew: Wrong Alignment Parameter for showMoreGameButtonNew."));

    log.clear();
    KXUtils::showMervoCrossInterstitial();
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"KXUtils: showMervoCrossInterstitial: KXUtils::showMervoCrossInterstitial Play Ads"}));

    // A missing app id is shown in a box and the request still goes out.
    for (const char* id : {"debug_appid", "", static_cast<const char*>(nullptr)}) {
        m_java.clearRequests();
        KXUtils::updateMoreGameData("more", false, id);
        // The box is itself a request and comes first, with its title and message joined by a bar;
        // the data request follows it.
        ASSERT_EQ(m_java.requests().size(), 2u);
        EXPECT_EQ(m_java.requests()[0].code, 7);
        EXPECT_EQ(m_java.requests()[0].text, "ERROR|please set APPID");
        EXPECT_EQ(m_java.requests()[1].code, 21);
        // A null id is sent as empty text. The check is needed here as well, since a std::string
        // must not be built from a null pointer.
        EXPECT_EQ(m_java.requests()[1].text, std::string("more,0,") + (id ? id : ""));
    }
}

} // namespace
} // namespace services_test
