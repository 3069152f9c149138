#include "tests/game/shell/TitleFixture.h"

#include "game/common/flow/FlowState.h"
#include "game/common/flow/GameFlow.h"

#include "game/config/BuildSettings.h"

#include "MVFramework/bridge/KXActionCode.h"
#include "MVFramework/button/KXButton.h"
#include "MVFramework/dialog/MVToolbar.h"
#include "MVFramework/skeleton/KXSkeletonAnimation.h"
#include "engine/scene/LayerColor.h"

namespace game_shell_test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class TitleTest : public TitleFixture {
protected:
    // A title after the first one: the skip button works from the start.
    P007* showLaterTitle(int language = 0) {
        engine::UserDefault::getInstance()->setBoolForKey(P007::FIRST_SKIP_KEY, false);
        return showTitle(language);
    }
    // Skips at once and waits for the welcome screen; the seconds it started at.
    double skipToWelcome(P007* title) {
        tapOn(title->getSkipButton());
        // The cover's fade to black and back.
        return stepUntil([&] { return !introShown(title) && title->getIntroCover()->getOpacity() == 0; }, 60);
    }
};

// When each page shows, by the UI language: a page runs its time, then 0.3 s to black, the next page,
// 0.3 s back; after the last one the same fade leads to the welcome screen.
TEST_F(TitleTest, TheIntroPagesLastTheirTimeByLanguage) {
    struct Case {
        int language;
        double page1, page2, page3;
    };
    const Case cases[] = {{0, 9, 5, 4}, {1, 13, 7, 8}, {2, 9, 5, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        P007* title = showTitle(c.language);
        ASSERT_NE(title, nullptr);
        ASSERT_NE(title->getIntroLayout(), nullptr);
        EXPECT_TRUE(pageVisible(title, 1));
        EXPECT_FALSE(pageVisible(title, 2));
        const double second = stepUntil([&] { return pageVisible(title, 2); }, 60);
        EXPECT_NEAR(second, c.page1 + 0.3, 2 * kFrame);
        EXPECT_FALSE(pageVisible(title, 1));
        const double third = stepUntil([&] { return pageVisible(title, 3); }, 60);
        EXPECT_NEAR(third, c.page1 + 0.6 + c.page2 + 0.3, 3 * kFrame);
        const double welcome = stepUntil([&] { return !introShown(title); }, 60);
        EXPECT_NEAR(welcome, c.page1 + c.page2 + c.page3 + 1.2 + 0.3, 5 * kFrame);
        EXPECT_EQ(title->getIntroPage(), P007::INTRO_OVER);
    }
}

TEST_F(TitleTest, TheFirstTitleLocksTheSkipButtonUntilItHasFadedIn) {
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey(P007::FIRST_SKIP_KEY, true));
    P007* title = showTitle();
    KXSprite* skip = title->getSkipButton();
    ASSERT_NE(skip, nullptr);
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey(P007::FIRST_SKIP_KEY, true));
    EXPECT_EQ(skip->getOpacity(), 0);
    EXPECT_FALSE(skip->isEnabled());

    stepTo(1.0);
    tapOn(skip);
    stepTo(2.7);
    EXPECT_FALSE(skip->isEnabled());
    EXPECT_EQ(skipTimes(), 0);
    EXPECT_TRUE(introShown(title));

    stepTo(2.85);
    EXPECT_TRUE(skip->isEnabled());
    EXPECT_EQ(skip->getOpacity(), 255);
    tapOn(skip);
    EXPECT_EQ(skipTimes(), 1);
    stepTo(3.6);
    EXPECT_FALSE(introShown(title));

    // Every later title can be skipped at once.
    P007* later = showTitle();
    EXPECT_TRUE(later->getSkipButton()->isEnabled());
    EXPECT_EQ(later->getSkipButton()->getOpacity(), 255);
    stepTo(0.2);
    tapOn(later->getSkipButton());
    EXPECT_EQ(skipTimes(), 2);
}

TEST_F(TitleTest, ANaturalEndCountsNoSkipAndATapCountsOne) {
    P007* title = showLaterTitle();
    stepUntil([&] { return !introShown(title); }, 30);
    EXPECT_EQ(title->getIntroPage(), P007::INTRO_OVER);
    EXPECT_EQ(skipTimes(), 0);
    EXPECT_EQ(countAnalytics("animation"), 1);
    EXPECT_FALSE(title->getSkipButton()->isEnabled());

    m_java.clearRequests();
    P007* tapped = showLaterTitle();
    // During the fade between pages 1 and 2: the fade stops and the welcome comes through its own.
    stepTo(9.1);
    tapOn(tapped->getSkipButton());
    EXPECT_EQ(skipTimes(), 1);
    EXPECT_EQ(countAnalytics("animation"), 1);
    const double welcome = stepUntil([&] { return !introShown(tapped); }, 30);
    EXPECT_NEAR(welcome, 9.1 + kFrame + 0.3, 3 * kFrame);
    EXPECT_TRUE(pageVisible(tapped, 1));
    stepTo(welcome + 0.4);
    EXPECT_EQ(tapped->getIntroCover()->getOpacity(), 0);
}

// The skip button's delayed enable (at 2.8 s) comes after a skip tapped just before it.
TEST_F(TitleTest, ASkipJustBeforeTheDelayedEnableCountsOnce) {
    P007* title = showLaterTitle();
    stepTo(2.6);
    tapOn(title->getSkipButton());
    // Still before the intro has gone at 2.9 s.
    stepTo(2.85);
    EXPECT_TRUE(introShown(title));
    EXPECT_FALSE(title->getSkipButton()->isEnabled());
    tapOn(title->getSkipButton());
    stepTo(4.0);
    EXPECT_EQ(skipTimes(), 1);
    EXPECT_EQ(countAnalytics("animation"), 1);
}

TEST_F(TitleTest, PlayWorksOnlyAfterItsSpinInAndLeadsToTheHub) {
    P007* title = showLaterTitle();
    const double welcome = skipToWelcome(title);
    KXSprite* play = title->getPlayButton();
    ASSERT_NE(play, nullptr);

    stepTo(welcome + 2.9);
    tapOn(play);
    EXPECT_EQ(playTimes(), 0);
    EXPECT_FALSE(flowState().m_isLoading);

    stepTo(welcome + 3.05);
    EXPECT_FLOAT_EQ(play->getRotation(), 0);
    tapOn(play);
    EXPECT_EQ(playTimes(), 1);
    // A second tap while it spins out does nothing.
    tapOn(play);
    EXPECT_EQ(playTimes(), 1);
    EXPECT_FALSE(GameFlow::isHomePageToMain());
    stepTo(welcome + 3.05 + 1.1);
    EXPECT_TRUE(GameFlow::isHomePageToMain());
    EXPECT_TRUE(flowState().m_isLoading);
    // The loading screen's fades and its 2 s minimum.
    stepSeconds(8);
    bool atHub = false;
    for (engine::Node* child : director()->getRunningScene()->getChildren())
        if (auto* scene = dynamic_cast<PBase*>(child)) atHub |= scene->getGameNumber() == GameNumber_Hub;
    EXPECT_TRUE(atHub);
}

TEST_F(TitleTest, TheWelcomeBringsTheToolbarAndTheLogoIn) {
    P007* title = showLaterTitle();
    MVToolbar* toolbar = title->getToolbar();
    ASSERT_NE(toolbar, nullptr);
    const float saved = toolbar->getSavedPosition().y;
    EXPECT_FLOAT_EQ(toolbar->getPositionY(), saved - P007::TOOLBAR_DROP);
    EXPECT_NE(toolbar->getButtonByTag(P007::TAG_INFO), nullptr);
    EXPECT_NE(toolbar->getButtonByTag(P007::TAG_PRIVACY), nullptr);
    // The toolbar places its buttons by their corner.
    EXPECT_EQ(toolbar->getButtonByTag(P007::TAG_INFO)->getAnchorPoint(), engine::Vec2(0, 0));
    EXPECT_EQ(toolbar->getButtonByTag(P007::TAG_MUSIC)->getAnchorPoint(), engine::Vec2(1, 0));

    const double welcome = skipToWelcome(title);
    stepTo(welcome + 1.05);
    EXPECT_FLOAT_EQ(toolbar->getPositionY(), saved);
    KXSkeletonAnimation* logo = title->getSceneJson()->getSubSkeleton(P007::LOGO_NAME);
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->getPlayingAnimationName(), "aniEnter");
    stepTo(welcome + 3);
    EXPECT_EQ(logo->getPlayingAnimationName(), "aniIdle");
}

TEST_F(TitleTest, TheStoreDecidesTheInfoButtonAndThePrivacyPageFollowsTheLanguage) {
    m_java.setReturn(KXAction::PLATFORM_STORE_NAME, "Huawei_InTouch");
    P007* title = showLaterTitle(1);
    EXPECT_EQ(title->getToolbar()->getButtonByTag(P007::TAG_INFO), nullptr);
    title->onToolbarClick(title->getToolbar()->getButtonByTag(P007::TAG_PRIVACY), nullptr);
    ASSERT_NE(m_java.last(), nullptr);
    EXPECT_EQ(m_java.last()->code, KXAction::OPEN_URL);
    EXPECT_NE(m_java.last()->text.find(BuildSettings::PRIVACY_POLICY_ADDRESS_ZH), std::string::npos);
}

} // namespace
} // namespace game_shell_test
