/*
 * Builds the finger and pinch hints from engine actions. The drag, drag-once, place and point
 * hints share one path: find or make the named finger under the target, stop its old loop, place
 * it transparent, then start a tagged Repeat after the delay. The touch hint starts at once and
 * loops until stopped, while the pinch hint plays a skeleton and records in HintState that the
 * game has had it. The stop methods look the finger up by name again, so they need the same target
 * as the start, and they leave the finger in place for reuse.
 */
#include "game/common/helpers/TNUtils.h"
#include "game/common/hints/HintState.h"
#include "game/common/hints/TNTipHelper.h"
#include "game/common/sound/CommonSound.h"

#include "MVFramework/skeleton/KXSkeletonAnimation.h"
#include "MVFramework/sprite/KXSprite.h"
#include "engine/actions/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/skeleton/animation/Animation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

using namespace engine;

namespace {

constexpr const char* kTouchSound = "Common:027";

} // namespace

// Looks only at direct children of the target. The z order counts only when the finger is made;
// one found again keeps its own. Null when there is no target or the picture can't be made.
KXSprite* TNTipHelper::findOrMakeFinger(Node* target, const char* name, int z) {
    if (!target) return nullptr;
    if (auto* finger = dynamic_cast<KXSprite*>(target->getChildByName(name))) return finger;
    KXSprite* finger = KXSprite::create(FINGER_FILE, true);
    if (!finger) return nullptr;
    finger->setName(name);
    // The anchor lies on the top edge, 30% in from the left. That spot lands on the given position
    // and is the centre of rotation.
    finger->setAnchorPoint(Vec2(0.3f, 1.0f));
    target->addChild(finger, z);
    return finger;
}

// Sets the finger at its start and returns the time for one move. A distance of 100 gives 0.4 s,
// while 500 would give 2 s and is cut to 1.5 s. A moveTime other than 0 is used as it is, without
// the cap.
float TNTipHelper::prepareDragFinger(KXSprite* finger, const Vec2& from, const Vec2& to, float moveTime) {
    const float automatic = std::min(from.distance(to) / 250.0f, 1.5f);
    // A mostly vertical drag turns the finger by -90 degrees; equal distances count as horizontal.
    finger->setRotation(std::fabs(to.y - from.y) > std::fabs(to.x - from.x) ? -90.0f : 0.0f);
    finger->setPosition(from);
    // Keeps the finger unseen during the delay; each loop begins by fading it in.
    finger->setOpacity(0);
    finger->setUserTag(0);
    return moveTime != 0.0f ? moveTime : automatic;
}

// The finger remains a child at opacity 0, ready for the next start. A target without that finger
// is left alone.
void TNTipHelper::stopAndFade(Node* target, const char* name, float duration) {
    if (!target) return;
    Node* finger = target->getChildByName(name);
    if (!finger) return;
    finger->stopAllActions();
    finger->runAction(FadeTo::create(duration, 0));
}

// ---- drag

KXSprite* TNTipHelper::playFingerDragTip(Node* target, const Vec2& from, const Vec2& to, float delay, unsigned cycles,
                                         const Callback& callback, float moveTime, float pause) {
    KXSprite* finger = findOrMakeFinger(target, DRAG_NAME, 900000);
    if (!finger) return nullptr;
    // Stops everything on the finger, whereas the drag-once and place hints stop only the loop
    // with their tag.
    finger->stopAllActions();
    const float t = prepareDragFinger(finger, from, to, moveTime);
    // Each call builds new actions, because one action object can't stand twice in the same
    // sequence.
    auto gesture = [&] {
        return Sequence::create(FadeIn::create(0.1f), MoveTo::create(t, to), FadeOut::create(0.1f), Place::create(from));
    };
    // With a move time of 1 s, each gesture takes 1.2 s and a cycle 2.7 s plus the pause. Show is
    // needed because stopFingerDragTip2 hides the finger, and fading in alone would not make it
    // visible again.
    Repeat* loop = Repeat::create(Sequence::create(CallFunc::create([callback] { if (callback) callback(); }),
                                                   Show::create(), gesture(), DelayTime::create(0.3f), gesture(),
                                                   DelayTime::create(pause)),
                                  cycles);
    loop->setTag(TAG_DRAG);
    // The loop isn't running on any node yet, so this reference keeps it alive until the delay is
    // over.
    RefPtr<Action> held(loop);
    TNUtils::delayExecuteWithNode(finger, delay, CallFunc::create([finger, held] { finger->runAction(held.get()); }));
    return finger;
}

void TNTipHelper::stopFingerDragTip(Node* target) {
    stopAndFade(target, DRAG_NAME, 0.2f);
}

void TNTipHelper::stopFingerDragTip2(Node* target) {
    if (!target) return;
    Node* finger = target->getChildByName(DRAG_NAME);
    if (!finger) return;
    finger->stopAllActions();
    // Unlike the fading stop, this switches visibility off; the Show in the drag loop switches it
    // back on.
    finger->setVisible(false);
}

KXSprite* TNTipHelper::playFingerDragOnceTip(Node* target, const Vec2& from, const Vec2& to, float delay,
                                             unsigned cycles, const Callback& callback, float moveTime, float pause) {
    KXSprite* finger = findOrMakeFinger(target, DRAG_ONCE_NAME, 500);
    if (!finger) return nullptr;
    finger->stopAllActionsByTag(TAG_DRAG_ONCE);
    const float t = prepareDragFinger(finger, from, to, moveTime);
    // One gesture per cycle: the move time plus 0.2 s of fading, then the pause. Place puts the
    // finger back at the start while it is invisible.
    Repeat* loop = Repeat::create(Sequence::create(CallFunc::create([callback] { if (callback) callback(); }),
                                                   FadeIn::create(0.1f), MoveTo::create(t, to), FadeOut::create(0.1f),
                                                   Place::create(from), DelayTime::create(pause)),
                                  cycles);
    loop->setTag(TAG_DRAG_ONCE);
    RefPtr<Action> held(loop);
    TNUtils::delayExecuteWithNode(finger, delay, CallFunc::create([finger, held] { finger->runAction(held.get()); }));
    return finger;
}

void TNTipHelper::stopFingerDragOnceTip(Node* target) {
    stopAndFade(target, DRAG_ONCE_NAME, 0.2f);
}

KXSprite* TNTipHelper::playFingerPlaceTip(Node* target, const Vec2& from, const Vec2& to, float delay, unsigned cycles,
                                          float moveTime, float pause) {
    KXSprite* finger = findOrMakeFinger(target, PLACE_NAME, 500);
    if (!finger) return nullptr;
    finger->stopAllActionsByTag(TAG_PLACE);
    const float t = prepareDragFinger(finger, from, to, moveTime);
    // The finger stays visible through both round trips and ends at its start, so no Place is
    // needed. With a move time of 1 s, a cycle takes 4.2 s plus the pause.
    Repeat* loop = Repeat::create(Sequence::create(FadeIn::create(0.1f), MoveTo::create(t, to), MoveTo::create(t, from),
                                                   MoveTo::create(t, to), MoveTo::create(t, from),
                                                   FadeOut::create(0.1f), DelayTime::create(pause)),
                                  cycles);
    loop->setTag(TAG_PLACE);
    RefPtr<Action> held(loop);
    TNUtils::delayExecuteWithNode(finger, delay, CallFunc::create([finger, held] { finger->runAction(held.get()); }));
    return finger;
}

void TNTipHelper::stopFingerPlaceTip(Node* target) {
    stopAndFade(target, PLACE_NAME, 0.2f);
}

// ---- point

KXSprite* TNTipHelper::playFingerPointTip(Node* target, _eDirection direction, const Vec2& worldPoint, float delay, float pause,
                                          unsigned cycles) {
    if (!target) return nullptr;
    struct Side {
        float rotation;
        Vec2 offset;
    };
    // Indexed by the direction's number, so the rows must stay in the order of the enum. Each
    // offset is where the finger rests relative to the point.
    static const Side kSides[] = {{90.0f, Vec2(-16, 0)}, {-90.0f, Vec2(16, 0)}, {180.0f, Vec2(0, 16)},
                                  {0.0f, Vec2(0, -16)},  {-135.0f, Vec2(16, 16)}};
    int side = static_cast<int>(direction);
    // Keeps the index inside the five rows of the table.
    if (side < 0 || side > 4) side = DIRECTION_BOTTOM;
    char name[64];
    // The side is part of the name, as in "finger_point_tip_4", so fingers from several sides can
    // share a target. stopFingerPointTip builds the same names and must cover the same range.
    std::snprintf(name, sizeof name, "%s_%i", POINT_NAME, side);
    KXSprite* finger = findOrMakeFinger(target, name, 10000);
    if (!finger) return nullptr;
    finger->setScale(1.0f);
    finger->stopAllActionsByTag(TAG_POINT);
    const Vec2 point = target->convertToNodeSpace(worldPoint);
    const Side& placing = kSides[side];
    finger->setRotation(placing.rotation);
    finger->setPosition(point + placing.offset);
    // Saves the rest position just set; it is read back below as the place each poke returns to.
    finger->saveCurrentProperties();
    finger->setOpacity(0);
    const Vec2 saved = finger->getSavedPosition();
    // Goes half of the way to the point. For side 4 and a point at (100, 100), the finger rests at
    // (116, 116) and pokes to (108, 108).
    const Vec2 poke = point + placing.offset / 2;
    // Four pokes of 0.3 s and the two fades make 1.4 s per cycle, plus the pause.
    Repeat* loop = Repeat::create(
        Sequence::create(FadeIn::create(0.1f),
                         Repeat::create(Sequence::create(MoveTo::create(0.15f, poke), MoveTo::create(0.15f, saved)), 4),
                         FadeOut::create(0.1f), DelayTime::create(pause)),
        cycles);
    loop->setTag(TAG_POINT);
    RefPtr<Action> held(loop);
    TNUtils::delayExecuteWithNode(finger, delay, CallFunc::create([finger, held] { finger->runAction(held.get()); }));
    return finger;
}

void TNTipHelper::stopFingerPointTip(Node* target) {
    // Tries each side's name; stopAndFade skips those that were never made.
    for (int side = 0; side <= 4; ++side) {
        char name[64];
        std::snprintf(name, sizeof name, "%s_%i", POINT_NAME, side);
        stopAndFade(target, name, 0.2f);
    }
}

// ---- touch

KXSprite* TNTipHelper::playFingerTouchTip(Node* target, const Vec2& point, float pause) {
    if (!target) return nullptr;
    auto* finger = dynamic_cast<KXSprite*>(target->getChildByName(TOUCH_NAME));
    if (!finger) {
        finger = KXSprite::create(FINGER_FILE, true);
        if (!finger) return nullptr;
        finger->setName(TOUCH_NAME);
        finger->setAnchorPoint(Vec2(0.3f, 1.0f));
        finger->setPosition(point);
        target->addChild(finger, 10000);
    }
    // A second start replaces the loops of the first.
    finger->stopAllActions();
    // An earlier stop leaves the finger at opacity 0, and Blink only switches visibility, so the
    // opacity has to be restored here.
    finger->setOpacity(255);
    finger->setPosition(point);
    auto sound = [] { return CallFunc::create([] { Common::sound.play(kTouchSound); }); };
    finger->runAction(RepeatForever::create(
        Sequence::create(sound(), Blink::create(2.0f, 4), Hide::create(), DelayTime::create(pause))));
    finger->runAction(RepeatForever::create(Sequence::create(sound(), DelayTime::create(10.0f))));
    return finger;
}

void TNTipHelper::stopFingerTouchTip(Node* target) {
    stopAndFade(target, TOUCH_NAME, 0.15f);
}

// ---- pinch

KXSkeletonAnimation* TNTipHelper::playFingerPinchTip(GameNumber game, Node* target, const Vec2& point, float) {
    if (!target) return nullptr;
    std::map<GameNumber, std::int32_t>& pinchShown = hintState().m_pinchShown;
    auto shown = pinchShown.find(game);
    // A game already marked gets null before the target is searched, even if its pinch node still
    // exists.
    if (shown != pinchShown.end() && shown->second == 1) return nullptr;
    // Marked before the skeleton is loaded, so a failed load also uses up the game's one showing.
    // A null target doesn't, as it returns earlier.
    pinchShown[game] = 1;
    auto* pinch = dynamic_cast<KXSkeletonAnimation*>(target->getChildByName(PINCH_NAME));
    if (!pinch) {
        pinch = KXSkeletonAnimation::createWithFile(PINCH_SKELETON, 1.0f);
        if (!pinch) return nullptr;
        pinch->setName(PINCH_NAME);
        target->addChild(pinch, 100);
    }
    pinch->setPosition(point);
    pinch->setOpacity(0);
    skeleton::Animation* animation = pinch->getAnimation(PINCH_ANIMATION);
    // Without the animation the length is 0, and the hint fades out as soon as it has faded in.
    const float length = animation ? animation->getDuration() : 0.0f;
    // The animation loops while the delay lasts four lengths: one of 1.5 s is shown for 6 s before
    // the fade out.
    pinch->runAction(Sequence::create(FadeTo::create(0.15f, 255), CallFuncN::create([](Node* node) {
                                          if (auto* skeleton = dynamic_cast<KXSkeletonAnimation*>(node))
                                              skeleton->playAnimation(PINCH_ANIMATION, true, 0);
                                      }),
                                      DelayTime::create(4.0f * length), FadeTo::create(0.15f, 0)));
    return pinch;
}

void TNTipHelper::clearFingerPinchTipsState() {
    hintState().m_pinchShown.clear();
}

// The next pinch hint for this game plays again and reuses the node if it is still under the
// target.
void TNTipHelper::clearFingerPinchTipsState(GameNumber game) {
    hintState().m_pinchShown.erase(game);
}
