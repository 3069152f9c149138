/*
 * Checks how command-line words become a HostOptions value. Accepted input is judged by the fields
 * it fills, refused input by a false result together with an error text. Album paths and dates are
 * compared with the current folder and local calendar of the test process itself.
 */
#include "host/HostOptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

// The list is taken by value, so putting the program name in front leaves the caller's list alone;
// RefusesBadArguments still finds the flag in args[0] when it reports a failure.
std::optional<HostOptions> parse(std::vector<const char*> args, std::string& error) {
    args.insert(args.begin(), "host");
    return HostOptions::parse(static_cast<int>(args.size()), args.data(), error);
}

TEST(HostOptions, ReadsTheHeadlessRun) {
    std::string error;
    auto o = parse({"--headless", "--seconds", "2.5", "--frame-size", "1024x768", "--data-dir", "/tmp/d",
                    "--screenshot-at-end", "out.png", "--store", "Huawei_InTouch", "--channel", "VIVO", "--seed", "4294967295",
                    "--screenshot-dir", "shots"},
                   error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->mode, HostOptions::Mode_e::HEADLESS);
    // 2.5 seconds make 150 frames, which is 60 frames a second.
    EXPECT_EQ(o->headlessFrames(), 150);
    EXPECT_EQ(o->frameWidth, 1024);
    EXPECT_EQ(o->dataDir, "/tmp/d");
    EXPECT_EQ(o->screenshotAtEnd, "out.png");
    EXPECT_EQ(o->storeName, "Huawei_InTouch");
    EXPECT_EQ(o->channel, "VIVO");
    // The largest 32-bit unsigned value must survive; one more, 4294967296, is among the refused
    // arguments below.
    EXPECT_EQ(o->seed, 4294967295u);
    EXPECT_EQ(o->screenshotDir, "shots");
    auto d = parse({}, error);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->mode, HostOptions::Mode_e::AUTO);
    EXPECT_EQ(d->headlessFrames(), 300);
    EXPECT_EQ(d->storeName, "GOOGLE_PLAY");
    EXPECT_FALSE(d->seed);
    EXPECT_FALSE(d->date);
}

// A relative album picture is resolved against the folder the host starts in, once.
TEST(HostOptions, TheAlbumPictureIsResolvedAbsolutely) {
    const std::string here = std::filesystem::current_path().string();
    // The ".." is folded away, an absolute path passes unchanged, and an empty one stays empty
    // instead of turning into the current folder.
    const struct {
        const char* given;
        std::string resolved;
    } cases[] = {{"stage.png", here + "/stage.png"},
                 {"pics/../stage.png", here + "/stage.png"},
                 {"/tmp/stage.png", "/tmp/stage.png"},
                 {"", ""}};
    for (const auto& c : cases) {
        std::string error;
        auto o = parse({"--album-picture", c.given}, error);
        ASSERT_TRUE(o) << error;
        EXPECT_EQ(o->albumPicture, c.resolved) << c.given;
    }
}

// The pinned day reads as that day on the local calendar, also across a month's end.
TEST(HostOptions, PinsTheDay) {
    for (const char* day : {"2026-12-28", "2027-01-01", "2028-02-29"}) {
        std::string error;
        auto o = parse({"--date", day}, error);
        ASSERT_TRUE(o && o->date) << day << ": " << error;
        std::tm local{};
        // Reading back in local time matters: a day stored as midnight UTC would show as the day
        // before in zones west of Greenwich.
        localtime_r(&*o->date, &local);
        char text[16];
        std::strftime(text, sizeof text, "%Y-%m-%d", &local);
        EXPECT_STREQ(text, day);
    }
}

TEST(HostOptions, RefusesBadArguments) {
    // 2026-02-30 has the right form but names no real day; rolling it over into March would hide
    // the mistake.
    for (auto args : std::vector<std::vector<const char*>>{
             {"--frames"}, {"--frames", "0"}, {"--frames", "ten"}, {"--frame-size", "100"}, {"--frame-size", "0x5"}, {"--store", ""}, {"--fly"},
             {"--seed", "-1"}, {"--seed", "4294967296"}, {"--seed", "x"}, {"--date", "2026-02-30"}, {"--date", "2026-13-01"},
             {"--date", "20261228"}, {"--date", "2026-12-28x"}}) {
        std::string error;
        EXPECT_FALSE(parse(args, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

} // namespace
