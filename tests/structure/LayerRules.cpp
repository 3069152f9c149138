#include "tests/structure/LayerRules.h"

#include <array>
#include <optional>

namespace structure {

namespace {

struct Floor {
    int level;
    std::string name; // the folder, or the scene's folder for scenes
};

bool startsWith(const std::string& text, const std::string& prefix) { return text.starts_with(prefix); }

// The floor of a path in the ordered stack, or nothing for host/, tests/, bench/, fuzz/ and content/.
std::optional<Floor> floorOf(const std::string& path) {
    if (startsWith(path, "engine/")) return Floor{0, "engine/"};
    if (startsWith(path, "MVFramework/")) return Floor{1, "MVFramework/"};
    if (!startsWith(path, "game/")) return std::nullopt;
    static const std::array<std::string, 4> floors{"game/config/", "game/common/", "game/widgets/", "game/shell/"};
    for (std::size_t i = 0; i < floors.size(); ++i)
        if (startsWith(path, floors[i])) return Floor{static_cast<int>(i) + 2, floors[i]};
    const std::string scenes = "game/scenes/";
    if (startsWith(path, scenes)) {
        auto slash = path.find('/', scenes.size());
        if (slash != std::string::npos) return Floor{6, path.substr(0, slash + 1)};
    }
    return Floor{7, "game/"};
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
    if (target->level < source->level) return {};
    if (target->level == source->level && target->name == source->name) return {};
    if (target->level == source->level) return "scenes never include each other";
    return "includes upward: " + source->name + " sits below " + target->name;
}

} // namespace structure
