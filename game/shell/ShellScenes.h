#pragma once

namespace engine {
class Node;
}

// The scene-registry entry of the shell's title (7) and the loading screen's princess. Called at launch.
class ShellScenes {
public:
    ShellScenes() = delete;

    static void registerAll();
    // Puts the princess in her saved outfit over the placeholder, which is hidden.
    static void dressPrincess(engine::Node* placeholder);
};
