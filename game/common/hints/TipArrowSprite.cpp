/*
 * Builds hint arrows and plays their animations around a saved rest pose. Both create forms leave
 * the arrow hidden with that pose saved, and playTipAni returns to it before each start.
 * buildAnimation then computes a fresh action tree from the saved rotation and scale, which runs
 * once or in an endless loop. The update methods change the live value and the saved one together,
 * so later plays start from the new pose.
 */
#include "game/common/hints/TipArrowSprite.h"

#include "engine/actions/Actions.h"
#include "game/common/motion/UnionData.h"
#include "game/common/sound/CommonSound.h"

#include <cmath>
#include <numbers>

TipArrowSprite* TipArrowSprite::create(const char* picture, const engine::Vec2& position, float rotation, float scale) {
    const std::string file = picture ? picture : DEFAULT_PICTURE;
    return make(new TipArrowSprite(), [&](TipArrowSprite* arrow) {
        if (!arrow->initWithFile(file, true)) return false;
        arrow->setVisible(false);
        arrow->setOpacity(0);
        arrow->setPosition(position);
        arrow->setRotation(rotation);
        arrow->setScale(scale);
        // Saving has to come after the placement above, because stopTipAni restores whatever was
        // saved last.
        arrow->saveCurrentProperties();
        return true;
    });
}

TipArrowSprite* TipArrowSprite::create(KXSprite* sprite) {
    if (!sprite) return nullptr;
    TipArrowSprite* arrow = make(new TipArrowSprite(), [&](TipArrowSprite* made) {
        if (!made->initWithFile(sprite->getSpriteFileName(), true)) return false;
        KXBase::copyProperties(sprite, made, false);
        made->setVisible(false);
        made->setOpacity(0);
        made->setLocalZOrder(sprite->getLocalZOrder());
        made->saveCurrentProperties();
        return true;
    });
    // The old sprite leaves its parent only once the arrow exists, so a failed load keeps the
    // original in the scene.
    if (arrow) sprite->removeFromParent();
    return arrow;
}

// Saves the pose again on entering the scene, so plain setters called between create and adding
// the arrow also count towards the rest pose.
void TipArrowSprite::onEnter() {
    KXSprite::onEnter();
    saveCurrentProperties();
}

// A delayed start is itself an action on this node, so stopping all actions cancels it too. The
// two scale axes are restored separately to keep an uneven scale.
void TipArrowSprite::stopTipAni() {
    stopAllActions();
    setScaleX(getSavedScaleX());
    setScaleY(getSavedScaleY());
    setPosition(getSavedPosition());
    setRotation(getSavedRotation());
    setVisible(false);
    setOpacity(0);
}

engine::FiniteTimeAction* TipArrowSprite::buildAnimation(MVAniTypeArrow type, float turnTime) {
    using namespace engine;
    const float theta = getSavedRotation() * std::numbers::pi_v<float> / 180.0f;
    // Unit vector along the saved rotation, with y negated because node angles grow clockwise: 0
    // degrees gives (1, 0), 90 gives (0, -1). The rotation correction changes only the angle
    // shown, not this direction.
    const Vec2 forward(std::cos(theta), -std::sin(theta));
    const float turnedTo = getSavedRotation() + m_rotationCorrection;
    auto fadeInHoldOut = [] { return Sequence::create(FadeIn::create(0.15f), DelayTime::create(0.7f), FadeOut::create(0.15f)); };
    switch (type) {
    case MVAniTypeArrowPoke: {
        // The two moves cancel out, so repeating them three times ends where it began.
        auto* poke = Sequence::create(MoveBy::create(0.2f, forward * -10.0f), MoveBy::create(0.2f, forward * 10.0f));
        return Sequence::create(CallFunc::create([] { Common::sound.play(POKE_SOUND); }), Show::create(),
                                RotateTo::create(0, turnedTo), FadeIn::create(0.15f), Repeat::create(poke, 3),
                                FadeOut::create(0.15f), Hide::create());
    }
    case MVAniTypeArrowPulse: {
        // Applied while the action is being built, not as a step of it; the saved angle comes back
        // with the next stopTipAni.
        setRotation(0);
        const float sx = getSavedScaleX();
        const float sy = getSavedScaleY();
        auto* pulse = Sequence::create(ScaleTo::create(0.2f, sx * 1.1f, sy * 1.1f), ScaleTo::create(0.2f, sx, sy));
        return Sequence::create(Show::create(), FadeIn::create(0.15f), Repeat::create(pulse, 3), FadeOut::create(0.15f),
                                Hide::create());
    }
    case MVAniTypeArrowSlide: {
        // A negative distance slides against the pointing direction: the default -50 at 0 degrees
        // moves by (-50, 0). The opposite instant move follows the fade-out, so the jump back is
        // not seen.
        const Vec2 slide = forward * m_moveDistance;
        auto* once = Sequence::create(Show::create(), RotateTo::create(0, turnedTo),
                                      Spawn::create(MoveBy::create(1.0f, slide), fadeInHoldOut()),
                                      MoveBy::create(0, slide * -1.0f), Hide::create(), DelayTime::create(0.5f));
        return Repeat::create(once, 3);
    }
    case MVAniTypeArrowTurn: {
        // A mirrored picture turns the other way. The instant turn by -angle undoes it before the
        // next of the three rounds.
        const float angle = isFlippedX() ? -45.0f : 45.0f;
        auto* once = Sequence::create(Show::create(), Spawn::create(RotateBy::create(turnTime, angle), fadeInHoldOut()),
                                      RotateBy::create(0, -angle), Hide::create(), DelayTime::create(0.5f));
        return Repeat::create(once, 3);
    }
    case MVAniTypeArrowJump:
        // Ignores the arrow's rotation: one hop 300 to the right, then one back to the start.
        return Sequence::create(Show::create(), FadeIn::create(0), DelayTime::create(0.5f),
                                JumpBy::create(1.5f, Vec2(300, 0), 100, 1), DelayTime::create(0.5f),
                                JumpBy::create(1.5f, Vec2(-300, 0), 100, 1), DelayTime::create(0.5f),
                                FadeOut::create(0), Hide::create());
    }
    return nullptr;
}

void TipArrowSprite::playTipAni(MVAniTypeArrow type, bool repeatForever, float delay, float pause, float turnTime) {
    using namespace engine;
    stopTipAni();
    // Checked after the stop, so an unknown type still ends and hides a running animation. It also
    // keeps the null result of buildAnimation out of the sequences below.
    if (type < MVAniTypeArrowPoke || type > MVAniTypeArrowJump) return;
    if (!repeatForever) {
        FiniteTimeAction* animation = buildAnimation(type, turnTime);
        runAction(delay != 0 ? Sequence::create(DelayTime::create(delay), animation) : animation);
        return;
    }
    // Builds the animation when the loop starts, so a pose updated during the delay is used. The
    // one-shot branch above builds at the call instead.
    auto loop = [this, type, pause, turnTime] {
        runAction(RepeatForever::create(Sequence::create(buildAnimation(type, turnTime), DelayTime::create(pause))));
    };
    if (delay == 0) {
        loop();
        return;
    }
    // A forever loop cannot sit inside a sequence: a call after the delay starts it.
    runAction(Sequence::create(DelayTime::create(delay), CallFunc::create(loop)));
}

void TipArrowSprite::playTipAniDefault(MVAniTypeArrow type, const UnionData* repeatForever, const UnionData* delay,
                                       const UnionData* pause) {
    playTipAni(type, repeatForever && repeatForever->isBool() ? repeatForever->getBool() : true,
               delay && delay->isFloat() ? delay->getFloat() : 0.0f, pause && pause->isFloat() ? pause->getFloat() : 3.0f,
               1.0f);
}

void TipArrowSprite::updatePosition(const engine::Vec2& position) {
    setPosition(position);
    saveCurrentPosition();
}

void TipArrowSprite::updateRotation(float rotation) {
    setRotation(rotation);
    saveCurrentRotation();
}

void TipArrowSprite::updateScale(float scale) {
    setScale(scale);
    saveCurrentScale();
}

TipArrowSprite* TipArrowSprite::resetMoveDistance(float distance) {
    // Both 80 and -80 store -80, so a slide goes backwards from the rest pose; setmoveDistance
    // keeps the sign it is given.
    m_moveDistance = -std::fabs(distance);
    return this;
}
