/*
 * Adds an adjustable period to the ease scheme of ActionEase: the kind is fixed by the type, while
 * the period is stored per instance and carried over to clones and reverses.
 */
#pragma once

#include "engine/actions/ActionCreate.h"
#include "engine/actions/TweenFunction.h"
#include "engine/actions/ease/ActionEase.h"

namespace engine {

// An elastic ease with a period (0.3 by default); the names below are its kinds.
template <tweenfunc::TweenType_e Kind>
class EaseElastic final : public ActionEase {
public:
    static EaseElastic* create(ActionInterval* action, float period = tweenfunc::DEFAULT_ELASTIC_PERIOD) {
        return createAutoreleased(new EaseElastic(), [&](EaseElastic* e) {
            // The negated test also refuses NaN, which period <= 0 would let through. It runs
            // first, so a bad period leaves the action unretained.
            if (!(period > 0.0f) || !e->initWithAction(action)) return false;
            e->m_period = period;
            return true;
        });
    }

    float getPeriod() const { return m_period; }
    void setPeriod(float period) {
        // Other values are ignored and the old period stays. A new one takes effect at the next
        // step, since ease reads the field each time.
        if (period > 0.0f) m_period = period;
    }

    EaseElastic* clone() const override {
        ActionInterval* inner = m_inner->clone();
        return inner ? create(inner, m_period) : nullptr;
    }
    ActionEase* reverse() const override {
        ActionInterval* inner = m_inner->reverse();
        return inner ? EaseElastic<tweenfunc::reverseOf(Kind)>::create(inner, m_period) : nullptr;
    }

protected:
    float ease(float t) const override {
        float period = m_period;
        // The period is passed as a list of one value: pointer and count.
        return tweenfunc::tweenTo(t, Kind, {&period, 1});
    }

private:
    EaseElastic() = default;

    float m_period = tweenfunc::DEFAULT_ELASTIC_PERIOD;
};

using EaseElasticIn = EaseElastic<tweenfunc::TweenType_e::ELASTIC_EASE_IN>;
using EaseElasticOut = EaseElastic<tweenfunc::TweenType_e::ELASTIC_EASE_OUT>;
using EaseElasticInOut = EaseElastic<tweenfunc::TweenType_e::ELASTIC_EASE_IN_OUT>;

} // namespace engine
