#pragma once

#include "engine/base/Vec2.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class FiniteTimeAction;
class Node;
} // namespace engine

// Static helpers of the game scenes. Each section is implemented in the file named beside it.
class GameUtils {
public:
    GameUtils() = delete;

    // --- Standard dialogs (GameUtilsDialogs.cpp) ---

    // --- Pixel tests (GameUtilsPixels.cpp) ---

    // --- Geometry and touch tests (GameUtilsGeometry.cpp) ---

    // --- Reparenting, layer replacement and node zoom (GameUtilsReparent.cpp) ---

    // --- Panel moves, hint loops and count-down (GameUtilsPanels.cpp) ---

    // Tags of the loops and their pending starts.
    static constexpr int TAG_FINGER_TIP = 20160601;
    static constexpr int TAG_FINGER_TIP_START = 20160602;
    static constexpr int TAG_TOOL_SWING = 20170425;
    static constexpr int TAG_SPRITE_BLINK = 20170426;

    // After the delay plays the sound key and moves the node to the point with an overshoot, then end.
    static void moveInSlaverLayer(engine::Node* node, const engine::Vec2& target, float delay, float duration,
                                  engine::FiniteTimeAction* end, const std::string& soundKey);
    // After the delay moves the node to the point winding back first, then end.
    static void moveOutSlaverLayer(engine::Node* node, const engine::Vec2& target, float delay, float duration,
                                   engine::FiniteTimeAction* end);
    // Out to outPoint, the middle action, back in to inPoint, then end.
    static void changeBoardKind(engine::Node* node, const engine::Vec2& inPoint, const engine::Vec2& outPoint,
                                engine::FiniteTimeAction* middle, engine::FiniteTimeAction* end);
    // A finger hint from one point to another: passes (below 1: 3) of fade in, move, fade out; forever with
    // the pause after the passes. The last argument is not used.
    static void playFingerTip(engine::Node* node, const engine::Vec2& from, const engine::Vec2& to, float startDelay,
                              float pause, bool forever, int passes, float unused = 0.0f);
    // As playFingerTip, moving there and back at speed points per second (nothing for a speed not above 0).
    static void playFingerTipRound(engine::Node* node, const engine::Vec2& from, const engine::Vec2& to,
                                   float startDelay, float pause, bool forever, int passes, float speed);
    // Stops a finger hint (or its pending start); a stopped loop leaves the node transparent.
    static void stopFingerTip(engine::Node* node);
    // An endless swing of ±20 degrees around the saved rotation (KXBase nodes only).
    static void playToolAnimation(engine::Node* node, float startDelay);
    static void stopToolAnimation(engine::Node* node);
    // An endless blink; stops every other action of the node first (KXBase nodes only).
    static void spriteFadeInOut(engine::Node* node, float startDelay);
    // Stops the blink and fades the node out.
    static void spriteStopFadeInOut(engine::Node* node);
    // 3, 2, 1, go one second apart at the centre of the screen, then the callback (after 5 s); the number
    // sprite leaves the parent at the end.
    static void playBeginNum(engine::Node* parent, const std::function<void()>& callback);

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
