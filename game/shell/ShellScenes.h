#pragma once

// The scene-registry entries of the shell: the title (7), and a stand-in for the hub (9) while no hub
// scene has registered. Called at launch; a number that is already taken keeps its entry.
class ShellScenes {
public:
    ShellScenes() = delete;

    static void registerAll();
};
