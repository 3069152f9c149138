#pragma once

#include "engine/base/RefPtr.h"
#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"
#include "game/common/Direction.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace engine {
class CallFunc;
class Image;
class Node;
class ParticleSystemQuad;
class RenderTexture;
} // namespace engine

class KXLayerJson;
class KXSkeletonAnimation;
class KXSprite;

// Static node, geometry and utility services. Each section is implemented in the file named beside it.
class TNUtils {
public:
    TNUtils() = delete;

    // --- Utility services (TNUtils.cpp) ---

    // Per-key throttle with its own table: the first call of a key passes; later ones pass when more than
    // intervalMs have gone by since the last call that passed, or when the clock has gone back.
    static bool canClick(const char* key, std::int64_t intervalMs);
    // Plays a voice unless the last one still plays or the "play_voice" gap (seconds, from 0.01) refuses;
    // false also for a key the sound table lacks.
    static bool playVoice(const std::string& key, float delay = 0.0f, float gap = 0.0f);
    // "particles/" + name + ".plist" (either part added only when missing), self-removing, at the centre of
    // the parent's content; null for a null name or parent or a file that cannot be read.
    static engine::ParticleSystemQuad* playParticle(const char* name, engine::Node* parent, int z);
    // Plays the names in turn on successive calls with the same names (at z 200).
    static engine::ParticleSystemQuad* orderPlayParticle(engine::Node* parent, int count, ...);
    // Shows (restarting) or hides (stopping) the particle systems among the node's children.
    static void setIsParticlesInNodeVisible(engine::Node* node, bool visible);
    // Runs the action on the node after delay seconds.
    static void delayExecuteWithNode(engine::Node* node, float delay, engine::CallFunc* action);
    // A white curtain over the running scene: it closes after delay, first runs, it opens again, second runs.
    static void changeScene(const std::function<void()>& first, const std::function<void()>& second, float delay);
    // Writes the texture's picture to "temp_photo.png" in the temporary folder and hands it to the album;
    // nothing when the Java side names no folder or the file cannot be written.
    static void saveRenderPhotoToAlbum(engine::RenderTexture* texture);
    // from .. to (both included) in random order; empty when to < from.
    static std::vector<int> getShuffleVector(int from, int to);
    // The pieces cut at every separator, empty pieces kept; an empty text gives no piece.
    static std::vector<std::string> split(const std::string& text, const char* separator);
    static bool isHdDevice();

    // The click table, the last voice and the particle rotations are kept in HelperState (HelperState.h).

    // --- Node and geometry helpers (TNUtilsNodes.cpp) ---

    // Moves the node under the new parent (z -1: its own local z-order) keeping its place, size and angle
    // on screen; its actions keep running. A new parent of (almost) zero world scale leaves the node's
    // own scale.
    static void reorderNodeToOtherParent(engine::Node* node, engine::Node* parent, int z = -1);
    // Parks the node 100 beyond the visible area on the side (one coordinate changes), opaque and visible.
    // The node needs a parent.
    static void setNodeOutScreen(engine::Node* node, _eDirection side);
    // Changes the anchor without moving the node on screen.
    static void setNodeNewAnchorPoint(engine::Node* node, const engine::Vec2& anchor);
    // Loads the picture into the sprite at once (premultiplied) and drops unused textures.
    static void replaceSpritePic(KXSprite* sprite, const char* file);
    // Row counted from the top as height - y; true outside the picture or for alpha 4 or less.
    static bool isPointTransparentInImage(const engine::Vec2& point, engine::Image* image);
    // Limits dragging to the visible area (above the banner when asked), in the parent's space.
    static void setNodeJustMoveAbleInScreen(engine::Node* node, bool keepClearOfBanner, const engine::Vec2& anchor);
    // The grey program of "shader/gray.vsh" and "shader/gray.fsh" (built once), or the standard one.
    static void setNodeGrayEffect(engine::Node* node, bool gray);
    static constexpr const char* GRAY_PROGRAM_NAME = "TNUtils_gray";
    // Shows or hides the named sub-nodes that exist.
    static void setIsShowLayerJsonNodes(KXLayerJson* layer, bool visible, std::initializer_list<const char*> names);
    // The callback for every direct child, over a held copy of the child list.
    static void makeNodeChildrenPerformCallback(engine::Node* node, const std::function<void(engine::Node*)>& callback);
    // A red translucent layer of the node's size, a layout aid.
    static void addTestLayerColorToNode(engine::Node* node);
    // Closed segments; touching counts.
    static bool isSegmentIntersect(const engine::Vec2& a1, const engine::Vec2& a2, const engine::Vec2& b1,
                                   const engine::Vec2& b2);
    // The content rectangles overlap, under any transform.
    static bool isNodeIntersectsAnotherNode(engine::Node* a, engine::Node* b);
    // When the two do not overlap, moves the node in 0.2 s to the nearest middle of the target's sides.
    static void adjustNodePostion(engine::Node* node, engine::Node* target, const engine::Rect& unused);
    static bool isPointInSkeletonBoundbox(const engine::Vec2& worldPoint, KXSkeletonAnimation* skeleton,
                                          const char* slotName);
    // Plays the names one after another on track 0 (only the last loops, with loopLast); the total length.
    static float playSkeletonAnimationQueue(KXSkeletonAnimation* skeleton, bool loopLast,
                                            std::initializer_list<const char*> names);
    // Sprites of random pictures bound to up to count of the bones, chosen at random (the list is
    // shuffled in place).
    static std::vector<engine::RefPtr<KXSprite>> bindSpriteToSkeleton(KXSkeletonAnimation* skeleton,
                                                                      const std::vector<std::string>& pictures,
                                                                      std::vector<std::string>& bones, int count,
                                                                      const engine::Vec2& offset);
    // Turns the node along its path every 0.05 s for the duration; side sets the base heading.
    static void updateAngleWhenMove(engine::Node* node, const std::string& key, _eDirection side, float duration);
    static constexpr int ANGLE_ACTION_TAG = 9921;
};
