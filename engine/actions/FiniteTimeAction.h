#pragma once

#include "engine/actions/Action.h"

namespace engine {

// An action with a duration in seconds. Durations are kept in double precision so that long waits and
// large repeat counts keep their timing.
//
// Composite actions (sequences, spawns, repeats, eases) drive their parts through progressTo, which
// calls updateExact, whose default calls update(float). Between two starts, a part is given its end
// (t = 1) at most once in a row, so an instant action at a seam runs exactly once.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return static_cast<float>(m_duration); }
    double getDurationExact() const { return m_duration; }
    void setDuration(float duration) { m_duration = duration; }

    FiniteTimeAction* clone() const override { return nullptr; }
    FiniteTimeAction* reverse() const override { return nullptr; }

    void startWithTarget(Node* target) override;

    // Moves a part of a composite to progress t.
    void progressTo(double t);

protected:
    FiniteTimeAction() = default;

    // The progress hook; composites override it to keep double precision.
    virtual void updateExact(double t) { update(static_cast<float>(t)); }
    void setDurationExact(double duration) { m_duration = duration; }
    // Starts a part of a composite on target.
    static void startChild(FiniteTimeAction* child, Node* target);

    double m_duration = 0.0;

private:
    bool m_endDelivered = false;
};

} // namespace engine
