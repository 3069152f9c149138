// The key-frame animations of a format-1 layout.
#include "MVFramework/layout/v1/KXJsonAnimation.h"
#include "MVFramework/layout/v1/KXLayerJson1x.h"
#include "engine/actions/composite/RepeatForever.h"
#include "engine/actions/composite/Sequence.h"
#include "engine/actions/composite/Spawn.h"
#include "engine/actions/ease/EaseCurve.h"
#include "engine/actions/ease/EaseElastic.h"
#include "engine/actions/interval/FadeTo.h"
#include "engine/actions/interval/MoveTo.h"
#include "engine/actions/interval/RotateTo.h"
#include "engine/actions/interval/ScaleTo.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <vector>

namespace {
using engine::ActionInterval;
using Wrap = ActionInterval* (*)(ActionInterval*);

// Gives every ease class's create the same function signature, so that all of them fit in one
// table of plain pointers.
template <typename Ease> ActionInterval* wrap(ActionInterval* action) { return Ease::create(action); }
} // namespace

ActionInterval* KXLayerJson1x::easeOf(int tweenType, ActionInterval* action) {
    // The position in the table is the tween type number, so entries must keep their order. Type 1
    // gives EaseSineIn and 27 gives EaseBounceInOut; 0, negative numbers and 28 upwards return the
    // action without an ease.
    static const Wrap table[] = {
        nullptr,
        &wrap<engine::EaseSineIn>, &wrap<engine::EaseSineOut>, &wrap<engine::EaseSineInOut>,
        &wrap<engine::EaseQuadraticActionIn>, &wrap<engine::EaseQuadraticActionOut>, &wrap<engine::EaseQuadraticActionInOut>,
        &wrap<engine::EaseCubicActionIn>, &wrap<engine::EaseCubicActionOut>, &wrap<engine::EaseCubicActionInOut>,
        &wrap<engine::EaseQuarticActionIn>, &wrap<engine::EaseQuarticActionOut>, &wrap<engine::EaseQuarticActionInOut>,
        &wrap<engine::EaseQuinticActionIn>, &wrap<engine::EaseQuinticActionOut>, &wrap<engine::EaseQuinticActionInOut>,
        &wrap<engine::EaseExponentialIn>, &wrap<engine::EaseExponentialOut>, &wrap<engine::EaseExponentialInOut>,
        &wrap<engine::EaseCircleActionIn>, &wrap<engine::EaseCircleActionOut>, &wrap<engine::EaseCircleActionInOut>,
        &wrap<engine::EaseElasticIn>, &wrap<engine::EaseBackOut>, &wrap<engine::EaseBackInOut>,
        &wrap<engine::EaseBounceIn>, &wrap<engine::EaseBounceOut>, &wrap<engine::EaseBounceInOut>,
    };
    if (!action || tweenType <= 0 || tweenType >= static_cast<int>(std::size(table))) return action;
    ActionInterval* eased = table[tweenType](action);
    // If the ease cannot be created, the plain action is kept, so the key frame still plays.
    return eased ? eased : action;
}

ActionInterval* KXLayerJson1x::readJsonNodeAnimationFrame(engine::Node* node, const Json* frame, float seconds) {
    engine::Vec2 offset;
    // Applies the same anchor offset that readJsonNode adds to child positions, so key frames and
    // resting positions share one origin. With a 200 by 100 parent anchored at (0.5, 0.5), a key
    // at (0, 0) moves to (100, 50). Without a parent the offset stays zero.
    if (engine::Node* parent = node ? node->getParent() : nullptr) {
        const engine::Size& size = parent->getContentSize();
        const engine::Vec2& anchor = parent->getAnchorPoint();
        offset = engine::Vec2(size.width * anchor.x, size.height * anchor.y);
    }
    engine::Vec2 position(KXJson::getFloat(frame, "positionx", 0.0f), KXJson::getFloat(frame, "positiony", 0.0f));
    int opacity = std::clamp(KXJson::getInt(frame, "opacity", 255), 0, 255);
    // A key frame describes a full pose, not a change: a missing rotation turns the node back to
    // 0, and a missing opacity fades it to 255.
    engine::Spawn* spawn = engine::Spawn::create(
        engine::MoveTo::create(seconds, position + offset),
        engine::RotateTo::create(seconds, KXJson::getFloat(frame, "rotation", 0.0f)),
        engine::ScaleTo::create(seconds, KXJson::getFloat(frame, "scalex", 1.0f), KXJson::getFloat(frame, "scaley", 1.0f)),
        engine::FadeTo::create(seconds, static_cast<std::uint8_t>(opacity)));
    // The ease wraps the whole spawn, so all four changes follow the same curve.
    return easeOf(KXJson::getInt(frame, "tweenType", 0), spawn);
}

engine::Action* KXLayerJson1x::readJsonNodeAnimation(engine::Node* node, const Json* element, bool loop,
                                                     float unitTime, float* duration) {
    const Json* frames = KXJson::getArray(element, "actionframelist");
    std::vector<engine::FiniteTimeAction*> steps;
    int previous = 0;
    for (int i = 0; i < KXJson::getSize(frames); ++i) {
        const Json* frame = KXJson::getItemAt(frames, i);
        int id = KXJson::getInt(frame, "frameid", 0);
        // Frame ids are absolute, so a step lasts for the distance from the previous id. With a
        // unit time of 0.1, ids 0, 5 and 15 give steps of 0, 0.5 and 1.0 seconds, 1.5 in total. A
        // first frame at id 0 takes no time and sets the starting pose.
        float seconds = static_cast<float>(id - previous) * unitTime;
        // An id lower than the previous one would give a negative time; it is clamped to 0 and
        // becomes a jump.
        if (ActionInterval* step = readJsonNodeAnimationFrame(node, frame, std::max(seconds, 0.0f))) steps.push_back(step);
        previous = id;
    }
    if (steps.empty()) return nullptr;
    if (duration) *duration = static_cast<float>(previous) * unitTime;
    engine::Sequence* sequence = engine::Sequence::create(steps);
    if (!sequence) return nullptr;
    engine::Action* action = sequence;
    if (loop) action = engine::RepeatForever::create(sequence);
    // The tag goes on the outermost action, the repeat when looping, because that is the object
    // KXJsonAnimation clones and searches for.
    if (action) action->setTag(KXJson::getInt(element, "ActionTag", 0));
    return action;
}

void KXLayerJson1x::readJsonAnimation(const Json* entry) {
    if (!KXJson::hasString(entry, "name")) return;
    const Json* elements = KXJson::getArray(entry, "actionnodelist");
    if (KXJson::getSize(elements) == 0) return;
    std::string name = KXJson::getString(entry, "name", "");
    bool loop = KXJson::getBool(entry, "loop", false);
    // Seconds per frame id, 0.1 if the entry gives none.
    float unitTime = KXJson::getFloat(entry, "unittime", 0.1f);
    KXJsonAnimation* animation = KXJsonAnimation::create();
    animation->setLoop(loop);
    float longest = 0.0f;
    for (int i = 0; i < KXJson::getSize(elements); ++i) {
        const Json* element = KXJson::getItemAt(elements, i);
        engine::Node* node = getSubNode(KXJson::getString(element, "name", ""));
        // An element whose node was not built is skipped, and the remaining nodes still get their
        // actions.
        if (!node) continue;
        float duration = 0.0f;
        engine::Action* action = readJsonNodeAnimation(node, element, loop, unitTime, &duration);
        if (!action) continue;
        animation->addNodeAction(node, action);
        // Nodes may finish at different times; the animation lasts as long as its longest one.
        longest = std::max(longest, duration);
    }
    animation->setDuration(longest);
    // A later entry with the same name replaces the earlier one. The map's reference keeps the
    // autoreleased animation alive.
    m_animations[name] = animation;
}

void KXLayerJson1x::readAllJsonAnimation(const Json* animation) {
    const Json* list = KXJson::getArray(animation, "actionlist");
    for (int i = 0; i < KXJson::getSize(list); ++i) readJsonAnimation(KXJson::getItemAt(list, i));
}

KXJsonAnimation* KXLayerJson1x::getAnimation(const char* name) const {
    // A null name is looked up as an empty one, since a std::string must not be built from null.
    auto found = m_animations.find(name ? name : "");
    return found != m_animations.end() ? found->second.get() : nullptr;
}

// Looping was fixed when the actions were built, so a flag given at play time cannot change it.
KXActionTimeline* KXLayerJson1x::playAnimation(const char* name, bool stopOthersFirst, bool, engine::Node*,
                                               const TimelineCallback&) {
    if (KXJsonAnimation* animation = getAnimation(name)) animation->playAnimation(stopOthersFirst);
    return nullptr;
}

KXActionTimeline* KXLayerJson1x::playAllAnimation(bool stopOthersFirst, bool, engine::Node*, const TimelineCallback&) {
    // Animations start in name order. If two share a node and stopOthersFirst is set, the later
    // one stops the earlier one's action on that node.
    for (auto& entry : m_animations) playAnimation(entry.first.c_str(), stopOthersFirst, true, nullptr, nullptr);
    return nullptr;
}

void KXLayerJson1x::stopAnimation(const char* name) {
    if (KXJsonAnimation* animation = getAnimation(name)) animation->stopAnimation();
}

void KXLayerJson1x::stopAllAnimation() {
    // Stops by tag on each animated node, so actions with other tags keep running.
    for (auto& entry : m_animations) entry.second->stopAnimation();
}

bool KXLayerJson1x::isAnimationLoop(const char* name) const {
    KXJsonAnimation* animation = getAnimation(name);
    return animation && animation->isLoop();
}

bool KXLayerJson1x::isAnimationPlaying(const char* name) const {
    KXJsonAnimation* animation = getAnimation(name);
    return animation && animation->isAnimationPlaying();
}

float KXLayerJson1x::getAnimationDuration(const char* name) {
    KXJsonAnimation* animation = getAnimation(name);
    // A result of 0 can mean an unknown name or an animation without usable key frames.
    return animation ? animation->getDuration() : 0.0f;
}
