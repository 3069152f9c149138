// The random player over the whole game (SOAK_EVENTS events, 500 unless given; SOAK_SEED, 1 unless
// given), checked by the watchdog. Under the sanitizer build this is also the leak and undefined
// behaviour check of a long play. With SOAK_FIGURES set, the figures are also written to that file as
// "name value" lines, for a run of several shards to add up.
#include "tests/soak/SoakPlayer.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace {

long fromEnvironment(const char* name, long fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atol(text) : fallback;
}

TEST(Soak, RandomPlayNeverSticksAndStaysBounded) {
    const long events = fromEnvironment("SOAK_EVENTS", 500);
    const auto seed = static_cast<std::uint32_t>(fromEnvironment("SOAK_SEED", 1));
    const std::string folder = testing_support::makeTempFolder("soak-");
    soak::Figures figures;
    {
        soak::SoakPlayer player(folder + "data", seed);
        ASSERT_TRUE(player.start());
        player.play(events, 250, fromEnvironment("SOAK_PROGRESS", 1000));
        figures = player.figures();
    }
    std::fputs(figures.summary(seed).c_str(), stdout);
    if (const char* path = std::getenv("SOAK_FIGURES"); path && *path) {
        std::ofstream out(path, std::ios::trunc);
        out << figures.table(seed);
        EXPECT_TRUE(out.good()) << "cannot write " << path;
    }
    for (const std::string& problem : figures.problems) ADD_FAILURE() << problem;
    EXPECT_EQ(figures.stuck, 0);
    EXPECT_GT(figures.hubChecks, 0);
    // What the hub holds does not grow with the length of the play.
    EXPECT_LE(figures.lastHubNodes, figures.firstHubNodes * 2 + 200);
    EXPECT_LE(figures.maxHubTextures, figures.firstHubTextures * 3 + 300);
    EXPECT_LE(figures.maxHubListeners, figures.firstHubListeners * 2 + 100);
    EXPECT_LE(figures.maxListeners, 5000u);
    EXPECT_LE(figures.maxNodes, 20000u);
    EXPECT_LE(figures.maxVoices, 64u);
    testing_support::removeFolder(folder);
}

// Scenes whose pickers show get items dragged out of them onto their targets, several in a row; the
// figures say how many in each scene.
TEST(Soak, ItemsAreDraggedFromThePickersOfEveryScene) {
    const std::string folder = testing_support::makeTempFolder("soak-drags-");
    {
        soak::SoakPlayer player(folder + "data", 3);
        ASSERT_TRUE(player.start());
        for (int number : player.scenes())
            if (number != 9) player.playScene(number, fromEnvironment("SOAK_SCENE_EVENTS", 15));
        const soak::Figures& figures = player.figures();
        std::fputs(figures.summary(player.seed()).c_str(), stdout);
        for (const std::string& problem : figures.problems) ADD_FAILURE() << problem;
        // The dress-up, the nail salon and the stage show their pickers once the talk is skipped (the
        // others after a choice or a first step, which longer plays reach).
        for (int number : {1, 4, 6})
            EXPECT_GE(figures.pickerDrags.count(number) ? figures.pickerDrags.at(number) : 0, 2) << "scene " << number;
    }
    testing_support::removeFolder(folder);
}

} // namespace
