/*
 * Works out the default folders from the running program's own path and from environment
 * variables.
 */
#include "host/HostPaths.h"

#include <cstdlib>
#include <filesystem>

std::string HostPaths::defaultResourceDir() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return "resources/";
    // Two levels up: /b/host/host gives /b/resources/.
    return (exe.parent_path().parent_path() / "resources").string() + "/";
}

std::string HostPaths::defaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::string base;
    // A variable set to nothing counts as unset.
    if (xdg && *xdg) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::string(home) + "/.local/share";
    } else {
        base = "/tmp";
    }
    return base + "/mervo-game/";
}
