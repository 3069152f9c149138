/*
 * Builds and runs two kinds of animation: a tagged move of a node to a point, and score labels
 * that float up and remove themselves. A move is put together as one sequence (start action,
 * motion, end action) and runs directly, or inside a HeldActionStart when there is a delay. Both
 * forms carry TAG_MOVE, so a new move or a query finds whichever is on the node. Score labels are
 * added to the node's parent and carry no tag, so they overlap freely and nothing here stops them
 * early.
 */
#include "game/common/motion/HeldActionStart.h"
#include "game/common/motion/Interaction.h"
#include "game/common/motion/InteractionSupport.h"
#include "game/common/sound/CommonSound.h"

#include "engine/actions/Actions.h"
#include "engine/label/Label.h"
#include "engine/platform/Director.h"

#include <cstdio>

using namespace engine;
using interaction_support::orNoOp;

namespace {

constexpr const char* kLinearMoveSound = "Common:sfx_02";

// The size check comes first because the subtraction is unsigned and would wrap for a tail longer
// than the text.
bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

// ---- move

float Interaction::move(Node* node, MVAniTypeMove kind, const Vec2& position, float delay, float duration,
                        const Vec2& offset, float t, FiniteTimeAction* start, FiniteTimeAction* end) {
    if (!node) return 0.0f;
    // This happens before the kind is checked, so even an unknown kind cancels the running move.
    node->stopAllActionsByTag(TAG_MOVE);
    // Seconds looked up by the kind's own value, so the table needs one entry per move kind in
    // enum order, and the range check must stay ahead of the lookup.
    static const float kDefaults[] = {0.2f, 0.5f, 0.1f, 0.3f, 1.0f};
    if (kind < MVAniTypeMoveFast || kind > MVAniTypeMoveDropIn) return 0.0f;
    // The factor t scales a given duration as well as a default one: duration 0.4 with t 2 gives
    // 0.8 seconds.
    const float d = (duration > 0.0f ? duration : kDefaults[kind]) * t;
    const Vec2 target = position + offset;
    Sequence* sequence = nullptr;
    switch (kind) {
    case MVAniTypeMoveFast:
    case MVAniTypeMoveSlow:
    case MVAniTypeMoveNormal:
        sequence = Sequence::create(orNoOp(start), EaseInOut::create(MoveTo::create(d, target), 1.0f), orNoOp(end));
        break;
    case MVAniTypeMoveLinear: sequence = Sequence::create(orNoOp(start), MoveTo::create(d, target), orNoOp(end)); break;
    case MVAniTypeMoveDropIn: {
        // For a centred anchor in window coordinates this puts the lower edge 10 above the screen:
        // window 640 and node height 100 give 640 + 50 + 10 = 700.
        const float top = Director::getInstance()->getWinSize().height + node->getContentSize().height / 2 + 10.0f;
        // The steps undershoot, rebound and settle exactly on the target, since -20 + 30 - 10 is
        // 0: a target y of 100 is reached through 80 and 110. They take 0.24 + 0.18 + 0.13 = 0.55
        // of d.
        sequence = Sequence::create(Place::create(Vec2(target.x, top)), orNoOp(start),
                                    EaseInOut::create(MoveTo::create(0.24f * d, Vec2(target.x, target.y - 20.0f)), 1.0f),
                                    EaseInOut::create(MoveBy::create(0.18f * d, Vec2(0.0f, 30.0f)), 1.0f),
                                    EaseInOut::create(MoveBy::create(0.13f * d, Vec2(0.0f, -10.0f)), 1.0f), orNoOp(end));
        break;
    }
    }
    if (!sequence) return 0.0f;
    sequence->setTag(TAG_MOVE);
    // Counts the start and end actions too, so the returned time covers them.
    const float length = sequence->getDuration();
    if (delay <= 0.0f) {
        node->runAction(sequence);
        return length;
    }
    // Only a delayed move gets this far, so an undelayed linear move plays no sound.
    std::function<void(Node*)> beforeStart;
    if (kind == MVAniTypeMoveLinear)
        beforeStart = [](Node*) {
            if (Common::sound.hasKey(kLinearMoveSound)) Common::sound.play(kLinearMoveSound);
        };
    Sequence* wait = HeldActionStart::create(delay, sequence, beforeStart);
    wait->setTag(TAG_MOVE);
    node->runAction(wait);
    return delay + length;
}

// Also true during the delay, because the wait carries the same tag.
bool Interaction::isMove(Node* node) {
    return node && node->getActionByTag(TAG_MOVE);
}

// ---- score

std::string Interaction::scoreText(int value) {
    char text[32];
    // The minus sign comes from the number itself: 5 gives "+5", 0 gives "0" and -3 gives "-3".
    std::snprintf(text, sizeof text, "%s%d", value > 0 ? "+" : "", value);
    return text;
}

void Interaction::score(Node* node, MVAniTypeScore kind, const Vec2& offset, const std::string& font, int value,
                        int count, FiniteTimeAction* action) {
    if (!node || !node->getParent()) return;
    if (kind != MVAniTypeScorePop && kind != MVAniTypeScoreRise) return;
    Node* parent = node->getParent();
    const bool pop = kind == MVAniTypeScorePop;
    // The suffix is matched with its case and decides which label factory can read the font.
    const bool bitmap = endsWith(font, ".fnt");
    for (int i = 0; i < count; ++i) {
        const std::string text = scoreText(value);
        Label* label = bitmap ? Label::createWithBMFont(font, text) : Label::createWithTTF(text, font, pop ? 30.0f : 36.0f);
        if (!label) continue;
        if (pop && !bitmap) {
            label->setTextColor(Color4B(255, 255, 0, 255));
            label->enableOutline(Color4B(255, 125, 74, 255), 2);
        }
        // The position is read once, so the label does not follow the node if it moves later.
        label->setPosition(node->getPosition() + offset);
        label->setScale(0.8f);
        // Hidden until its own delay has passed; otherwise the labels would all show at once,
        // stacked on the same spot.
        label->setVisible(false);
        parent->addChild(label, pop ? 99999999 : 10000);
        // An action can run on one target at a time, so each label gets a clone and the caller's
        // action only serves as the pattern.
        FiniteTimeAction* each = action ? action->clone() : nullptr;
        if (pop) {
            // Labels start 0.35 seconds apart but float for 0.5, so neighbours overlap; the third
            // one (i = 2) appears after 0.7 seconds.
            label->runAction(Sequence::create(DelayTime::create(0.35f * i), Show::create(), orNoOp(each),
                                              Spawn::create(MoveBy::create(0.5f, Vec2(0, 50)), FadeTo::create(0.5f, 30)),
                                              RemoveSelf::create(true)));
        } else {
            // The rise is 60 in two seconds, and the fade covers only the second half so that the
            // number stays readable at first.
            label->runAction(Sequence::create(DelayTime::create(1.5f * i), Show::create(), orNoOp(each),
                                              MoveBy::create(1.0f, Vec2(0, 30)),
                                              Spawn::create(MoveBy::create(1.0f, Vec2(0, 30)), FadeTo::create(1.0f, 30)),
                                              RemoveSelf::create(true)));
        }
    }
}
