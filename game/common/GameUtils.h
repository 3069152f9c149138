#pragma once

#include "engine/actions/interval/BezierConfig.h"
#include "engine/base/RefVector.h"
#include "engine/base/Vec2.h"
#include "game/common/DialogType.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class FiniteTimeAction;
class Image;
class Node;
class RenderTexture;
} // namespace engine

class KXLayerJson;
class KXSprite;

// Static helpers of the game scenes. Each section is implemented in the file named beside it.
class GameUtils {
public:
    GameUtils() = delete;

    // --- Standard dialogs (GameUtilsDialogs.cpp) ---
    // The answer of a standard dialog: (the caller's tag, "YES" or "NO").
    using DialogAnswer = std::function<void(const std::string& tag, const std::string& answer)>;
    // Opens one of the standard yes/no dialogs in parent, placed next to anchor (a KXBase node, or null to
    // stay centred). The answer arrives later, once, from a button click; an unknown type opens nothing.
    static void showDialog(DialogType type, const std::string& tag, DialogAnswer answer, engine::Node* parent,
                           engine::Node* anchor);
    // Shifts every child of layout so that its node backgroundName sits beside anchor, on the side that
    // faces the window centre. Nothing without an anchor.
    static void updateMenuPositionInUseStarDialog(engine::Node* anchor, KXLayerJson* layout,
                                                  const std::string& backgroundName);

    // --- Pixel tests (GameUtilsPixels.cpp) ---
    // Picture coordinates: x from the left, y from the bottom, in pixels. Pictures returned are the
    // caller's to release.
    // The node alone, drawn at the given scale into a picture of its current bounding box; null when the
    // box is under 1 pixel or nothing can be drawn. The node's scale, position and anchor are kept.
    static engine::Image* createImageFromNode(engine::Node* node, const engine::Vec2& scale);
    // -1 outside the picture (or no picture), 1 when the pixel's alpha is at most the threshold, else 0.
    static int isTransparentPoint(const engine::Image* image, const engine::Vec2& point, float threshold);
    // Whether point (node space) lies on a pixel with alpha above 50; the node ends with visibility visible.
    static bool isOpacityPoint(engine::Node* node, const engine::Vec2& point, const engine::Vec2& scale,
                               bool visible);
    // The signed width of the first painted run along the middle row of the texture, within the sprite's
    // world rectangle; offset receives where the run starts from the rectangle's left edge.
    static int getCollideWidth(engine::RenderTexture* texture, KXSprite* sprite, float* offset);
    // The share (0 to 1) of every fourth pixel of every fourth row whose alpha is at most 30; 0 for an
    // empty picture.
    static float getImgBlankspace(const engine::Image* image);
    // One entry per cell of a columns × rows grid over the node's box, row-major from the bottom: -1 where
    // the cell's centre is transparent, 0 where painted. The node ends with visibility visible and its
    // opacity as before.
    static void initBubble(engine::Node* node, int columns, int rows, std::vector<int>& out, bool visible);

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
    // The segment from the first to the second entry of the path file's "points"; all zero with fewer.
    static engine::BezierConfig GetOneBezierConfig(const std::string& file);
    // One list of actions per curve of the path file: a place at the curve's first point, then a Bézier
    // move of duration per later point (closed: the last move returns to the first entry). The path is
    // shifted so that its first point lands on the node. A curve naming a missing point, or entry 0 after
    // its start, gives an empty list.
    static std::vector<engine::RefVector<engine::FiniteTimeAction*>> readBezierAction(engine::Node* node,
                                                                                      const std::string& file,
                                                                                      float duration, bool closed);
    // Appends one point list per polygon of every fixture of every body of the outline file.
    static void getPhysicalVec2WithFile(const std::string& file, std::vector<std::vector<engine::Vec2>>& out);
};
