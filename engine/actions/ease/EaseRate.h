/*
 * Bends progress by a power whose exponent can change during a run, while the direction of the
 * curve is fixed by the template argument. ActionEase does the playback and calls ease, which
 * picks the matching function.
 */
#pragma once

#include "engine/actions/ActionCreate.h"
#include "engine/actions/TweenFunction.h"
#include "engine/actions/ease/ActionEase.h"

namespace engine {

enum class EaseRateKind_e { IN, OUT, IN_OUT };

// An ease by a power: t^rate (in), t^(1/rate) (out), or both halves joined (in-out); rate 1 is linear.
// The reverse of in is out with the same rate, and the other way round.
template <EaseRateKind_e Kind>
class EaseRate final : public ActionEase {
public:
    static EaseRate* create(ActionInterval* action, float rate) {
        return createAutoreleased(new EaseRate(), [&](EaseRate* e) {
            // The rate must be above 0, since the out curve divides by it; the negated test
            // refuses NaN as well.
            if (!(rate > 0.0f) || !e->initWithAction(action)) return false;
            e->m_rate = rate;
            return true;
        });
    }

    float getRate() const { return m_rate; }
    void setRate(float rate) {
        // A rate that is not positive is ignored and the previous one stays.
        if (rate > 0.0f) m_rate = rate;
    }

    EaseRate* clone() const override {
        ActionInterval* inner = m_inner->clone();
        return inner ? create(inner, m_rate) : nullptr;
    }
    ActionEase* reverse() const override {
        ActionInterval* inner = m_inner->reverse();
        if (!inner) return nullptr;
        // Worked out at compile time because it is a template argument. IN_OUT maps to itself, so
        // reversing twice gives the first kind again.
        constexpr EaseRateKind_e mirrored = Kind == EaseRateKind_e::IN    ? EaseRateKind_e::OUT
                                            : Kind == EaseRateKind_e::OUT ? EaseRateKind_e::IN
                                                                          : EaseRateKind_e::IN_OUT;
        return EaseRate<mirrored>::create(inner, m_rate);
    }

protected:
    float ease(float t) const override {
        // With rate 2 and t = 0.25, in gives 0.0625 and out gives 0.5.
        switch (Kind) {
        case EaseRateKind_e::IN: return tweenfunc::easeIn(t, m_rate);
        case EaseRateKind_e::OUT: return tweenfunc::easeOut(t, m_rate);
        case EaseRateKind_e::IN_OUT: return tweenfunc::easeInOut(t, m_rate);
        }
        // The cases above cover all three kinds; this only gives the function a return after the
        // switch.
        return t;
    }

private:
    EaseRate() = default;

    float m_rate = 1.0f;
};

using EaseIn = EaseRate<EaseRateKind_e::IN>;
using EaseOut = EaseRate<EaseRateKind_e::OUT>;
using EaseInOut = EaseRate<EaseRateKind_e::IN_OUT>;

} // namespace engine
