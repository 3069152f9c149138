/*
 * Turns the command line into one HostOptions value. parse walks argv once, starting from the
 * defaults in the struct; a switch sets a flag, any other known option also consumes the next
 * word, and a repeated option overrides the earlier one. The first bad argument stops the walk
 * with a message in `error` and no options. parseSize and parseDate check the whole text before
 * their result is used, and headlessFrames later turns the two length options into one frame
 * count.
 */
#include "host/HostOptions.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

bool parseSize(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    char* end = nullptr;
    long a = std::strtol(text.c_str(), &end, 10);
    // The first number must stop exactly at the x. An absent number reads as 0 and is caught by
    // the range test: "1663x768" has its x at 4 and gives 1663 and 768, while "x768" and "800x"
    // fail. A number too big for long is clamped by strtol and fails the upper limit.
    if (end != text.c_str() + x) return false;
    long b = std::strtol(text.c_str() + x + 1, &end, 10);
    if (*end != '\0' || a <= 0 || b <= 0 || a > 16384 || b > 16384) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

// Local noon of YYYY-MM-DD, so that the date reads the same in every time zone's day.
bool parseDate(const std::string& text, std::time_t& seconds) {
    int year = 0, month = 0, day = 0;
    char tail = 0;
    // The %c is there to catch a fourth item: 2024-05-01 fills three, 2024-05-01x fills four and
    // is refused.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &year, &month, &day, &tail) != 3) return false;
    // From 1971 on, noon lies after the epoch in every time zone, so the result cannot be 0 or the
    // -1 that mktime uses for failure.
    if (year < 1971 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return false;
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = 12;
    // Leaves it to mktime to find out whether summer time holds on that day; a fixed value could
    // shift noon by an hour.
    local.tm_isdst = -1;
    // mktime also corrects `local` in place: 2023-02-30 comes back as March 2, which the
    // comparison below finds.
    seconds = std::mktime(&local);
    // mktime moves a day that the month does not have into the next month.
    return seconds != static_cast<std::time_t>(-1) && local.tm_mday == day && local.tm_mon == month - 1;
}

} // namespace

const char* HostOptions::usage() {
    return "usage: host [--window | --headless] [options]\n"
           "  --window              play in a window (the default when a display exists)\n"
           "  --headless            run without a window on the software renderer\n"
           "  --frames N            run N frames (a window: N / 60 s; with neither length, until closed)\n"
           "  --seconds S           run S seconds (60 frames a second)\n"
           "  --real-clock          headless: time frames by the real clock instead of the virtual one\n"
           "  --draw-every-frame    headless: draw every frame, not only those a screenshot reads\n"
           "  --script FILE         scripted touches, keys and screenshots (a window: through SDL's\n"
           "                        event queue, frame N at N / 60 s of real time)\n"
           "  --screenshot-at-end F headless: write a picture of the last frame to F\n"
           "  --screenshot-dir DIR  the folder of screenshots named by a relative path\n"
           "  --data-dir DIR        where saves, photos and guitars are written\n"
           "  --resources DIR       the resource folder\n"
           "  --album-picture FILE  the picture a photo request of the game receives\n"
           "  --frame-size WxH      the window or frame size in pixels (default 1663x768)\n"
           "  --store NAME          the store the game is told it came from (default GOOGLE_PLAY;\n"
           "                        also Huawei_InTouch, AIYOUXI, ...)\n"
           "  --channel NAME        the distribution channel (default desktop; also VIVO, OPPO, ...)\n"
           "  --seed N              seeds every random source (headless default 1)\n"
           "  --date YYYY-MM-DD     the day the game sees (default: today)\n"
           "  --debug-menu          the developer's jump list to every scene opens in place of the\n"
           "                        more-games and for-parents pages\n"
           "  --help                this text\n";
}

std::optional<HostOptions> HostOptions::parse(int argc, const char* const* argv, std::string& error) {
    HostOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Steps i onto the value, so the loop's own ++i then goes to the next option; call it once
        // per option.
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                error = std::string(name) + " needs a value";
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "--window") {
            o.mode = Mode_e::WINDOW;
        } else if (a == "--headless") {
            o.mode = Mode_e::HEADLESS;
        } else if (a == "--real-clock") {
            o.realClock = true;
        } else if (a == "--draw-every-frame") {
            o.drawEveryFrame = true;
        } else if (a == "--debug-menu") {
            o.debugMenu = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--frames" || a == "--seconds" || a == "--script" || a == "--screenshot-at-end" || a == "--screenshot-dir" ||
                   a == "--data-dir" || a == "--resources" || a == "--frame-size" || a == "--album-picture" ||
                   a == "--store" || a == "--channel" || a == "--seed" || a == "--date") {
            // An option named in the list above needs a branch of its own below: what no branch
            // takes falls through to parseSize as a frame size.
            const char* v = value(a.c_str());
            if (!v) return std::nullopt;
            char* end = nullptr;
            if (a == "--frames") {
                o.frames = std::strtol(v, &end, 10);
                if (*end != '\0' || o.frames <= 0) {
                    error = "--frames needs a positive number";
                    return std::nullopt;
                }
            } else if (a == "--seconds") {
                o.seconds = std::strtod(v, &end);
                // Written with ! so that NaN, which strtod accepts and which is not greater than
                // 0, is refused too.
                if (*end != '\0' || !(o.seconds > 0)) {
                    error = "--seconds needs a positive number";
                    return std::nullopt;
                }
            } else if (a == "--seed") {
                unsigned long seed = std::strtoul(v, &end, 10);
                // strtoul reads an empty text as 0 and wraps a negative number into a large one,
                // so both are refused by their first character.
                if (*end != '\0' || !*v || *v == '-' || seed > 0xffffffffUL) {
                    error = "--seed needs a number from 0 to 4294967295";
                    return std::nullopt;
                }
                o.seed = static_cast<std::uint32_t>(seed);
            } else if (a == "--date") {
                std::time_t seconds = 0;
                if (!parseDate(v, seconds)) {
                    error = "--date needs a day as YYYY-MM-DD";
                    return std::nullopt;
                }
                o.date = seconds;
            } else if (a == "--script") {
                o.scriptPath = v;
            } else if (a == "--screenshot-at-end") {
                o.screenshotAtEnd = v;
            } else if (a == "--screenshot-dir") {
                o.screenshotDir = v;
            } else if (a == "--data-dir") {
                o.dataDir = v;
            } else if (a == "--resources") {
                o.resourceDir = v;
            } else if (a == "--album-picture") {
                // Resolved once: a relative name would later be looked up among the resources.
                std::error_code ec;
                // Empty stays empty, meaning no picture. Run from /w, "pics/../a.png" becomes
                // /w/a.png; the dots are resolved in the text alone, without following links.
                o.albumPicture = *v ? std::filesystem::absolute(v, ec).lexically_normal().string() : std::string();
            } else if (a == "--store" || a == "--channel") {
                if (!*v) {
                    error = a + " needs a name";
                    return std::nullopt;
                }
                (a == "--store" ? o.storeName : o.channel) = v;
            } else if (!parseSize(v, o.frameWidth, o.frameHeight)) {
                error = "--frame-size needs WIDTHxHEIGHT";
                return std::nullopt;
            }
        } else {
            error = "unknown argument " + a;
            return std::nullopt;
        }
    }
    return o;
}

long HostOptions::headlessFrames() const {
    if (frames > 0) return frames;
    // Rounds up so that a short time still gives a frame: 0.01 s makes 0.6, hence 1; 2.5 s makes
    // 150.
    if (seconds > 0) return static_cast<long>(std::ceil(seconds * 60.0));
    return 300;
}
