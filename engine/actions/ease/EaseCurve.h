/*
 * Makes a separate ease class from each parameterless curve number at compile time, so no instance
 * has to store its curve. Playback comes from ActionEase, which calls ease while progress is below
 * 1; the template adds the curve, creation, copying and reversal.
 */
#pragma once

#include "engine/actions/ActionCreate.h"
#include "engine/actions/TweenFunction.h"
#include "engine/actions/ease/ActionEase.h"

namespace engine {

// An ease by one of the numbered curves without parameters; the names below are its kinds.
// Its reverse runs the reversed inner action under the mirrored curve (in and out swapped).
template <tweenfunc::TweenType_e Kind>
class EaseCurve final : public ActionEase {
public:
    static EaseCurve* create(ActionInterval* action) {
        // The init step refuses a null action and takes over the inner action's duration.
        return createAutoreleased(new EaseCurve(), [&](EaseCurve* e) { return e->initWithAction(action); });
    }

    EaseCurve* clone() const override {
        // The copy gets an inner action of its own, so both eases can run at the same time on
        // different nodes.
        ActionInterval* inner = m_inner->clone();
        return inner ? create(inner) : nullptr;
    }
    // Typed as the base class because the mirrored kind is usually a different class.
    ActionEase* reverse() const override {
        ActionInterval* inner = m_inner->reverse();
        // The path and the curve must both be turned round. Quadratic in at t = 0.75 gives 0.5625;
        // the reversed run reaches that point at t = 0.25, where quadratic out gives 0.4375, which
        // is 1 - 0.5625.
        return inner ? EaseCurve<tweenfunc::reverseOf(Kind)>::create(inner) : nullptr;
    }

protected:
    float ease(float t) const override { return tweenfunc::tweenTo(t, Kind); }

private:
    // Private because m_inner is null until initWithAction succeeds, and the other methods use it
    // unchecked.
    EaseCurve() = default;
};

using EaseSineIn = EaseCurve<tweenfunc::TweenType_e::SINE_EASE_IN>;
using EaseSineOut = EaseCurve<tweenfunc::TweenType_e::SINE_EASE_OUT>;
using EaseSineInOut = EaseCurve<tweenfunc::TweenType_e::SINE_EASE_IN_OUT>;
using EaseQuadraticActionIn = EaseCurve<tweenfunc::TweenType_e::QUAD_EASE_IN>;
using EaseQuadraticActionOut = EaseCurve<tweenfunc::TweenType_e::QUAD_EASE_OUT>;
using EaseQuadraticActionInOut = EaseCurve<tweenfunc::TweenType_e::QUAD_EASE_IN_OUT>;
using EaseCubicActionIn = EaseCurve<tweenfunc::TweenType_e::CUBIC_EASE_IN>;
using EaseCubicActionOut = EaseCurve<tweenfunc::TweenType_e::CUBIC_EASE_OUT>;
using EaseCubicActionInOut = EaseCurve<tweenfunc::TweenType_e::CUBIC_EASE_IN_OUT>;
using EaseQuarticActionIn = EaseCurve<tweenfunc::TweenType_e::QUART_EASE_IN>;
using EaseQuarticActionOut = EaseCurve<tweenfunc::TweenType_e::QUART_EASE_OUT>;
using EaseQuarticActionInOut = EaseCurve<tweenfunc::TweenType_e::QUART_EASE_IN_OUT>;
using EaseQuinticActionIn = EaseCurve<tweenfunc::TweenType_e::QUINT_EASE_IN>;
using EaseQuinticActionOut = EaseCurve<tweenfunc::TweenType_e::QUINT_EASE_OUT>;
using EaseQuinticActionInOut = EaseCurve<tweenfunc::TweenType_e::QUINT_EASE_IN_OUT>;
using EaseExponentialIn = EaseCurve<tweenfunc::TweenType_e::EXPO_EASE_IN>;
using EaseExponentialOut = EaseCurve<tweenfunc::TweenType_e::EXPO_EASE_OUT>;
using EaseExponentialInOut = EaseCurve<tweenfunc::TweenType_e::EXPO_EASE_IN_OUT>;
using EaseCircleActionIn = EaseCurve<tweenfunc::TweenType_e::CIRC_EASE_IN>;
using EaseCircleActionOut = EaseCurve<tweenfunc::TweenType_e::CIRC_EASE_OUT>;
using EaseCircleActionInOut = EaseCurve<tweenfunc::TweenType_e::CIRC_EASE_IN_OUT>;
using EaseBackIn = EaseCurve<tweenfunc::TweenType_e::BACK_EASE_IN>;
using EaseBackOut = EaseCurve<tweenfunc::TweenType_e::BACK_EASE_OUT>;
using EaseBackInOut = EaseCurve<tweenfunc::TweenType_e::BACK_EASE_IN_OUT>;
using EaseBounceIn = EaseCurve<tweenfunc::TweenType_e::BOUNCE_EASE_IN>;
using EaseBounceOut = EaseCurve<tweenfunc::TweenType_e::BOUNCE_EASE_OUT>;
using EaseBounceInOut = EaseCurve<tweenfunc::TweenType_e::BOUNCE_EASE_IN_OUT>;

} // namespace engine
