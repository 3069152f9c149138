#pragma once

#include "engine/base/Vec2.h"

#include <string>
#include <vector>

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

    // The integers stored under a key as decimal numbers joined by ","; empty when never written.
    static std::vector<int> getListByKey(const char* key);
    // Stores the list and flushes.
    static void saveListByKey(const char* key, const std::vector<int>& list);
    // Sets (or with add, adds to) the entry at index; nothing for an empty list or an index outside it.
    static void updateListByKey(const char* key, int index, int value, bool add);
    // Inserts before index; a negative index or one past the end appends.
    static void addDataToListByKey(const char* key, int value, int index);
    // Removes one entry: a negative index the first, one past the end the last.
    static void removeDataFromListByKey(const char* key, int index);
    // Parses a comma list; shuffled when asked.
    static std::vector<int> getListByString(const std::string& text, bool shuffle);
    // Each number followed by "|".
    static std::string getStringFromVector(const std::vector<int>& list);
    // Reads a "|" list back; a piece that is no number reads 0, a trailing "|" adds nothing.
    static std::vector<int> getVectorFromString(const std::string& text);
    // Appends the pieces cut at every separator (empty pieces kept) and returns the out list's size.
    static int splitStringToVect(const std::string& text, std::vector<std::string>& out, const std::string& separator);
    // Shuffles in place (Mersenne Twister seeded from the random device).
    static void MakeRandomVector(std::vector<int>& list);
    static void MakeRandomVector(std::vector<std::string>& list);
    static bool randomBool();
    // -(n - 1) .. n - 1.
    static int randomInt(int n);
    // Both coordinates in a .. b - 1, each with a random sign.
    static engine::Vec2 randomPostion(int a, int b);

    // --- Bézier path and physics outline readers (GameUtilsPaths.cpp) ---
};
