// The host program: plays the game in a window, or headless for a number of frames.
#include "host/HostOptions.h"

#include <cstdio>

int main(int argc, char** argv) {
    std::string error;
    auto options = HostOptions::parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "host: %s\n%s", error.c_str(), HostOptions::usage());
        return 2;
    }
    if (options->help) {
        std::fputs(HostOptions::usage(), stdout);
        return 0;
    }
    std::fprintf(stderr, "host: the window and the headless runner are not built yet\n");
    return 1;
}
