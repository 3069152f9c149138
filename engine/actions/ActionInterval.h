#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

// An action spread over its duration. The first step after a start counts no time (progress 0); every
// later step adds its dt. The action is done once the elapsed time reaches the duration, so a zero-length
// action ends on its first step.
//
// How often update runs: once per frame while the action runs, its end (t = 1) included, whether it runs
// alone or inside a sequence, spawn or ease. More than once in a frame only inside repeats: at each seam
// the inner action gets the end of one iteration and the first progress of the next in the same frame
// (a long frame that passes several iterations gives two updates for each).
class ActionInterval : public FiniteTimeAction {
public:
    // False (with a log line) for a negative or non-finite duration.
    bool initWithDuration(float duration);

    float getElapsed() const { return static_cast<float>(m_elapsed); }
    double getElapsedExact() const { return m_elapsed; }
    bool isFirstTick() const { return m_firstTick; }

    bool isDone() const override { return m_elapsed >= m_duration; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;

    ActionInterval* clone() const override { return nullptr; }
    ActionInterval* reverse() const override { return nullptr; }

protected:
    ActionInterval() = default;

    double m_elapsed = 0.0;
    bool m_firstTick = true;
};

} // namespace engine
