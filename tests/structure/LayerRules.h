#pragma once

#include <string>

namespace structure {

// The layers, bottom to top: engine/, MVFramework/, then the game's floors config, common, widgets,
// shell and the scenes (each folder under game/scenes/ is a scene; scenes never include each other), and
// game/ outside those floors (the application object) on top. host/ may be included only from host/,
// tests/ and bench/.
class LayerRules {
public:
    // Why a file at `from` may not include the file at `to` (both relative to the repository root), or
    // an empty text when it may.
    static std::string violation(const std::string& from, const std::string& to);
};

} // namespace structure
