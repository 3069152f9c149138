/*
 * Turns preset kinds into tagged actions for press and release feedback, idle loops, appearing and
 * disappearing. A node is first resolved to its KXBase, and without one nothing happens. Except
 * for the kinds that take an absolute scale, targets are multiples of the scale saved in the
 * KXBase and not of the current one, so repeated presets do not add up. Change and idle write that
 * saved scale and return to it when cut short, while show and hide only read it. Each family has
 * its own tag, which the queries look up.
 */
#include "game/common/motion/HeldActionStart.h"
#include "game/common/motion/Interaction.h"
#include "game/common/motion/InteractionSupport.h"

#include "engine/actions/Actions.h"

using namespace engine;
using interaction_support::kxOf;
using interaction_support::orNoOp;
using interaction_support::runTagged;

namespace {

// The axes are set separately, so a node saved with unequal scales gets its proportions back.
void restoreSavedScale(KXBase* kx) {
    Node* node = kx->nodeInstance();
    node->setScaleX(kx->getSavedScaleX());
    node->setScaleY(kx->getSavedScaleY());
}

// The target is fixed when the action is built: a saved scale of 2 with factor 0.85 gives 1.7, and
// saving another scale later does not alter it.
ScaleTo* scaleOf(KXBase* kx, float duration, float fx, float fy) {
    return ScaleTo::create(duration, kx->getSavedScaleX() * fx, kx->getSavedScaleY() * fy);
}

} // namespace

// ---- change

float Interaction::change(Node* node, MVAniTypeChange kind, float delay, float t, FiniteTimeAction* end) {
    KXBase* kx = kxOf(node);
    if (!kx) return 0.0f;
    Node* target = kx->nodeInstance();
    // The scale has to be put back before the press below saves it; a press landing in the middle
    // of another would otherwise save a half-shrunk scale as the normal one.
    if (target->getActionByTag(TAG_CHANGE)) {
        target->stopActionByTag(TAG_CHANGE);
        restoreSavedScale(kx);
    }
    // Factors for the four steps in turn. A press settles at 0.9 and stays there until the release
    // brings the node back to 1.0.
    static const float kPress[4] = {0.85f, 0.95f, 0.87f, 0.9f};
    static const float kRelease[4] = {1.05f, 0.95f, 1.03f, 1.0f};
    const float* scales = nullptr;
    if (kind == MVAniTypeChangePress) {
        // Only the press saves. At release the node still stands at 0.9 of its size, and saving
        // that would make it smaller with every tap.
        kx->saveCurrentScale();
        scales = kPress;
    } else if (kind == MVAniTypeChangeRelease) {
        scales = kRelease;
    } else {
        return 0.0f;
    }
    // The steps take 0.15 + 0.1 + 0.07 + 0.05 = 0.37 seconds times t; the returned time adds the
    // delay and the end action.
    return runTagged(target,
                     Sequence::create(DelayTime::create(delay), scaleOf(kx, 0.15f * t, scales[0], scales[0]),
                                      scaleOf(kx, 0.1f * t, scales[1], scales[1]),
                                      scaleOf(kx, 0.07f * t, scales[2], scales[2]),
                                      scaleOf(kx, 0.05f * t, scales[3], scales[3]), orNoOp(end)),
                     TAG_CHANGE);
}

// True during the delay as well, since the delay is part of the tagged sequence.
bool Interaction::isChange(Node* node) {
    KXBase* kx = kxOf(node);
    return kx && kx->nodeInstance()->getActionByTag(TAG_CHANGE);
}

// ---- idle

void Interaction::idle(Node* node, MVAniTypeIdle kind, float delay, float p, FiniteTimeAction* end) {
    KXBase* kx = kxOf(node);
    if (!kx) return;
    // Stopping restores the saved scale, so the save that follows records the resting size and not
    // a moment within the old loop. An unknown kind therefore still ends the current idle.
    stopIdle(node);
    kx->saveCurrentScale();
    struct Step {
        float x, y;
    };
    static const Step kBreath[] = {{1.05f, 1.05f}, {0.95f, 0.95f}};
    static const Step kPulse[] = {{1.1f, 1.1f}, {1.0f, 1.0f}};
    static const Step kJelly[] = {{1.0f, 1.04f}, {1.04f, 0.99f}, {1.05f, 0.95f},
                                  {1.0f, 0.96f}, {0.96f, 1.01f}, {0.95f, 1.05f}};
    const Step* steps = nullptr;
    int count = 0;
    float duration = 0.0f;
    // The duration is for one step, not for a round: with p 1 a breath takes 2 × 1.5 = 3 seconds,
    // a pulse 2 × 0.8 = 1.6 and the jelly 6 × 0.5 = 3.
    switch (kind) {
    case MVAniTypeIdleBreath: steps = kBreath, count = 2, duration = 1.5f * p; break;
    case MVAniTypeIdlePulse: steps = kPulse, count = 2, duration = 0.8f * p; break;
    case MVAniTypeIdleJelly: steps = kJelly, count = 6, duration = 0.5f * p; break;
    default: return;
    }
    std::vector<FiniteTimeAction*> sequence;
    for (int i = 0; i < count; ++i) sequence.push_back(scaleOf(kx, duration, steps[i].x, steps[i].y));
    // Being inside the loop, the end action runs after each round and not once at the end.
    sequence.push_back(orNoOp(end));
    auto* loop = RepeatForever::create(Sequence::create(sequence));
    if (!loop) return;
    loop->setTag(TAG_IDLE);
    Node* target = kx->nodeInstance();
    // A waiting idle has a tag of its own, so the query and the stop must look for both tags.
    if (delay > 0.0f) {
        Sequence* wait = HeldActionStart::create(delay, loop);
        wait->setTag(TAG_IDLE_WAIT);
        target->runAction(wait);
    } else {
        target->runAction(loop);
    }
}

bool Interaction::isIdle(Node* node) {
    KXBase* kx = kxOf(node);
    if (!kx) return false;
    Node* target = kx->nodeInstance();
    return target->getActionByTag(TAG_IDLE) || target->getActionByTag(TAG_IDLE_WAIT);
}

// The scale is touched only when an idle is found, so calling this on a resting node leaves a
// scale set elsewhere alone.
void Interaction::stopIdle(Node* node) {
    KXBase* kx = kxOf(node);
    if (!kx) return;
    Node* target = kx->nodeInstance();
    for (int tag : {TAG_IDLE, TAG_IDLE_WAIT}) {
        if (!target->getActionByTag(tag)) continue;
        target->stopActionByTag(tag);
        restoreSavedScale(kx);
    }
}

// ---- show

float Interaction::show(Node* node, MVAniTypeShow kind, float delay, float t, float f, FiniteTimeAction* start,
                        FiniteTimeAction* end) {
    KXBase* kx = kxOf(node);
    if (!kx) return 0.0f;
    Node* target = kx->nodeInstance();
    // Read from the saved values because the node may stand at scale 0 after an earlier hide, and
    // multiples of that would never grow.
    const float sx = kx->getSavedScaleX();
    const float sy = kx->getSavedScaleY();
    Sequence* sequence = nullptr;
    switch (kind) {
    case MVAniTypeShowPop:
        // The starting state is set at once and not after the delay, so a node that is already
        // visible does not show at full size while it waits.
        target->setScale(0.0f);
        // A hide that fades leaves the opacity at 0, and the pop would then play unseen.
        target->setOpacity(255);
        sequence = Sequence::create(DelayTime::create(delay), orNoOp(start), Show::create(),
                                    EaseOut::create(ScaleTo::create(0.15f * t, 1.1f * sx, 1.1f * sy), 1.0f),
                                    EaseOut::create(ScaleTo::create(0.15f * t, sx, sy), 1.0f), orNoOp(end));
        break;
    case MVAniTypeShowFade:
        target->setOpacity(0);
        // Only this kind reads f, as its base length: f 0.5 with t 2 fades in over one second. The
        // scale is left as it is.
        sequence = Sequence::create(DelayTime::create(delay), orNoOp(start), Show::create(), FadeIn::create(f * t),
                                    orNoOp(end));
        break;
    case MVAniTypeShowShrinkIn:
        target->setScaleX(1.5f * sx);
        target->setScaleY(1.5f * sy);
        target->setOpacity(0);
        // Here the start action runs before the delay; in the other kinds it runs after it.
        sequence = Sequence::create(orNoOp(start), DelayTime::create(delay), Show::create(),
                                    Spawn::create(EaseIn::create(ScaleTo::create(0.2f * t, sx, sy), 1.0f),
                                                  FadeIn::create(0.2f * t)),
                                    orNoOp(end));
        break;
    case MVAniTypeShowJelly:
        target->setScale(0.0f);
        target->setOpacity(255);
        // Width and height overshoot by different amounts and in turn, which gives the wobble; the
        // last step lands on the saved scale after 0.57 seconds times t.
        sequence = Sequence::create(DelayTime::create(delay), orNoOp(start), Show::create(),
                                    EaseSineOut::create(ScaleTo::create(0.25f * t, 1.2f * sx, 1.1f * sy)),
                                    EaseSineOut::create(ScaleTo::create(0.1f * t, 0.9f * sx, 1.2f * sy)),
                                    EaseSineOut::create(ScaleTo::create(0.12f * t, 1.1f * sx, 0.9f * sy)),
                                    EaseSineOut::create(ScaleTo::create(0.1f * t, sx, sy)), orNoOp(end));
        break;
    case MVAniTypeShowPopToScale: {
        // For this kind t is the final scale and not a time factor: t 0.5 grows to 0.55 and
        // settles at 0.5, in a fixed 0.3 seconds and regardless of the saved scale.
        const float s = t;
        target->setScale(0.0f);
        target->setOpacity(255);
        sequence = Sequence::create(DelayTime::create(delay), orNoOp(start), Show::create(),
                                    EaseOut::create(ScaleTo::create(0.15f, 1.1f * s), 1.0f),
                                    EaseOut::create(ScaleTo::create(0.15f, s), 1.0f), orNoOp(end));
        break;
    }
    default: return 0.0f;
    }
    return runTagged(target, sequence, TAG_SHOW);
}

// A show still in its delay counts too.
bool Interaction::isShow(Node* node) {
    KXBase* kx = kxOf(node);
    return kx && kx->nodeInstance()->getActionByTag(TAG_SHOW);
}

// ---- hide

float Interaction::hide(Node* node, MVAniTypeHide kind, float delay, float timeFactor, const Vec2& targetPoint,
                        bool remove, FiniteTimeAction* start, FiniteTimeAction* end) {
    KXBase* kx = kxOf(node);
    if (!kx) return 0.0f;
    Node* target = kx->nodeInstance();
    const float h = 0.5f * timeFactor;
    const float sx = kx->getSavedScaleX();
    const float sy = kx->getSavedScaleY();
    FiniteTimeAction* step = nullptr;
    switch (kind) {
    case MVAniTypeHideShrinkTo: {
        // Both coordinates must hold the marker for the node to shrink in place. Its own position
        // is read now, not after the delay.
        const bool own = targetPoint.x == NO_TARGET && targetPoint.y == NO_TARGET;
        step = Spawn::create(ScaleTo::create(h, 0.0f), MoveTo::create(h, own ? target->getPosition() : targetPoint));
        break;
    }
    case MVAniTypeHideFade: step = FadeOut::create(h); break;
    case MVAniTypeHideBlowUp:
        step = Spawn::create(EaseOut::create(ScaleTo::create(h, 1.5f * sx, 1.5f * sy), 1.0f), FadeOut::create(h));
        break;
    case MVAniTypeHidePopOut: {
        // As in the pop to scale, the factor is a scale here and the times are fixed.
        const float s = timeFactor;
        step = Sequence::create(EaseIn::create(ScaleTo::create(0.15f, 1.1f * s), 1.0f),
                                EaseIn::create(ScaleTo::create(0.15f, s), 1.0f), Hide::create());
        break;
    }
    default: return 0.0f;
    }
    // The end action runs before the final hide and the removal, so it still finds the node in its
    // parent. RemoveSelf has to stay last, because removal with cleanup stops the node's actions,
    // this sequence included.
    return runTagged(target,
                     Sequence::create(DelayTime::create(delay), orNoOp(start), step, orNoOp(end), Hide::create(),
                                      remove ? static_cast<FiniteTimeAction*>(RemoveSelf::create(true))
                                             : NoOpAction::create()),
                     TAG_HIDE);
}

bool Interaction::isHide(Node* node) {
    KXBase* kx = kxOf(node);
    return kx && kx->nodeInstance()->getActionByTag(TAG_HIDE);
}
