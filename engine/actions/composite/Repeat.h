#pragma once

#include "engine/actions/ActionInterval.h"

#include <cstdint>

namespace engine {

// Runs an action a number of times (up to 4294967295). Iterations are counted in whole numbers, and the
// progress is kept in double precision, so huge counts neither overflow nor stall. Each iteration
// restarts the action at the seam, in the same step that ended the one before. An action of zero length
// runs all its iterations in the first step.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool initWithAction(FiniteTimeAction* action, std::uint64_t times);
    ~Repeat() override;

    FiniteTimeAction* getInnerAction() const { return m_inner; }
    std::uint64_t getTimes() const { return m_times; }
    std::uint64_t getCompletedIterations() const { return m_completed; }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override { updateExact(t); }
    Repeat* clone() const override;
    Repeat* reverse() const override;

protected:
    Repeat() = default;

    void updateExact(double t) override;

    FiniteTimeAction* m_inner = nullptr;
    std::uint64_t m_times = 0;
    std::uint64_t m_completed = 0;
    bool m_innerRunning = false;
};

} // namespace engine
