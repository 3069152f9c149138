#pragma once

#include "game/common/Direction.h"
#include "game/common/GameNumber.h"

#include "engine/base/Vec2.h"

#include <cstdint>
#include <functional>
#include <map>

namespace engine {
class Node;
} // namespace engine

class KXSkeletonAnimation;
class KXSprite;

// Tutorial hints: a finger that drags, taps or pokes, a two-finger pinch shown once per game, and
// property animations that make a node call for attention. Each finger hint is a named child of its
// target, made on first use and reused. Render thread only.
class TNTipHelper {
public:
    TNTipHelper() = delete;

    static constexpr const char* FINGER_FILE = "game/01_common/ui/finger_001.png";
    static constexpr const char* PINCH_SKELETON = "game/skeleton/common/finger/finger";
    static constexpr const char* PINCH_ANIMATION = "aniTips";

    static constexpr const char* DRAG_NAME = "finger_drag_tip";
    static constexpr const char* DRAG_ONCE_NAME = "finger_dragOnce_tip";
    static constexpr const char* PLACE_NAME = "finger_place_tip";
    static constexpr const char* POINT_NAME = "finger_point_tip";
    static constexpr const char* TOUCH_NAME = "finger_touch_tip";
    static constexpr const char* PINCH_NAME = "finger_pinch_tip";
    static constexpr const char* CIRCLE_NODE_NAME = "circle_action_node";

    static constexpr int TAG_BOUNCE = 52321;
    static constexpr int TAG_REPEAT_FADE = 52322;
    static constexpr int TAG_DRAG = 52323;
    static constexpr int TAG_DRAG_ONCE = 52324;
    static constexpr int TAG_PLACE = 52325;
    static constexpr int TAG_POINT = 52326;

    using Callback = std::function<void()>;

    // Drags the finger from one point to another (target space) twice per cycle, after the delay; the
    // callback (may be empty) runs at the start of each cycle. A move time of 0 takes the distance / 250
    // points per second, at most 1.5 s. Returns the finger.
    static KXSprite* playFingerDragTip(engine::Node* target, const engine::Vec2& from, const engine::Vec2& to,
                                       float delay, unsigned cycles, const Callback& callback, float moveTime,
                                       float pause);
    // Stops it and fades it out in 0.2 s.
    static void stopFingerDragTip(engine::Node* target);
    // Stops it and hides it at once.
    static void stopFingerDragTip2(engine::Node* target);
    // Blinks the finger on the point (target space) forever with the pause, and plays the hint's sound
    // every 10 s. Returns the finger.
    static KXSprite* playFingerTouchTip(engine::Node* target, const engine::Vec2& point, float pause);
    static void stopFingerTouchTip(engine::Node* target);
    // The two-finger hint at the point (target space), at most once per game in a run: null once shown.
    static KXSkeletonAnimation* playFingerPinchTip(GameNumber game, engine::Node* target, const engine::Vec2& point,
                                                   float unused = 0.0f);
    // Forgets every game's pinch hint, or one game's.
    static void clearFingerPinchTipsState();
    static void clearFingerPinchTipsState(GameNumber game);

    // One drag per cycle; a start still waiting from an earlier call goes ahead.
    static KXSprite* playFingerDragOnceTip(engine::Node* target, const engine::Vec2& from, const engine::Vec2& to,
                                           float delay, unsigned cycles, const Callback& callback, float moveTime,
                                           float pause);
    static void stopFingerDragOnceTip(engine::Node* target);
    // To and fro twice per cycle.
    static KXSprite* playFingerPlaceTip(engine::Node* target, const engine::Vec2& from, const engine::Vec2& to,
                                        float delay, unsigned cycles, float moveTime, float pause);
    static void stopFingerPlaceTip(engine::Node* target);
    // Pokes at a world point from a side (the four sides, 4 from the upper right; others as the bottom),
    // one finger per side. Returns the finger.
    static KXSprite* playFingerPointTip(engine::Node* target, _eDirection side, const engine::Vec2& worldPoint, float delay,
                                        float pause, unsigned cycles);
    // Stops and fades out the point fingers of every side.
    static void stopFingerPointTip(engine::Node* target);

    // Shrinking circles: the sprite and a clone of it pulse in turn, interval seconds apart.
    static void playCircleTip(KXSprite* sprite, float interval);
    static void runCircleScaleAction(KXSprite* sprite);
    static void stopCircleTip(KXSprite* sprite);
    // cycles of three pulses of scale; with sound, every second cycle plays "Common:001".
    static void playBounceTip(engine::Node* node, int cycles, bool withSound);
    // After the delay, fades between 255 and 20 forever.
    static void playRepeatFadeTip(engine::Node* node, float delay);
    // Parks the node off screen on the side, then after the delay slides it back to its saved position
    // and settles it; its touches are off meanwhile (on again at once when the slide is stopped early, if
    // they were on), then it floats. KXBase nodes only.
    static void playMoveinScaleSupenTip(engine::Node* node, _eDirection side, float delay);
    // Stops the node's actions and puts back its saved opacity, position, scale and rotation (over 0.2 s
    // when animated). KXBase nodes only.
    static void stopPropertyTip(engine::Node* node, bool animated);

    // The pinch hints shown and the bounce sound's toggle are kept in HintState (HintState.h).

private:
    // The target's finger of that name, made and added at z when missing.
    static KXSprite* findOrMakeFinger(engine::Node* target, const char* name, int z);
    // The automatic move time, the rotation, the start point and the user value of the drag hints.
    static float prepareDragFinger(KXSprite* finger, const engine::Vec2& from, const engine::Vec2& to, float moveTime);
    // Stops the named finger's actions and fades it out in the time.
    static void stopAndFade(engine::Node* target, const char* name, float duration);
};
