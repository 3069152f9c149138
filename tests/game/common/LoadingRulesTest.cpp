#include "MVFramework/bridge/KXActionCode.h"
#include "MVFramework/utils/KXUtils.h"
#include "game/common/flow/FlowState.h"
#include "game/config/ConfigDataTemplate.h"
#include "game/config/SoundTemplate.h"
#include "game/common/Common.h"
#include "game/common/ConParam.h"
#include "game/common/flow/GameFlow.h"
#include "game/common/flow/Loading.h"
#include "tests/game/common/LoadingFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace loading_test {
namespace {

class LoadingRulesTest : public LoadingFixture {
protected:
    // Runs a whole switch to number.
    void switchTo(GameNumber number) {
        ASSERT_TRUE(Loading::gotoScene(number, nullptr));
        ASSERT_TRUE(stepUntil([] { return !flowState().m_isLoading; }, 10.0f));
        stepSeconds(1.0f);
    }
    // The interstitials asked of the Java side since the last clear: "cross" or "network <location>".
    std::vector<std::string> interstitials() const {
        std::vector<std::string> out;
        for (const auto& request : m_java->requests()) {
            if (request.code == KXAction::SHOW_CROSS_INTERSTITIAL) out.push_back("cross");
            if (request.code == KXAction::SHOW_CHARTBOOST) out.push_back("network " + request.text);
        }
        return out;
    }
};

// The interstitial a switch asks for, by target, the last game and the count of mini-game entries.
TEST_F(LoadingRulesTest, TheInterstitialFollowsTheTargetTheLastGameAndTheCount) {
    struct Case {
        GameNumber target;
        GameNumber lastGame;
        int count;
        const char* expected; // "" for none
        int countAfter;
    };
    const Case cases[] = {
        {GameNumber_PrincessDress, GameNumber_Hub, 0, "cross", 1},
        {GameNumber_Makeup, GameNumber_Hub, 2, "cross", 3},
        {GameNumber_Nail, GameNumber_Hub, 7, "cross", 8},
        {GameNumber_GuitarChoice, GameNumber_Hub, 0, "cross", 1},
        {GameNumber_MusicStage, GameNumber_Hub, 0, "cross", 1},
        {GameNumber_GuestDress, GameNumber_GuestSelect, 0, "cross", 1},
        {GameNumber_GuestSelect, GameNumber_Hub, 1, "", 1},
        {GameNumber_GuitarDecorate, GameNumber_GuitarChoice, 1, "", 1},
        {GameNumber_Title, GameNumber_Hub, 5, "", 5},
        {GameNumber_Hub, GameNumber_Title, 5, "", 5},
        {GameNumber_Hub, GameNumber_PrincessDress, 0, "cross", 0},
        {GameNumber_Hub, GameNumber_Nail, 2, "cross", 2},
        {GameNumber_Hub, GameNumber_Nail, 3, "network 3", 0},
        {GameNumber_Hub, GameNumber_MusicStage, 6, "network 3", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("target " + std::to_string(c.target) + ", last game " + std::to_string(c.lastGame) + ", count " +
                     std::to_string(c.count));
        GameFlow::setLastGame(c.lastGame);
        flowState().m_miniGameEnterCount = c.count;
        m_java->clearRequests();
        switchTo(c.target);
        std::vector<std::string> expected;
        if (*c.expected) expected.push_back(c.expected);
        EXPECT_EQ(interstitials(), expected);
        EXPECT_EQ(flowState().m_miniGameEnterCount, c.countAfter);
    }
}

// One mini-game per return to the hub: the first two returns bring the cross-promotion interstitial,
// the third the ad network's.
TEST_F(LoadingRulesTest, EveryThirdReturnFromAMiniGameAsksTheAdNetwork) {
    std::vector<std::string> atHub;
    for (int round = 0; round < 3; ++round) {
        switchTo(GameNumber_Makeup);
        GameFlow::setLastGame(GameNumber_Makeup);
        m_java->clearRequests();
        switchTo(GameNumber_Hub);
        for (const std::string& ad : interstitials()) atHub.push_back(ad);
    }
    EXPECT_EQ(atHub, (std::vector<std::string>{"cross", "cross", "network 3"}));
}

// The music stops when the target is shown, except for the guest dress-up, the guitar decorating and
// the title, and never once the title has led to the hub.
TEST_F(LoadingRulesTest, TheMusicStopsUnlessTheTargetOrTheTitleKeepsIt) {
    struct Case {
        GameNumber target;
        bool homePageToMain;
        bool musicStops;
    };
    const Case cases[] = {
        {GameNumber_PrincessDress, false, true}, {GameNumber_Hub, false, true},
        {GameNumber_GuestSelect, false, true},   {GameNumber_GuestDress, false, false},
        {GameNumber_GuitarDecorate, false, false}, {GameNumber_Title, false, false},
        {GameNumber_PrincessDress, true, false}, {GameNumber_Hub, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("target " + std::to_string(c.target) + (c.homePageToMain ? ", after the title" : ""));
        GameFlow::setHomePageToMain(c.homePageToMain);
        const int music = KXUtils::playBackgroundMusic("sound/bgm_002.mp3");
        ASSERT_GE(music, 0);
        ASSERT_TRUE(Loading::gotoScene(c.target, nullptr));
        // Until the target is shown the music plays on.
        stepSeconds(2.0f);
        EXPECT_TRUE(KXUtils::isEffectPlaying(music));
        ASSERT_TRUE(stepUntil([] { return !flowState().m_isLoading; }, 5.0f));
        EXPECT_EQ(KXUtils::isEffectPlaying(music), !c.musicStops);
        stepSeconds(1.0f);
        KXUtils::stopBackgroundMusic();
    }
}

} // namespace
} // namespace loading_test

namespace loading_test {
namespace {

// The switch ends the scene's keyed sounds at once, forgets them with the other resources after the
// fade, and has the "Common" sounds registered again for the next scene.
TEST_F(LoadingRulesTest, TheSwitchEndsTheSceneSoundsAndRegistersTheCommonOnesAgain) {
    ASSERT_GE(Common::sound.play("P001:001"), 0);
    ASSERT_EQ(Common::sound.getConParams().count("P001:001"), 1u);
    const int effect = Common::sound.getConParams().at("P001:001")->effectId;
    ASSERT_TRUE(Loading::gotoScene(GameNumber_PrincessDress, nullptr));
    const ConParam& record = *Common::sound.getConParams().at("P001:001");
    EXPECT_EQ(record.state, ConParam::State_Done);
    EXPECT_FALSE(record.paused);
    EXPECT_FALSE(KXUtils::isEffectPlayingOrPaused(effect));

    ASSERT_TRUE(stepUntil([] { return !flowState().m_isLoading; }, 5.0f));
    EXPECT_EQ(Common::sound.getConParams().count("P001:001"), 0u);
    const std::vector<SoundTemplate*> common = *ConfigDataTemplate<SoundTemplate>::Lis("Common");
    ASSERT_FALSE(common.empty());
    for (SoundTemplate* row : common) EXPECT_EQ(Common::sound.getConParams().count(row->key), 1u) << row->key;
}

} // namespace
} // namespace loading_test
