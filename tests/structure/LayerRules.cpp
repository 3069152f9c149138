#include "tests/structure/LayerRules.h"

#include <array>
#include <optional>
#include <utility>

namespace structure {

namespace {

struct Floor {
    int level;
    std::string name; // the folder, or the scene's folder for scenes
};

struct Room {
    const char* path; // a folder ending in '/' (with its subfolders unless shallow), or a file
    int level;
    bool shallow = false;
};

bool startsWith(const std::string& text, const std::string& prefix) { return text.starts_with(prefix); }

// The framework's floors, bottom first; a folder includes its own floor and those below.
const std::array<Room, 15> s_frameworkFloors{{
    {"MVFramework/bridge/", 0},
    {"MVFramework/graphics/", 0},
    {"MVFramework/utils/", 1},
    {"MVFramework/base/", 1},
    {"MVFramework/shader/", 1},
    {"MVFramework/sprite/", 1},
    {"MVFramework/layer/", 2},
    {"MVFramework/button/", 2},
    {"MVFramework/sprite3d/", 2},
    {"MVFramework/canvas/", 3},
    {"MVFramework/scroll/", 3},
    {"MVFramework/dialog/", 3},
    {"MVFramework/layout/", 4},
    {"MVFramework/skeleton/", 4},
    {"MVFramework/preload/", 4},
}};

// game/common's rooms, bottom first; the vocabulary types at its root are below them all, the Common
// facade above them all. A room includes only itself and the rooms below.
const std::array<Room, 10> s_commonRooms{{
    {"game/common/sound/", 1},
    {"game/common/nodes/", 2},
    {"game/common/helpers/", 3},
    {"game/common/motion/", 4},
    {"game/common/hints/", 5},
    {"game/common/save/", 6},
    {"game/common/flow/", 7},
    {"game/common/Common.h", 8},
    {"game/common/CommonServices.cpp", 8},
    {"game/common/", 0, true},
}};

// The engine folders that stand on engine/base and each other alone.
const std::array<const char*, 3> s_engineLeaves{"engine/render/", "engine/storage/", "engine/image/"};

// Includes that break the rule of the engine's leaves today, kept until the engine is reworked.
const std::array<std::pair<const char*, const char*>, 3> s_engineLeafExceptions{{
    {"engine/render/GLView.h", "engine/platform/DesignResolution.h"},
    {"engine/render/GLView.cpp", "engine/platform/Director.h"},
    {"engine/render/TextureCache.cpp", "engine/platform/LoaderLockstep.h"},
}};

template <std::size_t N>
std::optional<Room> roomOf(const std::array<Room, N>& rooms, const std::string& path) {
    for (const Room& room : rooms) {
        const std::string name = room.path;
        if (name.back() != '/' ? path == name
                               : startsWith(path, name) && (!room.shallow || path.find('/', name.size()) == std::string::npos))
            return room;
    }
    return std::nullopt;
}

// The floor of a path in the ordered stack, or nothing for host/, tests/, bench/, fuzz/ and content/.
std::optional<Floor> floorOf(const std::string& path) {
    if (startsWith(path, "engine/")) return Floor{0, "engine/"};
    if (startsWith(path, "MVFramework/")) return Floor{1, "MVFramework/"};
    if (!startsWith(path, "game/")) return std::nullopt;
    static const std::array<std::string, 4> floors{"game/config/", "game/common/", "game/widgets/", "game/shell/"};
    for (std::size_t i = 0; i < floors.size(); ++i)
        if (startsWith(path, floors[i])) return Floor{static_cast<int>(i) + 2, floors[i]};
    if (startsWith(path, "game/scenes/")) return Floor{6, "game/scenes/"};
    return Floor{7, "game/"};
}

// The folder of a path, with its trailing '/'.
std::string folderOf(const std::string& path) { return path.substr(0, path.rfind('/') + 1); }

std::string engineViolation(const std::string& from, const std::string& to) {
    for (const char* leaf : s_engineLeaves) {
        if (!startsWith(from, leaf)) continue;
        if (startsWith(to, "engine/base/")) return {};
        for (const char* other : s_engineLeaves)
            if (startsWith(to, other)) return {};
        for (const auto& [file, target] : s_engineLeafExceptions)
            if (from == file && to == target) return {};
        return std::string(leaf) + " includes only engine/base/, engine/render/, engine/storage/ and engine/image/";
    }
    return {};
}

template <std::size_t N>
std::string roomViolation(const std::array<Room, N>& rooms, const std::string& from, const std::string& to,
                          const char* what) {
    std::optional<Room> source = roomOf(rooms, from);
    std::optional<Room> target = roomOf(rooms, to);
    if (!source) return from + " is in no " + what + " of the table";
    if (!target) return to + " is in no " + what + " of the table";
    if (target->level <= source->level) return {};
    return std::string("includes upward: ") + source->path + " sits below " + target->path;
}

// A scene file's group ("game/scenes/beauty/") and its mini-game folder (empty at the group's root).
std::pair<std::string, std::string> sceneOf(const std::string& path) {
    const std::string scenes = "game/scenes/";
    const std::size_t groupEnd = path.find('/', scenes.size());
    if (groupEnd == std::string::npos) return {scenes, {}};
    const std::string group = path.substr(0, groupEnd + 1);
    const std::size_t gameEnd = path.find('/', group.size());
    return {group, gameEnd == std::string::npos ? std::string() : path.substr(0, gameEnd + 1)};
}

std::string sceneViolation(const std::string& from, const std::string& to) {
    const auto [fromGroup, fromGame] = sceneOf(from);
    const auto [toGroup, toGame] = sceneOf(to);
    if (fromGroup != toGroup) return "scenes never include each other";
    if (toGame.empty() || toGame == fromGame) return {};
    if (fromGame.empty()) return "includes upward: " + fromGroup + " sits below " + toGame;
    return "scenes never include each other";
}

} // namespace

std::string LayerRules::violation(const std::string& from, const std::string& to) {
    if (startsWith(to, "host/")) {
        for (const char* allowed : {"host/", "tests/", "bench/"})
            if (startsWith(from, allowed)) return {};
        // The script reader stands on the engine alone; its fuzz program builds it in.
        if (startsWith(from, "fuzz/") && to == "host/InputScript.h") return {};
        return "only host/, tests/ and bench/ include host/ (fuzz/ its script reader)";
    }
    std::optional<Floor> source = floorOf(from);
    std::optional<Floor> target = floorOf(to);
    if (!source || !target) return {};
    if (target->level > source->level) return "includes upward: " + source->name + " sits below " + target->name;
    if (target->level < source->level) return {};
    if (source->name == "engine/") return engineViolation(from, to);
    if (source->name == "MVFramework/") return roomViolation(s_frameworkFloors, folderOf(from), folderOf(to), "framework floor");
    if (source->name == "game/common/") return roomViolation(s_commonRooms, from, to, "room");
    if (source->name == "game/scenes/") return sceneViolation(from, to);
    return {};
}

std::vector<std::string> LayerRules::namedPaths() {
    std::vector<std::string> paths;
    for (const Room& floor : s_frameworkFloors) paths.emplace_back(floor.path);
    for (const Room& room : s_commonRooms) paths.emplace_back(room.path);
    for (const char* leaf : s_engineLeaves) paths.emplace_back(leaf);
    for (const auto& [file, target] : s_engineLeafExceptions) {
        paths.emplace_back(file);
        paths.emplace_back(target);
    }
    return paths;
}

std::vector<std::string> LayerRules::coveredParents() { return {"MVFramework/", "game/common/"}; }

} // namespace structure
