#pragma once

#include "engine/actions/interval/BezierConfig.h"
#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/RefVector.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "game/common/DialogType.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class CallFunc;
class FiniteTimeAction;
class Image;
class Label;
class LayerColor;
class Node;
class RenderTexture;
class Texture2D;
class Touch;
} // namespace engine

class KXLayerJson;
class KXSkeletonAnimation;
class KXSprite;
class ParticleSystemQuadEx;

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
    // Factors scale a rectangle about its centre; (1, 1) leaves it as it is. Edges are inside. A node
    // without a parent counts its position and box as world values.

    // The content rectangle in world space (framework sprites, layers, skeletons) or the world box; with
    // a space node only the origin is taken into its space. Zero for null.
    static engine::Rect getCollideRectInNode(engine::Node* node, engine::Node* space,
                                             const engine::Size& factors = engine::Size(1, 1));
    // Shows that rectangle in a translucent layer of a random colour in the space node (null: the parent),
    // tagged space tag + 100000 and reused on later calls. Nothing for a node without one.
    static engine::LayerColor* createLayerColor(engine::Node* node, engine::Node* space,
                                                const engine::Size& factors = engine::Size(1, 1));
    // The point (parent space) is in the node's bounding box. The factors are not used.
    static bool isPointInsideNode(const engine::Vec2& point, engine::Node* node,
                                  const engine::Size& factors = engine::Size(1, 1));
    static bool isTouchInsideNode(engine::Touch* touch, engine::Node* node,
                                  const engine::Size& factors = engine::Size(1, 1));
    // In the bounding box and within radius of the centre of the content (node space).
    static bool isTouchInsideNode(engine::Touch* touch, engine::Node* node, float radius,
                                  const engine::Size& factors);
    // In (0, 0, content size) of the node's space.
    static bool TouchInNode(engine::Node* node, engine::Touch* touch);
    // The world point, taken into the parent's space, is at most radius from the node's position.
    static bool isPointInsideCircle(const engine::Vec2& worldPoint, engine::Node* node, float radius);
    static bool isTouchInsideCircle(engine::Touch* touch, engine::Node* node, float radius);
    static bool isPointInOtherPointCircle(const engine::Vec2& point, const engine::Vec2& centre, float radius);
    static bool isPointCloseToPoint(const engine::Vec2& a, const engine::Vec2& b, float distance);
    // Both positions in a's parent space are strictly closer than distance.
    static bool isNodeCloseToOtherNode(engine::Node* a, engine::Node* b, float distance);
    // That squared distance when it is below distance squared, else -1.
    static float getNodeCloseToOtherNode(engine::Node* a, engine::Node* b, float distance);
    // a's position, in b's parent space, lies in b's collide rectangle.
    static bool isNodeInsideOtherNode(engine::Node* a, engine::Node* b,
                                      const engine::Size& factors = engine::Size(1, 1));
    // The collide rectangles of both (space: b's parent) overlap.
    static bool isNodeIntersectOtherNode(engine::Node* a, engine::Node* b,
                                         const engine::Size& factorsA = engine::Size(1, 1),
                                         const engine::Size& factorsB = engine::Size(1, 1));
    // a's collide rectangle (space: b's parent) overlaps b's bounding box.
    static bool isNodeIntersectOtherNode2(engine::Node* a, engine::Node* b,
                                          const engine::Size& factorsA = engine::Size(1, 1));
    // Never true.
    static bool isCollideForRotateRect(engine::Node* a, engine::Node* b);
    static bool isOneCollideWithOne(const engine::Vec2& a, const engine::Vec2& b, float radius);
    static bool isOneCollideWithOne(engine::Node* a, engine::Node* b, bool centre, const engine::Vec2& offsetA,
                                    const engine::Vec2& offsetB);
    static bool isOneCollideWithOne(const engine::Vec2& point, engine::Node* node, bool area, float halfWidth,
                                    float halfHeight);
    static bool isOneCollideWithOne(engine::Node* a, engine::Node* b, float dx, float dy, float dw, float dh);
    static bool isOneCollideWithOne(const engine::Vec2& point, engine::Node* node, float dx, float dy, float dw,
                                    float dh, bool area, float halfWidth, float halfHeight);
    // GetDistance(a, b) is at most distance.
    static bool isOneCollideWithAnotherOne(engine::Node* a, engine::Node* b, float distance);
    // The world point is inside the bounding-box polygon of the slot's current attachment.
    static bool isTouchInSkeletonBox(KXSkeletonAnimation* skeleton, const engine::Vec2& worldPoint,
                                     const char* slotName);
    // The same for a point already in the skeleton's node space.
    static bool isClickInSkeleton(KXSkeletonAnimation* skeleton, const engine::Vec2& nodePoint,
                                  const char* slotName);
    // A named point of the world box: 0 centre, 1 left, 2 top, 3 right, 4 bottom (middles), 5 top left,
    // 6 top right, 7 bottom right, 8 bottom left; any other kind the centre.
    static engine::Vec2 getPositionWorld(engine::Node* node, int kind);
    // Between the centres of the two world boxes.
    static float GetDistance(engine::Node* a, engine::Node* b);
    // The point turned counter-clockwise about the centre.
    static void GetRotatePos(const engine::Vec2& point, const engine::Vec2& centre, float degrees, engine::Vec2& out);

    // --- Reparenting, layer replacement and node zoom (GameUtilsReparent.cpp) ---

    // Moves the node under the new parent at the same place on screen (its own z-order; scale and rotation
    // unchanged; actions keep running); with a delay other than 0 after that delay, as an action on the
    // node. The delayed move holds the new parent and is skipped when it has left the running scene.
    static void layerChange(engine::Node* node, engine::Node* newParent, float delay);
    // Zoom tag: while it runs, a further zoom-out of the node is ignored.
    static constexpr int ZOOM_OUT_ACTION_TAG = 16324;
    // Grows the node (KXBase only) about the focus by the factors of its saved scale in 0.5 s, then the
    // end action (may be null). The anchor before the zoom is kept for the zoom-out.
    static void nodeZoomIn(engine::Node* node, engine::Node* focus, engine::CallFunc* end, const engine::Vec2& factors,
                           bool ease);
    // The same, moving the node to the screen's centre line with its top at the top of the visible area,
    // over the duration; at 0.01 s or less at once, without the end action.
    static void nodeZoomIn2(engine::Node* node, engine::Node* focus, engine::CallFunc* end,
                            const engine::Vec2& factors, bool ease, float duration);
    // Shrinks back to the saved scale in 0.5 s, then puts the kept anchor and the saved position back.
    static void nodeZoomOut(engine::Node* node, engine::CallFunc* end, bool ease);
    // Moves and shrinks back together in 0.5 s, then puts the kept anchor back without moving.
    static void nodeZoomOut2(engine::Node* node, engine::CallFunc* end, bool ease);
    // Every item back to its saved place in 0.3 s, the chosen one 50 to the right of it.
    static void moveOutSelectItem(int index, const std::vector<KXSprite*>& items);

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

    // A self-removing particle beside the node: in the node's parent at the node's position plus offset,
    // scaled by 1 / the parent's x scale (1 for a parent at scale about 0). Null without a node, a parent
    // or a readable file. "particles/step04.plist" first plays "narrator:girl".
    static ParticleSystemQuadEx* playParticle(engine::Node* node, const char* path, const engine::Vec2& offset, int z,
                                              bool playSound);
    // The unlock effect: "Common:002"; the unlock particles at a visible target's centre; the lock mark
    // fades out moving right, the end particles (while the mark is visible and the target still has a
    // parent), and the mark goes.
    static void playUnlockPaticles(engine::Node* target, engine::Node* lockMark);
    // A self-removing particle added to the node at a world point.
    static ParticleSystemQuadEx* playParticleToNode(engine::Node* node, const char* path, const engine::Vec2& worldPoint,
                                                    bool playSound, int z);
    // The same at a point of the node's own space.
    static ParticleSystemQuadEx* playParticleToNode2(engine::Node* node, const char* path, const engine::Vec2& point,
                                                     bool playSound, int z);
    // Restarts the named child particle when it is not active and moves it to the point.
    static void onPlayParticle(engine::Node* node, const char* path, const engine::Vec2& point, const char* childName,
                               int z);
    // Moves the named child particle to the point, or makes it from "particles/<name>.plist" (sound on,
    // self-removing, turned against the parent's rotation; nothing without a parent).
    static void onPlayParticle2(engine::Node* node, const char* name, const engine::Vec2& point, const char* childName,
                                int z, float scale);
    // Stops the named child particle's emission.
    static void pauseParticle(engine::Node* node, const char* childName);
    static void updateParticlePostion(engine::Node* node, const engine::Vec2& point, const char* childName);
    static void removeParticle(engine::Node* node, const char* childName);
    // Plays the key unless it is sounding already.
    static void playSound(const std::string& key);

    // --- Labels, slot pictures and black tint (GameUtilsLabels.cpp) ---

    // The fragment shader of the black tint, and its key in the program cache.
    static constexpr const char* BLACK_SHADER_FILE = "shader/black.fsh";

    // The text of the message key; a key without a row leaves the label as it is.
    static void setLableString(engine::Label* label, const std::string& key);
    // The same after switching the label to "fonts/system.ttf" in Chinese; nothing for a null label or an
    // empty key.
    static void setLabelTxt(engine::Label* label, const std::string& key);
    // A copy of the source's named label child (placement, alignment, font, text) in the target, coloured.
    static void copyLabel(engine::Node* source, engine::Node* target, const char* name, const engine::Color3B& colour);
    // A new TTF label like the given one with a white outline; with useTable the text is the row
    // "common:" + word and the outline width that of the word (getOutlineWidth), else -1 (kept).
    static engine::Label* cloneTTFLabel(engine::Label* label, const std::string& word, bool useTable,
                                        const engine::Color3B& colour = engine::Color3B::WHITE, int unused = 0);
    // The outline of a rating word: "perfect" 8, "great" 6, "good" 5, others 4.
    static int getOutlineWidth(const std::string& word);
    // Puts the picture (or texture) on the slot when the slot and its setup attachment exist; otherwise
    // logs which is missing (and shows a message box in debug builds). True when the picture was put.
    static bool setSlotTexture(KXSkeletonAnimation* skeleton, const std::string& slot, const std::string& file);
    static bool setSlotTexture(KXSkeletonAnimation* skeleton, const std::string& slot, engine::Texture2D* texture);
    // Draws the sprite as a black silhouette at the opacity, with the cached program of BLACK_SHADER_FILE; a
    // program that does not build leaves the sprite's program as it was.
    static KXSprite* changeSpriteToBlack(KXSprite* sprite, std::uint8_t opacity);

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
