#pragma once

// Static helpers of the game scenes. Each section is implemented in the file named beside it.
class GameUtils {
public:
    GameUtils() = delete;

    // --- Standard dialogs (GameUtilsDialogs.cpp) ---

    // --- Pixel tests (GameUtilsPixels.cpp) ---

    // --- Geometry and touch tests (GameUtilsGeometry.cpp) ---

    // --- Reparenting, layer replacement and node zoom (GameUtilsReparent.cpp) ---

    // --- Panel moves, hint loops and count-down (GameUtilsPanels.cpp) ---

    // --- Particles, unlock effect and sound helpers (GameUtilsParticles.cpp) ---

    // --- Labels, slot pictures and black tint (GameUtilsLabels.cpp) ---

    // --- Stored integer and text lists, random helpers (GameUtilsLists.cpp) ---

    // --- Bézier path and physics outline readers (GameUtilsPaths.cpp) ---
};
