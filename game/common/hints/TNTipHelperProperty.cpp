/*
 * Runs hints that animate a node's own scale, opacity or position. They lean on the properties
 * saved in KXBase: circles and bounces take their base scale from them, the slide-in takes its
 * destination, and stopPropertyTip puts them back. The circle hint alternates between the sprite
 * and a clone, timed by a separate child node. Bounce and fade loops carry tags, so restarting one
 * leaves the node's other actions running, while the slide-in and stopPropertyTip stop them all.
 */
#include "game/common/helpers/TNUtils.h"
#include "game/common/hints/HintState.h"
#include "game/common/hints/TNTipHelper.h"
#include "game/common/motion/ReenableOnStop.h"
#include "game/common/motion/TNActionHelper.h"
#include "game/common/sound/CommonSound.h"

#include "MVFramework/sprite/KXSprite.h"
#include "engine/actions/Actions.h"
#include "engine/base/RefPtr.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr const char* kBounceSound = "Common:001";
constexpr const char* kSlideInSound = "Common:003";

} // namespace

// ---- circle

void TNTipHelper::playCircleTip(KXSprite* sprite, float interval) {
    if (!sprite) return;
    // This child only carries the timing loop. On the sprite itself the loop would be ended by the
    // first pulse, since runCircleScaleAction stops all of the sprite's actions.
    Node* timing = sprite->getChildByName(CIRCLE_NODE_NAME);
    if (!timing) {
        timing = Node::create();
        timing->setName(CIRCLE_NODE_NAME);
        sprite->addChild(timing);
    }
    // The clone is made once, as a sibling just above the sprite, and is found again through the
    // user object. A sprite without a parent gets none, and the clone's turns then pass empty.
    if (!sprite->getUserObject() && sprite->getParent()) {
        KXBase* clone = sprite->cloneToNode(sprite->getParent(), sprite->getLocalZOrder() + 1);
        if (clone) sprite->setUserObject(clone->nodeInstance());
    }
    auto* clone = dynamic_cast<KXSprite*>(sprite->getUserObject());
    for (KXSprite* each : {sprite, clone}) {
        if (!each) continue;
        each->setVisible(false);
        // The enlarged scale is saved as the size from which each pulse starts.
        each->setScale(1.3f);
        each->saveCurrentProperties();
    }
    sprite->setUserTag(0);
    // The pulses hold the clone so that it outlives its removal while they exist. The sprite is
    // captured as a plain pointer, because it owns the timing node and a held reference would form
    // a cycle.
    RefPtr<KXSprite> keepClone(clone);
    auto pulse = [sprite, keepClone](bool first) {
        return CallFunc::create([sprite, keepClone, first] {
            if (first) {
                sprite->setUserTag(1);
                runCircleScaleAction(sprite);
            } else if (keepClone) {
                runCircleScaleAction(keepClone.get());
            }
        });
    };
    timing->stopAllActions();
    std::vector<FiniteTimeAction*> steps;
    // Even steps pulse the sprite, odd ones the clone. With an interval of 0.5 s the pulses come
    // from 0.5 s to 3 s, and after the 1.5 s rest a round has taken 4.5 s.
    for (int i = 0; i < 6; ++i) {
        steps.push_back(DelayTime::create(interval));
        steps.push_back(pulse(i % 2 == 0));
    }
    steps.push_back(DelayTime::create(1.5f));
    timing->runAction(RepeatForever::create(Sequence::create(steps)));
}

void TNTipHelper::runCircleScaleAction(KXSprite* sprite) {
    if (!sprite) return;
    sprite->stopAllActions();
    sprite->setOpacity(0);
    sprite->setVisible(true);
    // The last pulse left the sprite at 1% of its size, so the full scale is put back first.
    sprite->restoreSavedScale(0.0f);
    const float scale = sprite->getSavedScale();
    const float opacity = sprite->getSavedOpacity();
    // Shrinking and fading run side by side and both end after 1.3 s. A saved opacity of 255 rises
    // to 178 and then falls to 25.
    sprite->runAction(Sequence::create(DelayTime::create(0.1f), ScaleTo::create(1.2f, 0.01f * scale)));
    sprite->runAction(Sequence::create(DelayTime::create(0.1f),
                                       FadeTo::create(0.3f, static_cast<std::uint8_t>(0.7f * opacity)),
                                       FadeTo::create(0.9f, static_cast<std::uint8_t>(0.1f * opacity))));
}

void TNTipHelper::stopCircleTip(KXSprite* sprite) {
    if (!sprite) return;
    // The timing node goes first, so no further pulse can start on the sprite or the clone.
    if (Node* timing = sprite->getChildByName(CIRCLE_NODE_NAME)) timing->removeFromParent();
    sprite->stopAllActions();
    if (Node* clone = dynamic_cast<Node*>(sprite->getUserObject())) {
        clone->stopAllActions();
        clone->removeFromParent();
    }
    // With the user object cleared, the next playCircleTip makes a new clone.
    sprite->setUserObject(nullptr);
    sprite->setVisible(false);
    sprite->restoreSavedOpacity(0.0f);
}

// ---- bounce, repeat fade, restore

void TNTipHelper::playBounceTip(Node* node, int cycles, bool withSound) {
    if (!node) return;
    KXBase* kx = KXBase::convertToKXBase(node);
    // Takes the saved scale, not the current one, so restarting in the middle of a pulse doesn't
    // make the node grow. Other nodes are taken to have scale 1.
    const float s = kx ? kx->getSavedScale() : 1.0f;
    node->stopAllActionsByTag(TAG_BOUNCE);
    // The toggle is shared by every bouncing node. From false, the first cycle is silent and the
    // second plays the sound.
    hintState().m_bounceSoundToggle = false;
    auto* sound = CallFunc::create([withSound] {
        bool& toggle = hintState().m_bounceSoundToggle;
        if (withSound && toggle) Common::sound.play(kBounceSound);
        toggle = !toggle;
    });
    auto* pulses = Repeat::create(Sequence::create(ScaleTo::create(0.15f, 1.1f * s), ScaleTo::create(0.15f, s)), 3);
    // A negative count becomes 0; cast directly to unsigned it would turn into a huge number. Each
    // cycle lasts 2.4 s: three pulses of 0.3 s and the rest.
    auto* loop = Repeat::create(Sequence::create(sound, pulses, DelayTime::create(1.5f)),
                                static_cast<unsigned>(std::max(cycles, 0)));
    loop->setTag(TAG_BOUNCE);
    node->runAction(loop);
}

void TNTipHelper::playRepeatFadeTip(Node* node, float delay) {
    if (!node) return;
    node->stopAllActionsByTag(TAG_REPEAT_FADE);
    node->setVisible(true);
    // Invisible through the delay; the first fade rises from 0, later ones from 20.
    node->setOpacity(0);
    auto* loop = RepeatForever::create(Sequence::create(FadeTo::create(1.5f, 255), FadeTo::create(1.5f, 20)));
    loop->setTag(TAG_REPEAT_FADE);
    RefPtr<Action> held(loop);
    TNUtils::delayExecuteWithNode(node, delay, CallFunc::create([node, held] { node->runAction(held.get()); }));
}

void TNTipHelper::playMoveinScaleSupenTip(Node* node, _eDirection side, float delay) {
    KXBase* kx = node ? KXBase::convertToKXBase(node) : nullptr;
    if (!kx) return;
    Node* target = kx->nodeInstance();
    // Must come before isEnabled is read: stopping an earlier slide gives the node its touches
    // back, and otherwise the switched-off state would be taken for the normal one.
    target->stopAllActions();
    TNUtils::setNodeOutScreen(target, side);
    target->setVisible(false);
    const bool wasEnabled = kx->isEnabled();
    kx->setEnabled(false, false);
    // The node's position must have been saved beforehand, as the slide ends there. After the
    // delay, sliding and settling take 1.1 s; then the touch state returns, and 0.3 s later the
    // floating starts.
    ActionInterval* slide = Sequence::create(
        Show::create(), DelayTime::create(delay), CallFunc::create([] { Common::sound.play(kSlideInSound); }),
        EaseBackOut::create(MoveTo::create(0.5f, kx->getSavedPosition())), ScaleTo::create(0.15f, 0.9f),
        ScaleTo::create(0.15f, 1.05f), ScaleTo::create(0.15f, 0.95f), ScaleTo::create(0.15f, 1.0f),
        CallFuncN::create([wasEnabled](Node* n) {
            if (KXBase* base = KXBase::convertToKXBase(n)) base->setEnabled(wasEnabled, false);
        }),
        DelayTime::create(0.3f), CallFuncN::create([](Node* n) { TNActionHelper::playSuspenAction(n); }));
    // A node that was touchable gets its touches back even when the slide is stopped early.
    target->runAction(wasEnabled ? static_cast<Action*>(ReenableOnStop::create(slide, false)) : slide);
}

void TNTipHelper::stopPropertyTip(Node* node, bool animated) {
    KXBase* kx = node ? KXBase::convertToKXBase(node) : nullptr;
    if (!kx) return;
    // Stopped first so that no running action works against the restoring ones.
    kx->nodeInstance()->stopAllActions();
    const float duration = animated ? 0.2f : 0.0f;
    kx->restoreSavedOpacity(duration);
    kx->restoreSavedPosition(duration);
    kx->restoreSavedScale(duration);
    kx->restoreSavedRotation(duration);
}
