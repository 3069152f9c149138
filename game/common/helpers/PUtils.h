#pragma once

#include "MVFramework/base/KXBase.h"
#include "engine/base/Vec2.h"

#include <functional>

namespace engine {
class CallFunc;
class Image;
class Node;
class ParticleSystemQuad;
} // namespace engine

class KXLayerJson;
class KXSprite;

// Small node effects, distance and overlap checks, picture checks, particles by file name and touch set-up
// helpers of the make-up and nail scenes. Effects built on the saved scale, position or rotation need the
// node's KXBase; a null node (or one without KXBase where it is needed) gets nothing.
class PUtils {
public:
    PUtils() = delete;

    // Action tags of the effects.
    static constexpr int TAG_SCALE = 1012;
    static constexpr int TAG_BOUNCE = 1013;
    static constexpr int TAG_WAVE = 1136;
    static constexpr int TAG_JUMP = 1137;
    static constexpr int TAG_FLOAT = 1138;

    // ---- effects (PUtilsEffects.cpp)

    // Scales through 1.2, 0.8, 1.1 and 0.9 of the saved scale (step seconds each) and back (0.667 step);
    // returns the length, 4.667 × step (times rounds), also when nothing runs.
    static float playItemBounceEffect(engine::Node* node, float step);
    static float playItemBounceEffect(engine::Node* node, int rounds, float step);
    // For ever: to (0.95, 1) and to (1, 0.95) in 1 s each; the second form relative to the current scale.
    static void playBubbleEffect(engine::Node* node);
    static void playBubbleEffectWithCurrentScale(engine::Node* node);
    // Rocks the node +10, -10, -10, +10 degrees (0.2 s each) rounds times, turning back to its saved
    // rotation; nothing while a wave runs.
    static void playNodeWaveEffect(engine::Node* node, int rounds);
    // Floats 15 up and down for ever (1 s each way), from the saved position when there is one.
    static void playSuspenEffect(engine::Node* node);
    static void playSuspenEffect(engine::Node* node, float delay);
    // Two jumps in place in 0.5 s, rounds times; nothing while a jump runs.
    static void playNodeJumpEffectWithHeight(engine::Node* node, int rounds, float height);
    static void playNodeJumpEffect(engine::Node* node, int rounds);
    // Rounds of three pulses to peak × the saved scale and back (0.15 s each), each followed by the pause.
    static void playNodeScaleAniWithMaxScale(engine::Node* node, int rounds, float pause, float peak);
    static void playNodeScaleAni(engine::Node* node, int rounds, float pause);
    // For ever: the pause, then three pulses to 1.1 (First: the pulses, then the pause).
    static void playNodeScaleAniForever(engine::Node* node, float pause);
    static void playNodeScaleAniForeverFirst(engine::Node* node, float pause);
    // Stops the pulses and puts the saved scale back.
    static void stopNodeScaleAction(engine::Node* node);
    // For ever, four blinks: (the sound "P006:009",) fade in 0.3 s, hold, fade out 0.3 s, hold; the last
    // wait is the pause.
    static void playNodeCircleTipForever(engine::Node* node, float pause, float hold, bool sound);
    static void delayPlayFunc(engine::Node* node, engine::CallFunc* action, float delay);
    // After the delay fades out in 0.5 s and leaves its parent.
    static void fadeAndRemoveSelf(engine::Node* node, float delay);
    // Disables the node, shrinks it to 0.1 while it rises 100 (0.5 s, exponential ease-in), hides it;
    // returns 0.5.
    static float ereasePhotLikeIphone(engine::Node* node);
    // Throws a clone of the sprite from the parent (z 100000) along a curve to the right or left while it
    // spins, then fades it and removes it; the texture cache then drops the textures no node uses.
    static void throwSprite(engine::Node* parent, KXSprite* sprite, bool toRight);
    // Moves the node in 0.5 s to the world point (enabled state as given during the move, enabled after);
    // the callback gets the node 0.5 s after the start.
    static void runActionMoveToWithCallBack(engine::Node* node, const engine::Vec2& worldPoint,
                                            const std::function<void(engine::Node*)>& callback, bool enabled,
                                            bool stopAll);
    static void runActionMoveTo(engine::Node* node, const engine::Vec2& worldPoint, bool enabled, bool stopAll);

    // ---- hit checks and positions (PUtilsChecks.cpp; the collisions forward to GameUtils in PUtilsCollisions.cpp)

    static bool isOneCollideWithOne(const engine::Vec2& a, const engine::Vec2& b, float radius);
    static bool isOneCollideWithOne(engine::Node* a, engine::Node* b, bool byCentre, const engine::Vec2& offsetA,
                                    const engine::Vec2& offsetB);
    static bool isOneCollideWithOne(const engine::Vec2& point, engine::Node* node, bool byBox, float halfWidth,
                                    float halfHeight);
    static bool isOneCollideWithOne(engine::Node* a, engine::Node* b, float dx, float dy, float dw, float dh);
    static bool isOneCollideWithOne(const engine::Vec2& point, engine::Node* node, float dx, float dy, float dw,
                                    float dh, bool byBox, float halfWidth, float halfHeight);
    // Between the two nodes' positions in world space.
    static float GetDistance(engine::Node* a, engine::Node* b);
    static bool isOneCollideWithAnotherOne(engine::Node* a, engine::Node* b, float radius);
    // The direction from b to a, in radians and in degrees.
    static float getRadain(const engine::Vec2& a, const engine::Vec2& b);
    static float getDegree(const engine::Vec2& a, const engine::Vec2& b);
    // The point of the node's parent space in world space (the node's position without a parent).
    static engine::Vec2 getPositionInWorldFromPoint(engine::Node* node, const engine::Vec2& point);
    // The node's world position, in the target's space when there is a target.
    static engine::Vec2 getPositionWorld(engine::Node* target, engine::Node* node);
    // True on or outside the border, or when the pixel at column x, row height - y has red, green and blue
    // all 10 or less (alpha is not looked at: black counts as blank).
    static bool getPointImageIsTransparent(engine::Image* image, const engine::Vec2& point);
    // The share of pixels of every 4th column of every 4th row whose alpha is 30 or less; 0 for an empty
    // picture (GameUtils's own test).
    static float getImgBlankspace(engine::Image* image);

    // ---- particles (PUtilsParticles.cpp); file names with or without "particles/" name the same file

    // At the position in the parent, tagged, following the emitter; a system with a finite duration removes
    // itself when it has finished. Null when the file does not load.
    static engine::ParticleSystemQuad* playParticle(const char* file, engine::Node* parent, const engine::Vec2& position,
                                                    int z, int tag);
    static engine::ParticleSystemQuad* playParticelFromNodeCenter(const char* file, engine::Node* node, int z, int tag);
    // Shows (made on first use at the node's centre) or hides the node's child particle named by the file.
    static void showParticelFromNodeCenter(bool show, const char* file, engine::Node* node, int z);
    // Plays file 1, 2, 3, 1 … on successive calls (one rotation for the whole program).
    static engine::ParticleSystemQuad* playParticleForThreeFile(const char* file1, const char* file2, const char* file3,
                                                                engine::Node* parent, const engine::Vec2& position, int z,
                                                                int tag);
    // The rotation is kept in HelperState (HelperState.h).

    // ---- touch and parent helpers (PUtilsNodes.cpp)

    // No press look, relative dragging, swallowing, the four callbacks, and the properties saved.
    static void addListener(KXBase* base, const KXBase::TouchPredicate& touchAble,
                            const KXBase::TouchPredicate& willMoveTo, const KXBase::TouchCallback& touchEnded,
                            const KXBase::TouchCallback& click);
    // addListener on the layout's nodes prefix + "%03d" of first … last, each with its number as user tag.
    static void addListenerWithKey(KXLayerJson* layer, const char* prefix, int first, int last,
                                   const KXBase::TouchPredicate& touchAble, const KXBase::TouchPredicate& willMoveTo,
                                   const KXBase::TouchCallback& touchEnded, const KXBase::TouchCallback& click);
    // Shows or hides the layout's sprite named after the node plus "_shadow".
    static void setNodeShadowVisible(KXLayerJson* layer, engine::Node* node, bool visible);
    // Moves the node to the new parent keeping it alive (and its touch listeners registered).
    static void addWJChildToAnotherParent(engine::Node* node, engine::Node* newParent, int z);
};
