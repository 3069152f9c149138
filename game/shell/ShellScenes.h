#pragma once

// The scene-registry entry of the shell's title (7). Called at launch.
class ShellScenes {
public:
    ShellScenes() = delete;

    static void registerAll();
};
