/*
 * Draws attention to a node with pulses, blinks, picture changes or turns, played once or in an
 * endless loop with a pause between runs. A tip is built for its kind, wrapped with the start, end
 * and pause steps, tagged, and started directly or through a HeldActionStart. The tag also tells
 * stopTip which property to put back, so a kind's tag and its branch there must change together.
 * The tip2 pair plays the same blink on a node that need not have a KXBase.
 */
#include "game/common/motion/HeldActionStart.h"
#include "game/common/motion/Interaction.h"
#include "game/common/motion/InteractionSupport.h"

#include "MVFramework/sprite/KXSprite.h"
#include "engine/actions/Actions.h"

#include <vector>

using namespace engine;
using interaction_support::kxOf;
using interaction_support::orNoOp;

namespace {

// n times the pair of actions made by the function.
template <class Pair>
FiniteTimeAction* times(int n, Pair pair) {
    // The function is called once and Repeat replays that single action, so lambdas that capture
    // by reference are finished with when this returns. Callers pass an n of at least 1, which
    // keeps the cast from wrapping.
    return Repeat::create(pair(), static_cast<unsigned>(n));
}

// Kind 1 (also tip2): blink from transparent.
FiniteTimeAction* opacityAtOnce(std::uint8_t opacity) {
    // Done as an action so that the opacity is set when the run gets there, and again in each
    // round of a loop, not while the tip is being built.
    return CallFuncN::create([opacity](Node* node) { node->setOpacity(opacity); });
}

// Opacity goes from 0 to 76, swings n times to 204 and back, and returns to 0. The length is (2n +
// 1) × p: n 3 with p 0.5 takes 3.5 seconds.
FiniteTimeAction* blinkIn(int n, float p) {
    return Sequence::create(opacityAtOnce(0), Show::create(), FadeTo::create(p / 2, 76),
                            times(n, [&] { return Sequence::create(FadeTo::create(p, 204), FadeTo::create(p, 76)); }),
                            FadeOut::create(p / 2));
}

// The run of a tip: once, or forever with the pause after each run.
FiniteTimeAction* wrapRun(FiniteTimeAction* animation, bool forever, float pause, FiniteTimeAction* start,
                          FiniteTimeAction* end, FiniteTimeAction* beforeEnd = nullptr) {
    // A single run uses neither the pause nor the extra step before the end.
    if (!forever) return Sequence::create(orNoOp(start), animation, orNoOp(end));
    // The whole list is looped, so the start and end actions run again in each round, with the
    // pause after the end action.
    std::vector<FiniteTimeAction*> steps{orNoOp(start), animation};
    if (beforeEnd) steps.push_back(beforeEnd);
    steps.push_back(orNoOp(end));
    steps.push_back(DelayTime::create(pause));
    return Sequence::create(steps);
}

// The action gets its own tag even when it is held, while the wait is found under TAG_TIP_WAIT. A
// null action is dropped, so the builders can pass a failed creation straight through.
void runWithWait(Node* target, Action* action, int tag, float delay) {
    if (!action) return;
    action->setTag(tag);
    if (delay > 0.0f) {
        Sequence* wait = HeldActionStart::create(delay, action);
        wait->setTag(Interaction::TAG_TIP_WAIT);
        target->runAction(wait);
    } else {
        target->runAction(action);
    }
}

Action* finish(FiniteTimeAction* run, bool forever) {
    if (!run) return nullptr;
    if (!forever) return run;
    // The cast holds because wrapRun hands back a Sequence in both of its cases; another kind of
    // action returned there would break it.
    return RepeatForever::create(static_cast<ActionInterval*>(run));
}

} // namespace

void Interaction::tip(Node* node, MVAniTypeTip kind, float delay, int count, bool forever, float pause, float p,
                      FiniteTimeAction* start, FiniteTimeAction* end) {
    KXBase* kx = kxOf(node);
    if (!kx) return;
    // Restores what the earlier tip changed before a new one starts. It also runs when the kind
    // turns out to be unknown or does not fit the node.
    stopTip(node);
    Node* target = kx->nodeInstance();
    const bool turns = kind == MVAniTypeTipShake || kind == MVAniTypeTipSwing;
    // A count below 1 picks the default: four repeats for the turning kinds, three for the others.
    // In a loop this is the number per round.
    const int n = count < 1 ? (turns ? 4 : 3) : count;
    const float sx = kx->getSavedScaleX();
    const float sy = kx->getSavedScaleY();
    FiniteTimeAction* animation = nullptr;
    FiniteTimeAction* beforeEnd = nullptr;
    int tag = 0;
    switch (kind) {
    case MVAniTypeTipPulse:
        tag = TAG_TIP_PULSE;
        animation = times(n, [&] {
            return Sequence::create(ScaleTo::create(0.15f * p, 1.1f * sx, 1.1f * sy), ScaleTo::create(0.15f * p, sx, sy));
        });
        break;
    case MVAniTypeTipBlinkIn:
        tag = TAG_TIP_BLINK_IN;
        animation = blinkIn(n, p);
        break;
    case MVAniTypeTipPicture: {
        auto* sprite = dynamic_cast<KXSprite*>(target);
        // The picture kind needs a KXSprite; for another node the earlier tip has been stopped and
        // no new one starts.
        if (!sprite) return;
        tag = TAG_TIP_PICTURE;
        animation = times(n, [&] {
            return Sequence::create(
                DelayTime::create(p / 2),
                CallFuncN::create([](Node* n) {
                    // Each round adds the suffix and takes it off again, so it does not pile up
                    // over the repeats.
                    if (auto* s = dynamic_cast<KXSprite*>(n)) s->loadSpriteTextureAddSuffix("_", "blink", false);
                }),
                DelayTime::create(p / 2), CallFuncN::create([](Node* n) {
                    if (auto* s = dynamic_cast<KXSprite*>(n)) s->loadSpriteTextureRemoveSuffix("_", false);
                }));
        });
        break;
    }
    case MVAniTypeTipBlinkOut:
        tag = TAG_TIP_BLINK_OUT;
        // The mirror of blinkIn: it starts and ends opaque and dips n times from 204 to 76.
        animation = Sequence::create(
            opacityAtOnce(255), FadeTo::create(p / 2, 204),
            times(n, [&] { return Sequence::create(FadeTo::create(p, 76), FadeTo::create(p, 204)); }),
            FadeTo::create(p / 2, 255));
        break;
    case MVAniTypeTipShake:
        tag = TAG_TIP_TURN;
        // The turns are relative and sum to zero: 8, -8, 8 and so on, then back to 0, whatever
        // angle the node had. With n 4 the run takes 0.06 + 4 × 0.22 + 0.06 = 1 second times p.
        animation = Sequence::create(
            RotateBy::create(0.06f * p, 8.0f),
            times(n, [&] { return Sequence::create(RotateBy::create(0.11f * p, -16.0f), RotateBy::create(0.11f * p, 16.0f)); }),
            RotateBy::create(0.06f * p, -8.0f));
        break;
    case MVAniTypeTipSwing:
        tag = TAG_TIP_TURN;
        // The same scheme with 15 degrees to each side, eased at the turning points; a run lasts
        // (2n + 1) × p.
        animation = Sequence::create(EaseSineInOut::create(RotateBy::create(p / 2, 15.0f)), times(n, [&] {
                                         return Sequence::create(EaseSineInOut::create(RotateBy::create(p, -30.0f)),
                                                                 EaseSineInOut::create(RotateBy::create(p, 30.0f)));
                                     }),
                                     EaseSineInOut::create(RotateBy::create(p / 2, -15.0f)));
        break;
    case MVAniTypeTipFlash:
        tag = TAG_TIP_FLASH;
        animation = times(n, [&] {
            return Sequence::create(Show::create(), FadeTo::create(p / 2, 255), FadeTo::create(p / 2, 127));
        });
        // Keeps the node hidden through the pause; the Show at the head of each flash brings it
        // back.
        if (forever) beforeEnd = Hide::create();
        break;
    default: return;
    }
    runWithWait(target, finish(wrapRun(animation, forever, pause, start, end, beforeEnd), forever), tag, delay);
}

// A delayed tip that has not begun counts too. A tip2 blink uses one of these tags, so it is also
// found on a node with a KXBase.
bool Interaction::isTip(Node* node) {
    KXBase* kx = kxOf(node);
    if (!kx) return false;
    Node* target = kx->nodeInstance();
    for (int tag : {TAG_TIP_WAIT, TAG_TIP_PULSE, TAG_TIP_BLINK_IN, TAG_TIP_PICTURE, TAG_TIP_BLINK_OUT, TAG_TIP_TURN,
                    TAG_TIP_FLASH})
        if (target->getActionByTag(tag)) return true;
    return false;
}

// At most one of the restoring branches is taken, which relies on tip calling this before it
// starts another kind.
void Interaction::stopTip(Node* node) {
    KXBase* kx = kxOf(node);
    if (!kx) return;
    Node* target = kx->nodeInstance();
    if (target->getActionByTag(TAG_TIP_WAIT)) target->stopActionByTag(TAG_TIP_WAIT);
    if (target->getActionByTag(TAG_TIP_PULSE)) {
        target->stopActionByTag(TAG_TIP_PULSE);
        target->setScaleX(kx->getSavedScaleX());
        target->setScaleY(kx->getSavedScaleY());
    } else if (target->getActionByTag(TAG_TIP_BLINK_IN)) {
        target->stopActionByTag(TAG_TIP_BLINK_IN);
        // A blink-in run begins and ends transparent, so that is the state it is left in; the
        // blink-out below is left opaque for the same reason.
        kx->runActionFadeOut(0.0f, 0.0f);
    } else if (auto* sprite = dynamic_cast<KXSprite*>(target); sprite && target->getActionByTag(TAG_TIP_PICTURE)) {
        target->stopActionByTag(TAG_TIP_PICTURE);
        // The stop may fall between adding the suffix and removing it, which would leave the blink
        // picture showing.
        sprite->loadSpriteTextureRemoveSuffix("_", false);
    } else if (target->getActionByTag(TAG_TIP_BLINK_OUT)) {
        target->stopActionByTag(TAG_TIP_BLINK_OUT);
        kx->runActionFadeIn(0.0f, 0.0f);
    } else if (target->getActionByTag(TAG_TIP_TURN) || target->getActionByTag(TAG_TIP_FLASH)) {
        target->stopActionByTag(TAG_TIP_TURN);
        target->stopActionByTag(TAG_TIP_FLASH);
        // Turns are relative, so one cut short leaves the node tilted; the saved angle sets it
        // upright again.
        target->setRotation(kx->getSavedRotation());
    }
}

void Interaction::tip2(Node* node, float delay, int count, bool forever, float pause, float p, FiniteTimeAction* start,
                       FiniteTimeAction* end) {
    if (!node) return;
    stopTip2(node);
    const int n = count < 1 ? 3 : count;
    runWithWait(node, finish(wrapRun(blinkIn(n, p), forever, pause, start, end), forever), TAG_TIP_BLINK_IN, delay);
}

void Interaction::stopTip2(Node* node) {
    if (!node) return;
    node->stopActionByTag(TAG_TIP_BLINK_IN);
    // Done whether or not a blink was running, so tip2 makes the node transparent at once, ahead
    // of its delay.
    node->setOpacity(0);
}
