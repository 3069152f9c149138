#pragma once

#include "engine/base/Vec2.h"
#include "game/common/Direction.h"

#include <functional>
#include <map>
#include <string>

namespace engine {
class CallFunc;
class Node;
} // namespace engine

class KXScrollLayer;

// Ready-made action sequences run on nodes. Each runs under its own tag and first stops the earlier run of
// that tag, so a second call restarts it. For a node with KXBase the sequences are built around its saved
// position, scale and rotation; otherwise around its current position, scale 1 and rotation 0. A null node
// does nothing.
class TNActionHelper {
public:
    using Callback = std::function<void()>;

    static constexpr int TAG_JUMP_DEFORMATION = 32131;
    static constexpr int TAG_WHEREABOUTS = 32132;
    static constexpr int TAG_BLINK_FOREVER = 32133;
    static constexpr int TAG_FALL_FROM_SKY = 32134;
    static constexpr int TAG_MOVE_IN_SCREEN = 32135;
    static constexpr int TAG_MOVE_OUT_SCREEN = 32136;
    static constexpr int TAG_BOUNCE = 32137;
    static constexpr int TAG_BREATH = 32138;
    static constexpr int TAG_SUSPEN = 32139;
    static constexpr int TAG_CLOCK_SWING = 32140;
    static constexpr int TAG_JUMP_IN_SITU = 32141;
    static constexpr int TAG_CLOUD_MOVE = 32142;
    static constexpr int TAG_SCROLL_DEMO = 32143;
    static constexpr int TAG_THROW = 32144;
    static constexpr int TAG_SCALE_ROTATE_IN = 32145;
    static constexpr int TAG_MOVE_ROTATE_IN = 32146;

    TNActionHelper() = delete;

    // Squash and stretch with a hop, n times with a 3 s rest; the second node (may be null) pulses along.
    static void playJumpDeformationAction(engine::Node* node, int times, engine::Node* second);
    // Squeeze, stretch and pop, n times with a 3 s rest; "Common:005" at each start with sound.
    static void playBounceAction(engine::Node* node, int times, bool sound);
    // A little drop and settle.
    static void playWhereaboutsAction(engine::Node* node);
    // Blinks 6 times in 3 s, hides for 3 s, for ever.
    static void playBlinkForeverAction(engine::Node* node);
    // Scales to the factor and back, 1 s each way, for ever; alternate squeezes one axis at a time.
    static void playBreathAction(engine::Node* node, bool alternate, float factor);
    // Floats 15 up and back, 1 s each way, for ever.
    static void playSuspenAction(engine::Node* node);
    // Swings 10 degrees each way in one period, n times.
    static void playClockSwingAction(engine::Node* node, float period, int times);
    // Two jumps on the spot in 0.5 s, n times.
    static void playJumpInSituAction(engine::Node* node, float height, int times);
    // Drifts left and right inside the visible area widened by 300 at 20 per second until stopped.
    static void playCloudMoveAction(engine::Node* node);
    // Grows from nothing with two turns, after the delay; then the end action (may be null).
    static void playScaleRotateInAction(engine::Node* node, float delay, engine::CallFunc* end);
    // Falls from above the screen to the target with a bounce; touches are off meanwhile.
    static void playFallFromSkyAction(engine::Node* node, const engine::Vec2& target, float delay,
                                      const Callback& callback);
    // Slides in from off the side to the target with a back-out ease; touches are off meanwhile. Stops a
    // running slide out.
    static void playEaseMoveInScreenAction(engine::Node* node, _eDirection side, const engine::Vec2& target,
                                           float delay, const Callback& callback, bool sound);
    // Slides off the side with a back-in ease. Stops a running slide in, float and jump.
    static void playEaseMoveOutScreenAction(engine::Node* node, _eDirection side, float delay,
                                            const Callback& callback, bool sound);
    // Stops every action and puts the saved position, scale, rotation, opacity and z-order back, at once
    // below 0.01 s or over the duration. Only for nodes with KXBase.
    static void restoreNodeToSavedProperty(engine::Node* node, float duration, const Callback& callback);
    // Moves back to the saved position while turning upright. Only for nodes with KXBase.
    static void moveRotateInAction(engine::Node* node, float duration, float delay, const Callback& callback);
    // Shows the list's far end and scrolls it back to the start after the delay; with a key only the first
    // time in the run. The seconds until the list is back.
    static float playScrollBarDemoAction(KXScrollLayer* layer, float delay, const char* key);
    // Stops a running or waiting scroll demo where the list is and thaws the list at once; false when none ran.
    static bool stopScrollBarDemoAction(KXScrollLayer* layer);
    // Throws the node along a parabola, fades it and removes it.
    static void playThrowAction(engine::Node* node, const engine::Vec2& velocity, float duration);

    // The demo marks are kept in HintState (HintState.h).

private:
    // A sound of the sound table by key, through the sound controller; nothing for a key not in the table.
    static void playTableSound(const char* key);
};
