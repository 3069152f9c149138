/*
 * Checks how long the splash stays up, by launching the game on the virtual clock and looking at
 * the first child of the running scene to tell splash from title.
 */
#include "tests/game/shell/ShellFixture.h"

#include "game/shell/Splash.h"
#include "game/shell/P007.h"

#include "MVFramework/bridge/KXActionCode.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/scene/Scene.h"

namespace game_shell_test {
namespace {

class SplashTest : public ShellFixture {
protected:
    // Null before a scene runs, when it has no children, or once another layer has taken the
    // splash's place.
    Splash* splash() const {
        engine::Scene* scene = director()->getRunningScene();
        return scene && !scene->getChildren().empty() ? dynamic_cast<Splash*>(scene->getChildren().front()) : nullptr;
    }
    bool titleShown() const {
        engine::Scene* scene = director()->getRunningScene();
        return scene && !scene->getChildren().empty() && dynamic_cast<P007*>(scene->getChildren().front());
    }
};

TEST_F(SplashTest, TheTitleIsBuiltEarlyAndShownNoEarlierThan3000Ms) {
    launch();
    step(1);
    Splash* first = splash();
    ASSERT_NE(first, nullptr);
    // Copied now, because the splash may be gone once the title has replaced it.
    const std::int64_t start = first->getStartTime();
    step(1);
    // Built while the splash still waits.
    EXPECT_NE(first->getNextScene(), nullptr);
    // The 4000 ms limit ends the loop if the title never comes, so the test fails instead of
    // hanging.
    while (!titleShown() && KXUtils::millisecond() - start < 4000) {
        EXPECT_EQ(countRequests(KXAction::SPLASH_DONE), 0);
        step(1);
    }
    ASSERT_TRUE(titleShown());
    const std::int64_t shownAfter = KXUtils::millisecond() - start;
    EXPECT_GE(shownAfter, 3000);
    // Leaves 40 ms for the frame in which the wait runs out.
    EXPECT_LT(shownAfter, 3000 + 40);
    EXPECT_EQ(countRequests(KXAction::SPLASH_DONE), 1);
}

TEST_F(SplashTest, ATitleThatTookLongerToBuildIsShownAtOnce) {
    launch();
    step(1);
    ASSERT_NE(splash(), nullptr);
    // The frame that builds the title starts 3.5 s late, as if building had taken that long.
    passMilliseconds(3500);
    // 3500 ms already exceeds the 3000 ms minimum, so no wait is left and this very frame reports
    // the splash done.
    step(1);
    EXPECT_EQ(countRequests(KXAction::SPLASH_DONE), 1);
    step(1);
    EXPECT_TRUE(titleShown());
}

} // namespace
} // namespace game_shell_test
