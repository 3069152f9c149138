#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

// The command line of the host program.
struct HostOptions {
    enum class Mode_e { AUTO, WINDOW, HEADLESS };

    Mode_e mode = Mode_e::AUTO;
    // Headless length: frames, or seconds at 60 frames per second.
    long frames = 0;
    double seconds = 0;
    bool realClock = false;
    // Headless: draw the frame every frame, not only before the frames whose picture is read.
    bool drawEveryFrame = false;
    std::string scriptPath;
    std::string screenshotAtEnd;
    // Where screenshots named by a relative path are written (empty: the working folder).
    std::string screenshotDir;
    std::string dataDir;
    std::string resourceDir;
    std::string albumPicture;
    // What the desktop Java side reports as the store and the distribution channel.
    std::string storeName = "GOOGLE_PLAY";
    std::string channel = "desktop";
    // The developer's jump menu in place of the more-games and for-parents pages.
    bool debugMenu = false;
    int frameWidth = 1663;
    int frameHeight = 768;
    // The seed of every random source; headless runs default to 1 so that a script repeats exactly.
    std::optional<std::uint32_t> seed;
    // The date the game reads from the wall clock (local noon of YYYY-MM-DD), unset for the real one.
    std::optional<std::time_t> date;
    bool help = false;

    // Reads argv; on a bad argument returns nothing and says why in `error`.
    static std::optional<HostOptions> parse(int argc, const char* const* argv, std::string& error);
    static const char* usage();
    // Frames to run headless: --frames, else --seconds × 60, else 5 s.
    long headlessFrames() const;
};
