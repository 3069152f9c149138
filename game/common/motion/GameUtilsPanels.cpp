/*
 * Moves panels in and out, loops finger hints, tool swings and blinks, and plays a countdown
 * before a round. The loops go through runLoop, which tags either the loop or the pending start
 * that holds it, and the stop methods find them by these tags. Finger hints use separate tags for
 * waiting and running, while swings and blinks share one tag for both. The panel moves and the
 * countdown run as untagged sequences.
 */
#include "game/common/helpers/GameUtils.h"
#include "game/common/motion/HeldActionStart.h"
#include "game/common/motion/Interaction.h"
#include "game/common/motion/InteractionSupport.h"
#include "game/common/nodes/CommonVisibleArea.h"
#include "game/common/sound/CommonSound.h"

#include "MVFramework/sprite/KXSprite.h"
#include "engine/actions/Actions.h"

using namespace engine;
using interaction_support::kxOf;
using interaction_support::orNoOp;

namespace {

constexpr const char* kBoardSound = "Common:itemIn";

// Makes a new action on each call, as changeBoardKind needs two of them in one sequence.
CallFunc* boardSound() {
    return CallFunc::create([] { Common::sound.play(kBoardSound, 0.0f, 0.3f, false, nullptr, 1.0f); });
}

// Runs the loop under tag, or after the delay through a pending start under pendingTag.
void runLoop(Node* node, Action* loop, int tag, float delay, int pendingTag) {
    if (!loop) return;
    // Set before the loop is handed over, so that it already carries its tag when a delayed start
    // runs it.
    loop->setTag(tag);
    if (delay > 0.0f) {
        Sequence* pending = HeldActionStart::create(delay, loop);
        pending->setTag(pendingTag);
        node->runAction(pending);
    } else {
        node->runAction(loop);
    }
}

// passes (below 1: 3) of the pass, once or forever with the pause.
Action* fingerLoop(FiniteTimeAction* pass, bool forever, int passes, float pause) {
    // The lower bound is tested before the cast: passes of 0 or -2 become 3, where a negative
    // number cast directly would turn into a huge count.
    Repeat* repeated = Repeat::create(pass, static_cast<unsigned>(passes < 1 ? 3 : passes));
    if (!forever) return repeated;
    // The pause follows each group of passes, not each pass: with 2 passes and a pause of 1 it
    // plays twice, waits a second and starts over.
    return RepeatForever::create(Sequence::create(repeated, DelayTime::create(pause)));
}

} // namespace

void GameUtils::moveInSlaverLayer(Node* node, const Vec2& target, float delay, float duration, FiniteTimeAction* end,
                                  const std::string& soundKey) {
    if (!node) return;
    // The sound plays when the delay ends, so the lambda holds its own copy of the key. The easing
    // overshoots the target slightly before settling on it.
    node->runAction(Sequence::create(DelayTime::create(delay), CallFunc::create([soundKey] { Common::sound.play(soundKey); }),
                                     EaseBackOut::create(MoveTo::create(duration, target)), orNoOp(end)));
}

void GameUtils::moveOutSlaverLayer(Node* node, const Vec2& target, float delay, float duration, FiniteTimeAction* end) {
    if (!node) return;
    // The easing draws back a little before the node leaves, the mirror of the way in.
    node->runAction(Sequence::create(DelayTime::create(delay), CallFunc::create([] {}),
                                     EaseBackIn::create(MoveTo::create(duration, target)), orNoOp(end)));
}

void GameUtils::changeBoardKind(Node* node, const Vec2& inPoint, const Vec2& outPoint, FiniteTimeAction* middle,
                                FiniteTimeAction* end) {
    if (!node) return;
    // Goes to outPoint first, though inPoint is the earlier parameter. The middle action runs
    // while the board is at outPoint, which is the moment to swap its content. Without the middle
    // and end actions the whole takes 1.5 seconds.
    node->runAction(Sequence::create(boardSound(), EaseBackIn::create(MoveTo::create(0.5f, outPoint)), orNoOp(middle),
                                     DelayTime::create(0.5f), boardSound(),
                                     EaseBackOut::create(MoveTo::create(0.5f, inPoint)), orNoOp(end)));
}

// The last parameter is unnamed and has no effect: the move takes 0.7 seconds whatever the
// distance, and a pass lasts 1 second with its fades.
void GameUtils::playFingerTip(Node* node, const Vec2& from, const Vec2& to, float startDelay, float pause,
                              bool forever, int passes, float) {
    if (!node) return;
    stopFingerTip(node);
    node->setVisible(true);
    // Visible but transparent, so nothing shows during the start delay and the fade-in then works
    // on a visible node.
    node->setOpacity(0);
    FiniteTimeAction* pass = Sequence::create(Place::create(from), FadeIn::create(0.15f), MoveTo::create(0.7f, to),
                                              FadeOut::create(0.15f));
    runLoop(node, fingerLoop(pass, forever, passes, pause), TAG_FINGER_TIP, startDelay, TAG_FINGER_TIP_START);
}

void GameUtils::playFingerTipRound(Node* node, const Vec2& from, const Vec2& to, float startDelay, float pause,
                                   bool forever, int passes, float speed) {
    // Written as a negation so that NaN is refused along with zero and negative speeds. It returns
    // before stopFingerTip, so a tip already running goes on.
    if (!node || !(speed > 0.0f)) return;
    stopFingerTip(node);
    node->setVisible(true);
    node->setOpacity(0);
    // Time for one direction: a distance of 300 at speed 600 gives 0.5 seconds out and 0.5 back.
    const float time = from.distance(to) / speed;
    FiniteTimeAction* pass = Sequence::create(Place::create(from), FadeIn::create(0.1f),
                                              EaseQuadraticActionOut::create(MoveTo::create(time, to)),
                                              EaseQuadraticActionOut::create(MoveTo::create(time, from)),
                                              FadeOut::create(0.1f));
    runLoop(node, fingerLoop(pass, forever, passes, pause), TAG_FINGER_TIP, startDelay, TAG_FINGER_TIP_START);
}

void GameUtils::stopFingerTip(Node* node) {
    if (!node) return;
    node->stopAllActionsByTag(TAG_FINGER_TIP_START);
    // A tip still waiting is already transparent from its play call. Only a running one needs the
    // reset, and a node without a tip keeps its opacity.
    if (node->getActionByTag(TAG_FINGER_TIP)) {
        node->stopAllActionsByTag(TAG_FINGER_TIP);
        node->setOpacity(0);
    }
}

void GameUtils::playToolAnimation(Node* node, float startDelay) {
    KXBase* kx = kxOf(node);
    if (!kx) return;
    Node* target = kx->nodeInstance();
    target->stopAllActionsByTag(TAG_TOOL_SWING);
    const float r = kx->getSavedRotation();
    auto turn = [](float angle) { return EaseSineInOut::create(RotateTo::create(0.7f, angle)); };
    // Swings 20 degrees to each side of the saved rotation: for 10 it turns to -10, then between
    // 30 and -10. A RepeatForever cannot sit inside a sequence, so the largest 32-bit count stands
    // for endless.
    Sequence* swing = Sequence::create(
        turn(r - 20.0f), Repeat::create(Sequence::create(turn(r + 20.0f), turn(r - 20.0f)), 4294967295u));
    runLoop(target, swing, TAG_TOOL_SWING, startDelay, TAG_TOOL_SWING);
}

void GameUtils::stopToolAnimation(Node* node) {
    KXBase* kx = kxOf(node);
    if (!kx) return;
    Node* target = kx->nodeInstance();
    // The shared tag also matches a swing still waiting. Without either, the node's current
    // rotation is left alone.
    if (!target->getActionByTag(TAG_TOOL_SWING)) return;
    target->stopAllActionsByTag(TAG_TOOL_SWING);
    target->setRotation(kx->getSavedRotation());
}

void GameUtils::spriteFadeInOut(Node* node, float startDelay) {
    KXBase* kx = kxOf(node);
    if (!kx) return;
    Node* target = kx->nodeInstance();
    target->stopAllActionsByTag(TAG_SPRITE_BLINK);
    // Ends all other actions on the target as well, so moves or tips running there do not survive
    // the start of a blink.
    target->stopAllActions();
    target->setOpacity(0);
    Action* blink = RepeatForever::create(Sequence::create(Show::create(), FadeIn::create(0.5f), FadeOut::create(0.5f)));
    runLoop(target, blink, TAG_SPRITE_BLINK, startDelay, TAG_SPRITE_BLINK);
}

void GameUtils::spriteStopFadeInOut(Node* node) {
    KXBase* kx = kxOf(node);
    if (!kx) return;
    Node* target = kx->nodeInstance();
    if (!target->getActionByTag(TAG_SPRITE_BLINK)) return;
    target->stopAllActionsByTag(TAG_SPRITE_BLINK);
    kx->runActionFadeTo(0.5f, 0, 0.0f);
}

// Shows 3, 2, 1 and go at 1, 2, 3 and 4 seconds, then calls back at 5 and only afterwards removes
// the number from the parent.
void GameUtils::playBeginNum(Node* parent, const std::function<void()>& callback) {
    if (!parent) return;
    // A missing picture shows the stand-in, so the count still ends in the callback.
    KXSprite* number = KXSprite::create("game/k01_ui/count/num3.png", true);
    if (!number) number = KXSprite::spriteWithoutLoad("game/k01_ui/count/num3.png");
    if (!number) return;
    const Vec2 origin = Common::getVisibleOrigin();
    const Size size = Common::getVisibleSize();
    number->setPosition(Vec2(origin.x + size.width / 2, origin.y + size.height / 2));
    parent->addChild(number, 999);
    number->setScale(0.01f);
    // The first step passes no picture because the sprite already shows the 3. The raw pointer to
    // number holds because the sequence runs on that same sprite.
    auto step = [number](const char* sound, const char* picture) {
        return CallFunc::create([number, sound, picture] {
            Common::sound.play(sound);
            if (picture) {
                number->setScale(0.01f);
                number->loadSpriteTexture(picture, false, true);
            }
            Interaction::show(number, MVAniTypeShowPop, 0.0f, 1.0f, 0.3f, nullptr, nullptr);
        });
    };
    number->runAction(Sequence::create(
        DelayTime::create(1.0f), step("Common:020", nullptr), DelayTime::create(1.0f),
        step("Common:019", "game/k01_ui/count/num2.png"), DelayTime::create(1.0f),
        step("Common:018", "game/k01_ui/count/num1.png"), DelayTime::create(1.0f),
        step("Common:021", "game/k01_ui/count/go.png"), DelayTime::create(1.0f), CallFunc::create([callback] {
            if (callback) callback();
        }),
        RemoveSelf::create(true)));
}
