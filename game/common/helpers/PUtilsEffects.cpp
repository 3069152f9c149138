/*
 * Builds action sequences for small node effects and starts them on the node. The bounce and the
 * pulses scale from the value saved in KXBase, and the jump and the float first return to the
 * saved position, so an interrupted effect doesn't become the base of the next. Tags let an effect
 * find its own earlier run: bounce, pulses and float replace it, while wave and jump leave it
 * running and ignore the new call. Some effects also stop every other action of the node, so the
 * order in which effects are combined matters.
 */
#include "game/common/helpers/PUtils.h"

#include "game/common/sound/CommonSound.h"

#include "MVFramework/base/actions/KXActionSetEnabled.h"
#include "MVFramework/sprite/KXSprite.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/actions/composite/Repeat.h"
#include "engine/actions/composite/RepeatForever.h"
#include "engine/actions/composite/Sequence.h"
#include "engine/actions/composite/Spawn.h"
#include "engine/actions/ease/EaseCurve.h"
#include "engine/actions/instant/CallFunc.h"
#include "engine/actions/instant/Hide.h"
#include "engine/actions/instant/RemoveSelf.h"
#include "engine/actions/interval/BezierTo.h"
#include "engine/actions/interval/DelayTime.h"
#include "engine/actions/interval/FadeIn.h"
#include "engine/actions/interval/FadeOut.h"
#include "engine/actions/interval/JumpBy.h"
#include "engine/actions/interval/MoveBy.h"
#include "engine/actions/interval/MoveTo.h"
#include "engine/actions/interval/RotateBy.h"
#include "engine/actions/interval/RotateTo.h"
#include "engine/actions/interval/ScaleTo.h"
#include "engine/render/TextureCache.h"

#include <vector>

using namespace engine;

namespace {

constexpr float s_bounceLength = 4.667f;
constexpr float s_pulse = 0.15f;

Action* tagged(Action* action, int tag) {
    if (action) action->setTag(tag);
    return action;
}

// Three pulses to peak × scale and back.
FiniteTimeAction* threePulses(float scale, float peak) {
    // Takes 6 x 0.15 = 0.9 s. Scale 0.5 with peak 1.1 swings between 0.55 and 0.5.
    std::vector<FiniteTimeAction*> steps;
    for (int i = 0; i < 3; ++i) {
        steps.push_back(ScaleTo::create(s_pulse, peak * scale));
        steps.push_back(ScaleTo::create(s_pulse, scale));
    }
    return Sequence::create(steps);
}

ActionInterval* bounce(float scale, float step) {
    // ScaleTo takes absolute values, so each is multiplied by the saved scale: 0.5 runs through
    // 0.6, 0.4, 0.55 and 0.45 back to 0.5.
    return Sequence::create(ScaleTo::create(step, 1.2f * scale), ScaleTo::create(step, 0.8f * scale),
                            ScaleTo::create(step, 1.1f * scale), ScaleTo::create(step, 0.9f * scale),
                            ScaleTo::create(0.667f * step, scale));
}

void floatFromSavedPosition(Node* node) {
    KXBase* base = KXBase::convertToKXBase(node);
    // A saved position of (0, 0) is read as none saved, and the node then stays where it is.
    if (base && base->getSavedPosition() != Vec2::ZERO) node->setPosition(base->getSavedPosition());
}

} // namespace

float PUtils::playItemBounceEffect(Node* node, float step) { return playItemBounceEffect(node, 1, step); }

float PUtils::playItemBounceEffect(Node* node, int rounds, float step) {
    // Worked out before the checks, so a caller can time its next step by it even when no bounce
    // starts.
    const float length = static_cast<float>(rounds) * s_bounceLength * step;
    KXBase* base = KXBase::convertToKXBase(node);
    if (!base || rounds < 1) return length;
    node->stopActionByTag(TAG_BOUNCE);
    ActionInterval* once = bounce(base->getSavedScale(), step);
    node->runAction(tagged(rounds == 1 ? once : Repeat::create(once, static_cast<unsigned>(rounds)), TAG_BOUNCE));
    return length;
}

void PUtils::playBubbleEffect(Node* node) {
    if (!node) return;
    node->stopAllActions();
    // These scales are absolute, so a node with another scale is drawn to about 1; the other form
    // keeps its scale.
    node->runAction(RepeatForever::create(
        Sequence::create(ScaleTo::create(1.0f, 0.95f, 1.0f), ScaleTo::create(1.0f, 1.0f, 0.95f))));
}

void PUtils::playBubbleEffectWithCurrentScale(Node* node) {
    if (!node) return;
    // The scale at this moment becomes the full size of the endless loop, so call it while no
    // other effect is scaling the node.
    const float x = node->getScaleX();
    const float y = node->getScaleY();
    node->stopAllActions();
    node->runAction(RepeatForever::create(
        Sequence::create(ScaleTo::create(1.0f, 0.95f * x, y), ScaleTo::create(1.0f, x, 0.95f * y))));
}

void PUtils::playNodeWaveEffect(Node* node, int rounds) {
    KXBase* base = KXBase::convertToKXBase(node);
    // Tested before stopAllActions, which would remove the running wave and its tag.
    if (!base || rounds < 1 || node->getActionByTag(TAG_WAVE)) return;
    node->stopAllActions();
    // The four turns add up to 0 (10, 0, -10, 0 from the start), so repeated rounds don't drift. A
    // round lasts 0.8 s.
    FiniteTimeAction* rock = Sequence::create(RotateBy::create(0.2f, 10), RotateBy::create(0.2f, -10),
                                              RotateBy::create(0.2f, -10), RotateBy::create(0.2f, 10));
    node->runAction(tagged(Spawn::create(RotateTo::create(0.2f, base->getSavedRotation()),
                                         Repeat::create(rock, static_cast<unsigned>(rounds))),
                           TAG_WAVE));
}

void PUtils::playSuspenEffect(Node* node) {
    if (!node) return;
    node->stopActionByTag(TAG_FLOAT);
    // MoveBy is relative, so a float restarted halfway would shift its whole path: with saved y
    // 100, stopping at 108 would lead to 108 to 123 instead of 100 to 115.
    floatFromSavedPosition(node);
    node->runAction(tagged(RepeatForever::create(Sequence::create(MoveBy::create(1.0f, Vec2(0, 15)),
                                                                  MoveBy::create(1.0f, Vec2(0, -15)))),
                           TAG_FLOAT));
}

void PUtils::playSuspenEffect(Node* node, float delay) {
    if (!node) return;
    // The waiting sequence has no tag, so stopping TAG_FLOAT during the delay doesn't cancel it.
    node->runAction(Sequence::create(DelayTime::create(delay), CallFunc::create([node] { playSuspenEffect(node); })));
}

void PUtils::playNodeJumpEffectWithHeight(Node* node, int rounds, float height) {
    if (!node || rounds < 1 || node->getActionByTag(TAG_JUMP)) return;
    // The jump lands where it starts, so the node is put back at its saved position first.
    floatFromSavedPosition(node);
    node->stopAllActions();
    node->runAction(tagged(Repeat::create(JumpBy::create(0.5f, Vec2::ZERO, height, 2), static_cast<unsigned>(rounds)),
                           TAG_JUMP));
}

void PUtils::playNodeJumpEffect(Node* node, int rounds) { playNodeJumpEffectWithHeight(node, rounds, 60.0f); }

void PUtils::playNodeScaleAniWithMaxScale(Node* node, int rounds, float pause, float peak) {
    KXBase* base = KXBase::convertToKXBase(node);
    if (!base) return;
    // Stops before rounds is tested, so 0 rounds ends running pulses without starting new ones.
    // The scale then stays as it was at that moment; stopNodeScaleAction also restores it.
    node->stopActionByTag(TAG_SCALE);
    if (rounds < 1) return;
    // A round is 0.9 s of pulses plus the pause: 2 rounds with a pause of 1 s take 3.8 s.
    FiniteTimeAction* round = Sequence::create(threePulses(base->getSavedScale(), peak), DelayTime::create(pause));
    node->runAction(tagged(Repeat::create(round, static_cast<unsigned>(rounds)), TAG_SCALE));
}

void PUtils::playNodeScaleAni(Node* node, int rounds, float pause) {
    playNodeScaleAniWithMaxScale(node, rounds, pause, 1.1f);
}

void PUtils::playNodeScaleAniForever(Node* node, float pause) {
    KXBase* base = KXBase::convertToKXBase(node);
    if (!base) return;
    node->stopActionByTag(TAG_SCALE);
    node->runAction(tagged(
        RepeatForever::create(Sequence::create(DelayTime::create(pause), threePulses(base->getSavedScale(), 1.1f))),
        TAG_SCALE));
}

void PUtils::playNodeScaleAniForeverFirst(Node* node, float pause) {
    KXBase* base = KXBase::convertToKXBase(node);
    if (!base) return;
    node->stopActionByTag(TAG_SCALE);
    node->runAction(tagged(
        RepeatForever::create(Sequence::create(threePulses(base->getSavedScale(), 1.1f), DelayTime::create(pause))),
        TAG_SCALE));
}

// Works for the counted pulses and both endless ones, since they share TAG_SCALE; for the same
// reason starting one of them replaces another.
void PUtils::stopNodeScaleAction(Node* node) {
    KXBase* base = KXBase::convertToKXBase(node);
    if (!base) return;
    node->stopActionByTag(TAG_SCALE);
    node->setScale(base->getSavedScale());
}

void PUtils::playNodeCircleTipForever(Node* node, float pause, float hold, bool sound) {
    if (!node) return;
    // Starts invisible, so the first fade-in doesn't begin with a visible node.
    node->setOpacity(0);
    std::vector<FiniteTimeAction*> steps;
    for (int i = 0; i < 4; ++i) {
        if (sound) steps.push_back(CallFunc::create([] { Common::sound.play("P006:009"); }));
        steps.push_back(FadeIn::create(0.3f));
        steps.push_back(DelayTime::create(hold));
        steps.push_back(FadeOut::create(0.3f));
        // The fourth blink ends with the pause in place of the hold. With hold 0.5 and pause 3, a
        // cycle lasts 2.4 + 3.5 + 3 = 8.9 s.
        steps.push_back(DelayTime::create(i == 3 ? pause : hold));
    }
    node->runAction(RepeatForever::create(Sequence::create(steps)));
}

void PUtils::delayPlayFunc(Node* node, CallFunc* action, float delay) {
    if (!node || !action) return;
    node->runAction(Sequence::create(DelayTime::create(delay), action));
}

void PUtils::fadeAndRemoveSelf(Node* node, float delay) {
    if (!node) return;
    node->runAction(Sequence::create(DelayTime::create(delay), FadeOut::create(0.5f), RemoveSelf::create()));
}

float PUtils::ereasePhotLikeIphone(Node* node) {
    constexpr float length = 0.5f;
    if (!node) return length;
    ActionInterval* away = Spawn::create(ScaleTo::create(length, 0.1f), MoveBy::create(length, Vec2(0, 100)));
    // One ease wraps both, so shrinking and rising keep in step. The node stays in its parent,
    // hidden, disabled, small and 100 higher, and all of that has to be undone before it is shown
    // again.
    node->runAction(Sequence::create(KXActionSetEnabled::create(false, true), EaseExponentialIn::create(away),
                                     Hide::create()));
    return length;
}

void PUtils::throwSprite(Node* parent, KXSprite* sprite, bool toRight) {
    if (!parent || !sprite) return;
    KXBase* cloned = sprite->cloneToNode(parent, 100000);
    Node* clone = cloned ? cloned->nodeInstance() : nullptr;
    if (!clone) return;
    // Taken in the space of the sprite's own parent but flown by the clone in the given parent, so
    // the two spaces must agree.
    const Vec2 from = sprite->getPosition();
    const float side = toRight ? 1.0f : -1.0f;
    BezierConfig curve;
    curve.controlPoint1 = from + Vec2(12, 56);
    curve.controlPoint2 = from + Vec2(side * 75, 35);
    // From (300, 200) the flight ends at (432, 124) to the right or (168, 124) to the left. The
    // clone makes 1584 / 360 = 4.4 turns on the way.
    curve.endPosition = from + Vec2(side * 132, -76);
    clone->runAction(Sequence::create(
        Spawn::create(BezierTo::create(1.0f, curve), RotateBy::create(1.0f, 1584)), FadeOut::create(0.1f),
        // The clone still holds its texture now; the cache looks once it is gone.
        CallFunc::create([] { KXUtils::delayExecute(0.0f, [](float) { TextureCache::purgeUnusedOfInstance(); }); }),
        RemoveSelf::create()));
}

void PUtils::runActionMoveToWithCallBack(Node* node, const Vec2& worldPoint,
                                         const std::function<void(Node*)>& callback, bool enabled, bool stopAll) {
    KXBase* base = KXBase::convertToKXBase(node);
    if (!base) return;
    base->setEnabled(enabled, true);
    if (stopAll) node->stopAllActions();
    // MoveTo works in the parent's space, so the world point is converted once, at the start; a
    // parent that moves during the 0.5 s carries the target along.
    const Vec2 target = node->getParent() ? node->getParent()->convertToNodeSpace(worldPoint) : worldPoint;
    // Enabling is the last step of the sequence, so a node passed with enabled false stays
    // disabled if its actions are stopped on the way.
    node->runAction(Sequence::create(MoveTo::create(0.5f, target), KXActionSetEnabled::create(true, true)));
    if (callback)
        node->runAction(
            Sequence::create(DelayTime::create(0.5f), CallFunc::create([node, callback] { callback(node); })));
}

void PUtils::runActionMoveTo(Node* node, const Vec2& worldPoint, bool enabled, bool stopAll) {
    // The nullptr becomes an empty function, which the test above skips, so only the move runs.
    runActionMoveToWithCallBack(node, worldPoint, nullptr, enabled, stopAll);
}
