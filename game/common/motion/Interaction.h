#pragma once

#include "engine/base/Vec2.h"

#include <string>

namespace engine {
class CallFunc;
class FiniteTimeAction;
class Node;
} // namespace engine

struct UnionData;

enum MVAniTypeChange { MVAniTypeChangePress = 0, MVAniTypeChangeRelease = 1 };

enum MVAniTypeIdle { MVAniTypeIdleBreath = 0, MVAniTypeIdlePulse = 1, MVAniTypeIdleJelly = 2 };

enum MVAniTypeShow {
    MVAniTypeShowPop = 0,
    MVAniTypeShowFade = 1,
    MVAniTypeShowShrinkIn = 2,
    MVAniTypeShowJelly = 3,
    MVAniTypeShowPopToScale = 4,
};

enum MVAniTypeHide { MVAniTypeHideShrinkTo = 0, MVAniTypeHideFade = 1, MVAniTypeHideBlowUp = 2, MVAniTypeHidePopOut = 3 };

enum MVAniTypeTip {
    MVAniTypeTipPulse = 0,
    MVAniTypeTipBlinkIn = 1,
    MVAniTypeTipPicture = 2,
    MVAniTypeTipBlinkOut = 3,
    MVAniTypeTipShake = 4,
    MVAniTypeTipSwing = 5,
    MVAniTypeTipFlash = 6,
};

enum MVAniTypeMove {
    MVAniTypeMoveFast = 0,
    MVAniTypeMoveSlow = 1,
    MVAniTypeMoveLinear = 2,
    MVAniTypeMoveNormal = 3,
    MVAniTypeMoveDropIn = 4,
};

enum MVAniTypeScore { MVAniTypeScorePop = 0, MVAniTypeScoreRise = 1 };

// Named animation presets for scene nodes. Each preset runs as one action under its family's tag; all
// but move, tip2 and score need a node with KXBase and read its saved scale and rotation. Durations
// are in seconds; a time factor multiplies every step's duration. Start and end actions may be null.
// The default forms take optional UnionData parameters: null or another kind gives the default.
class Interaction {
public:
    Interaction() = delete;

    static constexpr int TAG_CHANGE = 100000;
    static constexpr int TAG_IDLE_WAIT = 99999;
    static constexpr int TAG_IDLE = 99998;
    static constexpr int TAG_SHOW = 99997;
    static constexpr int TAG_HIDE = 99996;
    static constexpr int TAG_TIP_WAIT = 99995;
    static constexpr int TAG_TIP_PULSE = 99994;
    static constexpr int TAG_TIP_BLINK_IN = 99993;
    static constexpr int TAG_TIP_PICTURE = 99992;
    static constexpr int TAG_TIP_BLINK_OUT = 99991;
    static constexpr int TAG_TIP_TURN = 99990;
    static constexpr int TAG_MOVE = 99989;
    static constexpr int TAG_TIP_FLASH = 99988;
    // A hide target that means the node's own position.
    static constexpr float NO_TARGET = -9999.0f;

    // ---- change: a squash on press, a bounce back on release; the duration started
    static float change(engine::Node* node, MVAniTypeChange kind, float delay, float timeFactor,
                        engine::FiniteTimeAction* end);
    static float changeDefault(engine::Node* node, MVAniTypeChange kind, UnionData* delay = nullptr,
                               UnionData* timeFactor = nullptr, UnionData* end = nullptr);
    static bool isChange(engine::Node* node);

    // ---- idle: an endless pulse around the scale at the call
    static void idle(engine::Node* node, MVAniTypeIdle kind, float delay, float period, engine::FiniteTimeAction* end);
    static void idleDefault(engine::Node* node, MVAniTypeIdle kind, UnionData* delay = nullptr,
                            UnionData* period = nullptr, UnionData* end = nullptr);
    static bool isIdle(engine::Node* node);
    // Stops the idle (or its wait) and puts the saved scale back.
    static void stopIdle(engine::Node* node);

    // ---- show; kind 4 takes the time factor as the absolute scale to reach
    static float show(engine::Node* node, MVAniTypeShow kind, float delay, float timeFactor, float fadeFactor,
                      engine::FiniteTimeAction* start, engine::FiniteTimeAction* end);
    static float showDefault(engine::Node* node, MVAniTypeShow kind, UnionData* delay = nullptr,
                             UnionData* timeFactor = nullptr, UnionData* fadeFactor = nullptr,
                             UnionData* start = nullptr, UnionData* end = nullptr);
    static float showWithStartFunc(engine::Node* node, MVAniTypeShow kind, engine::CallFunc* start);
    static float showWithEndFunc(engine::Node* node, MVAniTypeShow kind, engine::CallFunc* end);
    static bool isShow(engine::Node* node);

    // ---- hide, then hidden (and removed from the parent with remove); kind 3 takes the time factor as the
    // absolute scale
    static float hide(engine::Node* node, MVAniTypeHide kind, float delay, float timeFactor, const engine::Vec2& target,
                      bool remove, engine::FiniteTimeAction* start, engine::FiniteTimeAction* end);
    static float hideDefault(engine::Node* node, MVAniTypeHide kind, UnionData* delay = nullptr,
                             UnionData* timeFactor = nullptr, UnionData* target = nullptr, UnionData* remove = nullptr,
                             UnionData* start = nullptr, UnionData* end = nullptr);
    static float hideWithStartFunc(engine::Node* node, MVAniTypeHide kind, engine::CallFunc* start);
    static float hideWithEndFunc(engine::Node* node, MVAniTypeHide kind, engine::CallFunc* end);
    static bool isHide(engine::Node* node);

    // ---- tip: count repetitions of the kind's animation (below 1: the kind's default), once or forever
    // with a pause
    static void tip(engine::Node* node, MVAniTypeTip kind, float delay, int count, bool forever, float pause,
                    float period, engine::FiniteTimeAction* start, engine::FiniteTimeAction* end);
    static void tipDefault(engine::Node* node, MVAniTypeTip kind, UnionData* delay = nullptr, UnionData* count = nullptr,
                           UnionData* forever = nullptr, UnionData* pause = nullptr, UnionData* period = nullptr,
                           UnionData* start = nullptr, UnionData* end = nullptr);
    static void tipNotRepeat(engine::Node* node, MVAniTypeTip kind, UnionData* delay = nullptr,
                             UnionData* count = nullptr, UnionData* pause = nullptr, UnionData* period = nullptr,
                             UnionData* start = nullptr, UnionData* end = nullptr);
    static void tipWithStartFunc(engine::Node* node, MVAniTypeTip kind, engine::CallFunc* start);
    static void tipWithEndFunc(engine::Node* node, MVAniTypeTip kind, engine::CallFunc* end);
    static bool isTip(engine::Node* node);
    // Stops a waiting or running tip and puts back what its kind changed.
    static void stopTip(engine::Node* node);
    // The blink-in tip on any node.
    static void tip2(engine::Node* node, float delay, int count, bool forever, float pause, float period,
                     engine::FiniteTimeAction* start, engine::FiniteTimeAction* end);
    static void stopTip2(engine::Node* node);

    // ---- move to position + offset; a duration of 0 or less takes the kind's default. The duration
    // started, the delay included.
    static float move(engine::Node* node, MVAniTypeMove kind, const engine::Vec2& position, float delay,
                      float duration, const engine::Vec2& offset, float timeFactor, engine::FiniteTimeAction* start,
                      engine::FiniteTimeAction* end);
    static float moveDefault(engine::Node* node, MVAniTypeMove kind, const engine::Vec2& position,
                             UnionData* delay = nullptr, UnionData* duration = nullptr, UnionData* offset = nullptr,
                             UnionData* timeFactor = nullptr, UnionData* start = nullptr, UnionData* end = nullptr);
    static float moveWithStartFunc(engine::Node* node, MVAniTypeMove kind, const engine::Vec2& position,
                                   engine::CallFunc* start);
    static float moveWithEndFunc(engine::Node* node, MVAniTypeMove kind, const engine::Vec2& position,
                                 engine::CallFunc* end);
    static float moveDelayWithEndFunc(engine::Node* node, MVAniTypeMove kind, const engine::Vec2& position,
                                      float delay, engine::CallFunc* end);
    static bool isMove(engine::Node* node);

    // ---- score: count labels of "+value" (or the value when not above 0) rising beside the node in its
    // parent; a copy of the action runs as each label shows. A ".fnt" font makes bitmap-font labels.
    static void score(engine::Node* node, MVAniTypeScore kind, const engine::Vec2& offset, const std::string& font,
                      int value, int count, engine::FiniteTimeAction* action);
    static void scoreDefault(engine::Node* node, MVAniTypeScore kind, UnionData* offset = nullptr,
                             UnionData* font = nullptr, UnionData* value = nullptr, UnionData* count = nullptr,
                             UnionData* action = nullptr);
    // The text of a score label.
    static std::string scoreText(int value);
};
