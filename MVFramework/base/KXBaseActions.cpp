/*
 * Builds engine actions for the node behind a KXBase and starts them on it. Fades walk down the
 * child tree, because a node that does not cascade its opacity leaves its children unfaded: a
 * KXBase child handles its own subtree, a plain child gets one action. The other methods run one
 * action on the node alone. The returned action is the one started on this node, not on a child,
 * and is null when nothing was started there.
 */
#include "MVFramework/base/KXBase.h"

#include "MVFramework/base/actions/KXActionSetEnabled.h"
#include "engine/actions/composite/Repeat.h"
#include "engine/actions/composite/RepeatForever.h"
#include "engine/actions/composite/Sequence.h"
#include "engine/actions/instant/CallFunc.h"
#include "engine/actions/instant/Hide.h"
#include "engine/actions/instant/RemoveSelf.h"
#include "engine/actions/instant/Show.h"
#include "engine/actions/interval/DelayTime.h"
#include "engine/actions/interval/FadeOut.h"
#include "engine/actions/interval/FadeTo.h"
#include "engine/actions/interval/MoveTo.h"
#include "engine/scene/Node.h"

#include <vector>

namespace {

// Runs the action when it could be made (a duration the engine refuses makes none).
engine::Action* runOn(engine::Node* node, engine::Action* action) {
    return node && action ? node->runAction(action) : nullptr;
}

// The target of a fade to `opacity` for a node whose opacity is `current`; sentinels and other negative
// values fade from 0, so the node starts at 0 for them.
std::uint8_t fadeTarget(int opacity, std::uint8_t current, std::uint8_t saved, bool& fromZero) {
    fromZero = opacity < 0;
    // The sentinels are negative too, so they are tested before the general negative case, which
    // keeps the low byte: -56 gives 200. Values above 255 are capped.
    if (opacity == KXBase::FADE_TO_CURRENT_OPACITY) return current;
    if (opacity == KXBase::FADE_TO_SAVED_OPACITY) return saved;
    if (opacity < 0) return static_cast<std::uint8_t>(opacity & 0xFF);
    return static_cast<std::uint8_t>(opacity > 255 ? 255 : opacity);
}

// delay, then show (or an empty step), then the fade.
engine::Action* runFadeTo(engine::Node* node, float duration, std::uint8_t target, float delay, bool show) {
    engine::FiniteTimeAction* showStep = show ? static_cast<engine::FiniteTimeAction*>(engine::Show::create())
                                              : engine::DelayTime::create(0);
    return runOn(node, engine::Sequence::create(engine::DelayTime::create(delay), showStep,
                                                engine::FadeTo::create(duration, target)));
}

// delay, the fade out, then hide when asked.
engine::Action* runFadeOut(engine::Node* node, float duration, float delay, bool hide) {
    std::vector<engine::FiniteTimeAction*> steps{engine::DelayTime::create(delay), engine::FadeOut::create(duration)};
    if (hide) steps.push_back(engine::Hide::create());
    return runOn(node, engine::Sequence::create(steps));
}

} // namespace

// True for a layer whose opacity does not reach its children: the fades then leave the layer's own
// opacity alone and work through the children.
bool KXBase::isFadedThroughLayer() const {
    engine::Node* node = nodeInstance();
    return node && kxInstanceKind() == KX_INSTANCE_LAYER && !node->isCascadeOpacityEnabled();
}

engine::Action* KXBase::runActionFadeIn(float duration, float delay, bool show, int depth, bool stopActions) {
    // Sets the start value: 255 is not negative, so runActionFadeTo would otherwise fade from
    // whatever opacity the node has now.
    setOpacityAndChildren(0);
    return runActionFadeTo(duration, 255, delay, show, depth, stopActions);
}

engine::Action* KXBase::runActionFadeInCurrentOpacity(float duration, float delay, bool show, int depth,
                                                      bool stopActions) {
    return runActionFadeTo(duration, FADE_TO_CURRENT_OPACITY, delay, show, depth, stopActions);
}

engine::Action* KXBase::runActionFadeInSavedOpacity(float duration, float delay, bool show, int depth,
                                                    bool stopActions) {
    return runActionFadeTo(duration, FADE_TO_SAVED_OPACITY, delay, show, depth, stopActions);
}

// depth counts the levels below this node that may be shown, not the levels that fade. With show
// set and depth 1, children get a show step and grandchildren do not, yet both fade. For a layer
// faded through its children the result is null unless the layer itself had to be shown.
engine::Action* KXBase::runActionFadeTo(float duration, int opacity, float delay, bool show, int depth,
                                        bool stopActions) {
    engine::Node* node = nodeInstance();
    if (!node) return nullptr;
    engine::Action* own = nullptr;
    if (!isFadedThroughLayer()) {
        // This ends moves, delays and repeats started earlier on the node as well, so a pending
        // runActionDelay callback would not come.
        if (stopActions) node->stopAllActions();
        bool fromZero = false;
        // The current opacity has to be read before the reset to 0 below, or
        // FADE_TO_CURRENT_OPACITY would fade from 0 to 0.
        const std::uint8_t target = fadeTarget(opacity, node->getOpacity(), getSavedOpacity(), fromZero);
        if (fromZero) node->setOpacity(0);
        own = runFadeTo(node, duration, target, delay, show);
    } else if (show && !node->isVisible()) {
        own = runOn(node, engine::Sequence::create(engine::DelayTime::create(delay), engine::Show::create()));
    }
    // With cascading on, the children follow this node's opacity; fading them too would apply the
    // fade twice.
    if (node->isCascadeOpacityEnabled()) return own;

    const bool childShow = depth > 0 ? show : false;
    // A copy: a hook of a child may change the list.
    const engine::RefVector<engine::Node*> children = node->getChildren();
    for (engine::Node* child : children) {
        if (KXBase* base = convertToKXBase(child)) {
            // Passes on the raw opacity rather than the computed target, so that a sentinel
            // resolves to the child's own current or saved opacity.
            base->runActionFadeTo(duration, opacity, delay, childShow, depth - 1, stopActions);
            continue;
        }
        if (stopActions) child->stopAllActions();
        bool fromZero = false;
        // A plain child has no saved opacity, so 255 takes its place. Its own children are not
        // visited.
        const std::uint8_t target = fadeTarget(opacity, child->getOpacity(), 255, fromZero);
        if (fromZero) child->setOpacity(0);
        runFadeTo(child, duration, target, delay, childShow);
    }
    return own;
}

engine::Action* KXBase::runActionFadeOut(float duration, float delay, bool hide, int depth, bool stopActions) {
    engine::Node* node = nodeInstance();
    if (!node) return nullptr;
    engine::Action* own = nullptr;
    if (isFadedThroughLayer()) {
        // The layer has to stay visible until its children have finished, so the wait covers their
        // delay and fade: 0.5 + 1.5 hides it after 2 seconds.
        if (hide)
            own = runOn(node, engine::Sequence::create(engine::DelayTime::create(delay + duration), engine::Hide::create()));
    } else {
        if (stopActions) node->stopAllActions();
        own = runFadeOut(node, duration, delay, hide);
        if (node->isCascadeOpacityEnabled()) return own;
    }

    const bool childHide = depth > 0 ? hide : false;
    const engine::RefVector<engine::Node*> children = node->getChildren();
    for (engine::Node* child : children) {
        if (KXBase* base = convertToKXBase(child)) {
            base->runActionFadeOut(duration, delay, childHide, depth - 1, stopActions);
            continue;
        }
        // Hidden plain children are passed over and keep their opacity and running actions. KXBase
        // children are visited even when hidden.
        if (!child->isVisible()) continue;
        if (stopActions) child->stopAllActions();
        runFadeOut(child, duration, delay, childHide);
    }
    return own;
}

engine::Action* KXBase::runActionMoveTo(float duration, const engine::Vec2& point, float delay) {
    engine::Node* node = nodeInstance();
    if (delay > 0)
        return runOn(node, engine::Sequence::create(engine::DelayTime::create(delay), engine::MoveTo::create(duration, point)));
    return runOn(node, engine::MoveTo::create(duration, point));
}

engine::Action* KXBase::runActionMoveIn(float duration, const engine::Vec2& offset, float delay) {
    engine::Node* node = nodeInstance();
    if (!node) return nullptr;
    // The position at the time of the call is where the move ends, so a call during another move
    // makes that halfway point final. With place (100, 50) and offset (0, 200) the node waits
    // hidden at (100, 250), then slides back.
    const engine::Vec2 place = node->getPosition();
    node->setPosition(place + offset);
    node->setVisible(false);
    return runOn(node, engine::Sequence::create(engine::DelayTime::create(delay), engine::Show::create(),
                                                engine::MoveTo::create(duration, place)));
}

engine::Action* KXBase::runActionMoveOut(float duration, const engine::Vec2& offset, float delay) {
    engine::Node* node = nodeInstance();
    if (!node) return nullptr;
    const engine::Vec2 place = node->getPosition();
    // The zero-length move returns the node to its place, so that a later runActionMoveIn starts
    // from there. It follows Hide, or the node would be seen jumping back.
    return runOn(node, engine::Sequence::create(engine::DelayTime::create(delay), engine::MoveTo::create(duration, place + offset),
                                                engine::Hide::create(), engine::MoveTo::create(0, place)));
}

engine::Action* KXBase::runActionDelayRemoveSelf(float delay) {
    return runOn(nodeInstance(), engine::Sequence::create(engine::DelayTime::create(delay), engine::RemoveSelf::create(true)));
}

engine::Action* KXBase::runActionDelay(float delay, ActionCallback callback) {
    return runOn(nodeInstance(),
                 engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create(std::move(callback))));
}

engine::Action* KXBase::runActionRepeat(float interval, unsigned times, ActionCallback callback) {
    // The delay comes before the call, so interval 2 and times 3 call back after 2, 4 and 6
    // seconds.
    engine::Sequence* once =
        engine::Sequence::create(engine::DelayTime::create(interval), engine::CallFunc::create(std::move(callback)));
    return runOn(nodeInstance(), once ? engine::Repeat::create(once, times) : nullptr);
}

engine::Action* KXBase::runActionRepeatForever(float interval, ActionCallback callback) {
    engine::Sequence* once =
        engine::Sequence::create(engine::DelayTime::create(interval), engine::CallFunc::create(std::move(callback)));
    return runOn(nodeInstance(), once ? engine::RepeatForever::create(once) : nullptr);
}

engine::Action* KXBase::restoreSavedPosition(float duration, bool enabledDuring, bool enabledAfter, bool recursive,
                                             float delay, ActionCallback callback) {
    // m_savedPosition is read now, so changing it during the delay does not affect this move.
    // enabledDuring holds through the delay as well as the move, and enabledAfter is applied
    // before the callback runs. Stopping the node's actions midway means neither enabledAfter nor
    // the callback is reached.
    std::vector<engine::FiniteTimeAction*> steps{
        KXActionSetEnabled::create(enabledDuring, recursive), engine::DelayTime::create(delay),
        engine::MoveTo::create(duration, m_savedPosition), KXActionSetEnabled::create(enabledAfter, recursive)};
    if (callback) steps.push_back(engine::CallFunc::create(std::move(callback)));
    return runOn(nodeInstance(), engine::Sequence::create(steps));
}
