#include "engine/scene/Node.h"
#include "game/common/flow/PLoader.h"
#include "tests/game/common/LoadingFixture.h"

#include <gtest/gtest.h>

namespace loading_test {
namespace {

// Registration goes through an explicit call, so every entry of the start-up list is found however
// the program is linked; a number nobody registered stays unknown.
class PLoaderTest : public LoadingFixture {};

TEST_F(PLoaderTest, EveryRegisteredNumberIsFoundAndTheFirstRegistrationStays) {
    TestScenes::registerAll();
    for (int n = 1; n <= 11; ++n) {
        auto number = static_cast<GameNumber>(n);
        PLoader* loader = PLoader::getLoader(number);
        if (n == GameNumber_Unused8) {
            EXPECT_EQ(loader, nullptr);
            continue;
        }
        ASSERT_NE(loader, nullptr) << n;
        EXPECT_EQ(loader->getGameNumber(), number);
        EXPECT_TRUE(loader->getCreateSceneSelector());
        EXPECT_EQ(static_cast<bool>(loader->getAsyncLoadSceneSelector()), number != GameNumber_GuestSelect) << n;
    }

    bool secondUsed = false;
    EXPECT_FALSE(PLoader::registerLoader(GameNumber_Hub, [&](void*) {
        secondUsed = true;
        return static_cast<engine::Node*>(nullptr);
    }, nullptr));
    TestScenes::reset();
    engine::Node* node = PLoader::getLoader(GameNumber_Hub)->getCreateSceneSelector()(nullptr);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getName(), "scene_9");
    EXPECT_FALSE(secondUsed);
    // An entry without a factory is never entered.
    EXPECT_FALSE(PLoader::registerLoader(GameNumber_Unused8, nullptr, nullptr));
    EXPECT_EQ(PLoader::getLoader(GameNumber_Unused8), nullptr);

    // A dropped number is free for the next registration.
    EXPECT_FALSE(PLoader::unregisterLoader(GameNumber_Unused8));
    EXPECT_TRUE(PLoader::unregisterLoader(GameNumber_Hub));
    EXPECT_EQ(PLoader::getLoader(GameNumber_Hub), nullptr);
    TestScenes::registerAll();
    ASSERT_NE(PLoader::getLoader(GameNumber_Hub), nullptr);
    EXPECT_EQ(PLoader::getLoader(GameNumber_Hub)->getCreateSceneSelector()(nullptr)->getName(), "scene_9");
}

} // namespace
} // namespace loading_test
