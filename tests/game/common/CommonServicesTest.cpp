/*
 * Tests the game's common services: the mapping between game numbers and names, the visible area
 * for several screen sizes, and the requests sent to the Java side. The name test needs no engine,
 * while the area test sets the director's sizes row by row. The bridge tests record outgoing
 * requests and compare codes and texts. They depend on process-wide settings, which their fixture
 * resets before and after each test.
 */
#include "game/common/Common.h"
#include "game/config/CommonTemplate.h"
#include "game/config/ConfigLanguageSetting.h"
#include "game/config/ConfigPlatformQueries.h"
#include "game/config/ConfigState.h"

#include "MVFramework/bridge/KXSettings.h"
#include "MVFramework/utils/KXUtils.h"
#include "MVFramework/utils/KXUtilsState.h"
#include "engine/storage/UserDefault.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RecordingJavaSide.h"

#include <gtest/gtest.h>

namespace game_common_test {
namespace {

// Numbers without a special name are padded to three digits, as in "P005". In the other direction
// the first character is skipped and the digits after it are read until something else comes, so
// "X42b" is 42 and "Pxyz" is 0.
TEST(CommonNames, NumbersAndNamesGoBothWays) {
    const struct {
        int number;
        const char* name;
    } rows[] = {{1, "P001Dorradress"}, {2, "P002_Select"}, {3, "P003Makeup"}, {4, "P004Nail"}, {5, "P005"},
                {6, "P006"},           {7, "P007Welcome"}, {8, "P008"},       {9, "P009Main"}, {10, "P010"},
                {11, "P011"},          {0, "P000"},        {123, "P123"}};
    for (const auto& row : rows) {
        EXPECT_EQ(Common::getGameName(static_cast<GameNumber>(row.number)), row.name) << row.number;
        EXPECT_EQ(Common::getGameNumber(row.name), row.number) << row.name;
    }
    EXPECT_EQ(Common::getGameNumber("Pxyz"), 0);
    EXPECT_EQ(Common::getGameNumber(""), 0);
    EXPECT_EQ(Common::getGameNumber("X42b"), 42);
    EXPECT_TRUE(Common::isNeedShowCharboost(GameNumber_PrincessDress));
    EXPECT_TRUE(Common::isNeedShowCharboost(GameNumber_MusicStage));
    EXPECT_FALSE(Common::isNeedShowCharboost(GameNumber_Title));
    EXPECT_FALSE(Common::isNeedShowCharboost(GameNumber_GuestDress));
}

class CommonVisibleArea : public testing_support::EngineFixture {};

// The rows bracket a narrow band of sizes: a long side of 1661, 1663 or 1664 is inset, while 1660
// and 1665 are not. In landscape the width loses 90.113304 on both sides, 180.22661 in all, and
// the height loses 43.008003 at the bottom. In portrait, which includes the square row, the height
// loses 70.99836 below and 90.113304 above.
TEST_F(CommonVisibleArea, ScreensOfTheDesignsAspectAreInset) {
    const struct {
        float w, h;
        float x, y, insetW, insetH;
    } rows[] = {
        {1663, 768, 90.113304f, 43.008003f, 1663 - 180.22661f, 768 - 43.008003f},
        {1661, 800, 90.113304f, 43.008003f, 1661 - 180.22661f, 800 - 43.008003f},
        {768, 1663, 0, 70.99836f, 768, 1663 - 90.113304f - 70.99836f},
        {1664, 1664, 0, 70.99836f, 1664, 1664 - 90.113304f - 70.99836f},
        {1665, 768, 0, 0, 1665, 768},
        {1660, 768, 0, 0, 1660, 768},
        {1024, 768, 0, 0, 1024, 768},
    };
    for (const auto& row : rows) {
        // Frame and design size are equal, so the scale is 1 and the uninset area is the row's
        // full size.
        director()->setFrameSize(engine::Size(row.w, row.h));
        director()->setDesignResolutionSize(row.w, row.h, engine::DesignResolution::Policy_e::NO_BORDER);
        const engine::Vec2 origin = Common::getVisibleOrigin();
        const engine::Size size = Common::getVisibleSize();
        EXPECT_FLOAT_EQ(origin.x, row.x) << row.w << "x" << row.h;
        EXPECT_FLOAT_EQ(origin.y, row.y) << row.w << "x" << row.h;
        EXPECT_FLOAT_EQ(size.width, row.insetW) << row.w << "x" << row.h;
        EXPECT_FLOAT_EQ(size.height, row.insetH) << row.w << "x" << row.h;
    }
}

// The recorder is a member, so each test starts with an empty request list. The KXUtils state and
// settings are global and would carry over without the resets.
class CommonBridge : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        reset();
        // This has to follow reset(), which clears the flag.
        kxUtilsState().m_started = true;
        resetConfigState();
        // A fixed answer keeps the language from depending on the device that runs the tests.
        ConfigPlatformQueries::setDeviceLanguageQuery([] { return 0; });
        ConfigLanguageSetting::release();
    }
    void TearDown() override {
        reset();
        ConfigDataTemplate<CommonTemplate>::Release();
        ConfigLanguageSetting::release();
        resetConfigState();
        EngineFixture::TearDown();
    }
    static void reset() {
        kxUtilsState().m_started = false;
        kxUtilsState().m_deviceType.clear();
        kxUtilsState().m_mervoChannel.clear();
        kxUtilsState().m_adsDisabled = false;
        kxUtilsState().m_adsLastPosY = -1;
        kxUtilsState().m_chartboostCounter = 0;
        KXSettings::resetToDefaults();
    }
    // The codes keep the order of sending, so a comparison also checks the sequence.
    std::vector<int> codes() const {
        std::vector<int> list;
        for (const auto& r : m_java.requests()) list.push_back(r.code);
        return list;
    }
    testing_support::RecordingJavaSide m_java;
};

// The third field is -1 after true and -2 after false. A call without an argument sends the last
// one again, which gives -1, -1, -2, -2 for the four calls.
TEST_F(CommonBridge, TheBannerRepeatsTheLastVerticalCode) {
    Common::showAds(true);
    Common::showAds();
    Common::showAds(false);
    Common::showAds();
    std::vector<std::string> texts;
    // Filtering by code keeps other requests made along the way out of the comparison.
    for (const auto& r : m_java.requests())
        if (r.code == 12) texts.push_back(r.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"5,-2,-1,0,0,,0,0", "5,-2,-1,0,0,,0,0", "5,-2,-2,0,0,,0,0",
                                               "5,-2,-2,0,0,,0,0"}));
}

TEST_F(CommonBridge, InterstitialsAndSignInButtonsGoOutAsRequests) {
    Common::showChartBoost(static_cast<KXChartboostLocation>(3), false, false);
    Common::showChartBoost(static_cast<KXChartboostLocation>(0), true, false);
    Common::showHuaweiSignInButton();
    Common::hideHuaweiSignInButton();
    // Fatal, because the lines below index into the list and need its entries to exist.
    ASSERT_EQ(codes(), (std::vector<int>{31, 31, 115, 116}));
    EXPECT_EQ(m_java.requests()[0].text, "3");
    EXPECT_EQ(m_java.requests()[1].text, "0");
    EXPECT_EQ(m_java.requests()[2].text, "");

    // The answer to request 33 is the device name that isIphoneX judges by.
    m_java.setReturn(33, "iPhoneX");
    EXPECT_TRUE(Common::isIphoneX());
}

TEST_F(CommonBridge, TheFirstTimeRatingIsOfferedOncePerInstall) {
    // The store answer selects the row with the "Google:" prefix, and the test looks the same row
    // up to know the expected address.
    m_java.setReturn(126, "GOOGLE_PLAY");
    const CommonTemplate* link = ConfigDataTemplate<CommonTemplate>::row("Google:THIS_APP_STORE_URL");
    ASSERT_NE(link, nullptr);
    const std::string url = link->value;
    // Dropping what the lookup may have sent leaves the rating call's own requests to check.
    m_java.clearRequests();
    Common::showFirstTimeRate();
    ASSERT_FALSE(m_java.requests().empty());
    EXPECT_EQ(m_java.last()->code, 124);
    // The two leading commas stand for two empty fields before the address.
    EXPECT_EQ(m_java.last()->text, ",," + url);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("first_rate_show", 0), 1);
    engine::UserDefault::destroyInstance(); // flushed: a new run still knows
    m_java.clearRequests();
    Common::showFirstTimeRate();
    // The stored count of 1 stops the second offer before any request goes out.
    EXPECT_TRUE(m_java.requests().empty());
}

} // namespace
} // namespace game_common_test
