#pragma once

#include <string>
#include <vector>

namespace structure {

// The layers, bottom to top: engine/, MVFramework/, then the game's floors config, common, widgets,
// shell and the scenes, and game/ outside those floors (the application object) on top. Inside them:
// engine/render, engine/storage and engine/image stand on engine/base and each other; the framework's
// folders and game/common's rooms each include only their own floor or room and those below; a mini-game
// (game/scenes/<group>/<game>/) includes its own folder and its group's root, never another scene folder.
// host/ may be included only from host/, tests/ and bench/.
class LayerRules {
public:
    // Why a file at `from` may not include the file at `to` (both relative to the repository root), or
    // an empty text when it may.
    static std::string violation(const std::string& from, const std::string& to);
    // Every folder (ending in '/') and file the rules' tables name, relative to the root.
    static std::vector<std::string> namedPaths();
    // The folders directly under these parents must all be named by the tables.
    static std::vector<std::string> coveredParents();
};

} // namespace structure
