/*
 * Plays ready-made animations on a node, from bounces and endless loops to slides, falls and
 * throws. The tagged ones first stop the action under their own tag, build a sequence from the
 * node's saved pose or current state, and run it under that tag, so a repeated call replaces the
 * animation and does not stack a second one. Using the saved pose keeps a restart in mid-motion
 * from drifting. The two animations that turn touches off run inside ReenableOnStop, so cutting
 * them short turns touches on again.
 */
#include "game/common/motion/TNActionHelper.h"

#include "MVFramework/base/KXBase.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"
#include "game/common/helpers/TNUtils.h"
#include "game/common/motion/ParabolaMove.h"
#include "game/common/motion/ReenableOnStop.h"
#include "game/common/nodes/CommonVisibleArea.h"
#include "game/common/sound/CommonSound.h"

#include <cmath>
#include <cstdlib>

namespace {

// The pose a sequence is built around.
struct Pose {
    engine::Vec2 position;
    float scaleX = 1;
    float scaleY = 1;
    float rotation = 0;
};

// Without a KXBase only the current position is known and the defaults stand in for the rest, so
// an animation built on this pose leaves such a node at scale 1 and rotation 0.
Pose savedPose(engine::Node* node) {
    Pose pose;
    pose.position = node->getPosition();
    if (KXBase* base = KXBase::convertToKXBase(node)) {
        pose.position = base->getSavedPosition();
        pose.scaleX = base->getSavedScaleX();
        pose.scaleY = base->getSavedScaleY();
        pose.rotation = base->getSavedRotation();
    }
    return pose;
}

engine::Action* runTagged(engine::Node* node, engine::Action* action, int tag) {
    if (!action) return nullptr;
    action->setTag(tag);
    return node->runAction(action);
}

// The function is copied into the action, so the caller's object may go away before it runs; an
// empty one is skipped.
engine::CallFunc* callback(const TNActionHelper::Callback& fn) {
    return engine::CallFunc::create([fn] {
        if (fn) fn();
    });
}

void setEnabled(engine::Node* node, bool enabled, bool recursive) {
    if (KXBase* base = KXBase::convertToKXBase(node)) base->setEnabled(enabled, recursive);
}

// The bare pointer is used only from an action running on that same node.
engine::CallFunc* enableLater(engine::Node* node, bool recursive) {
    return engine::CallFunc::create([node, recursive] { setEnabled(node, true, recursive); });
}

// A negative count becomes 0; cast directly, -1 would repeat some four billion times.
unsigned repeatCount(int times) { return times > 0 ? static_cast<unsigned>(times) : 0u; }

double uniform() { return std::rand() / (static_cast<double>(RAND_MAX) + 1.0); }

} // namespace

// A null key or one missing from the sound table is silent.
void TNActionHelper::playTableSound(const char* key) {
    if (key && Common::sound.hasKey(key)) Common::sound.play(key);
}

void TNActionHelper::playJumpDeformationAction(engine::Node* node, int times, engine::Node* second) {
    if (!node) return;
    node->stopActionByTag(TAG_JUMP_DEFORMATION);
    const Pose p = savedPose(node);
    // The horizontal scale serves both axes and the second node too, so this suits nodes that are
    // evenly scaled and equal in size.
    const float s = p.scaleX;
    using namespace engine;
    // The Spawn lasts as long as its longer part, so the node hangs at the top for 0.1 seconds
    // while the stretch finishes. With the pause a round takes 3.9 seconds.
    runTagged(node,
              Repeat::create(Sequence::create(ScaleTo::create(0.1f, 1.1f * s, 0.9f * s),
                                              Spawn::create(ScaleTo::create(0.3f, 0.9f * s, 1.1f * s),
                                                            MoveTo::create(0.2f, p.position + Vec2(0, 20))),
                                              MoveTo::create(0.3f, p.position), ScaleTo::create(0.1f, 1.1f * s, 0.9f * s),
                                              ScaleTo::create(0.1f, s), DelayTime::create(3)),
                             repeatCount(times)),
              TAG_JUMP_DEFORMATION);
    if (!second) return;
    second->stopActionByTag(TAG_JUMP_DEFORMATION);
    // These steps also add up to 3.9 seconds, which keeps the second node in step with the first
    // over the repeats; change the times in both places together.
    runTagged(second,
              Repeat::create(Sequence::create(ScaleTo::create(0.1f, 1.1f * s), ScaleTo::create(0.3f, 0.6f * s),
                                              ScaleTo::create(0.3f, s), ScaleTo::create(0.1f, 1.1f * s),
                                              ScaleTo::create(0.1f, s), DelayTime::create(3)),
                             repeatCount(times)),
              TAG_JUMP_DEFORMATION);
}

void TNActionHelper::playBounceAction(engine::Node* node, int times, bool sound) {
    if (!node) return;
    node->stopActionByTag(TAG_BOUNCE);
    const Pose p = savedPose(node);
    using namespace engine;
    // The sound is part of the repeated sequence and plays with each bounce: 0.6 seconds of
    // motion, then three of rest.
    auto* once = Sequence::create(CallFunc::create([sound] {
                                      if (sound) playTableSound("Common:005");
                                  }),
                                  ScaleTo::create(0.15f, 0.8f * p.scaleX, 0.8f * p.scaleY),
                                  ScaleTo::create(0.15f, 1.1f * p.scaleX, 1.1f * p.scaleY),
                                  ScaleTo::create(0.15f, 0.9f * p.scaleX, 0.9f * p.scaleY),
                                  ScaleTo::create(0.15f, p.scaleX, p.scaleY), DelayTime::create(3));
    runTagged(node, Repeat::create(once, repeatCount(times)), TAG_BOUNCE);
}

void TNActionHelper::playWhereaboutsAction(engine::Node* node) {
    if (!node) return;
    node->stopActionByTag(TAG_WHEREABOUTS);
    const Pose p = savedPose(node);
    const float s = p.scaleX;
    using namespace engine;
    // A single hop of half a second: squash, stretch while rising 5, drop, squash, and back to the
    // saved scale.
    runTagged(node,
              Sequence::create(ScaleTo::create(0.1f, s, 0.85f * s),
                               Spawn::create(ScaleTo::create(0.1f, s, 1.15f * s),
                                             MoveTo::create(0.1f, p.position + Vec2(0, 5))),
                               MoveTo::create(0.1f, p.position), ScaleTo::create(0.1f, s, 0.85f * s),
                               ScaleTo::create(0.1f, s)),
              TAG_WHEREABOUTS);
}

void TNActionHelper::playBlinkForeverAction(engine::Node* node) {
    if (!node) return;
    node->stopActionByTag(TAG_BLINK_FOREVER);
    using namespace engine;
    // Each round ends hidden for three seconds, so the next must begin with Show. Stopping in that
    // gap leaves the node hidden, and the caller has to show it again.
    runTagged(node,
              RepeatForever::create(
                  Sequence::create(Show::create(), Blink::create(3, 6), Hide::create(), DelayTime::create(3))),
              TAG_BLINK_FOREVER);
}

void TNActionHelper::playBreathAction(engine::Node* node, bool alternate, float factor) {
    if (!node) return;
    node->stopActionByTag(TAG_BREATH);
    const Pose p = savedPose(node);
    const float f = factor;
    using namespace engine;
    // When alternating, one axis swells while the other returns: a factor of 1.1 on scale 1 goes
    // between (1.1, 1) and (1, 1.1). Otherwise both swell together, between (1.1, 1.1) and (1, 1).
    auto* in = ScaleTo::create(1, f * p.scaleX, alternate ? p.scaleY : f * p.scaleY);
    auto* out = ScaleTo::create(1, p.scaleX, alternate ? f * p.scaleY : p.scaleY);
    runTagged(node, RepeatForever::create(Sequence::create(in, out)), TAG_BREATH);
}

void TNActionHelper::playSuspenAction(engine::Node* node) {
    if (!node) return;
    node->stopActionByTag(TAG_SUSPEN);
    const Pose p = savedPose(node);
    using namespace engine;
    // Both ends are absolute points taken from the saved position, so the float does not creep
    // upwards over many rounds.
    runTagged(node,
              RepeatForever::create(Sequence::create(MoveTo::create(1, p.position + Vec2(0, 15)),
                                                     MoveTo::create(1, p.position))),
              TAG_SUSPEN);
}

void TNActionHelper::playClockSwingAction(engine::Node* node, float period, int times) {
    if (!node) return;
    node->stopActionByTag(TAG_CLOCK_SWING);
    const Pose p = savedPose(node);
    using namespace engine;
    // The quarter, half and quarter split keeps the speed even, as the middle part covers 20
    // degrees and the outer ones 10 each. One repeat takes one period.
    runTagged(node,
              Repeat::create(Sequence::create(RotateTo::create(period / 4, p.rotation + 10),
                                              RotateTo::create(period / 2, p.rotation - 10),
                                              RotateTo::create(period / 4, p.rotation)),
                             repeatCount(times)),
              TAG_CLOCK_SWING);
}

void TNActionHelper::playJumpInSituAction(engine::Node* node, float height, int times) {
    if (!node) return;
    node->stopActionByTag(TAG_JUMP_IN_SITU);
    const Pose p = savedPose(node);
    using namespace engine;
    // Two jumps in half a second, landing on the saved position even when the node had been moved
    // away from it.
    runTagged(node, Repeat::create(JumpTo::create(0.5f, p.position, height, 2), repeatCount(times)),
              TAG_JUMP_IN_SITU);
}

void TNActionHelper::playCloudMoveAction(engine::Node* node) {
    if (!node) return;
    node->stopActionByTag(TAG_CLOUD_MOVE);
    const engine::Vec2 origin = Common::getVisibleOrigin();
    const engine::Size visible = Common::getVisibleSize();
    const float x = node->getPositionX();
    // Room beyond the smallest step of 400, with 300 allowed past each screen edge. For origin 0,
    // width 1000 and x 500, both sides come to 800 - 400 = 400.
    const float left = x - (origin.x - 300) - 400;
    const float right = (origin.x + visible.width + 300) - x - 400;
    auto toRight = [&] { return 400.0f + static_cast<float>(KXUtils::randomInt(static_cast<int>(right))); };
    auto toLeft = [&] { return -400.0f - static_cast<float>(KXUtils::randomInt(static_cast<int>(left))); };
    // Signed distance to travel, where zero means stay. The move runs at 20 units a second, so a
    // step of 400 takes 20 seconds.
    float step = 0;
    // A side with negative room is not chosen. With room on both sides the choice is weighted by
    // it: 300 on the left and 100 on the right goes left three times in four. Room of exactly zero
    // on either side means waiting.
    if (left < 0 && right > 0) step = toRight();
    else if (left <= 0) step = 0;
    else if (right < 0) step = toLeft();
    else if (right > 0) step = uniform() < left / (left + right) ? toLeft() : toRight();

    using namespace engine;
    // The sequence ends by calling this method again, which picks a new step from wherever the
    // node then is. Stopping the tag ends the chain.
    auto* again = CallFunc::create([node] { playCloudMoveAction(node); });
    // Without room to move, wait a second before looking again.
    FiniteTimeAction* move = step == 0 ? static_cast<FiniteTimeAction*>(DelayTime::create(1))
                                       : MoveTo::create(std::fabs(step) / 20, Vec2(x + step, node->getPositionY()));
    runTagged(node, Sequence::create(move, again), TAG_CLOUD_MOVE);
}

void TNActionHelper::playScaleRotateInAction(engine::Node* node, float delay, engine::CallFunc* end) {
    if (!node) return;
    node->stopActionByTag(TAG_SCALE_ROTATE_IN);
    // Set at once, so the node is not seen during the delay.
    node->setScale(0);
    node->setRotation(0);
    using namespace engine;
    // The turns add up to 720 + 360 = 1080 degrees, three full circles, so the node ends upright.
    // The final scale is 1 and not the saved one.
    runTagged(node,
              Sequence::create(DelayTime::create(delay), Spawn::create(ScaleTo::create(0.4f, 1.6f), RotateBy::create(0.4f, 720)),
                               Spawn::create(ScaleTo::create(0.2f, 1.0f), RotateBy::create(0.2f, 360)), end),
              TAG_SCALE_ROTATE_IN);
}

void TNActionHelper::playFallFromSkyAction(engine::Node* node, const engine::Vec2& target, float delay,
                                           const Callback& done) {
    if (!node) return;
    node->stopActionByTag(TAG_FALL_FROM_SKY);
    // The node waits out the delay above the screen; it is made visible only after it has been
    // moved there.
    TNUtils::setNodeOutScreen(node, DIRECTION_TOP);
    node->setVisible(true);
    // Must come after the stop above, because interrupting an earlier fall turns touches on again.
    setEnabled(node, false, false);
    using namespace engine;
    // The node lands, bounces up 50 and lands again. Touches come back before the callback, so the
    // callback may turn them off again and have that last.
    auto* fall = Sequence::create(DelayTime::create(delay), EaseIn::create(MoveTo::create(0.2f, target), 1),
                                  EaseBounceOut::create(MoveTo::create(0.1f, target + Vec2(0, 50))),
                                  EaseIn::create(MoveTo::create(0.1f, target), 1), enableLater(node, false),
                                  callback(done));
    runTagged(node, ReenableOnStop::create(fall, false), TAG_FALL_FROM_SKY);
}

void TNActionHelper::playEaseMoveInScreenAction(engine::Node* node, _eDirection side, const engine::Vec2& target,
                                                float delay, const Callback& done, bool sound) {
    if (!node) return;
    node->stopActionByTag(TAG_MOVE_IN_SCREEN);
    node->stopActionByTag(TAG_MOVE_OUT_SCREEN);
    // The order matters: stopping a running slide in enables the node through ReenableOnStop, and
    // doing so after this line would undo it.
    setEnabled(node, false, true);
    TNUtils::setNodeOutScreen(node, side);
    using namespace engine;
    // The sound comes after the delay, together with the motion.
    auto* in = Sequence::create(DelayTime::create(delay), CallFunc::create([sound] {
                                    if (sound) playTableSound("Common:007");
                                }),
                                EaseBackOut::create(MoveTo::create(0.5f, target)), enableLater(node, true),
                                callback(done));
    runTagged(node, ReenableOnStop::create(in, true), TAG_MOVE_IN_SCREEN);
}

void TNActionHelper::playEaseMoveOutScreenAction(engine::Node* node, _eDirection side, float delay,
                                                 const Callback& done, bool sound) {
    if (!node) return;
    node->stopActionByTag(TAG_MOVE_OUT_SCREEN);
    // A slide in still running gives its touches back as it stops.
    node->stopActionByTag(TAG_MOVE_IN_SCREEN);
    // Floating and jumping also set the position on each frame and would fight with the slide.
    node->stopActionByTag(TAG_SUSPEN);
    node->stopActionByTag(TAG_JUMP_IN_SITU);
    const engine::Vec2 here = node->getPosition();
    // Used only to find the outside point: the node is moved there, the position is read, and the
    // node is put back before a frame can be drawn.
    TNUtils::setNodeOutScreen(node, side);
    const engine::Vec2 away = node->getPosition();
    node->setPosition(here);
    using namespace engine;
    runTagged(node,
              Sequence::create(DelayTime::create(delay), CallFunc::create([sound] {
                                   if (sound) playTableSound("Common:007");
                               }),
                               EaseBackIn::create(MoveTo::create(0.5f, away)), callback(done)),
              TAG_MOVE_OUT_SCREEN);
}

void TNActionHelper::restoreNodeToSavedProperty(engine::Node* node, float duration, const Callback& done) {
    KXBase* base = KXBase::convertToKXBase(node);
    if (!base) return;
    // Stops everything on the node, including actions from other helpers, since one left running
    // could pull it away from the saved state.
    node->stopAllActions();
    // Too short to animate, so the values are set directly and the callback runs before this
    // method returns.
    if (duration < 0.01f) {
        node->setPosition(base->getSavedPosition());
        node->setScale(base->getSavedScale());
        node->setRotation(base->getSavedRotation());
        node->setOpacity(base->getSavedOpacity());
        base->restoreSavedZOrder();
        if (done) done();
        return;
    }
    using namespace engine;
    // The drawing order is restored only once the node has arrived. This sequence carries no tag,
    // so stops made by tag do not reach it.
    node->runAction(Sequence::create(
        Spawn::create(MoveTo::create(duration, base->getSavedPosition()), ScaleTo::create(duration, base->getSavedScale()),
                      RotateTo::create(duration, base->getSavedRotation()), FadeTo::create(duration, base->getSavedOpacity())),
        CallFunc::create([base] { base->restoreSavedZOrder(); }), callback(done)));
}

void TNActionHelper::moveRotateInAction(engine::Node* node, float duration, float delay, const Callback& done) {
    KXBase* base = KXBase::convertToKXBase(node);
    if (!base) return;
    node->stopActionByTag(TAG_MOVE_ROTATE_IN);
    using namespace engine;
    // The turn is worked out from the angle at the time of the call. The callback then sets
    // exactly 0, which removes rounding and any turning done during the delay.
    runTagged(node,
              Sequence::create(DelayTime::create(delay),
                               Spawn::create(MoveTo::create(duration, base->getSavedPosition()),
                                             RotateBy::create(duration, -node->getRotation())),
                               CallFunc::create([node] { node->setRotation(0); }), callback(done)),
              TAG_MOVE_ROTATE_IN);
}

void TNActionHelper::playThrowAction(engine::Node* node, const engine::Vec2& velocity, float duration) {
    if (!node) return;
    node->stopActionByTag(TAG_THROW);
    // Plays at the call itself, 0.1 seconds before the node starts to move.
    playTableSound("Common:015");
    using namespace engine;
    // The node is removed from its parent at the end, so a caller that needs it afterwards must
    // hold its own reference.
    runTagged(node,
              Sequence::create(DelayTime::create(0.1f), ParabolaMove::create(duration, velocity), FadeOut::create(0.5f),
                               RemoveSelf::create()),
              TAG_THROW);
}
