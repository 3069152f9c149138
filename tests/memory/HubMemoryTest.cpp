// The hub's resident memory stays flat over repeated visits of a scene: the script visits the guest
// choice ten times, and the memory on the hub after the last return may exceed that after the second
// by a few MiB at most. Sanitizer builds keep freed memory on purpose, so the check runs without them.
#include "tests/badfiles/HeadlessGame.h"
#include "host/ProcessFigures.h"
#include "host/ScriptHeader.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define MEMORY_CHECK_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MEMORY_CHECK_SANITIZED 1
#endif
#endif

namespace {

constexpr const char* SCRIPT = TEST_SOURCE_DIR "/memory/hub_visits.script";
// When the hub has settled after a return: its enter transition and the purge after it are over.
constexpr long SETTLE_FRAMES = 150;
constexpr double ALLOWED_GROWTH_MIB = 4.0;

TEST(HubMemory, StaysFlatOverTenVisitsOfTheGuestChoice) {
#ifdef MEMORY_CHECK_SANITIZED
    GTEST_SKIP() << "the sanitizer's allocator keeps freed memory";
#endif
    std::ifstream in(SCRIPT);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> words{"test"};
    for (const std::string& word : scriptHeaderWords(SCRIPT, "# host:")) words.push_back(word);
    std::vector<const char*> argv;
    for (const auto& w : words) argv.push_back(w.c_str());
    std::string error;
    const auto options = HostOptions::parse(static_cast<int>(argv.size()), argv.data(), error);
    ASSERT_TRUE(options) << error;

    const std::string folder = testing_support::makeTempFolder("memory-");
    std::vector<double> hubMiB;
    {
        game_run::HeadlessGame game(folder + "data", RESOURCE_DIR, options->headlessFrames());
        ASSERT_TRUE(game.start());
        long onHub = -1;
        game.runner().setFrameObserver([&](const HostRunner::FrameReport&) {
            if (game.value("scene") != "9") {
                onHub = -1;
                return;
            }
            if (++onHub == SETTLE_FRAMES) hubMiB.push_back(static_cast<double>(ProcessFigures::residentBytes()) / (1024.0 * 1024.0));
        });
        EXPECT_EQ(game.play(text.str()), 0);
    }
    testing_support::removeFolder(folder);

    // The launch's arrival and ten returns.
    ASSERT_EQ(hubMiB.size(), 11u);
    std::string curve;
    for (double mib : hubMiB) curve += " " + std::to_string(static_cast<int>(mib));
    std::printf("the hub's resident memory (MiB) at each arrival:%s\n", curve.c_str());
    EXPECT_LE(hubMiB[10] - hubMiB[2], ALLOWED_GROWTH_MIB) << "the hub's resident memory (MiB) at each arrival:" << curve;
}

} // namespace
