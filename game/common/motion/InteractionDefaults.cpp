/*
 * Unpacks optional boxed parameters and forwards them to the full animation presets. The small
 * helpers check a box's kind and supply the fallback, and the Default forms use them to fill each
 * argument of the full call. The forms taking a plain start or end action box it, go through the
 * matching Default form and free the box on return. Boxes passed in by a caller are only read here
 * and stay the caller's to free.
 */
#include "game/common/motion/Interaction.h"
#include "game/common/motion/UnionData.h"

#include "engine/actions/instant/CallFunc.h"

#include <memory>

using namespace engine;

namespace {

// Nothing is converted: a box that does not report a float gives the fallback, even if it holds
// some other number. The helpers below follow the same rule for their kinds.
float floatOr(const UnionData* data, float fallback) { return data && data->isFloat() ? data->getFloat() : fallback; }
int intOr(const UnionData* data, int fallback) { return data && data->isInt() ? data->getInt() : fallback; }
bool boolOr(const UnionData* data, bool fallback) { return data && data->isBool() ? data->getBool() : fallback; }
Vec2 pointOr(const UnionData* data, const Vec2& fallback) { return data && data->isVec2() ? data->getVec2() : fallback; }
std::string textOr(const UnionData* data, const std::string& fallback) {
    return data && data->isString() ? data->getString() : fallback;
}
// Only a call action gets through. Any other kind of start or end action comes out as null here
// and has to be given to the full form directly.
FiniteTimeAction* actionOr(const UnionData* data) { return data && data->isCallFunc() ? data->getCallFunc() : nullptr; }

// A value the convenience forms own for the length of the call.
using Owned = std::unique_ptr<UnionData>;
// The box lives until the calling form returns, which covers the nested call that reads the action
// out of it.
Owned own(CallFunc* action) { return Owned(UnionData::create(action)); }

} // namespace

float Interaction::changeDefault(Node* node, MVAniTypeChange kind, UnionData* delay, UnionData* timeFactor,
                                 UnionData* end) {
    // A time factor of 1 leaves the preset's own durations unchanged.
    return change(node, kind, floatOr(delay, 0.0f), floatOr(timeFactor, 1.0f), actionOr(end));
}

void Interaction::idleDefault(Node* node, MVAniTypeIdle kind, UnionData* delay, UnionData* period, UnionData* end) {
    idle(node, kind, floatOr(delay, 0.0f), floatOr(period, 1.0f), actionOr(end));
}

float Interaction::showDefault(Node* node, MVAniTypeShow kind, UnionData* delay, UnionData* timeFactor,
                               UnionData* fadeFactor, UnionData* start, UnionData* end) {
    // For MVAniTypeShowPopToScale the time factor is the scale to reach, so leaving it out ends at
    // scale 1 and not at the node's saved scale.
    return show(node, kind, floatOr(delay, 0.0f), floatOr(timeFactor, 1.0f), floatOr(fadeFactor, 0.3f),
                actionOr(start), actionOr(end));
}

// The result of the inner call is passed through, so the caller still learns the duration.
float Interaction::showWithStartFunc(Node* node, MVAniTypeShow kind, CallFunc* start) {
    Owned data = own(start);
    return showDefault(node, kind, nullptr, nullptr, nullptr, data.get(), nullptr);
}

float Interaction::showWithEndFunc(Node* node, MVAniTypeShow kind, CallFunc* end) {
    Owned data = own(end);
    return showDefault(node, kind, nullptr, nullptr, nullptr, nullptr, data.get());
}

float Interaction::hideDefault(Node* node, MVAniTypeHide kind, UnionData* delay, UnionData* timeFactor,
                               UnionData* target, UnionData* remove, UnionData* start, UnionData* end) {
    // Without a target the node hides at its own position, and without remove it stays in its
    // parent, hidden. For MVAniTypeHidePopOut the fallback time factor of 1 is an absolute scale.
    return hide(node, kind, floatOr(delay, 0.0f), floatOr(timeFactor, 1.0f),
                pointOr(target, Vec2(NO_TARGET, NO_TARGET)), boolOr(remove, false), actionOr(start), actionOr(end));
}

float Interaction::hideWithStartFunc(Node* node, MVAniTypeHide kind, CallFunc* start) {
    Owned data = own(start);
    return hideDefault(node, kind, nullptr, nullptr, nullptr, nullptr, data.get(), nullptr);
}

float Interaction::hideWithEndFunc(Node* node, MVAniTypeHide kind, CallFunc* end) {
    Owned data = own(end);
    return hideDefault(node, kind, nullptr, nullptr, nullptr, nullptr, nullptr, data.get());
}

void Interaction::tipDefault(Node* node, MVAniTypeTip kind, UnionData* delay, UnionData* count, UnionData* forever,
                             UnionData* pause, UnionData* period, UnionData* start, UnionData* end) {
    // A count of 0 is below 1 and so selects the kind's own number of repetitions. Forever falls
    // back to true: a tip started with no options repeats, with a pause of 5, until it is stopped.
    tip(node, kind, floatOr(delay, 0.0f), intOr(count, 0), boolOr(forever, true), floatOr(pause, 5.0f),
        floatOr(period, 1.0f), actionOr(start), actionOr(end));
}

void Interaction::tipNotRepeat(Node* node, MVAniTypeTip kind, UnionData* delay, UnionData* count, UnionData* pause,
                               UnionData* period, UnionData* start, UnionData* end) {
    // Passing null instead would fall back to true in tipDefault, so the false has to be boxed. It
    // takes the place between count and pause.
    Owned forever(UnionData::create(false));
    tipDefault(node, kind, delay, count, forever.get(), pause, period, start, end);
}

// Leaves forever absent, so this tip repeats; a single run with a start action goes through
// tipNotRepeat.
void Interaction::tipWithStartFunc(Node* node, MVAniTypeTip kind, CallFunc* start) {
    Owned data = own(start);
    tipDefault(node, kind, nullptr, nullptr, nullptr, nullptr, nullptr, data.get(), nullptr);
}

// Repeats forever as well, for the same reason.
void Interaction::tipWithEndFunc(Node* node, MVAniTypeTip kind, CallFunc* end) {
    Owned data = own(end);
    tipDefault(node, kind, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, data.get());
}

float Interaction::moveDefault(Node* node, MVAniTypeMove kind, const Vec2& position, UnionData* delay,
                               UnionData* duration, UnionData* offset, UnionData* timeFactor, UnionData* start,
                               UnionData* end) {
    // A duration of 0 asks move for the kind's default, so an absent box and a boxed 0 have the
    // same effect. The offset is added to position, and (0, 0) leaves the target as given.
    return move(node, kind, position, floatOr(delay, 0.0f), floatOr(duration, 0.0f), pointOr(offset, Vec2(0, 0)),
                floatOr(timeFactor, 1.0f), actionOr(start), actionOr(end));
}

float Interaction::moveWithStartFunc(Node* node, MVAniTypeMove kind, const Vec2& position, CallFunc* start) {
    Owned data = own(start);
    return moveDefault(node, kind, position, nullptr, nullptr, nullptr, nullptr, data.get(), nullptr);
}

float Interaction::moveWithEndFunc(Node* node, MVAniTypeMove kind, const Vec2& position, CallFunc* end) {
    Owned data = own(end);
    return moveDefault(node, kind, position, nullptr, nullptr, nullptr, nullptr, nullptr, data.get());
}

// Boxes the delay as well, since moveDefault takes it only in that form. The returned duration
// includes this delay.
float Interaction::moveDelayWithEndFunc(Node* node, MVAniTypeMove kind, const Vec2& position, float delay,
                                        CallFunc* end) {
    Owned wait(UnionData::create(delay));
    Owned data = own(end);
    return moveDefault(node, kind, position, wait.get(), nullptr, nullptr, nullptr, nullptr, data.get());
}

void Interaction::scoreDefault(Node* node, MVAniTypeScore kind, UnionData* offset, UnionData* font, UnionData* value,
                               UnionData* count, UnionData* action) {
    // With no options this shows a single label reading "+1", in a bitmap font because the
    // fallback name ends in ".fnt". A boxed value of 0 would read "0", without the plus sign.
    score(node, kind, pointOr(offset, Vec2(0, 0)), textOr(font, "fonts/textnum.fnt"), intOr(value, 1),
          intOr(count, 1), actionOr(action));
}
