#pragma once

// The scene-registry entries of the mini-game scenes, made before the application launches (the shell
// then fills the numbers left free with stand-ins).
class GameScenes {
public:
    GameScenes() = delete;

    static void registerAll();
};
