// The random player over the whole game (SOAK_EVENTS events, 500 unless given; SOAK_SEED, 1 unless
// given), checked by the watchdog. Under the sanitizer build this is also the leak and undefined
// behaviour check of a long play.
#include "tests/soak/SoakPlayer.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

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
        player.play(events, 250);
        figures = player.figures();
    }
    std::string scenes;
    for (const auto& [number, times] : figures.scenesEntered)
        scenes += " " + std::to_string(number) + ":" + std::to_string(times);
    std::printf("soak: seed %u, %ld events, %ld frames (%.0f s of virtual time), %ld scene jumps\n"
                "soak: %ld hub checks, %ld stuck; nodes on the hub first/max/last %zu/%zu/%zu, textures %zu/%zu/%zu; "
                "most nodes %zu, most sounds %zu\nsoak: scenes seen (number:times)%s\n",
                seed, figures.events, figures.frames, figures.frames / 60.0, figures.jumps, figures.hubChecks,
                figures.stuck, figures.firstHubNodes, figures.maxHubNodes, figures.lastHubNodes,
                figures.firstHubTextures, figures.maxHubTextures, figures.lastHubTextures, figures.maxNodes,
                figures.maxVoices, scenes.c_str());
    for (const std::string& problem : figures.problems) ADD_FAILURE() << problem;
    EXPECT_EQ(figures.stuck, 0);
    EXPECT_GT(figures.hubChecks, 0);
    // What the hub holds does not grow with the length of the play.
    EXPECT_LE(figures.lastHubNodes, figures.firstHubNodes * 2 + 200);
    EXPECT_LE(figures.maxHubTextures, figures.firstHubTextures * 3 + 300);
    EXPECT_LE(figures.maxNodes, 20000u);
    EXPECT_LE(figures.maxVoices, 64u);
    testing_support::removeFolder(folder);
}

} // namespace
